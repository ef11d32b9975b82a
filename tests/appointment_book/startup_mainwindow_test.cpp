// The main window as the user meets it after start: its controls, menus,
// timers, focus order and the windows its menus show.
#include <gtest/gtest.h>

#include "platform/bound_text.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include "appointment_book/frmSelvane.h"
#include "platform/twips.h"
#include "platform/window_registry.h"
#include "support/program.h"
#include "support/ui.h"

using namespace selvane;
using test::findWindow;
using test::settle;

namespace {

// Looks up a child of the main window by object name. When it is missing, this records a non-fatal
// failure that names the control and returns nullptr, so each caller decides whether it can go on.
QWidget* control(frmSelvane& f, const QString& name) {
  QWidget* w = f.findChild<QWidget*>(name);
  EXPECT_NE(w, nullptr) << name.toStdString();
  return w;
}

// Returns the text a user reads on the control: the text of a button or label, or the title of a
// group box. Any other widget gives an empty string, which callers take to mean the control has no
// caption.
QString captionOf(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  return {};
}

}  // namespace

// One expected control of the main window: its object name, its caption, its rectangle in twips,
// and whether its font must be bold.
struct Placed {
  const char* name;
  const char* caption;  // nullptr: a field without a caption
  int left, top, width, height;
  bool bold;
};

// Places are in twips within the client area (inside a frame for the
// monitor's switch and lamp).
const Placed kPlaces[] = {
    {"Label1", "Record Count", 120, 120, 1215, 255, false},
    {"txtRecCount", nullptr, 120, 330, 975, 285, true},
    {"lblPresentTime", "Present Time:", 2040, 120, 1215, 255, true},
    {"picTime", nullptr, 2040, 360, 1215, 255, true},
    {"lblPresentDate", "Present Date:", 4920, 120, 1215, 255, true},
    {"picDate", nullptr, 4200, 360, 2655, 255, true},
    {"DBGridCalls", nullptr, 120, 840, 9375, 2415, false},
    {"frameMoniter", "Late Moniter", 360, 3360, 1215, 615, false},
    {"cmdMoniter", "off", 600, 240, 495, 255, false},
    {"txtMoniter", nullptr, 240, 240, 255, 285, false},
    {"frameBrowseRecords", "Browse Records", 2520, 3360, 3975, 615, false},
    {"cmdFirst", "<< &First", 2760, 3600, 855, 255, true},
    {"cmdPrevious", "< &Back", 3600, 3600, 855, 255, true},
    {"cmdNext", "&Next >", 4680, 3600, 855, 255, true},
    {"cmdLast", "&Last >>", 5520, 3600, 855, 255, true},
    {"lblInvoice", "Invoice # :", 7560, 3480, 1095, 255, true},
    {"txtInvoice", nullptr, 6960, 3720, 2175, 285, false},
    {"lblEmployee", "Employee:", 480, 4080, 975, 195, true},
    {"DBCEmployee", nullptr, 120, 4320, 1695, 315, false},
    {"lblSDay", "Scheduled Day:", 2400, 4080, 1455, 255, true},
    {"cbSchedDay", nullptr, 2280, 4320, 1695, 315, false},
    {"lblCustomerName", "Customer Name:", 4680, 4080, 1575, 255, true},
    {"DBCCustomerName", nullptr, 4440, 4320, 2055, 315, false},
    {"lblPhone", "Phone:", 7680, 4080, 615, 255, true},
    {"txtPhone", nullptr, 6960, 4320, 2175, 285, false},
    {"lblDone", "Done :", 600, 4680, 615, 255, true},
    {"cbDone", nullptr, 120, 4920, 1695, 315, false},
    {"lblSTime", "Scheduled Time:", 2280, 4680, 1575, 255, true},
    {"txtSTime", nullptr, 2280, 4920, 1695, 285, false},
    {"lblAddress", "Address:", 5040, 4680, 855, 255, true},
    {"txtAddress", nullptr, 4440, 4920, 2055, 285, false},
    {"lblComments", "Comments:", 7560, 4800, 975, 255, true},
    {"txtComments", nullptr, 6960, 5040, 2175, 855, false},
    {"lblTimeTaken", "Time Taken :", 360, 5280, 1335, 255, true},
    {"txtTimeTaken", nullptr, 120, 5520, 1695, 285, false},
    {"cmdExit", "E&xit", 2640, 5520, 975, 375, true},
    {"cmd1Delete", "&Delete", 3600, 5520, 975, 375, true},
    {"cmdNew", "&Add New", 4560, 5520, 975, 375, true},
    {"cmdEdit", "&Edit", 5520, 5520, 975, 375, true},
};

// Walks the table in order. Each control must exist and be visible and must sit at its rectangle
// after conversion from twips. Where the table gives a caption, it must match that caption. Where
// the font weight applies, it must match the bold flag.
TEST(MainWindowLayout, EveryVisibleControlAtItsPlaceWithItsCaptionAndWeight) {
  test::Program p;
  frmSelvane& f = p.start();
  for (const Placed& c : kPlaces) {
    SCOPED_TRACE(c.name);
    QWidget* w = control(f, c.name);
    // control() has already reported the missing name, so the entry is skipped rather than
    // dereferencing null.
    if (!w) continue;
    EXPECT_TRUE(w->isVisible());
    // twipsRect converts the table's twip values into the rectangle that the widget's pixel
    // geometry is compared with.
    const QRect place = twipsRect(c.left, c.top, c.width, c.height);
    if (qobject_cast<QLabel*>(w) && c.caption) {
      // A label may grow to the right and down to show its whole caption.
      EXPECT_EQ(w->pos(), place.topLeft());
      EXPECT_GE(w->width(), place.width());
      EXPECT_GE(w->height(), place.height());
    } else {
      // Controls other than captioned labels must match position and size exactly; for example,
      // cmdExit must match twipsRect(2640, 5520, 975, 375).
      EXPECT_EQ(w->geometry(), place);
    }
    if (c.caption) EXPECT_EQ(captionOf(w), QString::fromUtf8(c.caption));
    // The weight is checked only for captioned controls, the record count field and the two "pic"
    // fields. The bold value of every other captionless entry is not enforced.
    if (c.caption || QString(c.name) == "txtRecCount" || QString(c.name).startsWith("pic"))
      EXPECT_EQ(w->font().bold(), c.bold);
  }
  // The monitor's switch and lamp sit inside their frame.
  EXPECT_EQ(control(f, "cmdMoniter")->parentWidget(), control(f, "frameMoniter"));
  EXPECT_EQ(control(f, "txtMoniter")->parentWidget(), control(f, "frameMoniter"));
}

// Visits every descendant of the central widget that has a non-empty caption, group boxes
// excepted. Each caption, measured in the widget's own font, must be no wider than the widget's
// contents rectangle.
TEST(MainWindowLayout, NoCaptionIsCutShort) {
  test::Program p;
  frmSelvane& f = p.start();
  for (QWidget* w : f.centralWidget()->findChildren<QWidget*>()) {
    QString caption = captionOf(w);
    if (caption.isEmpty() || qobject_cast<QGroupBox*>(w)) continue;
    // A single '&' marks the mnemonic and is not drawn, so "E&xit" is measured as "Exit".
    caption.remove('&');
    EXPECT_LE(w->fontMetrics().horizontalAdvance(caption), w->contentsRect().width())
        << w->objectName().toStdString() << ": \"" << caption.toStdString() << "\"";
  }
}

// Checks the grey client area, the blue line across the top, the cyan time and date fields, and
// how the record count field and the grid are coloured.
TEST(MainWindowLayout, ColoursAndTheBlueLine) {
  test::Program p;
  frmSelvane& f = p.start();
  EXPECT_EQ(f.centralWidget()->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
  QWidget* line = control(f, "Line1");
  EXPECT_EQ(line->palette().color(QPalette::Window), QColor(0, 0, 255));
  // The line must be exactly three pixels high, start at the origin and span the central widget's
  // full width.
  EXPECT_EQ(line->geometry(), QRect(0, 0, f.centralWidget()->width(), 3)) << "along the whole top edge";
  for (const char* pic : {"picTime", "picDate"})
    EXPECT_EQ(control(f, pic)->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0xFF)) << pic;

  auto* count = f.findChild<QLineEdit*>("txtRecCount");
  EXPECT_FALSE(count->isEnabled());
  // The mask keeps only the horizontal alignment bits, so a vertical alignment flag does not
  // affect the comparison.
  EXPECT_EQ(count->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_TRUE(count->font().underline());
  // Text colour of the Active group; the Base colour below is the background behind that text.
  EXPECT_EQ(count->palette().color(QPalette::Active, QPalette::Text), QColor(0xFF, 0xFF, 0x80));
  EXPECT_EQ(count->palette().color(QPalette::Base), QColor(Qt::white));

  auto* grid = f.findChild<BoundGrid*>("DBGridCalls");
  // The grid reports its background as an integer colour value; 0xFFFFFF is white.
  EXPECT_EQ(grid->BackColor(), 0xFFFFFF);
  // Qt sets WA_SetCursor when a widget has been given a cursor of its own. The Delete button
  // therefore does not inherit its parent's pointer.
  EXPECT_TRUE(f.findChild<QWidget*>("cmd1Delete")->testAttribute(Qt::WA_SetCursor)) << "its own pointer";
}

// Seeds one appointment before start so that the grid has a row and the bound fields have a
// current record to show.
TEST(MainWindowLayout, TheGridOverTheAppointments) {
  test::Program p;
  p.db().exec(
      "INSERT INTO calls (Day, Time, Employee, [Customer Name], Done) "
      "VALUES ('Monday', '3/4/2024 10:00:00 AM', 'Ann', 'Baker', 'No')");
  frmSelvane& f = p.start();
  auto* grid = f.findChild<BoundGrid*>("DBGridCalls");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Caption(), "All  Presently  Scheduled  Appointments");
  EXPECT_TRUE(grid->AllowAddNew());
  EXPECT_TRUE(grid->AllowUpdate());
  EXPECT_TRUE(grid->AllowDelete());
  EXPECT_FALSE(grid->RecordSelectors());
  // The grid must be fed by the main window's own data source named Data1, not by a separate one.
  EXPECT_EQ(grid->dataSource(), f.findChild<DataSource*>("Data1"));

  QAbstractItemModel* model = grid->table()->model();
  ASSERT_NE(model, nullptr);
  QStringList headers;
  // Collects the horizontal header texts in column order; the expected list fixes both the names
  // and their order.
  for (int c = 0; c < model->columnCount(); ++c) headers << model->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, (QStringList{"Day", "Time", "Employee", "Customer Name", "Address", "Phone", "Comments",
                                  "Time_Taken", "Invoice", "Done"}));
  // Column 3 is "Customer Name" in the header list, so the seeded row must show "Baker" there.
  EXPECT_EQ(model->index(0, 3).data().toString(), "Baker");
  // The fields show the current appointment.
  EXPECT_EQ(f.findChild<BoundCombo*>("DBCCustomerName")->text(), "Baker");
  EXPECT_EQ(f.findChild<BoundCombo*>("cbSchedDay")->text(), "Monday");
}

// Checks the ten entry fields: each is disabled at start yet painted white, the combo lists come
// from fixed lists or database tables, each field is bound to its database field, and three
// carriers stay hidden.
TEST(MainWindowLayout, EntryFieldsDisabledBoundAndListed) {
  test::Program p;
  // Seeds the two lookup tables before start, because the employee and customer combos fill their
  // lists from these rows.
  p.db().exec("INSERT INTO EmployeeNames (Employee) VALUES ('Ann'), ('Bob')");
  p.db().exec("INSERT INTO CustomerName (Name) VALUES ('Baker')");
  frmSelvane& f = p.start();
  for (const char* name : {"txtInvoice", "DBCEmployee", "cbSchedDay", "DBCCustomerName", "txtPhone", "cbDone",
                           "txtSTime", "txtAddress", "txtComments", "txtTimeTaken"}) {
    EXPECT_FALSE(control(f, name)->isEnabled()) << name;
    // Disabled, a field still reads as a white box.
    EXPECT_EQ(control(f, name)->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white)) << name;
  }

  // Returns a combo box's item texts in order. A missing combo gives an empty list, so the
  // comparison fails instead of crashing.
  auto items = [&](const char* name) {
    auto* box = f.findChild<QComboBox*>(name);
    QStringList out;
    for (int i = 0; box && i < box->count(); ++i) out << box->itemText(i);
    return out;
  };
  EXPECT_EQ(items("cbSchedDay"),
            (QStringList{"Monday", "Tuesday", "Wensday", "Thursday", "Friday", "Saturday", "Sunday"}));
  EXPECT_EQ(items("cbDone"), (QStringList{"Yes", "No"}));
  EXPECT_EQ(items("DBCEmployee"), (QStringList{"Ann", "Bob"}));
  EXPECT_EQ(items("DBCCustomerName"), (QStringList{"Baker"}));
  // At most 23 typed characters; what the program puts in is never cut.
  ASSERT_NE(f.findChild<BoundLineEdit*>("txtInvoice"), nullptr);
  // typedLimit is the limit on characters typed by the user, which the comment above separates
  // from text the program sets.
  EXPECT_EQ(f.findChild<BoundLineEdit*>("txtInvoice")->typedLimit(), 23);

  // Pairs each control's object name with the database field it must be bound to.
  const std::pair<const char*, const char*> bound[] = {
      {"txtInvoice", "Invoice"},   {"DBCEmployee", "Employee"},
      {"cbSchedDay", "Day"},       {"DBCCustomerName", "Customer Name"},
      {"txtPhone", "Phone"},       {"cbDone", "Done"},
      {"txtSTime", "Time"},        {"txtAddress", "Address"},
      {"txtComments", "Comments"}, {"txtTimeTaken", "Time_Taken"}};
  for (const auto& [name, field] : bound) {
    // dynamic_cast reaches the BoundControl side of the widget and yields null when the widget is
    // not a bound control.
    auto* b = dynamic_cast<BoundControl*>(f.findChild<QWidget*>(name));
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->boundField(), field) << name;
  }
  // These three edits hold values for the program and must stay hidden.
  for (const char* carrier : {"txtSaveInvoice", "txtSaveMoniter", "txtPassword"})
    EXPECT_FALSE(control(f, carrier)->isVisible()) << carrier;
}

// Walks the Tab order through the nine entry fields and expects them in the listed order, starting
// from the employee combo.
TEST(MainWindowLayout, FocusRunsThroughTheFieldsColumnByColumn) {
  test::Program p;
  frmSelvane& f = p.start();
  const QStringList order{"DBCEmployee", "cbDone",     "cbSchedDay", "txtSTime",   "DBCCustomerName",
                          "txtAddress",  "txtInvoice", "txtPhone",   "txtComments"};
  // The fields start disabled and a disabled widget cannot take focus, so all of them are enabled
  // before Tab is pressed.
  for (const QString& name : order) control(f, name)->setEnabled(true);
  f.activateWindow();
  // Key clicks go to the focus widget, which only means something once the window is really
  // active; the test stops here if it never becomes active.
  ASSERT_TRUE(selvane::test::waitUntilActive(&f));
  control(f, order[0])->setFocus();
  settle();

  // The box or the edit field inside a combo box holds the focus.
  auto focused = [&]() -> QString {
    // Climbs from the focus widget through its parents to the first listed name, so focus on an
    // editable combo's inner line edit counts as the combo itself.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
      if (order.contains(w->objectName())) return w->objectName();
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("<none>");
  };
  QStringList visited{focused()};
  // Starting on the first field, nine names need eight Tab presses, and the name reached after
  // each one is recorded.
  for (int i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    visited << focused();
  }
  EXPECT_EQ(visited, order);
}

// Each of the four timers must exist with its interval in milliseconds; for example, Timer2 runs
// once a minute at 60000.
TEST(MainWindowLayout, TimersWithTheirIntervals) {
  test::Program p;
  frmSelvane& f = p.start();
  const std::pair<const char*, int> timers[] = {{"Timer1", 1000}, {"Timer2", 60000}, {"Timer3", 500}, {"Timer4", 500}};
  for (const auto& [name, interval] : timers) {
    auto* t = f.findChild<QTimer*>(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->interval(), interval) << name;
  }
  // The password gate ticks once.
  auto* gate = f.findChild<QTimer*>("Timer4");
  // Timer4 must stop itself after firing once. The check polls until it is no longer active and
  // fails if it never stops.
  EXPECT_TRUE(selvane::test::waitUntil([&] { return !gate->isActive(); }));
}

// One expected top-level menu: the object name, the caption on the bar, and its entries as pairs
// of object name and caption. An empty list means a plain action with no submenu.
struct ExpectedMenu {
  const char* menu;
  const char* caption;
  std::vector<std::pair<const char*, const char*>> entries;
};

// Compares the menu bar, in order, with the table: seven top-level captions, each submenu's name
// and entries, and the state of every entry.
TEST(MainWindowMenus, EveryMenuAndEntryWithItsCaption) {
  test::Program p;
  frmSelvane& f = p.start();
  const std::vector<ExpectedMenu> menus = {
      {"mnuFile",
       "&File",
       {{"mnuRefresh", "&Refresh Grid"}, {"mnuPrint", "&Print Scheduled Appointments"}, {"mnuExit", "Exit"}}},
      {"mnuSearch",
       "&Search",
       {{"mnuSearchServiceCalls", "Service &Calls"},
        {"mnuAppointmentHistory", "&Appointment History"},
        {"munuSearchCustDirectory", "&Customer Directory"}}},
      {"mnuDelete", "&Delete", {{"mnuDeleteCurrent", "Delete Current"}, {"mnuDeleteAll", "Delete All"}}},
      {"mnuCustBase", "Director&y", {}},
      {"mnuAppointments",
       "&Appointments",
       {{"mnuCheckForOverDue", "&Check For Over Due"}, {"mnuViewHistory", "&View History"}}},
      {"mnuSettings", "S&ettings", {}},
      {"mnuHelp",
       "&Help",
       {{"mnuSelvaneHelp", "&Selvane Help"},
        {"mnuReportProblems", "&Report Problems"},
        {"mnuAbout", "&About Selvane"}}},
  };
  const QList<QAction*> bar = f.menuBar()->actions();
  // The bar must hold exactly as many actions as the table has menus, so the index i lines up with
  // the table.
  ASSERT_EQ(bar.size(), int(menus.size()));
  for (size_t i = 0; i < menus.size(); ++i) {
    const ExpectedMenu& m = menus[i];
    SCOPED_TRACE(m.menu);
    EXPECT_EQ(bar[i]->text(), m.caption);
    QMenu* sub = bar[i]->menu();
    // Directory and Settings have no submenu. Their object name is on the bar's action itself,
    // which is triggered directly.
    if (m.entries.empty()) {
      EXPECT_EQ(sub, nullptr);
      EXPECT_EQ(bar[i]->objectName(), m.menu);
      continue;
    }
    ASSERT_NE(sub, nullptr);
    // For a real submenu, the expected name is on the QMenu and not on the bar's action.
    EXPECT_EQ(sub->objectName(), m.menu);
    const QList<QAction*> entries = sub->actions();
    ASSERT_EQ(entries.size(), int(m.entries.size()));
    for (size_t j = 0; j < m.entries.size(); ++j) {
      EXPECT_EQ(entries[j]->objectName(), m.entries[j].first);
      EXPECT_EQ(entries[j]->text(), m.entries[j].second);
      // Every entry must be enabled and visible, with no keyboard shortcut, and must not be a
      // checkable toggle.
      EXPECT_TRUE(entries[j]->isEnabled() && entries[j]->isVisible());
      EXPECT_TRUE(entries[j]->shortcut().isEmpty());
      EXPECT_FALSE(entries[j]->isCheckable());
    }
  }
}

// One menu step: the action to trigger, the object name of the window it must show, and that
// window's expected title.
struct MenuStep {
  const char* entry;
  const char* window;
  const char* caption;  // nullptr: the window's caption is its own work's
};

class MenuSteps : public ::testing::TestWithParam<MenuStep> {};

// Triggers the entry on a freshly started program. The named window must then be visible, carry
// its title when one is given, and become the active window, while the main window stays visible.
TEST_P(MenuSteps, ShowTheirWindowAndMakeItActive) {
  const MenuStep s = GetParam();
  test::Program p;
  frmSelvane& f = p.start();
  f.findChild<QAction*>(s.entry)->trigger();
  settle();
  // findWindow locates the shown window by object name; the test stops when none is found.
  QWidget* w = findWindow(s.window);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  if (s.caption) EXPECT_EQ(w->windowTitle(), s.caption);
  // Activation may arrive after the triggering call returns, so this polls until the new window is
  // active.
  EXPECT_TRUE(selvane::test::waitUntil([&] { return QApplication::activeWindow() == w; }));
  EXPECT_TRUE(f.isVisible()) << "the main window stays";
}

// Two entries lead to frmCustBase and two to frmHistory. For frmckforLate no title is given, so
// only its visibility and activation are checked.
INSTANTIATE_TEST_SUITE_P(Entries, MenuSteps,
                         ::testing::Values(MenuStep{"mnuSearchServiceCalls", "frmSearch1", "SEARCH ENGINE"},
                                           MenuStep{"mnuAppointmentHistory", "frmHistory",
                                                    "                          Selvane Appointment History"},
                                           MenuStep{"munuSearchCustDirectory", "frmCustBase", "Customer Directory"},
                                           MenuStep{"mnuCustBase", "frmCustBase", "Customer Directory"},
                                           MenuStep{"mnuCheckForOverDue", "frmckforLate", nullptr},
                                           MenuStep{"mnuViewHistory", "frmHistory",
                                                    "                          Selvane Appointment History"},
                                           MenuStep{"mnuSettings", "frmChange", "Selvane Settings"},
                                           MenuStep{"mnuSelvaneHelp", "frmHelp", "Selvane Help"}));
