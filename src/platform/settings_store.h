#pragma once
#include <QString>

namespace selvane {

// The current user's application settings: application "selvane", section
// "startup". Key names compare without regard to case.
class SettingsStore {
 public:
  static QString GetSetting(const QString& key, const QString& defaultValue);
  static void SaveSetting(const QString& key, const QString& value);
};

}  // namespace selvane
