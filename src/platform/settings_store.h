#pragma once
#include <QString>

namespace selvane {

// The current user's application settings: application "selvane", section
// "startup". Key names compare without regard to case: "Password" and
// "password" are one key.
//
// Kept by QSettings in its native format, organisation and application
// "selvane", group "startup" (~/.config/selvane/selvane.conf on Linux).
// Keys are written in lower case; reading finds a key in any case, so a
// file edited by hand still works.
class SettingsStore {
 public:
  // The stored value of key, or defaultValue when the key is absent.
  static QString GetSetting(const QString& key, const QString& defaultValue);
  // Writes the key and makes sure it reached the file; false when it did
  // not (a read-only file or folder, a full disk).
  static bool SaveSetting(const QString& key, const QString& value);
  // Where the store keeps its values, for a message that names it.
  static QString location();
};

}  // namespace selvane
