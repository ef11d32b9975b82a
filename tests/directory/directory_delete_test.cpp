// Pruning the directory: delete current takes the picked entry itself and
// only it, also among entries of the same name; delete all empties the
// whole table after a Yes; both refuse on an empty view.
#include "directory_driver.h"

using namespace selvane;
using namespace selvane::test;

namespace {

// The caption the directory grid shows while a search result is in view.
const QString kSearchCaption = "<<<<RETURNED SEARCH RESULTS>>>>";

class DirectoryDelete : public DirectoryDriver {
 protected:
  // Four entries are spelled Smith in three letter cases, and each has its own address and phone.
  // The address therefore identifies a row even where names match. Only Jones's phone starts with
  // 5.
  void seedSmiths() {
    seed({{"Smith", "1 First St", "111", ""},
          {"smith", "2 Second St", "222", ""},
          {"SMITH", "3 Third St", "333", ""},
          {"Smith", "4 Fourth St", "444", ""},
          {"Jones", "5 Fifth St", "555", ""}});
  }
  // Reads the stored addresses, sorted, so the result does not depend on table or view order.
  QStringList storedAddresses() { return sorted(program.db().column("SELECT Address FROM CustBase")); }
  // Index of the row whose column 1 (address) shows this text, or -1 if the view lacks it.
  int rowWithAddress(const QString& address) { return shown(1).indexOf(address); }
};

enum class Command { Button, Menu };

class DeleteCurrent : public DirectoryDelete, public ::testing::WithParamInterface<Command> {
 protected:
  // Runs the same delete through the button or the menu, as chosen by the test parameter.
  void deleteCurrent() {
    if (GetParam() == Command::Button) press("cmdDelete");
    else menu("mnuDeleteCurrent");
  }
};

TEST_P(DeleteCurrent, RemovesOnlyThePickedEntryAmongEntriesOfTheSameName) {
  seedSmiths();
  open();
  // Pressing S must show all four Smiths whatever their letter case.
  press("cmdS");
  ASSERT_EQ(shown().size(), 4);

  for (const QString& address : {"4 Fourth St", "2 Second St"}) {
    const int row = rowWithAddress(address);
    ASSERT_GE(row, 0);
    pickRow(row);
    MessageBoxAnswerer answer("OK");
    deleteCurrent();
    EXPECT_EQ(answer.count(), 0) << "no question, no message";
  }
  EXPECT_EQ(storedAddresses(), sorted({"1 First St", "3 Third St", "5 Fifth St"}));
  // The letter filter is still in force, the flag still on.
  EXPECT_EQ(sorted(shown(1)), sorted({"1 First St", "3 Third St"}));
  EXPECT_EQ(recordSource(), frmCustBase::letterFilter('S'));
  EXPECT_TRUE(dir().dbGridCustBase->RecordSelectors());
}

// The first delete uses up the pick. The second, with no new pick, takes the view's first row
// without asking. The search and its caption stay in force.
TEST_P(DeleteCurrent, ASecondDeleteTakesTheFirstEntryOfTheViewWithoutAPick) {
  seedSmiths();
  open();
  search("optByPhone", "[1-4]*");
  ASSERT_EQ(shown().size(), 4);
  pickRow(rowWithAddress("3 Third St"));
  deleteCurrent();
  ASSERT_EQ(shown().size(), 3);
  const QString first = shown(1).value(0);

  MessageBoxAnswerer answer("OK");
  deleteCurrent();
  EXPECT_EQ(answer.count(), 0);
  EXPECT_FALSE(storedAddresses().contains(first));
  EXPECT_EQ(program.db().count("CustBase"), 3);
  // The search result stays, with its caption.
  EXPECT_EQ(shown().size(), 2);
  // Jones's phone 555 falls outside "[1-4]*", so the view never held it.
  EXPECT_FALSE(shown(1).contains("5 Fifth St"));
  EXPECT_EQ(caption(), kSearchCaption);
}

TEST_P(DeleteCurrent, WithoutAPickAsksForARecord) {
  seedSmiths();
  open();
  MessageBoxAnswerer answer("OK");
  deleteCurrent();
  ASSERT_EQ(answer.count(), 1);
  EXPECT_EQ(answer.texts[0], "Select Record");
  EXPECT_EQ(answer.titles[0], "Selvane");
  EXPECT_EQ(answer.buttons[0], QStringList{"OK"});
  EXPECT_EQ(program.db().count("CustBase"), 5);
}

// The pick is made before the Q filter empties the view. The refusal must still win over the pick
// and delete nothing, even when answered Cancel.
TEST_P(DeleteCurrent, OnAnEmptyViewSaysThereAreNoRecordsEvenWithAPick) {
  seedSmiths();
  open();
  pickRow(0);
  press("cmdQ");  // no name begins with Q
  MessageBoxAnswerer answer("Cancel");
  deleteCurrent();
  ASSERT_EQ(answer.count(), 1);
  EXPECT_EQ(answer.texts[0], "There Are No Records On File");
  EXPECT_EQ(answer.titles[0], "Selvane");
  EXPECT_EQ(answer.buttons[0], (QStringList{"OK", "Cancel"}));
  EXPECT_EQ(program.db().count("CustBase"), 5);
}

// Nothing is seeded, so the directory itself is empty.
TEST_P(DeleteCurrent, OnAnEmptyDirectorySaysThereAreNoRecords) {
  open();
  MessageBoxAnswerer answer("OK");
  deleteCurrent();
  ASSERT_EQ(answer.count(), 1);
  EXPECT_EQ(answer.texts[0], "There Are No Records On File");
}

INSTANTIATE_TEST_SUITE_P(Commands, DeleteCurrent, ::testing::Values(Command::Button, Command::Menu),
                         [](const ::testing::TestParamInfo<Command>& i) {
                           return i.param == Command::Button ? "Button" : "Menu";
                         });

// The J filter narrows the view to Jones alone, yet a Yes deletes all five stored entries.
TEST_F(DirectoryDelete, DeleteAllAnsweredYesEmptiesTheWholeTableWhateverTheFilter) {
  seedSmiths();
  open();
  press("cmdJ");
  ASSERT_EQ(shown(), QStringList{"Jones"});
  MessageBoxAnswerer answer("Yes");
  menu("mnuDeleteAll");
  ASSERT_EQ(answer.count(), 1);
  EXPECT_EQ(answer.texts[0], "Delete All Records?");
  EXPECT_EQ(answer.titles[0], "Selvane");
  EXPECT_EQ(answer.buttons[0], (QStringList{"&Yes", "&No"}));
  EXPECT_EQ(program.db().count("CustBase"), 0);
  EXPECT_TRUE(shown().isEmpty());
}

TEST_F(DirectoryDelete, DeleteAllAnsweredNoKeepsEveryEntry) {
  seedSmiths();
  open();
  MessageBoxAnswerer answer("No");
  menu("mnuDeleteAll");
  ASSERT_EQ(answer.count(), 1);
  EXPECT_EQ(program.db().count("CustBase"), 5);
  EXPECT_EQ(shown().size(), 5);
}

// The search leaves the view empty while five entries stay stored. The empty view alone causes the
// refusal.
TEST_F(DirectoryDelete, DeleteAllOnAnEmptyViewRefusesAlthoughOtherEntriesExist) {
  seedSmiths();
  open();
  search("OptByName", "Nobody");
  // Yes is never offered: only the refusal may show.
  MessageBoxAnswerer answer("OK");
  menu("mnuDeleteAll");
  ASSERT_EQ(answer.count(), 1);
  EXPECT_EQ(answer.texts[0], "There Are No Records On File");
  EXPECT_EQ(answer.buttons[0], (QStringList{"OK", "Cancel"}));
  EXPECT_EQ(program.db().count("CustBase"), 5);
}

}  // namespace
