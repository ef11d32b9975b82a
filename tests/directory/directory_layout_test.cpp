// What the directory window shows when it opens: its controls with their
// texts, the letter buttons in their two columns, the grid's columns and
// the menus.
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>

#include "directory_driver.h"
#include "platform/data_navigator.h"
#include "platform/twips.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// Adds nothing to the driver; these tests only open the window and read it.
class DirectoryLayout : public DirectoryDriver {};

TEST_F(DirectoryLayout, ControlsCarryTheirNamesAndTexts) {
  open();
  EXPECT_EQ(dir().windowTitle(), "Customer Directory");
  // The window opens maximized.
  EXPECT_TRUE(dir().windowState() & Qt::WindowMaximized);

  // Pairs of object name and expected text; '&' marks the mnemonic letter, so it is part of the
  // text compared.
  const QList<QPair<QString, QString>> buttons{{"cmdDelete", "&Delete"},   {"cmdReset", "&Reset"},
                                               {"cmdExit", "E&xit"},       {"cmdSearch", "&Search"},
                                               {"cmdClear", "&Clear"},     {"cmdHelp", "&Help"},
                                               {"OptByName", "By Name"},   {"optByAddress", "By Address"},
                                               {"optByPhone", "By Phone"}, {"optbyMisc", "Misc Information"}};
  // Each control must be found by name, carry its text and be both visible and enabled.
  for (const auto& [name, text] : buttons) {
    auto* b = dir().findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    EXPECT_EQ(b->text(), text) << name.toStdString();
    EXPECT_TRUE(b->isVisible() && b->isEnabled()) << name.toStdString();
  }
  EXPECT_EQ(dir().findChild<QGroupBox*>("frameSearchEngine")->title(), "SEARCH ENGINE");
  // Frame1 and Frame2 carry no title; Frame1 is the parent of the letter buttons, as the next test
  // checks.
  EXPECT_TRUE(dir().findChild<QGroupBox*>("Frame1")->title().isEmpty());
  EXPECT_TRUE(dir().findChild<QGroupBox*>("Frame2")->title().isEmpty());
  EXPECT_TRUE(dir().findChild<QLineEdit*>("txtSearch1")->text().isEmpty());
  EXPECT_EQ(dir().dbCustBaseNavigator->caption(), "Record Browser");
  EXPECT_EQ(dir().dbCustBase->objectName(), "dbCustBase");

  EXPECT_EQ(caption(), "Customer Information");
  QAbstractItemModel* m = dir().dbGridCustBase->table()->model();
  QStringList headers;
  for (int c = 0; c < m->columnCount(); ++c) headers << m->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, (QStringList{"Name", "Address", "Phone", "Misc Information"}));
  // The grid lets the user add, change and delete rows directly.
  EXPECT_TRUE(dir().dbGridCustBase->AllowAddNew() && dir().dbGridCustBase->AllowUpdate() &&
              dir().dbGridCustBase->AllowDelete());
}

TEST_F(DirectoryLayout, LetterButtonsStandInTwoColumnsAToMThenNToZ) {
  open();
  for (int i = 0; i < 26; ++i) {
    const QChar letter('A' + i);
    const QString name = letter == 'D' ? QString("CMDd") : "cmd" + QString(letter);
    auto* b = dir().findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    EXPECT_EQ(b->parentWidget()->objectName(), "Frame1");
    EXPECT_EQ(b->text(), QString(letter));
    EXPECT_TRUE(b->font().bold());
    EXPECT_EQ(b->height(), twips(375));

    // The button below it in its column, and the one beside it.
    if (i % 13 != 12) {
      const QChar next('A' + i + 1);
      auto* below = dir().findChild<QAbstractButton*>(next == 'D' ? QString("CMDd") : "cmd" + QString(next));
      EXPECT_EQ(below->x(), b->x()) << name.toStdString();
      EXPECT_GT(below->y(), b->y()) << name.toStdString();
    }
    // Only A to M have a partner: the button at 'N' + i stands level with it and to its right, A
    // beside N through M beside Z. N to Z holds no D, so "cmd" plus the letter always names it.
    if (i < 13) {
      auto* beside = dir().findChild<QAbstractButton*>("cmd" + QString(QChar('N' + i)));
      EXPECT_GT(beside->x(), b->x()) << name.toStdString();
      EXPECT_EQ(beside->y(), b->y()) << name.toStdString();
    }
  }
}

TEST_F(DirectoryLayout, MenusHoldTheirEntries) {
  open();
  auto* file = dir().findChild<QMenu*>("mnuFile");
  auto* del = dir().findChild<QMenu*>("mnuDelete");
  ASSERT_TRUE(file && del);
  EXPECT_EQ(file->title(), "&File");
  EXPECT_EQ(del->title(), "&Delete");
  QStringList entries;
  // File's entries come first, then Delete's, so the expected list fixes both the order and the
  // count: one under File, two under Delete.
  for (QAction* a : file->actions() + del->actions()) entries << a->objectName() + "=" + a->text();
  EXPECT_EQ(entries, (QStringList{"mnuExit=E&xit", "mnuDeleteCurrent=&Delete Current", "mnuDeleteAll=&Delete All"}));
}

}  // namespace
