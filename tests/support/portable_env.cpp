// Test bed on the portable backend.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/portable/portable.h"
#include "TestEnv.h"

namespace testenv {
std::string TempDir() {
    static std::string root = [] {
        char tmpl[] = "/tmp/quorvel-test-XXXXXX";
        std::string r = mkdtemp(tmpl);
        std::atexit([] {});
        return r;
    }();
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
                 unsigned type, const std::string& data) {
    platform::portable::SetValue(root, key, name, type, data);
}
void CreateRegKey(platform::RootKey root, const std::string& key) { platform::portable::CreateKey(root, key); }
void DeleteRegTree(platform::RootKey, const std::string&) { platform::portable::ClearRegistry(); }
std::string UseFreshWindowsDir() {
    std::string dir = TempDir();
    platform::portable::SetWindowsDirectory(dir);
    return dir;
}
bool IsWine() { return false; }
void AnswerMessageBoxes(std::function<int(const ShownBox&)> handler) {
    if (!handler) {
        platform::portable::SetMessageBoxHandler(nullptr);
        return;
    }
    platform::portable::SetMessageBoxHandler([handler](const platform::portable::MessageBoxCall& c) {
        return handler({c.text, c.caption, c.style});
    });
}
}  // namespace testenv
