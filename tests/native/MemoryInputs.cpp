// The readers' machine in memory.
#include "MemoryInputs.h"

#include <algorithm>
#include <cstring>

#include "platform/Exception.h"
#include "platform/platform.h"
#include "platform/portable/portable.h"

namespace {
std::string Parent(const std::string& path) {
    const size_t cut = path.rfind(platform::kPathDelim);
    return cut == std::string::npos || cut == 0 ? std::string() : path.substr(0, cut);
}

class TMemoryFile : public TInputStream {
public:
    explicit TMemoryFile(const std::string& content) : FContent(content) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min(size, FContent.size() - FPos);
        std::memcpy(buffer, FContent.data() + FPos, n);
        FPos += n;
        return n;
    }

private:
    std::string FContent;  // a copy: the machine may change while the file is read
    std::size_t FPos = 0;
};
}  // namespace

void TMemoryInputs::AddFile(const std::string& path, std::string content) {
    FFiles[path] = {std::move(content), ++FWrites};
    AddFolder(Parent(path));
}

void TMemoryInputs::AddFolder(const std::string& path) {
    for (std::string folder = path; !folder.empty() && FFolders.insert(folder).second; folder = Parent(folder)) {
    }
}

std::string TMemoryInputs::ShellFolder(const std::string& name) const {
    auto it = ShellFolders.find(name);
    return it == ShellFolders.end() ? std::string() : it->second;
}

bool TMemoryInputs::CommunicatorUsers(std::vector<TUser>& users) const {
    users = Users.value_or(std::vector<TUser>());
    return Users.has_value();
}

bool TMemoryInputs::ReadWholeFile(const std::string& path, std::string& text) const {
    auto it = FFiles.find(path);
    if (it == FFiles.end()) return false;
    text = it->second.content;
    return true;
}

std::vector<platform::DirEntry> TMemoryInputs::ListFolder(const std::string& folder) const {
    std::vector<platform::DirEntry> entries;
    if (!DirectoryExists(folder)) return entries;
    for (const std::string& sub : FFolders)
        if (Parent(sub) == folder) entries.push_back({sub.substr(folder.size() + 1), platform::faDirectory});
    for (const auto& [path, file] : FFiles)
        if (Parent(path) == folder) entries.push_back({path.substr(folder.size() + 1), platform::faArchive});
    return entries;
}

std::string TMemoryInputs::ProfileValue(const std::string& file, const std::string& section, const std::string& key,
                                        const std::string& def) const {
    // A bare name is in the Windows directory, as on Windows.
    const std::string path = file.find(platform::kPathDelim) == std::string::npos
                                 ? Windows + platform::kPathDelim + file : file;
    auto it = FFiles.find(path);
    if (it == FFiles.end()) return def.substr(0, 2047);
    return platform::portable::ProfileValueInText(it->second.content, section, key, def);
}

platform::FileStamp TMemoryInputs::StampOf(const std::string& path) const {
    auto it = FFiles.find(path);
    if (it != FFiles.end()) return {true, it->second.content.size(), it->second.written};
    return DirectoryExists(path) ? platform::FileStamp{true, 0, 0} : platform::FileStamp{};
}

std::unique_ptr<TInputStream> TMemoryInputs::OpenFile(const std::string& path) const {
    auto it = FFiles.find(path);
    if (it == FFiles.end()) throw EInOutError("File not found");
    return std::make_unique<TMemoryFile>(it->second.content);
}

bool TMemoryInputs::CopyFile(const std::string& from, const std::string& to, const std::function<bool()>& goOn) const {
    auto it = FFiles.find(from);
    if (it == FFiles.end() || (goOn && !goOn())) return false;
    return platform::WriteWholeFile(to, it->second.content);
}
