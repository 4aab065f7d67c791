// Shortcut files through the shell's IShellLink and IPersistFile, and the Startup folder from
// SHGetFolderPath.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>

#include "platform/files.h"
#include "platform/shortcuts.h"

namespace platform {
namespace {
// COM for the length of one call, on whatever thread asks; a thread that has it already in
// another model is used as it is.
class ComScope {
public:
    ComScope() : FResult(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComScope() {
        if (SUCCEEDED(FResult)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    bool Usable() const { return SUCCEEDED(FResult) || FResult == RPC_E_CHANGED_MODE; }

private:
    HRESULT FResult;
};

// One interface pointer, released once.
template <class Interface>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() {
        if (FPointer) FPointer->Release();
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    Interface** Out() { return &FPointer; }
    Interface* operator->() const { return FPointer; }
    explicit operator bool() const { return FPointer != nullptr; }

private:
    Interface* FPointer = nullptr;
};

// The path in the process's code page, as IPersistFile wants it; "" when it does not convert.
std::wstring Wide(const std::string& text) {
    const int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

bool NewShellLink(ComRef<IShellLinkA>& link, ComRef<IPersistFile>& file) {
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(link.Out()))))
        return false;
    return SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Out())));
}
}  // namespace

std::string StartupFolder() {
    char path[MAX_PATH + 1] = {};
    // S_FALSE (the ANSI call's answer for a folder that does not exist) counts as none too.
    if (SHGetFolderPathA(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return std::string();
    std::string folder(path);
    while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    return DirectoryExists(folder) ? folder : std::string();
}

bool ReadShortcut(const std::string& path, Shortcut& out) {
    const std::wstring wide = Wide(path);
    if (wide.empty() || !FileExists(path)) return false;
    ComScope com;
    ComRef<IShellLinkA> link;
    ComRef<IPersistFile> file;
    if (!com.Usable() || !NewShellLink(link, file) || FAILED(file->Load(wide.c_str(), STGM_READ))) return false;
    // The target with its environment strings expanded, as a shortcut made by hand may store
    // it. Paths longer than MAX_PATH cannot be told through IShellLinkA.
    char text[MAX_PATH + 1] = {};
    Shortcut read;
    if (link->GetPath(text, sizeof text, nullptr, 0) == S_OK) read.target = text;
    text[0] = '\0';
    if (SUCCEEDED(link->GetWorkingDirectory(text, sizeof text))) read.workingFolder = text;
    char arguments[1024] = {};
    if (SUCCEEDED(link->GetArguments(arguments, sizeof arguments))) read.arguments = arguments;
    out = std::move(read);
    return true;
}

bool WriteShortcut(const std::string& path, const Shortcut& link) {
    const std::wstring wide = Wide(path);
    if (wide.empty()) return false;
    ComScope com;
    ComRef<IShellLinkA> shellLink;
    ComRef<IPersistFile> file;
    if (!com.Usable() || !NewShellLink(shellLink, file)) return false;
    if (FAILED(shellLink->SetPath(link.target.c_str())) ||
        FAILED(shellLink->SetWorkingDirectory(link.workingFolder.c_str())) ||
        FAILED(shellLink->SetArguments(link.arguments.c_str())))
        return false;
    const bool existed = FileExists(path);
    if (SUCCEEDED(file->Save(wide.c_str(), TRUE))) return true;
    if (!existed) DeleteFileA(path.c_str());
    return false;
}

}  // namespace platform
