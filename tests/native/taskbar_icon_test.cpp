// Tray icon component against the recording notification-area service: the records sent per
// request, the setters shown and hidden, the mouse mapping, the latch, removal and errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/antTaskbarIcon.h"
#include "framework/Application.h"
#include "framework/Menus.h"
#include "framework/portable/headless.h"
#include "platform/gui.h"
#include "platform/portable/portable.h"
#include "platform/portable/tray_substitute.h"

namespace {
namespace pp = platform::portable;
namespace fp = framework::portable;

// Drives a tray icon component through its setters and through simulated shell callbacks, then
// checks what it sent and which events it fired. The fixture wires the component's events, the
// message box handler and, in some tests, menu callbacks into one ordered trace, while the tray
// substitute keeps the requests in a list of its own. Order is therefore checked within each list,
// not between them. Two parameterised suites run tables of setter calls, one against a working
// shell and one against a failing one. The substitutes are process-wide state, so they are reset
// before and after each test.
const char* RequestName(unsigned m) {
    return m == platform::NimAdd ? "add" : m == platform::NimModify ? "modify" : "delete";
}

// "add id=0 flags=7" and, when refused by the shell, " refused".
std::string Describe(const pp::TrayRequest& r) {
    return std::string(RequestName(r.message)) + " id=" + std::to_string(r.data.uID) +
           " flags=" + std::to_string(r.data.uFlags) + (r.accepted ? "" : " refused");
}

// Two pictures, as icon resources "PIC0" and "PIC1".
class TTwoPictureList : public TCustomImageList {
public:
    using TCustomImageList::TCustomImageList;
    // Valid indexes are 0 and 1. GetIcon turns them into "PIC0" and "PIC1", so a test can tell
    // from the icon's ResourceName which picture was taken.
    int Count() const override { return 2; }
    void GetIcon(int Index, TIcon& Icon) const override {
        Icon.LoadFromResourceName("PIC" + std::to_string(Index));
    }
};

// Holds one component with its events recorded. A test may delete the icon itself; otherwise it
// goes with its owner in TearDown.
class TaskbarIcon : public ::testing::Test {
protected:
    void SetUp() override {
        pp::Reset();
        fp::SetPopupHandler(nullptr);
        // Error reports arrive as message boxes. Recording them in the same trace shows where they
        // fall among the events, and answering OK lets the caller carry on.
        pp::SetMessageBoxHandler([this](const pp::MessageBoxCall& c) {
            trace.push_back("report: " + c.text);
            return platform::IdOk;
        });
        // Only these names can be realised as icons; the test that needs an unusable picture
        // relies on its name not being registered here.
        for (const char* name : {"MAINICON", "PIC0", "PIC1"}) pp::AddIconResource(name);
        owner = new TComponent(nullptr);
        icon = new TantTaskbarIcon(owner);
        // The name is the prefix of the component's error texts, as in "antTaskbarIcon1.UpDate
        // failed".
        icon->SetName("antTaskbarIcon1");
        // Builds a handler that checks the sender and records button, shift state, x and y, for
        // example "MouseDown(left,8,640,750)". The shift state is printed as a number that
        // includes the button itself: 8 for left, 16 for right.
        auto mouse = [this](const char* what) {
            return [this, what](TObject* sender, TMouseButton b, TShiftState s, int x, int y) {
                EXPECT_EQ(sender, icon);
                trace.push_back(std::string(what) + (b == mbLeft ? "(left," : "(right,") +
                                std::to_string(s) + "," + std::to_string(x) + "," + std::to_string(y) + ")");
            };
        };
        auto notify = [this](const char* what) {
            return [this, what](TObject* sender) {
                EXPECT_EQ(sender, icon);
                trace.push_back(what);
            };
        };
        icon->OnMouseDown = mouse("MouseDown");
        icon->OnMouseUp = mouse("MouseUp");
        icon->OnClick = notify("Click");
        icon->OnDblClick = notify("DblClick");
        icon->OnPopupMenu = notify("PopupMenu");
        icon->OnShow = notify("Show");
        icon->OnHide = notify("Hide");
    }
    void TearDown() override {
        // Must come first: destroying a shown icon fires OnHide and may report an error, and both
        // need the recorder that the reset takes away.
        delete owner;
        pp::Reset();
        fp::SetPopupHandler(nullptr);
        // A window or an icon handle that outlived its component fails the test that left it
        // behind.
        EXPECT_EQ(pp::LiveMessageWindows(), 0);
        EXPECT_EQ(pp::LiveIconHandles(), 0);
    }

    // Imitates the shell's callback: the mouse message travels in the last parameter, and the
    // position is not passed but read from the cursor by the component. The result is the window
    // procedure's answer, which shows whether default handling took place.
    std::intptr_t Mouse(unsigned mouseMessage) {
        return pp::SendWindowMessage(icon->WindowHandle(), kTaskbarIconMessage, 0, mouseMessage);
    }
    // Renders the recorded requests as text, starting at index 'from', so that a whole sequence
    // can be compared at once.
    std::vector<std::string> Requests(std::size_t from = 0) const {
        std::vector<std::string> out;
        const auto& all = pp::Tray().requests;
        for (std::size_t i = from; i < all.size(); ++i) out.push_back(Describe(all[i]));
        return out;
    }
    // Starting point for tests of a shown icon. Loading through Icon() sends no request by itself,
    // so the picture is in place before the single add. Both records are then cleared, and later
    // checks see only what the test caused; the shell substitute still holds the icon.
    void ShowIcon() {
        icon->Icon().LoadFromResourceName("MAINICON");
        icon->SetVisible(true);
        pp::Tray().requests.clear();
        trace.clear();
    }

    // Owns the icon and the components that tests create with it; deleting it frees those still
    // alive.
    TComponent* owner = nullptr;
    TantTaskbarIcon* icon = nullptr;
    std::vector<std::string> trace;
};

using Strings = std::vector<std::string>;

// The window exists from construction, before the icon is ever shown, and creating it asks nothing
// of the shell. Flags are 5 while hidden and 7 while shown.
TEST_F(TaskbarIcon, StartsHiddenEnabledWithItsWindowAndNoRequest) {
    EXPECT_NE(icon->WindowHandle(), 0u);
    EXPECT_EQ(pp::LiveMessageWindows(), 1);
    EXPECT_EQ(icon->ImageIndex(), 0);
    EXPECT_EQ(icon->IconID(), 0);
    EXPECT_EQ(icon->IconFlags(), 5u);
    EXPECT_FALSE(icon->Visible());
    EXPECT_TRUE(icon->Enabled());
    EXPECT_EQ(icon->Hint(), "");
    EXPECT_EQ(icon->PopupMenu, nullptr);
    EXPECT_EQ(icon->ImageList(), nullptr);
    EXPECT_FALSE(icon->LeftButtonDown());
    EXPECT_TRUE(icon->Icon().Empty());
    EXPECT_TRUE(pp::Tray().requests.empty());
}

TEST_F(TaskbarIcon, EveryRequestCarriesTheWholeRecord) {
    // Setting the hint while hidden still sends a modify. The shell refuses it, since it holds no
    // such icon, and the refusal raises no error.
    icon->SetHint("Netscape, Explorer and, Opera Bookmarks");
    icon->Icon().LoadFromResourceName("MAINICON");
    icon->SetVisible(true);
    icon->SetHint("Tip");
    icon->SetVisible(false);
    const auto& r = pp::Tray().requests;
    ASSERT_EQ(Requests(), (Strings{"modify id=0 flags=5 refused", "add id=0 flags=7",
                                   "modify id=0 flags=7", "delete id=0 flags=5"}));
    // Read after the requests were made: the picture has not changed since it was loaded, so the
    // handle must match the one in each later record.
    const platform::IconRef handle = icon->Icon().Handle();
    EXPECT_EQ(r[0].data.hIcon, 0u);  // the picture was still empty
    for (std::size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        // Six fields of 4 bytes and a tip of 64 make 24 + 64 = 88.
        EXPECT_EQ(r[i].data.cbSize, 88u);
        EXPECT_EQ(r[i].data.hWnd, icon->WindowHandle());
        EXPECT_EQ(r[i].data.uCallbackMessage, 1025u);
        // The first record was sent before the picture was loaded. The delete is compared too: it
        // carries the handle although its flags are 5.
        if (i > 0) {
            EXPECT_EQ(r[i].data.hIcon, handle);
        }
    }
    EXPECT_STREQ(r[0].data.szTip, "Netscape, Explorer and, Opera Bookmarks");
    EXPECT_STREQ(r[1].data.szTip, "Netscape, Explorer and, Opera Bookmarks");
    EXPECT_STREQ(r[2].data.szTip, "Tip");
    EXPECT_EQ(trace, (Strings{"Show", "Hide"}));
    EXPECT_EQ(icon->IconFlags(), 5u);
    EXPECT_FALSE(pp::ShellHolds(icon->WindowHandle(), 0));
}

// The tip field has 64 places, one of them for the terminator. The cut applies to the stored hint
// as well as to the record, so Hint() never shows more than the shell received.
TEST_F(TaskbarIcon, HintKeepsAtMost63Characters) {
    const std::string s63(63, 'a');
    icon->SetHint(s63);
    EXPECT_EQ(icon->Hint(), s63);
    EXPECT_EQ(pp::Tray().requests.back().data.szTip, s63);
    icon->SetHint(s63 + "bcd");
    EXPECT_EQ(icon->Hint(), s63);
    EXPECT_EQ(pp::Tray().requests.back().data.szTip, s63);
    EXPECT_EQ(pp::Tray().requests.back().data.szTip[63], '\0');
    icon->SetHint(std::string(64, 'z'));
    EXPECT_EQ(icon->Hint(), std::string(63, 'z'));
}

TEST_F(TaskbarIcon, HintCutEndsBetweenCharacters) {
    // 63 bytes would end inside the 22nd Chinese character (3 bytes each) after one ASCII
    // letter, or inside an emoji (4 bytes): the tip keeps only whole characters.
    std::string han;
    for (int i = 0; i < 30; ++i) han += "\xE4\xB8\xAD";
    // The first text is 90 bytes, and 21 characters fill 63 exactly. With "a" in front, 1 + 20 * 3
    // = 61 fits, while one more character would need 64. The emoji after 61 bytes would end at 65
    // and is dropped whole; after 59 it ends at exactly 63 and only the "y" goes.
    struct Case { std::string hint, kept; } cases[] = {
        {han, han.substr(0, 63)},
        {"a" + han, "a" + han.substr(0, 60)},
        {std::string(61, 'x') + "\xF0\x9F\x98\x80", std::string(61, 'x')},
        {std::string(59, 'x') + "\xF0\x9F\x98\x80" "y", std::string(59, 'x') + "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        icon->SetHint(c.hint);
        EXPECT_EQ(icon->Hint(), c.kept);
        EXPECT_EQ(pp::Tray().requests.back().data.szTip, c.kept);
    }
}

// One row of the setter table: the starting state, the call to make and the full outcome.
struct SetterCase {
    const char* name;
    // True starts from ShowIcon, with "MAINICON" loaded; false from a fresh hidden component with
    // an empty picture.
    bool shown;
    std::function<void(TantTaskbarIcon&, TCustomImageList&)> act;
    Strings expected;  // requests, then events after "|"
};

class TaskbarIconSetters : public TaskbarIcon, public ::testing::WithParamInterface<SetterCase> {};

// Joins requests, the "|" mark and events into one list, so that a row with nothing but "|" proves
// that the setter stayed silent on both sides.
TEST_P(TaskbarIconSetters, RequestAndFireAsTheRuleSays) {
    const SetterCase& c = GetParam();
    if (c.shown) ShowIcon();
    TTwoPictureList list(owner);
    c.act(*icon, list);
    Strings got = Requests();
    got.push_back("|");
    got.insert(got.end(), trace.begin(), trace.end());
    EXPECT_EQ(got, c.expected);
    // Holds after every row, whatever the setter did: the flags follow Visible, and the shell
    // holds the icon under its current ID exactly when it is visible.
    EXPECT_EQ(icon->IconFlags(), icon->Visible() ? 7u : 5u);
    EXPECT_EQ(pp::ShellHolds(icon->WindowHandle(), static_cast<std::uint32_t>(icon->IconID())),
              icon->Visible());
    // The list is a local and dies before the icon does, so the icon lets go of it first.
    icon->SetImageList(nullptr);
}

// Shared by the hidden and the shown row. The component takes a copy, so the caller's picture can
// go out of scope afterwards.
void SetIconPicture(TantTaskbarIcon& i, TCustomImageList&) {
    TIcon picture;
    picture.LoadFromResourceName("PIC1");
    i.SetIcon(picture);
    EXPECT_EQ(i.Icon().ResourceName(), "PIC1");
    EXPECT_EQ(picture.ResourceName(), "PIC1");  // the caller keeps its own
}

// Picture and hint changes send a modify even while hidden, where it is refused without an error.
// Setting a value that is already there, or changing Enabled, sends nothing. Only a change of
// visibility fires OnShow or OnHide, including the one inside an ID change.
INSTANTIATE_TEST_SUITE_P(Table, TaskbarIconSetters, ::testing::Values(
    SetterCase{"IconHidden", false, SetIconPicture, {"modify id=0 flags=5 refused", "|"}},
    SetterCase{"IconShown", true, SetIconPicture, {"modify id=0 flags=7", "|"}},
    SetterCase{"ImageListHidden", false, [](TantTaskbarIcon& i, TCustomImageList& l) {
        // Attaching a list loads the picture at the current ImageIndex, here 0, and this counts as
        // a picture change: one modify.
        i.SetImageList(&l);
        EXPECT_EQ(i.Icon().ResourceName(), "PIC0");
    }, {"modify id=0 flags=5 refused", "|"}},
    SetterCase{"ImageListShown", true, [](TantTaskbarIcon& i, TCustomImageList& l) {
        i.SetImageList(&l);
        EXPECT_EQ(i.Icon().ResourceName(), "PIC0");
    }, {"modify id=0 flags=7", "|"}},
    SetterCase{"NilImageList", true, [](TantTaskbarIcon& i, TCustomImageList&) {
        // Without a list the picture loaded earlier stays, and there is nothing to tell the shell.
        i.SetImageList(nullptr);
        EXPECT_EQ(i.Icon().ResourceName(), "MAINICON");
    }, {"|"}},
    SetterCase{"ImageIndexWithoutList", true, [](TantTaskbarIcon& i, TCustomImageList&) {
        // The index is stored even though there is no list to take a picture from, so the picture
        // and the shell are left alone.
        i.SetImageIndex(1);
        EXPECT_EQ(i.ImageIndex(), 1);
        EXPECT_EQ(i.Icon().ResourceName(), "MAINICON");
    }, {"|"}},
    SetterCase{"ImageIndexWithList", true, [](TantTaskbarIcon& i, TCustomImageList& l) {
        // Two steps, two requests: the list brings in "PIC0", then the index replaces it with
        // "PIC1".
        i.SetImageList(&l);
        i.SetImageIndex(1);
        EXPECT_EQ(i.Icon().ResourceName(), "PIC1");
    }, {"modify id=0 flags=7", "modify id=0 flags=7", "|"}},
    SetterCase{"IconIDSame", true, [](TantTaskbarIcon& i, TCustomImageList&) { i.SetIconID(0); }, {"|"}},
    SetterCase{"IconIDHidden", false, [](TantTaskbarIcon& i, TCustomImageList&) {
        // While hidden the new ID is only stored; the next show uses it.
        i.SetIconID(5);
        EXPECT_EQ(i.IconID(), 5);
    }, {"|"}},
    SetterCase{"IconIDShown", true, [](TantTaskbarIcon& i, TCustomImageList&) {
        // The shell knows the icon by its ID, so the old one is deleted under 0 before the new one
        // is added under 5. The component hides and shows itself for this, which is why both
        // events fire and Visible ends true.
        i.SetIconID(5);
        EXPECT_EQ(i.IconID(), 5);
        EXPECT_TRUE(i.Visible());
    }, {"delete id=0 flags=5", "add id=5 flags=7", "|", "Hide", "Show"}},
    SetterCase{"VisibleSameHidden", false, [](TantTaskbarIcon& i, TCustomImageList&) { i.SetVisible(false); }, {"|"}},
    SetterCase{"VisibleSameShown", true, [](TantTaskbarIcon& i, TCustomImageList&) { i.SetVisible(true); }, {"|"}},
    SetterCase{"VisibleOn", false, [](TantTaskbarIcon& i, TCustomImageList&) { i.SetVisible(true); },
               {"add id=0 flags=7", "|", "Show"}},
    SetterCase{"VisibleOff", true, [](TantTaskbarIcon& i, TCustomImageList&) { i.SetVisible(false); },
               {"delete id=0 flags=5", "|", "Hide"}},
    SetterCase{"EnabledShown", true, [](TantTaskbarIcon& i, TCustomImageList&) {
        i.SetEnabled(false);
        EXPECT_FALSE(i.Enabled());
    }, {"|"}},
    SetterCase{"HintHidden", false, [](TantTaskbarIcon& i, TCustomImageList&) { i.SetHint("h"); },
               {"modify id=0 flags=5 refused", "|"}},
    SetterCase{"HintShown", true, [](TantTaskbarIcon& i, TCustomImageList&) { i.SetHint("h"); },
               {"modify id=0 flags=7", "|"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskbarIcon, ValuesSetWhileHiddenReachTheNextShow) {
    icon->SetHint("later");
    icon->SetIconID(3);
    // Drops the refused modify that SetHint caused, leaving only the add to be compared.
    pp::Tray().requests.clear();
    icon->SetVisible(true);
    ASSERT_EQ(Requests(), (Strings{"add id=3 flags=7"}));
    EXPECT_STREQ(pp::Tray().requests[0].data.szTip, "later");
}

TEST_F(TaskbarIcon, FullLeftDoubleClick) {
    pp::SetCursorPos(640, 750);
    // The second press arrives as a double-click message, not as a press. It fires DblClick alone
    // and does not set the latch, so the second release gives MouseUp without another Click.
    for (unsigned m : {platform::WmLButtonDown, platform::WmLButtonUp, platform::WmLButtonDblClk, platform::WmLButtonUp}) Mouse(m);
    EXPECT_EQ(trace, (Strings{"MouseDown(left,8,640,750)", "MouseUp(left,8,640,750)", "Click",
                              "DblClick", "MouseUp(left,8,640,750)"}));
    // Each release brings the application window forward.
    EXPECT_EQ(pp::Tray().foreground, (std::vector<platform::WindowRef>{
                                          platform::ApplicationWindow(), platform::ApplicationWindow()}));
    EXPECT_TRUE(pp::Tray().defaultProcCalls.empty());
}

TEST_F(TaskbarIcon, RightClickShowsTheMenuBetweenPressAndRelease) {
    TPopupMenu menu(owner);
    menu.OnPopup = [this](TObject*) { trace.push_back("menu OnPopup"); };
    // Stands in for the menu on screen: it records the position, and returning null means that no
    // entry was chosen.
    fp::SetPopupHandler([this](TPopupMenu&, int x, int y) {
        trace.push_back("menu at " + std::to_string(x) + "," + std::to_string(y));
        return nullptr;
    });
    icon->PopupMenu = &menu;
    pp::SetCursorPos(10, 20);
    Mouse(platform::WmRButtonDown);
    // Both the menu and MouseUp report 11,21, which shows that the menu opens from the release
    // message and that the position is read afresh for it.
    pp::SetCursorPos(11, 21);  // the cursor moved while the menu opened
    Mouse(platform::WmRButtonUp);
    EXPECT_EQ(trace, (Strings{"MouseDown(right,16,10,20)", "PopupMenu", "menu OnPopup",
                              "menu at 11,21", "MouseUp(right,16,11,21)"}));
    // The icon's own window comes forward before the menu opens, as Windows needs for a tray menu
    // to close when the user clicks elsewhere. The application window follows with the release.
    EXPECT_EQ(pp::Tray().foreground, (std::vector<platform::WindowRef>{
                                          icon->WindowHandle(), platform::ApplicationWindow()}));
    // Clears the reference while the local menu still exists.
    icon->PopupMenu = nullptr;
}

// The chosen entry's command waits for the release to be finished and runs from the message
// loop; an entry freed before then runs nothing, and a failing command reaches the report.
TEST_F(TaskbarIcon, ChosenCommandRunsFromTheLoopAfterTheRelease) {
    TPopupMenu menu(owner);
    auto* chosen = new TMenuItem(nullptr);
    chosen->OnClick = [this](TObject*) { trace.push_back("command"); };
    menu.Items()->Add(chosen);
    icon->PopupMenu = &menu;
    // Captured by reference below, so a later step can switch the entry that the menu handler
    // returns.
    TMenuItem* pick = chosen;
    fp::SetPopupHandler([&](TPopupMenu&, int, int) { return pick; });
    // Runs one right click, then the given step, then the loop. The quit is posted after the
    // command was queued, so the loop runs the command before it ends.
    auto clickAndRunTheLoop = [&](const std::function<void()>& beforeTheLoop) {
        trace.clear();
        Mouse(platform::WmRButtonDown);
        Mouse(platform::WmRButtonUp);
        beforeTheLoop();
        platform::PostQuit();
        platform::RunMessageLoop();
    };

    // Checked before the loop starts: the release is complete and the command has not run yet.
    clickAndRunTheLoop([&] {
        EXPECT_EQ(trace, (Strings{"MouseDown(right,16,0,0)", "PopupMenu", "MouseUp(right,16,0,0)"}));
    });
    EXPECT_EQ(trace, (Strings{"MouseDown(right,16,0,0)", "PopupMenu", "MouseUp(right,16,0,0)", "command"}));

    // The entry was still alive when it was chosen; Clear frees it while its command is waiting,
    // and the loop must then skip it.
    clickAndRunTheLoop([&] { menu.Items()->Clear(); });  // a reload between release and command
    EXPECT_EQ(trace, (Strings{"MouseDown(right,16,0,0)", "PopupMenu", "MouseUp(right,16,0,0)"}));

    auto* failing = new TMenuItem(nullptr);
    failing->OnClick = [](TObject*) { throw Exception("Command failed"); };
    menu.Items()->Add(failing);
    // Must be replaced before the next click, because the entry it pointed to was freed by Clear.
    pick = failing;
    clickAndRunTheLoop([] {});
    EXPECT_EQ(trace, (Strings{"MouseDown(right,16,0,0)", "PopupMenu", "MouseUp(right,16,0,0)",
                              "report: Command failed."}));
    icon->PopupMenu = nullptr;
}

TEST_F(TaskbarIcon, ShiftStateFromTheKeysHeld) {
    struct Keys { int vk; TShiftState bit; };
    for (Keys k : {Keys{platform::VkShift, ssShift}, Keys{platform::VkControl, ssCtrl},
                   Keys{platform::VkMenu, ssAlt}}) {
        pp::SetKeyDown(k.vk, true);
        EXPECT_EQ(icon->CurrentShiftState(), k.bit);
        // Released again so that the next key is seen alone.
        pp::SetKeyDown(k.vk, false);
    }
    pp::SetKeyDown(platform::VkShift, true);
    pp::SetKeyDown(platform::VkControl, true);
    pp::SetKeyDown(platform::VkMenu, true);
    Mouse(platform::WmRButtonDown);
    // 16 for the right button plus 7 for the three keys together gives 23.
    EXPECT_EQ(trace, (Strings{"MouseDown(right,23,0,0)"}));
}

TEST_F(TaskbarIcon, DisabledIgnoresTheMouseAndKeepsTheIcon) {
    ShowIcon();
    TPopupMenu menu(owner);
    icon->PopupMenu = &menu;
    icon->SetEnabled(false);
    // An unusual result, so that 77 coming back proves that the message went to the default
    // procedure.
    pp::SetDefaultProcResult(77);
    // Compared with the count before the clicks, so earlier popups do not matter.
    const int popups = fp::Gui().popups;
    for (unsigned m : {platform::WmLButtonDown, platform::WmLButtonUp, platform::WmLButtonDblClk, platform::WmRButtonDown, platform::WmRButtonUp})
        EXPECT_EQ(Mouse(m), 77);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(fp::Gui().popups, popups);
    EXPECT_TRUE(pp::Tray().foreground.empty());
    ASSERT_EQ(pp::Tray().defaultProcCalls.size(), 5u);
    // Index 3 is the right press, the fourth message sent; it must reach the default procedure
    // unaltered.
    EXPECT_EQ(pp::Tray().defaultProcCalls[3].Msg, kTaskbarIconMessage);
    EXPECT_EQ(pp::Tray().defaultProcCalls[3].LParam, static_cast<std::intptr_t>(platform::WmRButtonDown));
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(pp::ShellHolds(icon->WindowHandle(), 0));
    icon->PopupMenu = nullptr;
}

// The latch is set by a left press and cleared by a left release, both only while enabled, and
// Click fires only on a release that finds it set. A press missed while disabled therefore gives
// MouseUp without Click.
TEST_F(TaskbarIcon, LatchTakesNoPressSeenWhileDisabled) {
    icon->SetEnabled(false);
    Mouse(platform::WmLButtonDown);
    icon->SetEnabled(true);
    Mouse(platform::WmLButtonUp);
    EXPECT_EQ(trace, (Strings{"MouseUp(left,8,0,0)"}));
    // A press while enabled, its release while disabled: the latch waits for the next release.
    trace.clear();
    Mouse(platform::WmLButtonDown);
    icon->SetEnabled(false);
    Mouse(platform::WmLButtonUp);
    // The disabled release was not handled, so the latch is still set and the next enabled release
    // completes the click.
    EXPECT_TRUE(icon->LeftButtonDown());
    icon->SetEnabled(true);
    Mouse(platform::WmLButtonUp);
    EXPECT_EQ(trace, (Strings{"MouseDown(left,8,0,0)", "MouseUp(left,8,0,0)", "Click"}));
    EXPECT_FALSE(icon->LeftButtonDown());
}

TEST_F(TaskbarIcon, MovesAndMiddleButtonDoNothing) {
    // The result 0 with no default call means that these are swallowed, unlike the mouse messages
    // of a disabled icon, which are passed on.
    for (unsigned m : std::initializer_list<unsigned>{platform::WmMouseMove, platform::WmMButtonDown, platform::WmMButtonUp, 521}) EXPECT_EQ(Mouse(m), 0);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(pp::Tray().defaultProcCalls.empty());
    EXPECT_TRUE(pp::Tray().foreground.empty());
}

TEST_F(TaskbarIcon, OtherMessagesGetTheDefaultHandling) {
    pp::SetDefaultProcResult(1234);
    // A message other than the icon's own callback passes through with both parameters and the
    // result unchanged, and the cursor is not even read for it.
    EXPECT_EQ(pp::SendWindowMessage(icon->WindowHandle(), 0x0010, 7, 9), 1234);
    ASSERT_EQ(pp::Tray().defaultProcCalls.size(), 1u);
    EXPECT_EQ(pp::Tray().defaultProcCalls[0].Msg, 0x0010u);
    EXPECT_EQ(pp::Tray().defaultProcCalls[0].WParam, 7u);
    EXPECT_EQ(pp::Tray().defaultProcCalls[0].LParam, 9);
    EXPECT_EQ(pp::Tray().cursorReads, 0);
}

TEST_F(TaskbarIcon, FreeingThePopupMenuClearsTheReference) {
    const int popups = fp::Gui().popups;
    auto* menu = new TPopupMenu(owner);
    auto* other = new TComponent(owner);
    icon->PopupMenu = menu;
    // Freeing an unrelated component must not clear the reference; only the menu's own destruction
    // may.
    delete other;
    EXPECT_EQ(icon->PopupMenu, menu);
    delete menu;
    EXPECT_EQ(icon->PopupMenu, nullptr);
    // A right release without a menu still works.
    Mouse(platform::WmRButtonDown);
    Mouse(platform::WmRButtonUp);
    EXPECT_EQ(trace, (Strings{"MouseDown(right,16,0,0)", "PopupMenu", "MouseUp(right,16,0,0)"}));
    EXPECT_EQ(fp::Gui().popups, popups);
}

TEST_F(TaskbarIcon, DestroyingAShownIconRemovesIt) {
    ShowIcon();
    // Kept because the icon can no longer be asked once it is deleted.
    const platform::WindowRef window = icon->WindowHandle();
    delete icon;
    EXPECT_EQ(Requests(), (Strings{"delete id=0 flags=5"}));
    EXPECT_EQ(trace, (Strings{"Hide"}));
    EXPECT_FALSE(pp::ShellHolds(window, 0));
    EXPECT_EQ(pp::LiveMessageWindows(), 0);
    // A late callback to the destroyed window gives 0 and reaches no handler, so the trace stays
    // at the single Hide.
    EXPECT_EQ(pp::SendWindowMessage(window, kTaskbarIconMessage, 0, platform::WmLButtonUp), 0);
    EXPECT_EQ(trace, (Strings{"Hide"}));
}

TEST_F(TaskbarIcon, DestroyingAHiddenIconMakesNoRequest) {
    delete icon;
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(pp::LiveMessageWindows(), 0);
}

TEST_F(TaskbarIcon, LoadedShowsAnIconStoredVisible) {
    // Loaded does nothing for a hidden icon. For a visible one it adds without asking whether the
    // shell already holds it: the second add is refused here, yet OnShow fires again, since a
    // refusal is not an error.
    icon->Loaded();
    EXPECT_TRUE(Requests().empty());
    icon->SetVisible(true);
    icon->Loaded();
    EXPECT_EQ(Requests(), (Strings{"add id=0 flags=7", "add id=0 flags=7 refused"}));
    EXPECT_EQ(trace, (Strings{"Show", "Show"}));
}

TEST_F(TaskbarIcon, NothingReAddsALostIcon) {
    ShowIcon();
    // The shell lost the icon (its process restarted): the component does not notice.
    pp::ResetTray();
    icon->SetHint("x");
    EXPECT_EQ(Requests(), (Strings{"modify id=0 flags=7 refused"}));
    EXPECT_TRUE(icon->Visible());
}

// One row of the failure table: a call that must raise, its exact text and the visibility left
// behind.
struct FailureCase {
    const char* name;
    bool shown;
    std::function<void(TantTaskbarIcon&)> act;
    const char* message;
    bool visibleAfter;
};
class TaskbarIconFailures : public TaskbarIcon, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TaskbarIconFailures, RaiseTheComponentErrorAndSkipTheRest) {
    const FailureCase& c = GetParam();
    // Has to come before the failure is switched on, or the add in it would raise.
    if (c.shown) ShowIcon();
    // Makes the notify call itself fail. This raises an error, whereas a request that the shell
    // merely refuses does not.
    pp::SetNotifyFailure("the shell is gone");
    try {
        c.act(*icon);
        FAIL() << "no error";
    } catch (const EantTaskbarIcon& e) {
        EXPECT_EQ(e.Message, c.message);
    }
    EXPECT_TRUE(trace.empty());  // neither OnShow nor OnHide
    // Visible changes before the request is made and is not rolled back: a failed show leaves it
    // true, a failed hide leaves it false.
    EXPECT_EQ(icon->Visible(), c.visibleAfter);
    pp::SetNotifyFailure("");
}

// The text names the step that failed, not the shell's reason. In the ID row the delete fails
// first, so the add under 2 is never tried and the icon stays hidden.
INSTANTIATE_TEST_SUITE_P(Table, TaskbarIconFailures, ::testing::Values(
    FailureCase{"Show", false, [](TantTaskbarIcon& i) { i.SetVisible(true); },
                "antTaskbarIcon1.AddToTaskbar failed", true},
    FailureCase{"Hide", true, [](TantTaskbarIcon& i) { i.SetVisible(false); },
                "antTaskbarIcon1.DeleteFromTaskbar failed", false},
    FailureCase{"Hint", false, [](TantTaskbarIcon& i) { i.SetHint("x"); }, "antTaskbarIcon1.UpDate failed", false},
    FailureCase{"IconIDShown", true, [](TantTaskbarIcon& i) { i.SetIconID(2); },
                "antTaskbarIcon1.DeleteFromTaskbar failed", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskbarIcon, APictureThatCannotBeRealisedFailsTheRequest) {
    TIcon missing;
    // Loading an unknown name raises nothing. The error comes only when a request needs the
    // handle, and by then no request has reached the shell.
    missing.LoadFromResourceName("NOSUCHICON");
    try {
        icon->SetIcon(missing);
        FAIL() << "no error";
    } catch (const EantTaskbarIcon& e) {
        EXPECT_EQ(e.Message, "antTaskbarIcon1.UpDate failed");
    }
    EXPECT_TRUE(Requests().empty());
    try {
        icon->SetVisible(true);
        FAIL() << "no error";
    } catch (const EantTaskbarIcon& e) {
        EXPECT_EQ(e.Message, "antTaskbarIcon1.AddToTaskbar failed");
    }
    // As with a failing shell, flags and Visible already have their shown values although the add
    // failed, and OnShow was skipped.
    EXPECT_EQ(icon->IconFlags(), 7u);
    EXPECT_TRUE(icon->Visible());
    EXPECT_TRUE(trace.empty());
    // TearDown destroys an icon that still counts as visible, and its delete request would need
    // the same unusable handle; an empty picture needs none.
    icon->Icon().Clear();
}

TEST_F(TaskbarIcon, ErrorsOfHandlersGoToTheErrorReport) {
    // The exception must not leave the window procedure. Mouse returns normally, and the report
    // adds a full stop to the message.
    icon->OnClick = [](TObject*) { throw Exception("handler failed"); };
    Mouse(platform::WmLButtonDown);
    Mouse(platform::WmLButtonUp);
    EXPECT_EQ(trace, (Strings{"MouseDown(left,8,0,0)", "MouseUp(left,8,0,0)", "report: handler failed."}));
}

TEST_F(TaskbarIcon, AFailingDeleteAtDestructionIsReported) {
    ShowIcon();
    pp::SetNotifyFailure("gone");
    // The destructor must not throw, so the failure goes to the report instead. OnHide is skipped,
    // but the window is released all the same.
    delete icon;
    EXPECT_EQ(trace, (Strings{"report: antTaskbarIcon1.DeleteFromTaskbar failed."}));
    EXPECT_EQ(pp::LiveMessageWindows(), 0);
}
}  // namespace
