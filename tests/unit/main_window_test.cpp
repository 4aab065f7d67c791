// The main window's layout, its clicks and hover captions, the splash and about timing, and
// the tray icon coming back after a shell restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "app/booktray.h"
#include "app/guiutils.h"
#include "controls/Bookmarks.h"
#include "controls/GoToWeb.h"
#include "controls/RUrllabel.h"
#include "controls/antTaskbarIcon.h"
#include "framework/ComCtrls.h"
#include "framework/ExtCtrls.h"
#include "framework/Menus.h"
#include "platform/shell_restart.h"

namespace {
// Records what the timer asks of the window system.
class TimerLog : public TTimerPeer {
public:
    void Start(TTimer& t) override { calls.push_back("start " + std::to_string(t.Interval())); }
    void Stop(TTimer&) override { calls.push_back("stop"); }
    std::vector<std::string> calls;
};

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        iniPath = testenv::Join(testenv::UseFreshWindowsDir(), "quorvel.ini");
        testenv::RemoveFile(iniPath);
        form = std::make_unique<TForm1>(nullptr);
        auto log = std::make_unique<TimerLog>();
        timer = log.get();
        form->Timer1->AdoptPeer(std::move(log));
        timer->calls.clear();
    }
    void TearDown() override {
        form.reset();
        testenv::RemoveFile(iniPath);
    }
    // The splash as the load sequence leaves it: shown, timer started.
    void ShowSplash() {
        form->Show();
        form->ProgressBar1->Show();
        form->Timer1->SetEnabled(true);
        timer->calls.clear();
    }
    std::string iniPath;
    std::unique_ptr<TForm1> form;
    TimerLog* timer = nullptr;
};

TEST_F(MainWindow, ControlsStandWhereTheLayoutPutsThemInDrawingOrder) {
    struct Row { TControl* control; const char* name; int left, top, width, height; bool visible; };
    TForm1& f = *form;
    // Width and height -1: sized to the caption.
    const Row rows[] = {
        {f.Image1, "Image1", 2, 2, 343, 213, true},
        {f.Label5, "Label5", 36, 41, 275, 26, true},
        {f.RUrllabel1, "RUrllabel1", 118, 144, -1, -1, true},
        {f.Label3, "Label3", 35, 41, 275, 26, true},
        {f.Image2, "Image2", 4, 4, 343, 33, true},
        {f.Image3, "Image3", 6, 174, 60, 12, true},
        {f.RUrllabel2, "RUrllabel2", 71, 174, -1, -1, true},
        {f.bmLabel, "bmLabel", 6, 200, -1, -1, false},
        {f.ProgressBar1, "ProgressBar1", 114, 202, 223, 10, false},
    };
    const auto& children = f.Panel1->Controls();
    ASSERT_GE(children.size(), std::size(rows) + 1);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(children[i], r.control);
        EXPECT_EQ(r.control->Name(), r.name);
        EXPECT_EQ(r.control->Left(), r.left);
        EXPECT_EQ(r.control->Top(), r.top);
        int width = r.width < 0 ? MeasureTextWidth(r.control->Caption(), r.control->Font()) : r.width;
        int height = r.height < 0 ? MeasureTextHeight(r.control->Font()) : r.height;
        EXPECT_EQ(r.control->Width(), width);
        EXPECT_EQ(r.control->Height(), height);
        EXPECT_EQ(r.control->Visible(), r.visible);
        EXPECT_EQ(r.control->Font().Name, "MS Sans Serif");
        EXPECT_EQ(r.control->Font().Size, 8);
    }
    EXPECT_EQ(children.back(), f.Edit1);  // the edit lies on top, never shown
    EXPECT_EQ(f.Panel1->Parent(), form.get());
    EXPECT_EQ(f.Panel1->Left(), 0);
    EXPECT_EQ(f.Panel1->Width(), 347);
    EXPECT_EQ(f.Panel1->Height(), 217);
}

TEST_F(MainWindow, WindowPanelAndTextsAsDesigned) {
    TForm1& f = *form;
    EXPECT_EQ(f.BorderStyle, TBorderStyle::bsNone);
    EXPECT_EQ(f.ClientWidth, 347);
    EXPECT_EQ(f.ClientHeight, 217);
    EXPECT_TRUE(f.CenteredOnScreen);
    EXPECT_TRUE(f.ShowHint);
    EXPECT_EQ(f.Hint, "Netscape, Explorer and, Opera Bookmarks");
    EXPECT_FALSE(f.Visible());

    EXPECT_EQ(f.Panel1->Color, RGBColor(240, 240, 255));
    EXPECT_EQ(f.Panel1->BevelInner, TBevelCut::bvRaised);
    EXPECT_EQ(f.Panel1->BevelOuter, TBevelCut::bvLowered);
    EXPECT_TRUE(f.Image1->Center);
    EXPECT_FALSE(f.Image2->Center);

    const std::string caption =
        "System Tray Access to Internet Explorer Favorites, Netscape Bookmarks, and Opera Hotlist Items";
    struct TextRow { TLabel* label; TColor color; };
    for (const TextRow& r : {TextRow{f.Label5, clWhite}, TextRow{f.Label3, clMaroon}}) {
        SCOPED_TRACE(r.label->Name());
        EXPECT_EQ(r.label->Caption(), caption);
        EXPECT_EQ(r.label->Font().Color, r.color);
        EXPECT_EQ(r.label->Alignment, TLabel::TAlignment::taCenter);
        EXPECT_TRUE(r.label->WordWrap);
        EXPECT_TRUE(r.label->Transparent);
        EXPECT_TRUE(r.label->Hint.empty());
    }
    EXPECT_EQ(f.bmLabel->Caption(), "Loading Bookmarks...");
    EXPECT_FALSE(f.bmLabel->ShowAccelChar);
    EXPECT_TRUE(f.bmLabel->Transparent);

    EXPECT_EQ(f.ProgressBar1->Min(), 0);
    EXPECT_EQ(f.ProgressBar1->Max(), 100);
    EXPECT_EQ(f.ProgressBar1->Step(), 1);
    EXPECT_EQ(f.ProgressBar1->Position(), 0);
    EXPECT_EQ(f.Edit1->Text(), "used to track changes in bookmarks while loading");
    EXPECT_FALSE(f.Edit1->Visible());
    EXPECT_FALSE(f.Edit1->Enabled());
    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_EQ(f.Timer1->Interval(), 3000u);
}

TEST_F(MainWindow, LinkLabelsLeadToTheProductPageAndTheReview) {
    TRUrllabel& product = *form->RUrllabel1;
    EXPECT_EQ(product.Caption(), "http://www.quorvel.example/");
    EXPECT_EQ(product.Hint, "Click here to go to www.quorvel.example");
    EXPECT_EQ(product.UrlType, TUrlType::Custom);
    EXPECT_EQ(product.CustomUrlType, "");
    EXPECT_EQ(product.Target(), "http://www.quorvel.example/software/quorvel.html");

    TRUrllabel& review = *form->RUrllabel2;
    EXPECT_EQ(review.Caption(), "from ZDNet");
    EXPECT_EQ(review.Hint, "Click here to go to www.zdnet.com");
    EXPECT_EQ(review.UrlType, TUrlType::Http);
    EXPECT_EQ(review.URL().find("://"), std::string::npos);
    EXPECT_EQ(review.Target(), "http://" + review.URL());
    EXPECT_EQ(review.URL().rfind("www.zdnet.com/", 0), 0u);
}

TEST_F(MainWindow, OtherComponentsAsStoredWithTheWindow) {
    TantTaskbarIcon& icon = *form->antTaskbarIcon1;
    EXPECT_EQ(icon.Name(), "antTaskbarIcon1");
    EXPECT_FALSE(icon.Enabled());
    EXPECT_FALSE(icon.Visible());
    EXPECT_EQ(icon.Hint(), "Netscape, Explorer and, Opera Bookmarks");
    EXPECT_EQ(icon.PopupMenu, form->PopupMenu1);
    EXPECT_TRUE(static_cast<bool>(icon.OnDblClick));
    EXPECT_EQ(form->GoToWeb1->BrowserState, gwNormal);
    EXPECT_EQ(form->Bookmarks1->Status, form->bmLabel);
    EXPECT_EQ(form->Bookmarks1->Current, form->Edit1);
    EXPECT_FALSE(form->Bookmarks1->Enabled());
}

TEST_F(MainWindow, HoverCaptionsAndCentring) {
    TRUrllabel& product = *form->RUrllabel1;
    product.MouseEnter();
    EXPECT_EQ(product.Caption(), "Go to the Quorvel web page");
    EXPECT_EQ(product.Font().Color, clRed);
    EXPECT_EQ(product.Left(), (347 - product.Width()) / 2);
    product.MouseLeave();
    EXPECT_EQ(product.Caption(), "http://www.quorvel.example/");
    EXPECT_EQ(product.Left(), (347 - product.Width()) / 2);

    TRUrllabel& review = *form->RUrllabel2;
    review.MouseEnter();
    EXPECT_EQ(review.Caption(), "Read ZDNet's review");
    EXPECT_EQ(review.Left(), 71);
    review.MouseLeave();
    EXPECT_EQ(review.Caption(), "from ZDNet");
    EXPECT_EQ(review.Left(), 71);
}

struct CentreCase { int ownerWidth, width, left; };
class CentreControl : public ::testing::TestWithParam<CentreCase> {};
TEST_P(CentreControl, HalvesTheSpareWidthTruncatingTowardZero) {
    TForm owner(nullptr);
    owner.SetWidth(GetParam().ownerWidth);
    TLabel* label = new TLabel(&owner);
    label->AutoSize = false;
    label->SetBounds(5, 9, GetParam().width, 13);
    CenterControl(label);
    EXPECT_EQ(label->Left(), GetParam().left);
    EXPECT_EQ(label->Top(), 9);
}
INSTANTIATE_TEST_SUITE_P(Widths, CentreControl, ::testing::Values(
    CentreCase{347, 100, 123}, CentreCase{347, 101, 123}, CentreCase{347, 347, 0},
    CentreCase{347, 0, 173}, CentreCase{347, 350, -1}, CentreCase{347, 352, -2}));

TEST_F(MainWindow, ClicksOnLogoAndCaptionsHideAtOnceAndLeaveTheTimer) {
    for (TControl* c : {static_cast<TControl*>(form->Image1), static_cast<TControl*>(form->Label5),
                        static_cast<TControl*>(form->Label3)}) {
        SCOPED_TRACE(c->Name());
        ShowSplash();
        c->Click();
        EXPECT_FALSE(form->Visible());
        EXPECT_TRUE(form->Timer1->Enabled());
        EXPECT_TRUE(timer->calls.empty());
    }
    for (TControl* c : {static_cast<TControl*>(form->Image2), static_cast<TControl*>(form->Image3),
                        static_cast<TControl*>(form->bmLabel)})
        EXPECT_FALSE(static_cast<bool>(c->OnClick)) << c->Name();
}

TEST_F(MainWindow, TimerEndsTheDisplayAndKeepsItsInterval) {
    ShowSplash();
    form->Timer1->Timer();
    EXPECT_EQ(form->bmLabel->Caption().rfind("Copyright", 0), 0u);
    EXPECT_FALSE(form->ProgressBar1->Visible());
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_EQ(form->Timer1->Interval(), 3000u);
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(timer->calls, std::vector<std::string>{"stop"});
}

TEST_F(MainWindow, AboutTimingFollowsTheTimerRules) {
    // About during the splash: the countdown starts again, now with 15 s.
    ShowSplash();
    form->Hide();
    form->About1Click(form->About1);
    EXPECT_EQ(timer->calls, std::vector<std::string>{"start 15000"});
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(form->ProgressBar1->Visible());

    // About again while the box is up: nothing restarts.
    timer->calls.clear();
    form->About1Click(form->About1);
    EXPECT_TRUE(timer->calls.empty());

    // After the timer: the same interval, so only the start counts.
    form->Timer1->Timer();
    timer->calls.clear();
    form->About1Click(form->About1);
    EXPECT_EQ(timer->calls, std::vector<std::string>{"start 15000"});
    EXPECT_EQ(form->Timer1->Interval(), 15000u);
    EXPECT_EQ(form->bmLabel->Caption().rfind("Copyright", 0), 0u);
}

TEST_F(MainWindow, AboutPutsTheProductPageBackIntoTheLabel) {
    form->RUrllabel1->SetURL("http://left.by.a.command.example/");
    const int itemsBefore = form->Existing1->Count();
    form->About1Click(form->About1);
    EXPECT_EQ(form->RUrllabel1->URL(), "http://www.quorvel.example/software/quorvel.html");
    EXPECT_EQ(form->Existing1->Count(), itemsBefore);  // no reload
}

TEST_F(MainWindow, ShellRestartPutsAShownIconBack) {
    TantTaskbarIcon& icon = *form->antTaskbarIcon1;
    icon.SetEnabled(true);
    icon.SetVisible(true);
    // Wine's notification area exists only on an X display.
    ASSERT_TRUE(platform::NotifyIcon(platform::NimModify, icon.IconData()))
        << "no notification area: run the tests under Wine through scripts/xvfb.sh";
    // The old shell took the icon with it.
    ASSERT_TRUE(platform::NotifyIcon(platform::NimDelete, icon.IconData()));
    EXPECT_FALSE(platform::NotifyIcon(platform::NimModify, icon.IconData()));
    platform::AnnounceShellRestart();
    EXPECT_TRUE(platform::NotifyIcon(platform::NimModify, icon.IconData()));
    EXPECT_TRUE(icon.Visible());

    // A hidden icon stays away.
    icon.SetVisible(false);
    platform::AnnounceShellRestart();
    EXPECT_FALSE(platform::NotifyIcon(platform::NimModify, icon.IconData()));
}
}  // namespace
