/*
 * Sets up one run of the program under test. The constructor clears the application's ended state.
 * setting() and storedSetting() use the native user settings store, under group "startup", with
 * keys in lower case. start() shows the start window through the window registry, clicks OK,
 * settles, and returns the main window. The destructor closes every registered window.
 */
#include "support/program.h"

#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <algorithm>

#include "appointment_book/frmSelvane.h"
#include "appointment_book/frmStart.h"
#include "platform/application.h"
#include "platform/data_source.h"
#include "platform/window_registry.h"
#include "support/ui.h"

namespace selvane::test {

Program::Program() { SelvaneApplication::resetEnded(); }

Program::~Program() {
  // Windows are closed and their events settled before the ended state is cleared, so the next
  // test starts from a clean state.
  WindowRegistry::instance().closeAll();
  settle();
  SelvaneApplication::resetEnded();
}

void Program::setting(const QString& key, const QString& value) {
  // Reads and writes name the same organization and application, so they reach the same store.
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, "selvane", "selvane");
  s.beginGroup("startup");
  // Keys are lower-cased, so "AutoSave" and "autosave" are the same setting.
  s.setValue(key.toLower(), value);
}

QString Program::storedSetting(const QString& key) const {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, "selvane", "selvane");
  s.beginGroup("startup");
  // The "<absent>" marker tells a missing key apart from one that holds an empty string.
  return s.contains(key.toLower()) ? s.value(key.toLower()).toString() : QStringLiteral("<absent>");
}

frmSelvane& Program::start() {
  frmStart& start = WindowRegistry::instance().show<frmStart>();
  QTest::mouseClick(start.cmdOk, Qt::LeftButton);
  settle();
  return main();
}

frmSelvane& Program::main() { return WindowRegistry::instance().form<frmSelvane>(); }

QStringList sortedFieldOfView(DataSource& source, const QString& field) {
  Recordset& rs = source.recordset();
  QStringList out;
  // An empty view returns at once, before any move.
  if (rs.RecordCount() == 0) return out;
  // Leaves the recordset's position at its end.
  for (rs.MoveFirst(); !rs.atEOF(); rs.MoveNext()) out << rs.field(field);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace selvane::test
