// "Start with Windows" on the real thing under Wine: the tray menu's command, chosen by its key,
// writes a .lnk to the user's Startup folder that the shell reads back as this program, the
// real menu shows its check mark, and choosing it again removes the shortcut; an older copy's
// shortcut is replaced, and one that cannot be removed leaves the folder as it was.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "TestEnv.h"
#include "app/booktray.h"
#include "app/start_with_windows.h"
#include "framework/Menus.h"
#include "platform/shortcuts.h"
#include "unix_side.h"

namespace {
constexpr UINT kGetMenuOfWindow = 0x01E1;  // MN_GETHMENU

std::function<void()> gInMenu;
void CALLBACK OnMenuTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    gInMenu();
}

BOOL CALLBACK FindMenuWindow(HWND h, LPARAM out) {
    char cls[32];
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) != "#32768" || !IsWindowVisible(h)) return TRUE;
    *reinterpret_cast<HWND*>(out) = h;
    return FALSE;
}

void Key(WORD vk) {
    keybd_event(static_cast<BYTE>(vk), 0, 0, 0);
    keybd_event(static_cast<BYTE>(vk), 0, KEYEVENTF_KEYUP, 0);
}

struct ShellLinkRead { std::string target, workingFolder, arguments; };

// The shortcut read by the shell itself, apart from the program's own reading of it.
bool ReadThroughShell(const std::string& path, ShellLinkRead& out) {
    CoInitialize(nullptr);
    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    bool read = false;
    std::wstring wide(path.begin(), path.end());
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(wide.c_str(), STGM_READ))) {
        char text[MAX_PATH] = {};
        link->GetPath(text, MAX_PATH, nullptr, 0);
        out.target = text;
        text[0] = '\0';
        link->GetWorkingDirectory(text, MAX_PATH);
        out.workingFolder = text;
        text[0] = '\0';
        link->GetArguments(text, MAX_PATH);
        out.arguments = text;
        read = true;
    }
    if (file) file->Release();
    if (link) link->Release();
    CoUninitialize();
    return read;
}

std::string SelfPath() {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    return self;
}

class StartWithWindowsUnderWine : public ::testing::Test {
protected:
    void SetUp() override {
        if (!unixside::HasDisplay()) GTEST_FAIL() << unixside::kNoDisplay;
        testenv::UseFreshWindowsDir();
        char folder[MAX_PATH] = {};
        ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, folder), S_OK);
        startup = folder;
        own = startup + "\\Quorvel.lnk";
        DeleteFileA(own.c_str());
        form = std::make_unique<TForm1>(nullptr);
    }
    void TearDown() override {
        form.reset();
        DeleteFileA(own.c_str());
        if (!older.empty()) DeleteFileA(older.c_str());
    }
    // Opens the real tray menu, reads the command's check mark, and leaves by 'key'.
    bool CheckShownThenPress(WORD key) {
        bool checked = false, found = false;
        gInMenu = [&] {
            HWND window = nullptr;
            EnumWindows(FindMenuWindow, reinterpret_cast<LPARAM>(&window));
            HMENU menu = window ? reinterpret_cast<HMENU>(SendMessageA(window, kGetMenuOfWindow, 0, 0)) : nullptr;
            for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
                char text[64] = {};
                GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                if (std::string(text) != "Start with &Windows") continue;
                found = true;
                checked = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED;
                EXPECT_EQ(i + 1, GetMenuItemCount(menu) - 1) << "directly above Close";
            }
            Key(key);
        };
        SetTimer(nullptr, 0, 300, OnMenuTimer);
        form->PopupMenu1->Popup(200, 150);
        unixside::Pump(300);  // the chosen command runs from the message loop
        EXPECT_TRUE(found) << "no \"Start with &Windows\" in the open menu";
        return checked;
    }
    std::string startup, own, older;
    std::unique_ptr<TForm1> form;
};

TEST_F(StartWithWindowsUnderWine, ChoosingItMakesTheShortcutShowsTheCheckAndChoosingAgainRemovesIt) {
    EXPECT_EQ(platform::StartupFolder(), startup);
    EXPECT_FALSE(CheckShownThenPress('W'));
    ShellLinkRead link;
    ASSERT_TRUE(ReadThroughShell(own, link)) << "no shortcut " << own;
    const std::string self = SelfPath();
    EXPECT_EQ(link.target, self);
    EXPECT_EQ(link.workingFolder, self.substr(0, self.find_last_of('\\')));
    EXPECT_EQ(link.arguments, "");

    EXPECT_TRUE(CheckShownThenPress('W'));
    EXPECT_EQ(GetFileAttributesA(own.c_str()), INVALID_FILE_ATTRIBUTES) << "the shortcut is still there";
    EXPECT_FALSE(CheckShownThenPress(VK_ESCAPE));
}

TEST_F(StartWithWindowsUnderWine, AnOlderCopysShortcutIsReplacedAndOneHeldOpenStays) {
    const std::string self = SelfPath();
    const std::string copy = "C:\\Older Quorvel\\" + self.substr(self.find_last_of('\\') + 1);
    older = startup + "\\Older copy.lnk";
    ASSERT_TRUE(platform::WriteShortcut(older, {copy, "C:\\Older Quorvel", ""}));
    EXPECT_FALSE(form->PopupMenu1->Checked(form->StartWithWindows1));

    {
        // Held open without delete sharing, as a program reading it would: it cannot go.
        HANDLE held = CreateFileA(older.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_THROW(form->StartWithWindows1->Click(), EStartupShortcut);
        CloseHandle(held);
        EXPECT_EQ(GetFileAttributesA(own.c_str()), INVALID_FILE_ATTRIBUTES) << "our shortcut was left beside it";
        ShellLinkRead link;
        ASSERT_TRUE(ReadThroughShell(older, link));
        EXPECT_EQ(link.target, copy);
    }

    EXPECT_FALSE(CheckShownThenPress('W'));
    EXPECT_EQ(GetFileAttributesA(older.c_str()), INVALID_FILE_ATTRIBUTES) << "the older copy's shortcut stayed";
    ShellLinkRead link;
    ASSERT_TRUE(ReadThroughShell(own, link));
    EXPECT_EQ(link.target, self);
    EXPECT_TRUE(CheckShownThenPress(VK_ESCAPE));
}
}  // namespace
