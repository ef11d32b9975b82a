#pragma once
#include <QString>
#include <vector>

class QAbstractButton;

namespace selvane {

class BoundGrid;
class DataSource;
class Recordset;

// The Delete All command's questions: refused with a message when the view
// is empty, then asked for. True when the user agreed; the caller empties
// its table(s). The test looks at the view in force, which may be a search
// result, while the caller empties the whole table all the same.
bool ConfirmDeleteAll(const Recordset& view);

// The delete-current commands' check: a row of the view is current and the
// grid shows its record selectors; otherwise the user is told to select a
// record, and false comes back.
bool ConfirmRowChosen(const BoundGrid& grid, const Recordset& view);

// An option of a search frame and the field of the table it searches.
struct SearchOption {
  const QAbstractButton* option;
  QString field;
};

// The Search command of a search frame: the field of the first chosen
// option, in the order given, is searched for the keyword and the grid is
// captioned as showing search results. With no option chosen the user is
// asked to choose one and the caption changes all the same; a keyword that
// is no valid pattern leaves the view and the caption as they were.
void RunFrameSearch(DataSource& source, BoundGrid& grid, const QString& table, const std::vector<SearchOption>& options,
                    const QString& keyword);

}  // namespace selvane
