// Hyperlink label against the recording shell service: targets, the shell's answer, the hover
// colours and the mail subject rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/RUrllabel.h"
#include "bookmarks/WebAddress.h"
#include "framework/Application.h"
#include "platform/gui.h"
#include "platform/portable/portable.h"
#include "platform/portable/shell_substitute.h"

namespace {
namespace pp = platform::portable;

// Checks a hyperlink label from its settings to the shell log. The address type, the custom
// prefix, the URL and the mail subject are joined into Target, and Click either hands that to
// OnOpen or checks and encodes it for the shell. A refused address or a failing shell comes back
// as an exception, and message boxes are collected in boxes. The order of the setters matters for
// mail, since a subject is taken only while the type is Mail.
class UrlLabel : public ::testing::Test {
protected:
    void SetUp() override {
        pp::Reset();
        // The handler keeps a pointer to the fixture and is meant to be called only while the test
        // runs.
        pp::SetMessageBoxHandler([this](const pp::MessageBoxCall& c) {
            boxes.push_back(c);
            return platform::IdOk;
        });
        // The title is global and comes back as the caption of the label's message box, which the
        // mail subject test checks.
        Application->Title = "Quorvel";
    }
    void TearDown() override { pp::Reset(); }

    TRUrllabel label{nullptr};
    std::vector<pp::MessageBoxCall> boxes;
};

TEST_F(UrlLabel, StartsAsABlueUnderlinedHandCursorLink) {
    EXPECT_EQ(label.Font().Color, clBlue);
    EXPECT_TRUE(label.Font().Style & fsUnderline);
    EXPECT_EQ(label.Cursor, TCursor::crHandPoint);
    EXPECT_TRUE(label.DetectMouse);
    EXPECT_EQ(label.ActiveColor, RGBColor(255, 0, 0));
    EXPECT_EQ(label.UrlType, TUrlType::Http);
    EXPECT_EQ(label.URL(), "");
    EXPECT_EQ(label.MailSubject(), "");
    EXPECT_EQ(label.CustomUrlType, "");
    // Pins the number of Custom and the one-byte size, so a type inserted before it or a wider
    // base type fails here.
    EXPECT_EQ(static_cast<int>(TUrlType::Custom), 3);
    EXPECT_EQ(sizeof(TUrlType), 1u);
}

// One set of label settings with the joined target. A null opened means that checking and encoding
// leave the target as it is.
struct TargetCase {
    TUrlType type;
    const char* custom;
    const char* url;
    const char* subject;
    const char* target;
    const char* opened = nullptr;  // what the shell gets, when not the target itself
};
class UrlLabelTargets : public UrlLabel, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(UrlLabelTargets, OpenThePlainConcatenationAsOneArgument) {
    const TargetCase& c = GetParam();
    // The subject is set under Mail first, because any other type refuses it with a message box.
    // The case's own type follows, and the subject is kept but joined to the address only for
    // Mail.
    label.UrlType = TUrlType::Mail;
    label.SetMailSubject(c.subject);
    label.UrlType = c.type;
    label.CustomUrlType = c.custom;
    label.SetURL(c.url);
    EXPECT_EQ(label.Target(), c.target);
    label.Click();
    ASSERT_EQ(pp::Shell().executes.size(), 1u);
    const platform::ShellExecuteRequest& r = pp::Shell().executes[0];
    EXPECT_EQ(r.owner, pp::kDesktopWindow);
    EXPECT_EQ(r.operation, "open");
    EXPECT_EQ(r.file, c.opened ? c.opened : c.target);
    // The whole address travels in file and parameters stay empty, so text after a quote or a
    // space does not become an argument of its own.
    EXPECT_EQ(r.parameters, "");
    EXPECT_EQ(r.directory, "");
    EXPECT_EQ(r.showCommand, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, UrlLabelTargets, ::testing::Values(
    TargetCase{TUrlType::Http, "", "www.example.com/quorvel", "", "http://www.example.com/quorvel"},
    TargetCase{TUrlType::Http, "", "http://x.example", "", "http://http://x.example"},
    TargetCase{TUrlType::Http, "", "", "", "http://"},
    TargetCase{TUrlType::Http, "", " Mixed Case ", "", "http:// Mixed Case ", "http://%20Mixed%20Case"},
    TargetCase{TUrlType::Mail, "", "me@example.com", "Hello there", "mailto:me@example.com?Subject=Hello there",
               "mailto:me@example.com?Subject=Hello%20there"},
    TargetCase{TUrlType::Mail, "", "me@example.com", "", "mailto:me@example.com?Subject="},
    TargetCase{TUrlType::Ftp, "", "ftp.example.com/pub", "", "ftp://ftp.example.com/pub"},
    TargetCase{TUrlType::Ftp, "", "", "", "ftp://"},
    TargetCase{TUrlType::Custom, "", "https://www.example.com/a b", "", "https://www.example.com/a b",
               "https://www.example.com/a%20b"},
    TargetCase{TUrlType::Custom, "", " http://q.example/a\" --new-window \"C:\\x.bat", "",
               " http://q.example/a\" --new-window \"C:\\x.bat", "http://q.example/a%22%20--new-window%20%22C:\\x.bat"},
    TargetCase{TUrlType::Custom, "news:", "comp.lang.c", "", "news:comp.lang.c"},
    TargetCase{TUrlType::Custom, "HTTPS://", "example.com", "", "HTTPS://example.com"}));

// Targets that are not web addresses are refused before the shell sees them.
struct RefusedCase { TUrlType type; const char* custom; const char* url; };
class UrlLabelRefused : public UrlLabel, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(UrlLabelRefused, RaiseAndStartNothing) {
    label.UrlType = GetParam().type;
    label.CustomUrlType = GetParam().custom;
    label.SetURL(GetParam().url);
    // Caught by hand instead of with EXPECT_THROW, so that the message can be compared. It is
    // built from the joined target, not from the URL alone.
    try {
        label.Click();
        FAIL() << "no error";
    } catch (const ENotWebAddress& e) {
        EXPECT_EQ(e.Message, NotWebAddressMessage(label.Target()));
    }
    EXPECT_TRUE(pp::Shell().executes.empty());
    EXPECT_TRUE(pp::Shell().launches.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, UrlLabelRefused, ::testing::Values(
    RefusedCase{TUrlType::Custom, "", "C:\\x.exe"},
    RefusedCase{TUrlType::Custom, "", "\\\\server\\share"},
    RefusedCase{TUrlType::Custom, "", "N/A"},
    RefusedCase{TUrlType::Custom, "", "file:///c:/x"},
    RefusedCase{TUrlType::Custom, "", "javascript:alert(1)"},
    RefusedCase{TUrlType::Custom, "", ""},
    RefusedCase{TUrlType::Custom, "file:///", "c:/windows/notepad.exe"}));

// Covers both sides of the shell's limit: 32 is still a failure and 33 is the first success.
TEST_F(UrlLabel, AShellAnswerOf32OrLessFails) {
    label.SetURL("www.example.com");
    for (std::intptr_t result : {0, 2, 31, 32}) {
        pp::SetShellResult(result);
        // ENotWebAddress is caught ahead of Exception, so a shell failure reported as a bad
        // address cannot pass for the expected error.
        try {
            label.Click();
            FAIL() << "no error for " << result;
        } catch (const ENotWebAddress&) {
            FAIL() << "wrong error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, "Searching for alternate browser.");
        }
    }
    pp::SetShellResult(33);
    EXPECT_NO_THROW(label.Click());
    // Four failing clicks and one that succeeds: each click asks the shell once, without a second
    // try.
    EXPECT_EQ(pp::Shell().executes.size(), 5u);
    EXPECT_TRUE(pp::Shell().launches.empty());  // the label never falls back by itself
}

// A program that opens every link on one road takes the label's target as it stands: the label
// then neither checks nor opens it, and raises nothing.
TEST_F(UrlLabel, OnOpenTakesTheTargetInstead) {
    // Collects the targets in order. The second is one that Click refuses when OnOpen is not set,
    // so its arrival shows that the check is left to the handler.
    std::vector<std::string> handed;
    label.OnOpen = [&](TObject* sender, const std::string& target) {
        EXPECT_EQ(sender, &label);
        handed.push_back(target);
    };
    label.SetURL("www.example.com");
    label.Click();
    label.UrlType = TUrlType::Custom;
    label.SetURL("javascript:alert(1)");
    EXPECT_NO_THROW(label.Click());
    EXPECT_EQ(handed, (std::vector<std::string>{"http://www.example.com", "javascript:alert(1)"}));
    EXPECT_TRUE(pp::Shell().executes.empty());
}

TEST_F(UrlLabel, OnClickNeverRuns) {
    bool ran = false;
    label.OnClick = [&](TObject*) { ran = true; };
    label.SetURL("www.example.com");
    label.Click();
    pp::SetShellResult(2);
    EXPECT_THROW(label.Click(), Exception);
    // Called through the base class it still opens the link and throws, so code that knows only
    // TControl gets the label's own Click.
    EXPECT_THROW(static_cast<TControl&>(label).Click(), Exception);  // as a peer calls it
    EXPECT_FALSE(ran);
}

// A refused subject raises one box and leaves the stored one alone: it stays empty at first and
// stays "kept" under Ftp. The two refusals make the two boxes counted at the end.
TEST_F(UrlLabel, MailSubjectOnlyUnderMail) {
    label.SetMailSubject("refused");
    EXPECT_EQ(label.MailSubject(), "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Must be only on MAIL type");
    EXPECT_EQ(boxes[0].caption, "Quorvel");
    EXPECT_EQ(boxes[0].style, platform::MbOk);
    label.UrlType = TUrlType::Mail;
    label.SetMailSubject("kept");
    EXPECT_EQ(label.MailSubject(), "kept");
    // Changing the type does not clear the subject, so it is back in the target once the type is
    // Mail again.
    label.UrlType = TUrlType::Ftp;
    label.SetMailSubject("again refused");
    EXPECT_EQ(label.MailSubject(), "kept");
    label.UrlType = TUrlType::Mail;
    label.SetURL("me@example.com");
    EXPECT_EQ(label.Target(), "mailto:me@example.com?Subject=kept");
    EXPECT_EQ(boxes.size(), 2u);
}

// The colours change only while DetectMouse is set, but the enter and leave events fire either
// way. That is why four pairs are expected, the last of them from the part with DetectMouse off.
TEST_F(UrlLabel, HoverColoursFollowDetectMouse) {
    std::vector<std::string> events;
    label.OnMouseEnter = [&](TObject* s) { EXPECT_EQ(s, &label); events.push_back("enter"); };
    label.OnMouseLeave = [&](TObject* s) { EXPECT_EQ(s, &label); events.push_back("leave"); };
    label.ActiveColor = clMaroon;
    label.MouseEnter();
    EXPECT_EQ(label.Font().Color, clMaroon);
    label.ActiveColor = clWhite;  // takes effect at the next enter only
    EXPECT_EQ(label.Font().Color, clMaroon);
    label.MouseLeave();
    EXPECT_EQ(label.Font().Color, clBlue);
    label.MouseEnter();
    EXPECT_EQ(label.Font().Color, clWhite);
    label.MouseLeave();

    label.Font().Color = clBlack;  // leave always restores blue, whatever it was before
    label.MouseEnter();
    label.MouseLeave();
    EXPECT_EQ(label.Font().Color, clBlue);

    // Black is neither the active colour nor the blue that leaving restores, so a change in either
    // direction would show.
    label.DetectMouse = false;
    label.Font().Color = clBlack;
    label.MouseEnter();
    EXPECT_EQ(label.Font().Color, clBlack);
    label.MouseLeave();
    EXPECT_EQ(label.Font().Color, clBlack);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave", "enter", "leave", "enter",
                                                "leave", "enter", "leave"}));
}

// The second call passes the value already held, and the empty string afterwards must still count
// as a change and clear the URL.
TEST_F(UrlLabel, SettingTheSameUrlChangesNothing) {
    label.SetURL("a");
    label.SetURL("a");
    EXPECT_EQ(label.URL(), "a");
    label.SetURL("");
    EXPECT_EQ(label.URL(), "");
}
}  // namespace
