// Test bed on the portable backend.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/portable/portable.h"
#include "TestEnv.h"
#include "platform/gui.h"

namespace testenv {
namespace {
namespace fs = std::filesystem;

// Tests make folders read-only: each one is made writable again before its entries go.
// Links are removed, never followed.
void RemoveTree(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(path, ec))) {
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        std::vector<fs::path> entries;
        for (const auto& e : fs::directory_iterator(path, ec)) entries.push_back(e.path());
        for (const auto& e : entries) RemoveTree(e);
    }
    fs::remove(path, ec);
}

// The folder of this process; it outlives the exit handler that removes it.
std::string& Root() {
    static std::string root;
    return root;
}
}  // namespace

std::string TempDir() {
    if (Root().empty()) {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/quorvel-test-XXXXXX";
        if (!mkdtemp(tmpl.data())) {
            std::perror(tmpl.c_str());
            std::abort();
        }
        Root() = tmpl;
        std::atexit([] { RemoveTree(Root()); });
    }
    const std::string& root = Root();
    static int counter = 0;
    std::string dir = root + "/d" + std::to_string(++counter);
    mkdir(dir.c_str(), 0777);
    return dir;
}
std::string Join(const std::string& dir, const std::string& name) { return dir + "/" + name; }
void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary) << data;
}
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void MakeDir(const std::string& path) { mkdir(path.c_str(), 0777); }
void RemoveFile(const std::string& path) { unlink(path.c_str()); }
void RemoveDir(const std::string& path) { rmdir(path.c_str()); }
void SetReadOnly(const std::string& path, bool readOnly) {
    struct stat st;
    stat(path.c_str(), &st);
    chmod(path.c_str(), readOnly ? (st.st_mode & ~0222) : (st.st_mode | 0200));
}
void SetHidden(const std::string&) {}
void SetRegValue(platform::RootKey root, const std::string& key, const std::string& name,
                 unsigned type, const std::string& data, RegistryView view) {
    platform::portable::SetValue(root, key, name, type, data, view);
}
void CreateRegKey(platform::RootKey root, const std::string& key, RegistryView view) {
    platform::portable::CreateKey(root, key, view);
}
void DeleteRegValue(platform::RootKey root, const std::string& key, const std::string& name, RegistryView view) {
    platform::portable::DeleteValue(root, key, name, view);
}
void DeleteRegTree(platform::RootKey, const std::string&, RegistryView) { platform::portable::ClearRegistry(); }
bool HasTwoRegistryViews() { return true; }
void SetEnvironmentValue(const std::string& name, const std::string& value) {
    if (value.empty())
        unsetenv(name.c_str());
    else
        setenv(name.c_str(), value.c_str(), 1);
}
std::string UseFreshWindowsDir() {
    std::string dir = TempDir();
    platform::portable::SetWindowsDirectory(dir);
    return dir;
}
bool IsWine() { return false; }
bool RunMessageLoopUntil(const std::function<bool()>& done, unsigned timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !platform::portable::WaitForPosted(static_cast<unsigned>(left.count())))
            return done();
        platform::RunMessageLoop();
    }
    return true;
}
void AnswerMessageBoxes(std::function<int(const ShownBox&)> handler) {
    if (!handler) {
        platform::portable::SetMessageBoxHandler(nullptr);
        return;
    }
    platform::portable::SetMessageBoxHandler([handler](const platform::portable::MessageBoxCall& c) {
        return handler({c.text, c.caption, c.style});
    });
}
HelpViewerStandIn::HelpViewerStandIn() { platform::portable::Gui().helpCalls.clear(); }
HelpViewerStandIn::~HelpViewerStandIn() { platform::portable::Gui().helpCalls.clear(); }
std::vector<std::string> HelpViewerStandIn::Requests() const { return platform::portable::Gui().helpCalls; }
}  // namespace testenv
