// Settings of the portable backend: what Windows would supply (registry, Windows directory,
// metrics, regional separators) and answers for dialogs, for tests and quorvel-dump.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/windows_constants.h"

namespace platform::portable {

void ClearRegistry();
// With all its parents. 'view' matters for HKLM\Software and below only, as on Windows.
void CreateKey(RootKey root, const std::string& path, RegistryView view = RegistryView::Default);
// 'type' is one of the Reg... value types.
void SetValue(RootKey root, const std::string& path, const std::string& name, unsigned type,
              const std::string& data, RegistryView view = RegistryView::Default);
void DeleteValue(RootKey root, const std::string& path, const std::string& name,
                 RegistryView view = RegistryView::Default);
inline void SetString(RootKey root, const std::string& path, const std::string& name,
                      const std::string& value) {
    SetValue(root, path, name, RegSz, value);
}

// The one per-machine folder that stands for the Windows directory (settings file, nsreg.dat,
// opera.ini). Default "/var/tmp".
void SetWindowsDirectory(const std::string& dir);
// With its trailing separator; the program file is "quorvel.exe" in it. Default "./".
void SetExeDirectory(const std::string& dir);
// The user's Startup folder, without a trailing separator. Default "": none.
void SetStartupFolder(const std::string& dir);
void SetMetrics(int menuRowHeight, int fullScreenClientHeight);
void SetHighContrast(bool on);  // off by default
void SetDpi(int dpi);            // every screen's; 96 by default
void SetSeparators(const std::string& time, const std::string& date);
void SetNow(const LocalTime* fixed);  // nullptr: the real clock

// Message boxes: the handler answers (default: IdOk) and sees what was shown.
struct MessageBoxCall { std::string text, caption; unsigned style; };
void SetMessageBoxHandler(std::function<int(const MessageBoxCall&)> handler);

// Leaves one of the program's icon pictures out, as a damaged program file would ("" for none).
void SetMissingIconPicture(const std::string& name);

// What the GUI services were asked, for tests.
struct GuiLog {
    std::vector<std::string> helpCalls;  // "file|command"
};
GuiLog& Gui();

// Work queued for the message loop (platform::Post), from any thread: true as soon as some is
// queued, false when none came within 'milliseconds'.
bool WaitForPosted(unsigned milliseconds);

// A change in 'path' as the system would report it: wakes every FolderWatch armed on that
// folder, or with a subtree on a folder above it, without touching a file.
void ReportFolderChange(const std::string& path);

// The value of a profile file's text, with the rules of platform::ReadProfileValue.
std::string ProfileValueInText(std::string_view text, const std::string& section, const std::string& key,
                               const std::string& def);

// Puts the whole portable backend back as it starts: registry, directories and the Startup
// folder, metrics, separators and clock, the answers of message boxes and dialogs, missing pictures,
// stored resources, and the records and answers of the GUI, shell and tray services. Message
// windows and icon handles that objects still own are left to them.
void Reset();

}  // namespace platform::portable
