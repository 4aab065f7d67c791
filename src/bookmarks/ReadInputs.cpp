// The machine's answers to the readers: the registry's entries, its files and folders, the Windows
// directory, the metrics.
#include "bookmarks/ReadInputs.h"

#include "bookmarks/ShellFolders.h"
#include "bookmarks/SourceKeys.h"
#include "platform/platform.h"

using sourcekeys::kNavigatorKey;
using sourcekeys::kUsersKey;

std::string TReadInputs::ShellFolder(const std::string& name) const { return ::ShellFolder(name); }

std::string TReadInputs::NavigatorFile() const {
    return platform::ReadRegistryString(platform::RootKey::CurrentUser, kNavigatorKey, "File Location");
}

bool TReadInputs::CommunicatorUsers(std::vector<TUser>& users) const {
    users.clear();
    platform::RegistryKey key;
    if (!platform::OpenKey(platform::RootKey::LocalMachine, kUsersKey, key)) return false;
    for (std::string& name : platform::SubkeyNames(key)) {
        std::string dir = platform::ReadRegistryString(platform::RootKey::LocalMachine, std::string(kUsersKey) + "\\" + name, "DirRoot");
        users.push_back({std::move(name), std::move(dir)});
    }
    return true;
}

std::string TReadInputs::WindowsDirectory() const { return platform::WindowsDirectory(); }
int TReadInputs::MenuRowHeight() const { return platform::MenuRowHeight(); }
int TReadInputs::FullScreenClientHeight() const { return platform::FullScreenClientHeight(); }

bool TReadInputs::FileExists(const std::string& path) const { return platform::FileExists(path); }
bool TReadInputs::DirectoryExists(const std::string& path) const { return platform::DirectoryExists(path); }
bool TReadInputs::ReadWholeFile(const std::string& path, std::string& text) const {
    return platform::ReadWholeFile(path, text);
}

std::vector<platform::DirEntry> TReadInputs::ListFolder(const std::string& folder) const {
    return platform::FindFiles(folder + platform::kPathDelim + "*.*", platform::faAnyFile & ~platform::faVolumeID);
}

std::string TReadInputs::ProfileValue(const std::string& file, const std::string& section, const std::string& key,
                                      const std::string& def) const {
    return platform::ReadProfileValue(file, section, key, def);
}

platform::FileStamp TReadInputs::StampOf(const std::string& path) const { return platform::StampOf(path); }

namespace {
class TSystemFile : public TInputStream {
public:
    explicit TSystemFile(const std::string& path) { FFile.Open(path); }
    std::size_t Read(char* buffer, std::size_t size) override { return FFile.Read(buffer, size); }

private:
    platform::InputFile FFile;
};
}  // namespace

std::unique_ptr<TInputStream> TReadInputs::OpenFile(const std::string& path) const {
    return std::make_unique<TSystemFile>(path);
}

bool TReadInputs::CopyFile(const std::string& from, const std::string& to, const std::function<bool()>& goOn) const {
    return platform::CopyFileShared(from, to, goOn);
}

const TReadInputs& SystemInputs() {
    static const TReadInputs system;
    return system;
}
