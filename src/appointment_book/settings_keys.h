#pragma once
#include <QString>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace selvane {

// The program's settings in the store (application "selvane", section
// "startup"): one row per key, with what the load step reads when the key
// is absent and the main window's hidden field that carries the value
// while the program runs. Key names compare without regard to case.
enum class Setting { NextInvoice, MonitorAtStart, Password };

struct SettingKey {
  Setting setting;
  const char* key;      // as the exit step writes it
  const char* readAs;   // as the load step and the password window read it
  const char* absent;   // what the load step takes when the key is absent
  const char* carrier;  // objectName of the main window's hidden field
  const char* keeps;    // what it keeps, in the words a message uses
};

// In the order the exit step writes them.
inline constexpr std::array<SettingKey, 3> kSettingKeys{{
    {Setting::NextInvoice, "backup", "backup", "1", "txtSaveInvoice", "the next invoice number"},
    {Setting::MonitorAtStart, "moniter", "moniter", "0", "txtSaveMoniter", "the late monitor's setting at start"},
    {Setting::Password, "password", "Password", "", "txtPassword", "the start-up password"},
}};

// The password window reads the key again by itself, and takes "0" (no
// password) when it is absent.
inline constexpr const char* kPasswordWindowAbsent = "0";

constexpr const SettingKey& settingKey(Setting s) { return kSettingKeys[static_cast<std::size_t>(s)]; }

// Reads one setting as the load step does.
QString loadSetting(Setting s);

// Writes the settings given, in order. When the store does not take them
// (a read-only settings file or folder), says so once, naming the file and
// what was not kept; the program goes on either way.
void saveSettings(const std::vector<std::pair<Setting, QString>>& values);

}  // namespace selvane
