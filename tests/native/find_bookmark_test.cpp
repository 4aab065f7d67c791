// The main window's find window: its hot key setting, its ways in, a link opened as the menu
// opens it, and an index that follows every reload. Needs the portable hot keys and shell log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "app/booktray.h"
#include "controls/BookmarkSearch.h"
#include "bookmarks/FindIndex.h"
#include "framework/Application.h"
#include "framework/FindWindow.h"
#include "framework/Menus.h"
#include "platform/gui.h"
#include "platform/platform.h"
#include "platform/portable/hotkey_substitute.h"
#include "platform/portable/portable.h"
#include "platform/portable/shell_substitute.h"

namespace {
namespace pp = platform::portable;
const platform::HotKey kDefaultKey{platform::ModControl | platform::ModAlt, 'B'};

class FindBookmark : public ::testing::Test {
protected:
    void SetUp() override {
        pp::Reset();
        windowsDir = testenv::UseFreshWindowsDir();
        favorites = testenv::TempDir();
        pp::SetString(platform::RootKey::CurrentUser,
                      "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Favorites", favorites);
        testenv::AnswerMessageBoxes([this](const testenv::ShownBox& b) {
            shown.push_back(b);
            return platform::IdOk;
        });
    }
    void TearDown() override {
        form.reset();
        platform::RunMessageLoop();
        testenv::AnswerMessageBoxes(nullptr);
        pp::Reset();
    }
    void Setting(const std::string& line) {
        testenv::WriteFile(testenv::Join(windowsDir, "quorvel.ini"), "[Options]\r\n" + line + "\r\n");
    }
    void Favorite(const std::string& name, const std::string& url) {
        testenv::WriteFile(testenv::Join(favorites, name + ".url"), "[InternetShortcut]\r\nURL=" + url + "\r\n");
    }
    void Start() {
        form = std::make_unique<TForm1>(nullptr);
        form->Activate();  // the load sequence
    }
    TFindWindow& Window() { return *form->FindWindow1; }
    std::string SelectedCaption() { return Window().Row(Window().Selected()).caption; }

    std::string windowsDir, favorites;
    std::vector<testenv::ShownBox> shown;
    std::unique_ptr<TForm1> form;
};

struct KeyCase {
    const char* setting;  // nullptr: no such line
    bool taken;           // another program holds Ctrl+Alt+B
    const char* caption;
};
class FindHotKeySetting : public FindBookmark, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FindHotKeySetting, RegistersTheKeyAndShowsItsText) {
    const KeyCase& c = GetParam();
    if (c.setting) Setting(std::string("FindHotKey=") + c.setting);
    if (c.taken) pp::TakeHotKey(kDefaultKey);
    Start();
    EXPECT_EQ(form->Find1->Caption, c.caption);
    EXPECT_EQ(form->Find1->Caption.find('\t') != std::string::npos, form->FindHotKey != 0);
    EXPECT_EQ(form->Find1->ImageIndex, 14);
    EXPECT_TRUE(shown.empty()) << "never a message about the key";
}

INSTANTIATE_TEST_SUITE_P(Settings, FindHotKeySetting, ::testing::Values(
    KeyCase{nullptr, false, "&Find Bookmark...\tCtrl+Alt+B"},
    KeyCase{"alt + ctrl + b", false, "&Find Bookmark...\tCtrl+Alt+B"},
    KeyCase{"Win+Shift+F5", false, "&Find Bookmark...\tShift+Win+F5"},
    KeyCase{"", false, "&Find Bookmark..."},
    KeyCase{"Ctrl+Alt+", false, "&Find Bookmark..."},
    KeyCase{"Hyper+B", false, "&Find Bookmark..."},
    KeyCase{nullptr, true, "&Find Bookmark..."},
    KeyCase{"Ctrl+Alt+F", true, "&Find Bookmark...\tCtrl+Alt+F"}));

TEST_F(FindBookmark, TheHotKeyOpensAndClosesTheWindowAndTheEntryOpensIt) {
    Start();
    EXPECT_FALSE(Window().IsOpen());
    ASSERT_TRUE(pp::PressHotKey(kDefaultKey));
    EXPECT_TRUE(Window().IsOpen());
    ASSERT_TRUE(pp::PressHotKey(kDefaultKey));
    EXPECT_FALSE(Window().IsOpen());
    form->Find1->Click();
    EXPECT_TRUE(Window().IsOpen());
    form.reset();
    EXPECT_FALSE(pp::HotKeyRegistered(kDefaultKey)) << "the key goes with the program";
}

TEST_F(FindBookmark, WithoutAKeyNothingAnswersIt) {
    Setting("FindHotKey=");
    Start();
    EXPECT_FALSE(pp::PressHotKey(kDefaultKey));
    EXPECT_FALSE(Window().IsOpen());
}

TEST_F(FindBookmark, EnterOpensTheLinkAsTheMenuDoesAfterTheWindowHasClosed) {
    Favorite("Quorvel news", "http://news.example/q");
    Favorite("Local tool", "C:\\windows\\notepad.exe");
    Start();
    EXPECT_EQ(Window().EmptyText(), "Type to find among " + std::to_string(form->FindSearch1->Links()) + " bookmarks");
    // A favorite, and a catalogue link, by Enter and by double click.
    form->Find1->Click();
    Window().SetQuery("news");
    ASSERT_EQ(Window().RowCount(), 1);
    Window().KeyDown(platform::VkReturn, false);
    EXPECT_FALSE(Window().IsOpen());
    EXPECT_TRUE(pp::Shell().executes.empty()) << "posted, as a chosen menu command is";
    platform::RunMessageLoop();
    ASSERT_EQ(pp::Shell().executes.size(), 1u);
    EXPECT_EQ(pp::Shell().executes[0].file, "http://news.example/q");

    form->Find1->Click();
    Window().SetQuery("amazon");
    ASSERT_GE(Window().RowCount(), 1);
    Window().Choose(0);
    platform::RunMessageLoop();
    ASSERT_EQ(pp::Shell().executes.size(), 2u);
    EXPECT_EQ(pp::Shell().executes[1].file, "http://www.amazon.com/");

    // The safe-address rule and its dialog hold here too.
    form->Find1->Click();
    Window().SetQuery("local tool");
    ASSERT_EQ(Window().RowCount(), 1);
    Window().KeyDown(platform::VkReturn, false);
    platform::RunMessageLoop();
    EXPECT_EQ(pp::Shell().executes.size(), 2u);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Information");
}

TEST_F(FindBookmark, ARefreshShowsTheNewMatchesKeepingTheSelectedLink) {
    Favorite("Alpha news", "http://alpha.example/");
    Favorite("Beta news", "http://beta.example/");
    Start();
    form->Find1->Click();
    Window().SetQuery("news");
    Window().KeyDown(platform::VkDown, false);
    ASSERT_EQ(SelectedCaption(), "Beta news");
    Favorite("Aardvark news", "http://aardvark.example/");
    form->RefreshLinks1->Click();
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_EQ(Window().RowCount(), 3);
    EXPECT_EQ(SelectedCaption(), "Beta news");
    EXPECT_EQ(Window().Selected(), 2);
    // Gone in the next reload: the first row.
    testenv::RemoveFile(testenv::Join(favorites, "Beta news.url"));
    form->RefreshLinks1->Click();
    EXPECT_EQ(Window().RowCount(), 2);
    EXPECT_EQ(Window().Selected(), 0);
    // A closed window stays closed through a reload and opens empty.
    Window().Close();
    form->RefreshLinks1->Click();
    EXPECT_FALSE(Window().IsOpen());
    form->Find1->Click();
    EXPECT_EQ(Window().RowCount(), 0);
}
}  // namespace
