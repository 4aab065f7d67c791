// Test bed shared by unit and Win32 tests: temporary folders, files and registry values on
// whichever backend the tests were built for (the real registry under Wine).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/windows_constants.h"

namespace testenv {
// A new empty directory in the temporary folder (TMPDIR natively, when set). All of them go at
// process exit with everything they hold, read-only entries included.
std::string TempDir();
std::string Join(const std::string& dir, const std::string& name);
void WriteFile(const std::string& path, const std::string& data);
std::string ReadFile(const std::string& path);  // "" when missing
void MakeDir(const std::string& path);
void RemoveFile(const std::string& path);
void RemoveDir(const std::string& path);  // an empty one
// Makes a file or directory read-only (true) or writable again.
void SetReadOnly(const std::string& path, bool readOnly);
void SetHidden(const std::string& path);

// Registry: values with the Windows type numbers (platform::RegSz and the others), in the view
// given (it matters for HKLM\Software and below on a 64-bit system only).
using platform::RegistryView;
void SetRegValue(platform::RootKey root, const std::string& key, const std::string& name,
                 unsigned type, const std::string& data, RegistryView view = RegistryView::Default);
inline void SetRegString(platform::RootKey root, const std::string& key, const std::string& name,
                         const std::string& value, RegistryView view = RegistryView::Default) {
    SetRegValue(root, key, name, platform::RegSz, value, view);
}
void CreateRegKey(platform::RootKey root, const std::string& key, RegistryView view = RegistryView::Default);
// A string value as the program reads it; "" when the key or value is missing or not a string.
inline std::string ReadRegString(platform::RootKey root, const std::string& key, const std::string& name,
                                 RegistryView view = RegistryView::Default) {
    platform::RegistryKey k;
    if (!platform::OpenKey(root, key, k, view)) return "";
    try {
        return platform::ReadStringValue(k, name);
    } catch (const platform::ERegistryException&) {
        return "";
    }
}
void DeleteRegValue(platform::RootKey root, const std::string& key, const std::string& name,
                    RegistryView view = RegistryView::Default);
// Portable: empties the whole registry, both views.
void DeleteRegTree(platform::RootKey root, const std::string& key, RegistryView view = RegistryView::Default);
// False on a 32-bit system, whose one registry both views name.
bool HasTwoRegistryViews();

// A variable of this process's environment; "" removes it.
void SetEnvironmentValue(const std::string& name, const std::string& value);

// Message boxes shown by this thread, each answered by the handler with a button (IdOk,
// IdCancel). Portable: through the backend's box handler, with the style. Win32: real boxes,
// found while their modal loop runs and closed with the button; their style cannot be read
// back, so it is given as 0. nullptr stops answering.
struct ShownBox { std::string text, caption; unsigned style; };
void AnswerMessageBoxes(std::function<int(const ShownBox&)> handler);

// Stands in for the help viewer while it lives, so that no viewer is started: each request the
// program makes reaches it as "file|command". Win32: a window of the viewer's class
// "MS_WINHELP", which the real WinHelpA call finds and hands its request to; portable: the
// backend's record of help calls. One at a time.
class HelpViewerStandIn {
public:
    HelpViewerStandIn();
    ~HelpViewerStandIn();
    HelpViewerStandIn(const HelpViewerStandIn&) = delete;
    HelpViewerStandIn& operator=(const HelpViewerStandIn&) = delete;
    std::vector<std::string> Requests() const;
};

// Runs the message loop on this thread until 'done' holds, or for at most 'timeoutMs'; true
// when 'done' held. Work that other threads post runs here meanwhile.
bool RunMessageLoopUntil(const std::function<bool()>& done, unsigned timeoutMs);

// The Windows directory the backend resolves bare profile names to. On the portable backend
// it is a fresh temporary folder per call of UseFreshWindowsDir; under Wine it is the prefix's.
std::string UseFreshWindowsDir();
// A fresh temporary folder named the user's application-data folder ("Shell Folders",
// "AppData", in the registry of the backend: under Wine the prefix's copy's).
inline std::string UseFreshApplicationData() {
    std::string dir = TempDir();
    SetRegString(platform::RootKey::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                 "AppData", dir);
    return dir;
}
bool IsWine();
}  // namespace testenv
