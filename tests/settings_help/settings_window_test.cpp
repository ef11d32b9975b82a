// The settings window driven as a user does: the name lists, the starting
// invoice number, the password and the monitor-on-start check box, and how
// each reaches the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/stored_password.h"
#include "platform/title_bar.h"
#include "platform/twips.h"
#include "support/main_window.h"
#include "support/message_boxes.h"
#include "support/program.h"
#include "support/ui.h"

namespace selvane {
namespace {

using test::controls;

const QString kWindow = "frmChange";

// The program is not started in SetUp, so each test can seed names or settings before `p.start()`.
class Settings : public ::testing::Test {
 protected:
  frmSelvane& main() { return p.main(); }

  // Opens the window from the main window's menu, as the user does.
  QWidget* open() {
    controls(main()).mnuSettings->trigger();
    test::settle();
    QWidget* w = test::findWindow(kWindow);
    EXPECT_TRUE(w && w->isVisible());
    // Waits until the window is active, because its activation empties the combo texts; typing
    // before that would be wiped.
    if (w) EXPECT_TRUE(test::waitUntil([&] { return QApplication::activeWindow() == w; }));
    return w;
  }
  // The password gate's tick with a password in the store: the user types
  // it into the gate's window, as they must before the main window takes
  // any click.
  void passTheGate(const QString& password) {
    // `passTheGatesTick` must report success before the gate's password box is used. The main
    // window is only enabled again after the right password is entered.
    ASSERT_TRUE(test::passTheGatesTick(main()));
    auto* box = test::findControl<QLineEdit>("frmPassword", "txtInputPassword");
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, password);
    QTest::mouseClick(test::findControl<QPushButton>("frmPassword", "cmdPassword"), Qt::LeftButton);
    test::settle();
    ASSERT_TRUE(main().isEnabled());
  }
  template <class T>
  T* control(const QString& name) {
    // A missing control is recorded as a non-fatal failure and null is returned, so the next use
    // of it will crash the test.
    auto* c = test::findControl<T>(kWindow, name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
  }
  void click(const QString& name) {
    QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
    test::settle();
  }
  void type(const QString& name, const QString& text) {
    auto* edit = control<QLineEdit>(name);
    edit->setFocus();
    // Key clicks append to whatever the box holds; nothing is cleared first.
    QTest::keyClicks(edit, text);
  }
  // Types into the edit part of a name combo, as when picking a name.
  void typeInCombo(const QString& name, const QString& text) {
    auto* combo = control<QComboBox>(name);
    combo->lineEdit()->setFocus();
    QTest::keyClicks(combo->lineEdit(), text);
  }
  QString comboText(const QString& name) { return control<QComboBox>(name)->currentText(); }
  static QStringList items(QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
  }
  // Rows are read in rowid order, so insertion order and duplicates are both checked, not just
  // membership.
  QStringList employees() { return p.db().column("SELECT Employee FROM EmployeeNames ORDER BY rowid"); }
  QStringList customers() { return p.db().column("SELECT Name FROM CustomerName ORDER BY rowid"); }

  test::Program p;
};

TEST_F(Settings, LayoutAndFixedFrame) {
  p.start();
  QWidget* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Selvane Settings");
  // No control box: neither close box nor minimize nor maximize button.
  const Qt::WindowFlags flags = w->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
  // Equal minimum and maximum sizes make the border fixed, so the user cannot resize the window.
  EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "fixed border";
  // Window managers put a close box on every title bar they draw: the
  // window asks for none and shows its caption in a bar of its own,
  // without a button, above a client area of the window's design size.
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_FALSE(flags & Qt::WindowTitleHint);
  EXPECT_FALSE(flags & Qt::FramelessWindowHint);
  auto* bar = w->findChild<CaptionBar*>("CaptionBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->findChildren<QWidget*>().size(), 0) << "no button, no window menu";
  // The caption bar sits one pixel below the top, and the client area must start on the very next
  // row.
  EXPECT_EQ(bar->geometry().top(), 1);
  EXPECT_GE(bar->height(), QFontMetrics(TitleBarFont()).height());
  EXPECT_GE(bar->width(), QFontMetrics(TitleBarFont()).horizontalAdvance(w->windowTitle()));
  QWidget* client = w->findChild<QWidget*>("client");
  ASSERT_NE(client, nullptr);
  // The client area keeps the design size of 6480 by 4275 twips, whatever space the caption bar
  // takes.
  EXPECT_EQ(client->size(), QSize(twips(6480), twips(4275)));
  EXPECT_EQ(client->y(), bar->geometry().bottom() + 1);

  struct Caption {
    const char* name;
    const char* text;
  };
  // The ampersand in a caption marks the underlined access key and is part of the expected text.
  for (const Caption& c :
       {Caption{"optAddEmployee", "Add Employee"}, Caption{"optAddCustomer", "Add Customer"},
        Caption{"optRemoveCustomer", "Remove Customer"}, Caption{"optRemoveEmployee", "Remove Employee"},
        Caption{"Command2", "Exe&cute"}, Caption{"ckMoniter", "Enable On Program Start"}, Caption{"Command1", "&Add"},
        Caption{"cmdEnter", "&Apply"}, Caption{"cmdExit", "E&xit"}}) {
    auto* b = control<QAbstractButton>(c.name);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), c.text) << c.name;
    EXPECT_TRUE(b->isVisible()) << c.name;
  }
  for (const Caption& c : {Caption{"Frame1", "Select Item To Change"}, Caption{"frameMoniter", "Moniter"},
                           Caption{"frmPassword", "Password"}, Caption{"Frame2", "Invoice #'s"}})
    EXPECT_EQ(control<QGroupBox>(c.name)->title(), c.text) << c.name;
  auto* label = control<QLabel>("Label1");
  EXPECT_EQ(label->text(), "Enter Starting Invoice # here--->");
  // The arrow ends where the entry box begins, with no letter cut short.
  EXPECT_LT(label->geometry().right(), twips(2400));
  EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));

  // No option is chosen when the window loads.
  for (const char* name : {"optAddEmployee", "optAddCustomer", "optRemoveCustomer", "optRemoveEmployee"})
    EXPECT_FALSE(control<QRadioButton>(name)->isChecked()) << name;

  auto* password = control<QLineEdit>("txtPassword");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(password->font().bold());
  auto* invoice = control<QLineEdit>("txtInvoice");
  // The invoice box is disabled and can only be filled through txtEnter, one character at a time.
  EXPECT_FALSE(invoice->isEnabled());
  EXPECT_EQ(invoice->maxLength(), 23);
  EXPECT_EQ(control<QLineEdit>("txtEnter")->maxLength(), 1);
  EXPECT_EQ(control<QLineEdit>("txtEnter")->geometry(), twipsRect(2400, 600, 255, 285));
  EXPECT_EQ(control<QLineEdit>("txtChange")->geometry(), twipsRect(600, 840, 1935, 285));
  for (const char* box : {"txtChange", "txtPassword", "txtInvoice", "txtEnter"})
    EXPECT_EQ(control<QLineEdit>(box)->text(), "") << box;
}

// The window is moved by its caption, as a window manager's title bar
// would move it.
TEST_F(Settings, DraggingTheCaptionMovesTheWindow) {
  p.start();
  QWidget* w = open();
  ASSERT_NE(w, nullptr);
  auto* bar = w->findChild<CaptionBar*>("CaptionBar");
  ASSERT_NE(bar, nullptr);
  const QPoint before = w->pos();
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
  QTest::mouseMove(bar, QPoint(60, 35));
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(60, 35));
  test::settle();
  EXPECT_EQ(w->pos(), before + QPoint(40, 30));
}

TEST_F(Settings, ExecuteWithNoOptionChosenOnlyAsks) {
  p.start();
  open();
  type("txtChange", "Ann");
  test::MessageBoxAnswerer answer;
  click("Command2");
  // The warning text is compared exactly as shown to the user.
  ASSERT_EQ(answer.texts, QStringList{"Select Item An Item To Change"});
  EXPECT_EQ(answer.titles.value(0), "Selvane");
  EXPECT_EQ(answer.icons.value(0), QMessageBox::Warning);
  EXPECT_EQ(control<QLineEdit>("txtChange")->text(), "Ann");
  EXPECT_TRUE(employees().isEmpty());
  EXPECT_TRUE(customers().isEmpty());
}

// Adding reads only the name box and removing only the combo: with the
// other one filled, an empty source still gives the message, and nothing
// runs or is emptied.
struct EmptyNameCase {
  const char* option;
  const char* filledElsewhere;  // a box or combo that is filled but not read
  const char* message;
};

class SettingsEmptyName : public Settings, public ::testing::WithParamInterface<EmptyNameCase> {};

// Bob is seeded as an employee so that a wrongly read source would visibly add or remove a row.
// Adding cases fill only the combo, and removing cases fill only the name box.
TEST_P(SettingsEmptyName, OnlyTheMessage) {
  const EmptyNameCase& c = GetParam();
  p.db().exec("INSERT INTO EmployeeNames (Employee) VALUES ('Bob')");
  p.db().exec("INSERT INTO CustomerName (Name) VALUES ('Cole')");
  p.start();
  open();
  click(c.option);
  if (QString(c.filledElsewhere) == "txtChange") type("txtChange", "Bob");
  else typeInCombo(c.filledElsewhere, "Bob");
  test::MessageBoxAnswerer answer;
  click("Command2");
  ASSERT_EQ(answer.texts, QStringList{c.message});
  EXPECT_EQ(answer.icons.value(0), QMessageBox::Warning);
  EXPECT_EQ(employees(), QStringList{"Bob"});
  EXPECT_EQ(customers(), QStringList{"Cole"});
  // The text the user put in the unread source must still be there after the warning.
  const QString kept = QString(c.filledElsewhere) == "txtChange" ? control<QLineEdit>("txtChange")->text()
                                                                 : comboText(c.filledElsewhere);
  EXPECT_EQ(kept, "Bob") << "nothing is emptied";
  EXPECT_TRUE(control<QRadioButton>(c.option)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsEmptyName,
                         ::testing::Values(EmptyNameCase{"optAddEmployee", "DBCemployee", "Enter Employee Name"},
                                           EmptyNameCase{"optAddCustomer", "DBCcustomer", "Enter Customer Name"},
                                           EmptyNameCase{"optRemoveEmployee", "txtChange", "Enter Employee Name"},
                                           EmptyNameCase{"optRemoveCustomer", "txtChange", "Enter Customer Name"}));

// Names go in exactly as typed: duplicates, blanks only, quotes and text
// that looks like a statement.
TEST_F(Settings, AddingNamesStoresThemAsTypedWithDuplicates) {
  p.db().exec("INSERT INTO EmployeeNames (Employee) VALUES ('Ann')");
  p.start();
  open();
  const QStringList typed{"Ann", "O'Brien", "   ", "x'); DELETE FROM EmployeeNames; --", "Ann"};
  test::MessageBoxAnswerer answer;
  click("optAddEmployee");
  for (const QString& name : typed) {
    type("txtChange", name);
    click("Command2");
    // Each add empties the name box, so the next `type` starts from an empty box.
    EXPECT_EQ(control<QLineEdit>("txtChange")->text(), "") << name.toStdString();
    EXPECT_TRUE(control<QRadioButton>("optAddEmployee")->isChecked()) << "the option stays chosen";
  }
  click("optAddCustomer");
  for (const QString& name : {QString("D'Arcy"), QString("D'Arcy")}) {
    type("txtChange", name);
    click("Command2");
  }
  // All seven adds run without any message box.
  EXPECT_EQ(answer.count(), 0) << "no confirmation, no message of success";
  EXPECT_EQ(employees(), QStringList{"Ann"} + typed);
  EXPECT_EQ(customers(), (QStringList{"D'Arcy", "D'Arcy"}));
}

// "Ann" removes 'Ann', 'ann' and the second 'Ann', so matching ignores case. "Cole" removes both
// Coles but keeps Coleman, and names with a quote are removed like any other.
TEST_F(Settings, RemovingTakesEveryRowOfTheNameInAnyCase) {
  p.db().exec("INSERT INTO EmployeeNames (Employee) VALUES ('Ann'), ('Bob'), ('ann'), ('Ann'), ('O''Brien')");
  p.db().exec("INSERT INTO CustomerName (Name) VALUES ('Cole'), ('D''Arcy'), ('Cole'), ('Coleman')");
  p.start();
  open();
  test::MessageBoxAnswerer answer;
  click("optRemoveEmployee");
  typeInCombo("DBCemployee", "Ann");
  click("Command2");
  EXPECT_EQ(employees(), (QStringList{"Bob", "O'Brien"}));
  EXPECT_EQ(comboText("DBCemployee"), "");
  typeInCombo("DBCemployee", "O'Brien");
  click("Command2");
  EXPECT_EQ(employees(), QStringList{"Bob"});

  click("optRemoveCustomer");
  for (const QString& name : {QString("D'Arcy"), QString("Cole")}) {
    typeInCombo("DBCcustomer", name);
    click("Command2");
    EXPECT_EQ(comboText("DBCcustomer"), "");
  }
  EXPECT_EQ(customers(), QStringList{"Coleman"}) << "equal text only, no pattern";

  // A name that no row carries: nothing deleted, the combo still emptied.
  typeInCombo("DBCcustomer", "Nobody");
  click("Command2");
  EXPECT_EQ(comboText("DBCcustomer"), "");
  EXPECT_EQ(customers(), QStringList{"Coleman"});
  EXPECT_EQ(answer.count(), 0);
}

// Changes reach this window's combo when it is clicked, the main window's
// combos at "E&xit".
TEST_F(Settings, ListsShowChangesOnComboClickAndMainListsAtExit) {
  p.db().exec("INSERT INTO EmployeeNames (Employee) VALUES ('Ann'), ('Bob')");
  p.db().exec("INSERT INTO CustomerName (Name) VALUES ('Cole')");
  p.start();
  open();
  auto* employeeCombo = control<QComboBox>("DBCemployee");
  auto* customerCombo = control<QComboBox>("DBCcustomer");
  EXPECT_EQ(items(employeeCombo), (QStringList{"Ann", "Bob"}));

  click("optAddEmployee");
  type("txtChange", "Cy");
  click("Command2");
  click("optAddCustomer");
  type("txtChange", "Dee");
  click("Command2");
  click("optRemoveEmployee");
  typeInCombo("DBCemployee", "Ann");
  click("Command2");

  EXPECT_EQ(items(employeeCombo), (QStringList{"Ann", "Bob"})) << "no refresh before the click";
  EXPECT_EQ(items(customerCombo), QStringList{"Cole"});
  EXPECT_EQ(items(main().DBCEmployee), (QStringList{"Ann", "Bob"}));
  EXPECT_EQ(items(main().DBCCustomerName), QStringList{"Cole"});

  QTest::mouseClick(employeeCombo->lineEdit(), Qt::LeftButton);
  test::settle();
  EXPECT_EQ(items(employeeCombo), (QStringList{"Bob", "Cy"}));
  EXPECT_EQ(items(customerCombo), QStringList{"Cole"}) << "each combo refreshes its own list";
  QTest::mouseClick(customerCombo->lineEdit(), Qt::LeftButton);
  test::settle();
  EXPECT_EQ(items(customerCombo), (QStringList{"Cole", "Dee"}));
  EXPECT_EQ(items(main().DBCEmployee), (QStringList{"Ann", "Bob"}));

  click("cmdExit");
  EXPECT_EQ(test::findWindow(kWindow), nullptr) << "E&xit unloads the window";
  EXPECT_EQ(items(main().DBCEmployee), (QStringList{"Bob", "Cy"}));
  EXPECT_EQ(items(main().DBCCustomerName), (QStringList{"Cole", "Dee"}));
}

// Leaving the window keeps the typed combo texts; coming back to it empties both.
TEST_F(Settings, ActivationEmptiesTheComboTexts) {
  p.db().exec("INSERT INTO EmployeeNames (Employee) VALUES ('Ann')");
  p.db().exec("INSERT INTO CustomerName (Name) VALUES ('Cole')");
  p.start();
  QWidget* w = open();
  typeInCombo("DBCemployee", "Ann");
  typeInCombo("DBCcustomer", "Cole");
  QApplication::setActiveWindow(&main());
  ASSERT_TRUE(test::waitUntil([&] { return QApplication::activeWindow() == &main(); }));
  EXPECT_EQ(comboText("DBCemployee"), "Ann") << "leaving keeps the text";
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(test::waitUntil([&] { return QApplication::activeWindow() == w; }));
  test::settle();
  EXPECT_EQ(comboText("DBCemployee"), "");
  EXPECT_EQ(comboText("DBCcustomer"), "");
}

TEST_F(Settings, InvoiceEntryTakesDigitsOnly) {
  p.start();
  open();
  auto* invoice = control<QLineEdit>("txtInvoice");
  auto* entry = control<QLineEdit>("txtEnter");
  test::MessageBoxAnswerer answer;
  // Each digit typed into the one-character entry box moves into txtInvoice and leaves the entry
  // box empty again.
  for (const QString& digit : {"1", "2", "5"}) {
    type("txtEnter", digit);
    EXPECT_EQ(entry->text(), "");
  }
  EXPECT_EQ(invoice->text(), "125");
  EXPECT_EQ(answer.count(), 0);

  // Each refused character shows one "Numbers Only" warning and is discarded, so the five
  // characters give five warnings.
  for (const QString& refused : {"a", "-", " ", "+", "."}) {
    type("txtEnter", refused);
    EXPECT_EQ(entry->text(), "") << refused.toStdString();
    EXPECT_EQ(invoice->text(), "125") << refused.toStdString();
  }
  EXPECT_EQ(answer.texts, QStringList(5, "Numbers Only"));
  for (int icon : answer.icons) EXPECT_EQ(icon, QMessageBox::Warning);

  // The box holds at most 23 digits; later digits are dropped.
  type("txtEnter", "9");
  for (int i = 0; i < 25; ++i) type("txtEnter", "7");
  EXPECT_EQ(invoice->text(), "1259" + QString(19, '7'));
  EXPECT_EQ(entry->text(), "");
  EXPECT_EQ(answer.count(), 5) << "a digit beyond the limit is no error";
}

// Apply copies txtInvoice into the main window's txtSaveInvoice every time, even when empty. Each
// Apply shows the restart notice and leaves the window open, giving three notices for three
// clicks.
TEST_F(Settings, ApplySetsTheInvoiceCarrierEvenWhenEmpty) {
  p.setting("backup", "40");
  p.start();
  open();
  test::MessageBoxAnswerer answer;
  click("cmdEnter");
  EXPECT_EQ(main().txtSaveInvoice->text(), "");
  ASSERT_EQ(answer.texts, QStringList{"SELVANE MUST BE RESTARTED FOR THESE CHANGES TO TAKE AFFECT"});
  EXPECT_EQ(answer.icons.value(0), QMessageBox::Information);

  type("txtEnter", "5");
  click("cmdEnter");
  EXPECT_EQ(main().txtSaveInvoice->text(), "5");
  type("txtEnter", "0");
  click("cmdEnter");
  EXPECT_EQ(main().txtSaveInvoice->text(), "50") << "the box keeps its digits";
  EXPECT_EQ(control<QLineEdit>("txtInvoice")->text(), "50");
  EXPECT_TRUE(test::findWindow(kWindow)->isVisible()) << "the window stays open";
  EXPECT_EQ(answer.count(), 3);
}

struct PasswordCase {
  const char* typed;
  bool setsPassword;
};

class SettingsPassword : public Settings, public ::testing::WithParamInterface<PasswordCase> {};

// Add puts a stored form of the typed password into the main window's carrier. It matches the
// typed text case-sensitively and no longer matches "old". For "" and "0" the carrier holds the
// typed text unchanged, and in every case the store keeps "old" for now.
TEST_P(SettingsPassword, AddPutsTheStoredFormIntoTheCarrier) {
  const PasswordCase& c = GetParam();
  p.setting("password", "old");
  p.start();
  passTheGate("old");
  open();
  test::MessageBoxAnswerer answer;
  type("txtPassword", c.typed);
  click("Command1");
  const QString carrier = main().txtPassword->text();
  if (c.setsPassword) {
    EXPECT_TRUE(PasswordMatches(c.typed, carrier));
    EXPECT_FALSE(PasswordMatches("old", carrier));
    EXPECT_FALSE(PasswordMatches(QString(c.typed).toUpper(), carrier));
    EXPECT_NE(carrier, "");
    EXPECT_NE(carrier, "0");
  } else {
    EXPECT_EQ(carrier, c.typed) << "no password";
  }
  EXPECT_EQ(control<QLineEdit>("txtPassword")->text(), c.typed) << "the box keeps its text";
  EXPECT_EQ(answer.count(), 0);
  EXPECT_EQ(p.storedSetting("password"), "old") << "the store changes only at the program's exit";
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsPassword,
                         ::testing::Values(PasswordCase{"s3cret pass", true}, PasswordCase{"O'Neil", true},
                                           PasswordCase{"", false}, PasswordCase{"0", false}));

TEST_F(Settings, PasswordReachesTheStoreAtTheProgramsExit) {
  p.start();
  // A password set before the gate's tick would close the gate on this
  // very run, and the main window would take no click.
  ASSERT_TRUE(test::passTheGatesTick(main()));
  open();
  type("txtPassword", "letmein");
  click("Command1");
  const QString carrier = main().txtPassword->text();
  QTest::mouseClick(controls(main()).cmdExit, Qt::LeftButton);
  test::settle();
  // The program's exit writes the carrier's stored form to the store, and that form matches the
  // typed password.
  EXPECT_EQ(p.storedSetting("password"), carrier);
  EXPECT_TRUE(PasswordMatches("letmein", p.storedSetting("password")));
}

// The check box shows the carrier at every load and writes it back when
// "E&xit" unloads the window.
struct MonitorCase {
  const char* stored;  // "moniter" in the store at start
  bool shownChecked;
};

class SettingsMonitor : public Settings, public ::testing::WithParamInterface<MonitorCase> {};

// Only the exact text "yes" shows the box checked, so "Yes" and "0" both load unchecked. E&xit
// writes "yes" or "no" back; the main window's monitor button keeps the state it had at start.
TEST_P(SettingsMonitor, CheckBoxRoundTripThroughTheCarrier) {
  const MonitorCase& c = GetParam();
  p.setting("moniter", c.stored);
  p.start();
  open();
  auto* box = control<QCheckBox>("ckMoniter");
  EXPECT_EQ(box->isChecked(), c.shownChecked);
  EXPECT_EQ(main().txtSaveMoniter->text(), c.stored) << "loading writes nothing";

  click("cmdExit");
  EXPECT_EQ(main().txtSaveMoniter->text(), c.shownChecked ? "yes" : "no");

  open();
  box = control<QCheckBox>("ckMoniter");
  EXPECT_EQ(box->isChecked(), c.shownChecked);
  click("ckMoniter");
  click("cmdExit");
  EXPECT_EQ(main().txtSaveMoniter->text(), c.shownChecked ? "no" : "yes");

  open();
  EXPECT_EQ(control<QCheckBox>("ckMoniter")->isChecked(), !c.shownChecked) << "reopened as the carrier reads";
  EXPECT_EQ(controls(main()).cmdMoniter->text(), c.shownChecked ? "on" : "off")
      << "the running monitor is not switched";
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsMonitor,
                         ::testing::Values(MonitorCase{"yes", true}, MonitorCase{"no", false}, MonitorCase{"0", false},
                                           MonitorCase{"Yes", false}));

// Neither `close()` nor a window-system close request unloads the window, and the check box change
// reaches the carrier only on E&xit.
TEST_F(Settings, CloseRequestIsRefusedAndChangesNothing) {
  p.setting("moniter", "no");
  p.start();
  QWidget* w = open();
  click("ckMoniter");
  w->close();
  test::settle();
  EXPECT_EQ(test::findWindow(kWindow), w);
  EXPECT_TRUE(w->isVisible());
  // Alt+F4 reaches the window as the window system's close request.
  ASSERT_NE(w->windowHandle(), nullptr);
  QCloseEvent request;
  QApplication::sendEvent(w->windowHandle(), &request);
  test::settle();
  EXPECT_FALSE(request.isAccepted());
  EXPECT_EQ(test::findWindow(kWindow), w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(main().txtSaveMoniter->text(), "no");
  click("cmdExit");
  EXPECT_EQ(main().txtSaveMoniter->text(), "yes");
}

// The program's exit while the window is open never runs E&xit, so the toggled check box is lost
// and the store keeps "no".
TEST_F(Settings, ProgramExitWithTheWindowOpenLosesTheCheckBox) {
  p.setting("moniter", "no");
  p.start();
  open();
  click("ckMoniter");
  QTest::mouseClick(controls(main()).cmdExit, Qt::LeftButton);
  test::settle();
  EXPECT_EQ(p.storedSetting("moniter"), "no");
}

}  // namespace
}  // namespace selvane
