#include "platform/settings_store.h"

#include <QSettings>

namespace selvane {

namespace {

const QString kName = QStringLiteral("selvane");
const QString kSection = QStringLiteral("startup");

// A fresh QSettings for each call: the store's location is looked up anew,
// so a change of QSettings::setPath takes effect at once.
class Section {
 public:
  Section() : settings_(QSettings::NativeFormat, QSettings::UserScope, kName, kName) { settings_.beginGroup(kSection); }
  QSettings& operator*() { return settings_; }
  QSettings* operator->() { return &settings_; }

  // Every stored spelling of key, the lower-case one first when present.
  QStringList spellingsOf(const QString& key) {
    QStringList found;
    const QString lower = key.toLower();
    for (const QString& k : settings_.childKeys()) {
      if (k.compare(key, Qt::CaseInsensitive) != 0) continue;
      if (k == lower) found.prepend(k);
      else found.append(k);
    }
    return found;
  }

 private:
  QSettings settings_;
};

}  // namespace

QString SettingsStore::GetSetting(const QString& key, const QString& defaultValue) {
  Section s;
  const QStringList spellings = s.spellingsOf(key);
  if (spellings.isEmpty()) return defaultValue;
  const QVariant value = s->value(spellings.first());
  // A hand-written value with commas reads back as a list; it was one text.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
  return value.toString();
}

bool SettingsStore::SaveSetting(const QString& key, const QString& value) {
  Section s;
  if (!s->isWritable()) return false;
  // Another spelling left behind would make the key hold two values.
  for (const QString& k : s.spellingsOf(key))
    if (k != key.toLower()) s->remove(k);
  s->setValue(key.toLower(), value);
  s->sync();
  return s->status() == QSettings::NoError;
}

QString SettingsStore::location() { return Section()->fileName(); }

}  // namespace selvane
