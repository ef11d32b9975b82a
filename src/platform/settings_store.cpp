#include "platform/settings_store.h"
// placeholder
namespace selvane {
QString SettingsStore::GetSetting(const QString&, const QString& d) { return d; }
void SettingsStore::SaveSetting(const QString&, const QString&) {}
}  // namespace selvane
