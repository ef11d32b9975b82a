/*
 * Checks the window registry, which loads each form class once on first touch, shows it, runs its
 * load, activation and unload steps, and ends windows one at a time or all together. The Recording
 * forms append their name and step to the shared steps list, so each test compares that list with
 * the order in which the registry should call them. SetUp clears the list. TearDown closes every
 * window and settles, so deferred deletions finish before the next test. Unloading runs its tests
 * twice: once closing through the close box and once through the form's own unload().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "platform/data_source.h"
#include "platform/engine/errors.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "platform/window_registry.h"
#include "support/message_boxes.h"
#include "support/temp_db.h"
#include "support/ui.h"

namespace selvane {
namespace {

// What the windows' steps did, in order.
QStringList steps;

// A window that records its steps under its own name.
class Recording : public Form {
 public:
  using Form::Form;
  // Prefixing the window's object name lets one shared list record steps from several windows in
  // the order they happened.
  void Form_Load() override { steps << objectName() + ".load"; }
  void Form_Activate() override { steps << objectName() + ".activate"; }
  bool Form_QueryUnload() override {
    steps << objectName() + ".queryUnload";
    // Agrees to unload; subclasses call this to record the step and then decide for themselves.
    return true;
  }
  void Form_Unload() override { steps << objectName() + ".unload"; }
};

class frmA : public Recording {
 public:
  frmA() : Recording(QStringLiteral("frmA")) {
    // A one-minute interval never fires during a test; the tests read isActive() to see whether
    // unloading stopped the window's timers.
    tmrTick = new QTimer(this);
    tmrTick->setObjectName(QStringLiteral("tmrTick"));
    tmrTick->start(60000);
  }
  QTimer* tmrTick;
};

class frmB : public Recording {
 public:
  frmB() : Recording(QStringLiteral("frmB")) {}
};

class frmInner1 : public Recording {
 public:
  frmInner1() : Recording(QStringLiteral("frmInner1")) {}
};

class frmInner2 : public Recording {
 public:
  frmInner2() : Recording(QStringLiteral("frmInner2")) {}
  // When this is reached from frmOuter's load, frmInner1 is already loaded, and the expected steps
  // hold a single frmInner1.load, so this touch returns the loaded window.
  void Form_Load() override {
    Recording::Form_Load();
    // A nested load that uses the window already loading.
    Forms::get<frmInner1>();
  }
};

// Its load step touches other windows, as the main window's does.
class frmOuter : public Recording {
 public:
  frmOuter() : Recording(QStringLiteral("frmOuter")) {}
  void Form_Load() override {
    steps << "frmOuter.load";
    Forms::get<frmInner1>();
    Forms::get<frmInner2>();
    // Its own load is still running here, yet the test expects just one frmOuter.load, so touching
    // a window that is loading hands it back without loading it again.
    Forms::get<frmOuter>();  // its own controls, by name
    steps << "frmOuter.load done";
  }
};

// Refuses its close box but not its own exit command.
class frmStubborn : public Recording {
 public:
  frmStubborn() : Recording(QStringLiteral("frmStubborn")) {}
  bool Form_QueryUnload() override {
    Recording::Form_QueryUnload();
    // The refusal depends on unloadByUser(); the test AWindowMayRefuseItsCloseBox shows close()
    // refused and unload() let through.
    return !unloadByUser();
  }
};

// Its close box ends the program's windows, as the main window's exit does.
class frmExiting : public Recording {
 public:
  frmExiting() : Recording(QStringLiteral("frmExiting")) {}
  bool Form_QueryUnload() override {
    Recording::Form_QueryUnload();
    // closeAll() runs from inside this window's own query step, and the test below expects no
    // unload step from it or from any other window afterwards.
    WindowRegistry::instance().closeAll();
    return true;
  }
};

// Gives its data source the database path in its load step, as every
// window does; the data source opens once the load step is over.
class frmData : public Recording {
 public:
  frmData() : Recording(QStringLiteral("frmData")) {
    Data1 = new DataSource(QStringLiteral("Data1"), QStringLiteral("calls"), this);
  }
  void Form_Load() override {
    Recording::Form_Load();
    Data1->setDatabaseName(ProgramFolder::databasePath());
    // Read right after the path is set; the test expects false, showing the data source does not
    // open inside the load step. The true default makes a load step that never ran fail the test
    // too.
    openDuringLoad = Data1->isOpen();
  }
  DataSource* Data1;
  bool openDuringLoad = true;
};

WindowRegistry& registry() { return WindowRegistry::instance(); }

bool becomesActive(QWidget* w) {
  // False if w is not the active window by the time waitUntil gives up.
  return selvane::test::waitUntil([w] { return QApplication::activeWindow() == w; });
}

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { steps.clear(); }
  // steps is global and windows outlive a test unless closed; settling lets the deferred deletions
  // run before the next test.
  void TearDown() override {
    registry().closeAll();
    test::settle();
  }
};

TEST_F(Registry, TouchLoadsHiddenAndRunsTheLoadStepOnce) {
  EXPECT_FALSE(registry().isLoaded<frmA>());
  EXPECT_EQ(registry().ifLoaded<frmA>(), nullptr);  // asking does not load

  // form<T>() loads on first touch and leaves the window hidden.
  frmA& a = registry().form<frmA>();
  EXPECT_TRUE(registry().isLoaded<frmA>());
  EXPECT_EQ(registry().ifLoaded<frmA>(), &a);
  EXPECT_FALSE(a.isVisible());
  EXPECT_EQ(test::findWindow("frmA"), &a);

  EXPECT_EQ(&Forms::get<frmA>(), &a);
  EXPECT_EQ(steps, QStringList{"frmA.load"});
}

TEST_F(Registry, NestedLoadsRunInOrderAndLeaveTheOthersHidden) {
  registry().form<frmOuter>();
  // Each inner load finishes inside the outer load, before the outer load's last step.
  EXPECT_EQ(steps, (QStringList{"frmOuter.load", "frmInner1.load", "frmInner2.load", "frmOuter.load done"}));
  ASSERT_TRUE(registry().isLoaded<frmInner1>());
  ASSERT_TRUE(registry().isLoaded<frmInner2>());
  EXPECT_FALSE(registry().ifLoaded<frmInner1>()->isVisible());
  EXPECT_FALSE(registry().ifLoaded<frmInner2>()->isVisible());
}

TEST_F(Registry, ShowLoadsMakesVisibleAndRunsTheActivationStep) {
  frmA& a = registry().show<frmA>();
  EXPECT_TRUE(a.isVisible());
  ASSERT_TRUE(becomesActive(&a));
  // The activation step runs from the event loop after the window becomes active, so events are
  // settled before the list is read.
  test::settle();
  EXPECT_EQ(steps, (QStringList{"frmA.load", "frmA.activate"}));
}

TEST_F(Registry, ShowingALoadedHiddenWindowDoesNotLoadItAgain) {
  frmA& a = registry().form<frmA>();
  EXPECT_EQ(&registry().show<frmA>(), &a);
  ASSERT_TRUE(becomesActive(&a));
  test::settle();
  EXPECT_EQ(steps, (QStringList{"frmA.load", "frmA.activate"}));
}

TEST_F(Registry, EachReturnToAWindowRunsItsActivationStep) {
  frmA& a = registry().show<frmA>();
  ASSERT_TRUE(becomesActive(&a));
  frmB& b = registry().show<frmB>();
  ASSERT_TRUE(becomesActive(&b));
  registry().show<frmA>();  // visible already: made active again
  ASSERT_TRUE(becomesActive(&a));
  registry().show<frmA>();  // active already: nothing new
  test::settle();
  EXPECT_TRUE(a.isVisible());
  EXPECT_TRUE(b.isVisible());
  EXPECT_EQ(steps, (QStringList{"frmA.load", "frmA.activate", "frmB.load", "frmB.activate", "frmA.activate"}));
}

TEST_F(Registry, AMessageBoxDoesNotRunTheActivationStepAgain) {
  frmA& a = registry().show<frmA>();
  ASSERT_TRUE(becomesActive(&a));
  {
    test::MessageBoxAnswerer answerer;
    // The answerer closes the box. While the box is up the window loses activation, and getting
    // activation back afterwards must not count as a return to the window.
    MsgBox("Select Record");
    EXPECT_EQ(answerer.count(), 1);
  }
  a.activateWindow();  // as the window manager gives it back
  ASSERT_TRUE(becomesActive(&a));
  test::settle();
  EXPECT_EQ(steps, (QStringList{"frmA.load", "frmA.activate"}));
}

TEST_F(Registry, ATouchedWindowsDataSourcesOpenAfterItsLoadStep) {
  test::TempDatabase db;
  db.exec("INSERT INTO calls (Employee) VALUES ('Ann'), ('Bob')");
  frmData& f = registry().form<frmData>();
  // The open happens once the load step is over, and it then reads the two rows inserted above.
  EXPECT_FALSE(f.openDuringLoad);
  EXPECT_TRUE(f.Data1->isOpen());
  EXPECT_EQ(f.Data1->recordset().RecordCount(), 2);
}

TEST_F(Registry, AMissingDatabaseFailsTheTouch) {
  test::TempDatabase db;
  // The file made by TempDatabase is removed, so the data source opened after the load step has no
  // database and the touch throws.
  ASSERT_TRUE(QFile::remove(db.path()));
  EXPECT_THROW(registry().form<frmData>(), engine::EngineError);
}

TEST_F(Registry, EveryWindowCarriesTheProgramsIcon) {
  const QSize size(32, 32);
  // Icons are compared as 32 by 32 images, both for a window that is only loaded and for one that
  // is shown.
  const QImage expected = QIcon(":/icons/selvane.png").pixmap(size).toImage();
  ASSERT_FALSE(expected.isNull());
  for (Form* f : std::initializer_list<Form*>{&registry().form<frmA>(), &registry().show<frmB>()}) {
    const QIcon icon = f->windowIcon();
    ASSERT_FALSE(icon.isNull()) << f->objectName().toStdString();
    EXPECT_EQ(icon.pixmap(size).toImage(), expected) << f->objectName().toStdString();
  }
}

enum class Closing { CloseBox, OwnCommand };

class Unloading : public Registry, public ::testing::WithParamInterface<Closing> {
 protected:
  // Both ways must report success here; only AWindowMayRefuseItsCloseBox expects a refusal.
  void close(Form& f) {
    if (GetParam() == Closing::CloseBox) EXPECT_TRUE(f.close());
    else EXPECT_TRUE(f.unload());
  }
};

TEST_P(Unloading, RunsTheUnloadStepsAndTheNextTouchLoadsAnew) {
  QPointer<frmA> first = &registry().show<frmA>();
  ASSERT_TRUE(becomesActive(first));
  // Cleared after the show, so only the unload steps are compared.
  steps.clear();

  close(*first);
  EXPECT_EQ(steps, (QStringList{"frmA.queryUnload", "frmA.unload"}));
  EXPECT_FALSE(registry().isLoaded<frmA>());
  EXPECT_EQ(registry().ifLoaded<frmA>(), nullptr);
  EXPECT_EQ(test::findWindow("frmA"), nullptr);
  ASSERT_FALSE(first.isNull());  // still on the stack of whoever closed it
  // The window is hidden and its timers stopped at once, though the object itself is deleted
  // later, when the events are settled.
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(first->tmrTick->isActive());
  test::settle();
  EXPECT_TRUE(first.isNull());

  steps.clear();
  // A new instance, loaded hidden, runs its load step again.
  frmA& second = registry().form<frmA>();
  EXPECT_EQ(steps, QStringList{"frmA.load"});
  EXPECT_FALSE(second.isVisible());
  EXPECT_EQ(test::findWindow("frmA"), &second);
}

TEST_P(Unloading, LeavesTheOtherWindowsAndTheProgramRunning) {
  frmA& a = registry().show<frmA>();
  frmB& b = registry().show<frmB>();
  ASSERT_TRUE(becomesActive(&b));
  close(b);
  test::settle();
  EXPECT_TRUE(registry().isLoaded<frmA>());
  EXPECT_TRUE(a.isVisible());
  EXPECT_TRUE(a.tmrTick->isActive());
  // Closing windows never quits the application by itself.
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  // Closing the last window ends nothing either.
  close(a);
  bool ran = false;
  // The zero-delay timer fires only if the event loop still dispatches after the last window has
  // closed.
  QTimer::singleShot(0, [&] { ran = true; });
  EXPECT_TRUE(selvane::test::waitUntil([&] { return ran; }));
}

INSTANTIATE_TEST_SUITE_P(Registry, Unloading, ::testing::Values(Closing::CloseBox, Closing::OwnCommand));

TEST_F(Registry, AWindowMayRefuseItsCloseBox) {
  frmStubborn& s = registry().show<frmStubborn>();
  ASSERT_TRUE(becomesActive(&s));
  steps.clear();

  // close() returns false when the query step refuses; the window stays loaded, visible and
  // findable.
  EXPECT_FALSE(s.close());
  test::settle();
  EXPECT_EQ(steps, QStringList{"frmStubborn.queryUnload"});
  EXPECT_TRUE(registry().isLoaded<frmStubborn>());
  EXPECT_TRUE(s.isVisible());
  EXPECT_EQ(test::findWindow("frmStubborn"), &s);

  // Its own exit command still unloads it.
  steps.clear();
  EXPECT_TRUE(s.unload());
  EXPECT_EQ(steps, (QStringList{"frmStubborn.queryUnload", "frmStubborn.unload"}));
  EXPECT_FALSE(registry().isLoaded<frmStubborn>());
}

TEST_F(Registry, CloseAllEndsEveryWindowWithoutUnloadSteps) {
  QPointer<frmA> a = &registry().show<frmA>();
  QPointer<frmB> b = &registry().form<frmB>();  // hidden
  ASSERT_TRUE(becomesActive(a));
  steps.clear();

  // closeAll() runs neither query nor unload steps, and it ends hidden windows as well as shown
  // ones.
  registry().closeAll();
  EXPECT_FALSE(registry().isLoaded<frmA>());
  EXPECT_FALSE(registry().isLoaded<frmB>());
  EXPECT_EQ(test::findWindow("frmA"), nullptr);
  EXPECT_EQ(test::findWindow("frmB"), nullptr);
  // Timers stop at once, even though deletion waits for the events to settle.
  EXPECT_FALSE(a->tmrTick->isActive());
  test::settle();
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(b.isNull());
  EXPECT_TRUE(steps.isEmpty()) << steps.join(", ").toStdString();
}

TEST_F(Registry, AnExitStepThatEndsEveryWindowFromTheCloseBox) {
  frmA& a = registry().show<frmA>();
  QPointer<frmExiting> e = &registry().show<frmExiting>();
  ASSERT_TRUE(becomesActive(e));
  steps.clear();

  // The close box itself succeeds and the window is gone after settling, yet only its query step
  // ran.
  EXPECT_TRUE(e->close());
  test::settle();
  EXPECT_TRUE(e.isNull());
  EXPECT_FALSE(registry().isLoaded<frmA>());
  EXPECT_FALSE(registry().isLoaded<frmExiting>());
  // Neither its own unload step nor any other window's step ran.
  EXPECT_EQ(steps, QStringList{"frmExiting.queryUnload"});
  (void)a;
}

}  // namespace
}  // namespace selvane
