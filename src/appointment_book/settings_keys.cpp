/*
 * Reads and writes the settings listed in kSettingKeys through SettingsStore. loadSetting reads
 * one key under its readAs spelling and falls back to that row's absent default. saveSettings
 * writes each pair in the order given under its key spelling and collects the keeps phrase of
 * every write that fails. It then shows one exclamation message that names the store's location.
 */
#include "appointment_book/settings_keys.h"

#include <QStringList>

#include "platform/message_box.h"
#include "platform/settings_store.h"

namespace selvane {

QString loadSetting(Setting s) {
  const SettingKey& k = settingKey(s);
  return SettingsStore::GetSetting(QString::fromLatin1(k.readAs), QString::fromLatin1(k.absent));
}

void saveSettings(const std::vector<std::pair<Setting, QString>>& values) {
  QStringList lost;
  for (const auto& [setting, value] : values) {
    const SettingKey& k = settingKey(setting);
    if (!SettingsStore::SaveSetting(QString::fromLatin1(k.key), value)) lost << QString::fromLatin1(k.keeps);
  }
  if (lost.isEmpty()) return;
  // Two lost items join as "a and b", and three as "a, b and c": every item but the last is joined
  // with commas, then " and " and the last.
  const QString what = lost.size() == 1 ? lost.first()
                                        : lost.mid(0, lost.size() - 1).join(QStringLiteral(", ")) +
                                              QStringLiteral(" and ") + lost.last();
  MsgBox(QStringLiteral("Selvane could not write its settings file '%1'.\n\nNot kept: %2.")
             .arg(SettingsStore::location(), what),
         MsgStyle::Exclamation);
}

}  // namespace selvane
