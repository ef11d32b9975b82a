#include "platform/keyword_search.h"

#include "platform/data_source.h"
#include "platform/engine/errors.h"
#include "platform/engine/sql_functions.h"
#include "platform/message_box.h"

namespace selvane {

bool RunKeywordSearch(DataSource& source, const QString& recordSource, const QString& keyword) {
  try {
    // Compiled first, so that a bad keyword is reported whatever rows the
    // table holds: an empty table would never reach it.
    engine::LikePattern check(keyword);
    source.setRecordSource(recordSource, {keyword});
    source.Refresh();
  } catch (const engine::PatternError& e) {
    MsgBox(QStringLiteral("The Search Keyword Is Not Valid\n\n%1").arg(QString::fromStdString(e.what())),
           MsgStyle::OKOnly + MsgStyle::Exclamation);
    return false;
  }
  return true;
}

}  // namespace selvane
