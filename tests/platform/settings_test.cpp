/*
 * Checks SettingsStore's GetSetting and SaveSetting against the ini file it keeps under the
 * temporary database's folder. The fixture reads and writes that file directly with QSettings,
 * bypassing the store. This lets tests see the exact keys stored in the startup group and plant
 * keys in another case. Keys are written in lower case, read without regard to case, and values
 * come back unchanged.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include "platform/settings_store.h"
#include "support/temp_db.h"

namespace selvane {
namespace {

// The store as the program's own file holds it: one group, raw keys.
class Settings : public ::testing::Test {
 protected:
  QString file() const { return QDir(db.folder()).filePath("settings/selvane/selvane.conf"); }
  QStringList storedKeys() const {
    QSettings s(file(), QSettings::IniFormat);
    s.beginGroup("startup");
    return s.childKeys();
  }
  QString stored(const QString& key) const {
    QSettings s(file(), QSettings::IniFormat);
    // The "<absent>" default tells a missing key apart from an empty value.
    return s.value("startup/" + key, "<absent>").toString();
  }
  // Writes the key exactly as given, so a test can plant a spelling the store itself would never
  // write.
  void storeRaw(const QString& key, const QString& value) const {
    QSettings s(file(), QSettings::IniFormat);
    s.setValue("startup/" + key, value);
  }

  test::TempDatabase db;
};

TEST_F(Settings, AnAbsentKeyGivesItsDefault) {
  EXPECT_EQ(SettingsStore::GetSetting("moniter", "0"), "0");
  EXPECT_EQ(SettingsStore::GetSetting("Password", ""), "");
  EXPECT_EQ(SettingsStore::GetSetting("backup", "1"), "1");
  EXPECT_FALSE(QFile::exists(file()));  // reading writes nothing
}

TEST_F(Settings, KeysAreWrittenInLowerCaseUnderStartupInTheProgramsFile) {
  SettingsStore::SaveSetting("backup", "17");
  SettingsStore::SaveSetting("Password", "h");
  SettingsStore::SaveSetting("MONITER", "yes");
  ASSERT_TRUE(QFile::exists(file()));
  QStringList keys = storedKeys();
  keys.sort();
  // Mixed-case and upper-case keys end up in lower case.
  EXPECT_EQ(keys, (QStringList{"backup", "moniter", "password"}));
  EXPECT_EQ(stored("backup"), "17");
  EXPECT_EQ(stored("password"), "h");
  EXPECT_EQ(stored("moniter"), "yes");
}

TEST_F(Settings, KeyNamesCompareWithoutRegardToCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"password", "Password"}, {"Password", "password"}, {"backup", "BACKUP"}, {"MoNiTeR", "moniter"}};
  for (const auto& [written, read] : cases) {
    SettingsStore::SaveSetting(written, QString("value of ") + written);
    EXPECT_EQ(SettingsStore::GetSetting(read, "default"), QString("value of ") + written)
        << written << " read as " << read;
  }
}

TEST_F(Settings, AKeyStoredInAnotherCaseIsFoundAndReplaced) {
  storeRaw("Password", "old");
  storeRaw("Moniter", "no");
  EXPECT_EQ(SettingsStore::GetSetting("password", ""), "old");
  EXPECT_EQ(SettingsStore::GetSetting("moniter", "0"), "no");

  SettingsStore::SaveSetting("password", "new");
  EXPECT_EQ(SettingsStore::GetSetting("Password", ""), "new");
  QStringList keys = storedKeys();
  keys.sort();
  // Saving password replaced the stored Password rather than adding a second key, and Moniter,
  // which was not saved again, keeps its spelling.
  EXPECT_EQ(keys, (QStringList{"Moniter", "password"}));  // one spelling left
}

TEST_F(Settings, ValuesComeBackAsWritten) {
  // The values include commas, semicolons, equals signs, a leading hash, padding, quotes,
  // non-ASCII letters and a long dollar-separated string, and each must survive the round trip.
  const QString values[] = {"",
                            "0",
                            "yes",
                            "12345678901234567890",
                            "a, b",
                            "x=y; z",
                            "#not a comment",
                            " padded ",
                            "\"quoted\"",
                            "Wensday Straße",
                            "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA"};
  for (const QString& v : values) {
    SettingsStore::SaveSetting("password", v);
    EXPECT_EQ(SettingsStore::GetSetting("Password", "default"), v) << v.toStdString();
  }
}

TEST_F(Settings, AnEmptyValueIsPresentNotAbsent) {
  SettingsStore::SaveSetting("password", "");
  // The stored empty value is returned instead of the default "0".
  EXPECT_EQ(SettingsStore::GetSetting("Password", "0"), "");
}

}  // namespace
}  // namespace selvane
