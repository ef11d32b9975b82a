#include "platform/table_commands.h"

#include <QAbstractButton>

#include "platform/bound_grid.h"
#include "platform/data_source.h"
#include "platform/keyword_search.h"
#include "platform/message_box.h"
#include "platform/shared_texts.h"

namespace selvane {

bool ConfirmDeleteAll(const Recordset& view) {
  if (view.BOF() && view.atEOF()) {
    MsgBox(kNoRecordsOnFileText, MsgStyle::OKCancel);
    return false;
  }
  return MsgBox(kDeleteAllRecordsText, MsgStyle::YesNo) == MsgAnswer::Yes;
}

bool ConfirmRowChosen(const BoundGrid& grid, const Recordset& view) {
  if (grid.RecordSelectors() && view.hasCurrentRow()) return true;
  MsgBox(kSelectRecordText, MsgStyle::OKOnly);
  return false;
}

void RunFrameSearch(DataSource& source, BoundGrid& grid, const QString& table, const std::vector<SearchOption>& options,
                    const QString& keyword) {
  QString field;
  for (const SearchOption& o : options) {
    if (o.option->isChecked()) {
      field = o.field;
      break;
    }
  }
  if (field.isEmpty()) {
    MsgBox(kSelectSearchFieldText, MsgStyle::OKOnly);
  } else {
    // The field name comes from the window's own table, never from the
    // user; the keyword goes in as a parameter, wildcards and quotes alike.
    if (!RunKeywordSearch(source, QStringLiteral("Select * From %1 Where [%2] like ?").arg(table, field), keyword))
      return;
  }
  grid.setCaption(kSearchResultsCaption);
}

}  // namespace selvane
