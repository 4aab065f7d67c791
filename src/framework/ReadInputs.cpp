// The machine's answers to the readers: the registry's entries, the Windows directory, the metrics.
#include "framework/ReadInputs.h"

#include "framework/Registry.h"
#include "framework/ShellFolders.h"
#include "framework/SourceKeys.h"
#include "platform/platform.h"

using sourcekeys::kNavigatorKey;
using sourcekeys::kUsersKey;

std::string TReadInputs::ShellFolder(const std::string& name) const { return ::ShellFolder(name); }

std::string TReadInputs::NavigatorFile() const {
    return ReadRegistryString(platform::RootKey::CurrentUser, kNavigatorKey, "File Location");
}

bool TReadInputs::CommunicatorUsers(std::vector<TUser>& users) const {
    users.clear();
    TRegistry reg;
    reg.RootKey = platform::RootKey::LocalMachine;
    if (!reg.OpenKeyReadOnly(kUsersKey)) return false;
    for (std::string& name : reg.GetKeyNames()) {
        std::string dir = ReadRegistryString(platform::RootKey::LocalMachine, std::string(kUsersKey) + "\\" + name, "DirRoot");
        users.push_back({std::move(name), std::move(dir)});
    }
    return true;
}

std::string TReadInputs::WindowsDirectory() const { return platform::WindowsDirectory(); }
int TReadInputs::MenuRowHeight() const { return platform::MenuRowHeight(); }
int TReadInputs::FullScreenClientHeight() const { return platform::FullScreenClientHeight(); }

const TReadInputs& SystemInputs() {
    static const TReadInputs system;
    return system;
}
