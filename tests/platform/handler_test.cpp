// A failure the engine reports ends where our handler started: the message
// shows, the program ends in order, and nothing is thrown into Qt's frames.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmckforLate.h"
#include "directory/frmCustBase.h"
#include "history/frmHistory.h"
#include "platform/application.h"
#include "platform/engine/errors.h"
#include "platform/handler.h"
#include "platform/window_registry.h"
#include "support/message_boxes.h"
#include "support/program.h"
#include "support/ui.h"

using namespace selvane;
using namespace selvane::test;

TEST(Handler, CatchesTheEngineFailureItselfAndEndsTheProgram) {
  SelvaneApplication::resetEnded();
  MessageBoxAnswerer answerer;
  int ran = 0;
  auto slot = handler([&] {
    ++ran;
    throw engine::EngineError("Could not find table 'calls' in file 'x'.");
  });
  // Called straight, as a signal would call it: nothing comes out.
  EXPECT_NO_THROW(slot());
  EXPECT_EQ(ran, 1);
  ASSERT_EQ(answerer.count(), 1);
  EXPECT_EQ(answerer.texts[0], "Could not find table 'calls' in file 'x'.");
  EXPECT_EQ(answerer.titles[0], "Selvane");
  EXPECT_TRUE(SelvaneApplication::ended());
  EXPECT_EQ(SelvaneApplication::endCode(), 1);
  SelvaneApplication::resetEnded();
}

TEST(Handler, ACancelledWaitForTheFileEndsWithoutASecondMessage) {
  SelvaneApplication::resetEnded();
  MessageBoxAnswerer answerer;
  auto slot = handler([] { throw engine::FileBusyError("File 'x' is in use by another program.", true); });
  EXPECT_NO_THROW(slot());
  EXPECT_EQ(answerer.count(), 0);
  EXPECT_TRUE(SelvaneApplication::ended());
  SelvaneApplication::resetEnded();
}

// Each window's controls go through the wrapper: a click whose step meets
// a table removed by another program neither throws out of the click nor
// leaves the program running.
TEST(Handler, EveryWindowsControlsEndThroughIt) {
  struct Case {
    const char* what;
    const char* table;
    std::function<QPushButton*()> button;
  };
  const std::vector<Case> cases = {
      {"history refresh", "History", [] { return Forms::show<frmHistory>().cmdRefresh; }},
      {"directory reset", "CustBase", [] { return Forms::show<frmCustBase>().cmdReset; }},
      {"late check", "calls", [] { return Forms::show<frmckforLate>().cdmCheck; }},
  };
  for (const Case& c : cases) {
    Program program;
    program.start();
    QPushButton* button = c.button();
    program.db().exec(QStringLiteral("DROP TABLE %1").arg(c.table));
    MessageBoxAnswerer answerer;
    EXPECT_NO_THROW(button->click()) << c.what;
    ASSERT_EQ(answerer.count(), 1) << c.what;
    EXPECT_EQ(answerer.objectNames[0], "EngineErrorBox") << c.what;
    EXPECT_TRUE(answerer.texts[0].contains(c.table, Qt::CaseInsensitive)) << answerer.texts[0].toStdString();
    EXPECT_TRUE(SelvaneApplication::ended()) << c.what;
    EXPECT_EQ(findWindow("frmSelvane"), nullptr) << c.what;
  }
}

TEST(Handler, AGridCellWrittenInPlaceEndsThroughIt) {
  Program program;
  program.db().exec("INSERT INTO History (time, Invoice) VALUES ('1/1/2026', '7')");
  program.start();
  frmHistory& history = Forms::show<frmHistory>();
  auto* table = history.DBGridHistory->findChild<QTableView*>("Table");
  ASSERT_NE(table, nullptr);
  program.db().exec("DROP TABLE History");
  MessageBoxAnswerer answerer;
  bool written = true;
  EXPECT_NO_THROW(written = table->model()->setData(table->model()->index(0, 1), "Monday", Qt::EditRole));
  EXPECT_FALSE(written);
  ASSERT_EQ(answerer.count(), 1);
  EXPECT_EQ(answerer.objectNames[0], "EngineErrorBox");
  EXPECT_TRUE(SelvaneApplication::ended());
}
