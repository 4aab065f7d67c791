// The close dialog's layout and the outcomes of the Close command.
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "app/booktray.h"
#include "app/Program.h"
#include "app/close.h"
#include "framework/Menus.h"
#include "platform/gui.h"
#ifndef _WIN32
#include "platform/portable/dialogs_substitute.h"
#endif

namespace {
TEST(CloseForm, LayoutAndStartingChoice) {
    TCloseForm f(nullptr);
    EXPECT_EQ(f.Caption(), "Close Quorvel");
    EXPECT_EQ(f.BorderStyle, TBorderStyle::bsToolWindow);
    EXPECT_TRUE(f.CenteredOnScreen);
    EXPECT_EQ(f.ClientWidth, 207);
    EXPECT_EQ(f.ClientHeight, 92);
    EXPECT_EQ(f.Font().Name, "MS Sans Serif");
    EXPECT_EQ(f.Font().Size, 8);
    EXPECT_EQ(f.RadioGroup1->Caption(), " Action ");
    EXPECT_EQ(f.RadioGroup1->Items, (std::vector<std::string>{"Return to System Tray", "Clear from System Tray"}));
    EXPECT_EQ(f.RadioGroup1->ItemIndex, 0);
    EXPECT_FALSE(f.ClearFromTray());
    EXPECT_EQ((std::vector<int>{f.RadioGroup1->Left(), f.RadioGroup1->Top(), f.RadioGroup1->Width(), f.RadioGroup1->Height()}),
              (std::vector<int>{27, 6, 153, 55}));
    EXPECT_EQ((std::vector<int>{f.BitBtn1->Left(), f.BitBtn1->Top(), f.BitBtn1->Width(), f.BitBtn1->Height()}),
              (std::vector<int>{69, 68, 69, 21}));
    EXPECT_EQ(f.BitBtn1->Caption(), "&OK");
    f.BitBtn1->Click();
    EXPECT_EQ(f.ModalResult, mrOk);
}

#ifndef _WIN32
namespace pp = platform::portable;

struct CloseCase { const char* what; int choice; int button; bool ends; };
class CloseCommand : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseCommand, EndsOnlyWithClearAndOk) {
    const CloseCase& c = GetParam();
    std::string ini = testenv::Join(testenv::UseFreshWindowsDir(), "quorvel.ini");
    testenv::RemoveFile(ini);
    platform::ChoiceDialog seen;
    pp::SetChoiceDialogHandler([&](platform::ChoiceDialog& d) {
        seen = d;
        d.itemIndex = c.choice;
        return c.button;
    });
    bool visibleAfter = true, stillRunning = false;
    platform::Post([&] {
        Form1->Close1->Click();
        visibleAfter = Form1->Visible();
        // Runs only if Close did not post the quit request before it.
        platform::Post([&] {
            stillRunning = Form1 != nullptr;
            if (Form1) Form1->Close();
        });
    });
    RunQuorvel();
    bool ended = !stillRunning;
    platform::RunMessageLoop();  // take what a quit left in the queue
    if (!c.ends) {
        EXPECT_FALSE(visibleAfter) << "back to the tray: the window is hidden";
    }
    pp::SetChoiceDialogHandler(nullptr);
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(seen.caption, "Close Quorvel");
    EXPECT_EQ(seen.itemIndex, 0) << "each dialog starts at Return to System Tray";
    EXPECT_EQ(seen.buttonCaption, "&OK");
    EXPECT_EQ(platform::ReadProfileValue(ini, "Application", "Loaded", "absent"), "0");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CloseCommand, ::testing::Values(
    CloseCase{"return", 0, platform::IdOk, false},
    CloseCase{"clear", 1, platform::IdOk, true},
    CloseCase{"title bar close after choosing clear", 1, platform::IdCancel, false},
    CloseCase{"title bar close", 0, platform::IdCancel, false}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });
#endif
}  // namespace
