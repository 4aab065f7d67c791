// A form on screen under Wine in Xvfb: what its window paints (read back from the X screen)
// and what real X pointer input makes of its controls.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/ComCtrls.h"
#include "framework/ExtCtrls.h"
#include "framework/Forms.h"
#include "framework/Jpeg.h"
#include "framework/window.h"
#include "unix_side.h"

namespace {
using unixside::DosPath;
using unixside::Env;
using unixside::Pump;

// Runs a command of the X side (xdotool, ImageMagick) and waits for it without taking any
// message. Wine cannot wait on a Unix process, so the command leaves a marker when done.
class XSide {
public:
    XSide() : FDir(unixside::ScratchDir("formtest")) {
        Run("mkdir -p " + FDir, false);
    }
    ~XSide() { Run("rm -rf " + FDir, false); }

    bool Run(const std::string& command, bool wait = true) {
        std::string marker = FDir + "/done";
        DeleteFileA(DosPath(marker).c_str());
        std::string line = "Z:\\bin\\sh -c \"" + command + (wait ? "; echo > " + marker : "") + "\"";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return false;
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        if (!wait) {
            Sleep(300);
            return true;
        }
        for (int i = 0; i < 1000; ++i) {
            if (GetFileAttributesA(DosPath(marker).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
            Sleep(10);
        }
        return false;
    }

    void Move(POINT p) { Run("xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y)); }

    // The screen area (x, y, w, h) as red, green, blue bytes, taken from the X root window.
    // The whole screen is kept as an artefact under the build tree when 'artefact' is given.
    std::string Shot(RECT r, const std::string& artefact = "") {
        std::string png = FDir + "/shot.png", raw = FDir + "/area.rgb";
        std::string keep;
        std::string bin = Env("QUORVEL_BINARY_DIR");
        if (!artefact.empty() && !bin.empty())
            keep = " && mkdir -p '" + bin + "/artifacts' && cp " + png + " '" + bin + "/artifacts/" + artefact + "'";
        Run("import -window root " + png + " && convert " + png + " -crop " +
            std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + "+" +
            std::to_string(r.left) + "+" + std::to_string(r.top) + " +repage rgb:" + raw + keep);
        std::ifstream in(DosPath(raw), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string FDir;
};

// A label that records what reaches it.
class ProbeLabel : public TLabel {
public:
    using TLabel::TLabel;
    std::string events;
    void MouseEnter() override { events += "enter "; }
    void MouseLeave() override { events += "leave "; }
};

struct Rgb { int r, g, b; };

class Pixels {
public:
    Pixels(std::string data, int width) : FData(std::move(data)), FWidth(width) {}
    bool Valid(int height) const { return FData.size() == static_cast<size_t>(FWidth) * height * 3; }
    Rgb At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * FWidth + x) * 3;
        return {static_cast<unsigned char>(FData[i]), static_cast<unsigned char>(FData[i + 1]),
                static_cast<unsigned char>(FData[i + 2])};
    }
    // Whether any pixel of the area is within 'tol' of the colour on every channel.
    bool Any(RECT r, Rgb c, int tol = 24) const {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                Rgb p = At(x, y);
                if (std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol)
                    return true;
            }
        return false;
    }

private:
    std::string FData;
    int FWidth;
};

bool Near(Rgb a, Rgb b, int tol = 12) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
std::string Str(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

const Rgb kPanel{240, 240, 255};
const char* kCaption =
    "System Tray Access to Internet Explorer Favorites, Netscape Bookmarks, and Opera Hotlist Items";

// The splash's arrangement in small: a bevelled panel with pictures, captions, a link-like
// label, a status label and a progress bar.
class FormWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(unixside::HasDisplay()) << unixside::kNoDisplay;
        framework::InitGui();
        form = std::make_unique<TForm>(nullptr);
        form->BorderStyle = TBorderStyle::bsNone;
        form->ClientWidth = 347;
        form->ClientHeight = 217;
        form->CenteredOnScreen = true;
        form->ShowHint = true;
        form->Hint = "form hint";
        form->OnActivate = [this](TObject*) { activations++; };

        panel = Make<TPanel>(form.get(), 0, 0, 347, 217);
        panel->Color = RGBColor(240, 240, 255);
        panel->BevelInner = TBevelCut::bvRaised;
        panel->BevelOuter = TBevelCut::bvLowered;

        logo = Make<TImage>(panel, 2, 2, 343, 213);
        logo->Center = true;
        logo->Picture().Assign(DecodeJpeg(Fixture("green.jpg")));
        logo->OnClick = [this](TObject*) { clicks += "logo "; };

        white = Caption(36, clWhite);
        maroon = Caption(35, clMaroon);

        link = Make<ProbeLabel>(panel, 118, 144, 0, 0);
        link->Transparent = true;
        link->Cursor = TCursor::crHandPoint;
        link->Font().Color = clBlue;
        link->Font().Style = fsUnderline;
        link->Hint = "link hint";
        link->SetCaption("http://www.example.com/");
        link->OnClick = [this](TObject*) { clicks += "link "; };

        banner = Make<TImage>(panel, 4, 4, 30, 10);
        banner->Picture().Assign(DecodeJpeg(Fixture("halves.jpg")));
        banner->OnClick = [this](TObject*) { clicks += "banner "; };

        status = Make<TLabel>(panel, 6, 200, 0, 0);
        status->Transparent = true;
        status->ShowAccelChar = false;
        status->SetCaption("Loading Bookmarks...");

        bar = Make<TProgressBar>(panel, 114, 202, 223, 10);
        bar->SetPosition(50);

        framework::AttachPeers(*form);
        form->Show();
        Pump(500);
        RECT client;
        GetClientRect(GetForegroundOrOurs(), &client);
        POINT origin{0, 0};
        ClientToScreen(GetForegroundOrOurs(), &origin);
        screen = RECT{origin.x, origin.y, origin.x + 347, origin.y + 217};
    }

    template <class T>
    T* Make(TControl* parent, int x, int y, int w, int h) {
        T* c = new T(form.get());
        c->SetBounds(x, y, w, h);
        c->SetParent(parent);
        return c;
    }

    TLabel* Caption(int left, TColor color) {
        TLabel* l = Make<TLabel>(panel, left, 41, 275, 26);
        l->AutoSize = false;
        l->Transparent = true;
        l->WordWrap = true;
        l->Alignment = TLabel::TAlignment::taCenter;
        l->Font().Color = color;
        l->SetCaption(kCaption);
        l->OnClick = [this](TObject*) { clicks += "caption "; };
        return l;
    }

    static std::string Fixture(const std::string& name) {
        std::ifstream in(DosPath(std::string(QUORVEL_FIXTURES) + "/jpeg/" + name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    HWND GetForegroundOrOurs() const { return FindWindowA("QuorvelForm", nullptr); }

    POINT At(int x, int y) const { return POINT{screen.left + x, screen.top + y}; }
    POINT Center(const TControl& c) const {
        return At(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2);  // parents at (0, 0)
    }
    Pixels Shot(const std::string& artefact = "") { return Pixels(x.Shot(screen, artefact), 347); }

    void Click(POINT p) {
        x.Move(p);
        Pump(200);
        x.Run("xdotool click 1");
        Pump(300);
    }

    XSide x;
    std::unique_ptr<TForm> form;
    TPanel* panel = nullptr;
    TImage *logo = nullptr, *banner = nullptr;
    TLabel *white = nullptr, *maroon = nullptr, *status = nullptr;
    ProbeLabel* link = nullptr;
    TProgressBar* bar = nullptr;
    RECT screen{};
    int activations = 0;
    std::string clicks;
};

TEST_F(FormWindowTest, WindowIsBorderlessCentredAndActivated) {
    HWND hwnd = GetForegroundOrOurs();
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(GetWindowLongA(hwnd, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.right - r.left, 347);
    EXPECT_EQ(r.bottom - r.top, 217);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 347) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 217) / 2);
    EXPECT_EQ(activations, 1);
}

TEST_F(FormWindowTest, PaintsControlsInDrawingOrder) {
    Pixels p = Shot("form_window.png");
    ASSERT_TRUE(p.Valid(217));
    const struct { const char* where; int x, y; Rgb want; } spots[] = {
        {"panel inside the bevels", 300, 120, kPanel},
        {"centred logo", 172, 108, {0, 160, 0}},
        {"beside the logo", 150, 108, kPanel},
        {"banner from its top-left corner", 20, 8, {255, 0, 0}},
        {"banner clipped to its area", 36, 8, kPanel},
    };
    for (const auto& s : spots)
        EXPECT_TRUE(Near(p.At(s.x, s.y), s.want)) << s.where << ": " << Str(p.At(s.x, s.y));

    // Bevels: lowered outside (dark top-left), raised inside (light top-left).
    Rgb shadow{GetRValue(GetSysColor(COLOR_BTNSHADOW)), GetGValue(GetSysColor(COLOR_BTNSHADOW)),
               GetBValue(GetSysColor(COLOR_BTNSHADOW))};
    Rgb light{GetRValue(GetSysColor(COLOR_BTNHIGHLIGHT)), GetGValue(GetSysColor(COLOR_BTNHIGHLIGHT)),
              GetBValue(GetSysColor(COLOR_BTNHIGHLIGHT))};
    EXPECT_TRUE(Near(p.At(100, 0), shadow, 0)) << Str(p.At(100, 0));
    EXPECT_TRUE(Near(p.At(100, 216), light, 0)) << Str(p.At(100, 216));
    EXPECT_TRUE(Near(p.At(100, 1), light, 0)) << Str(p.At(100, 1));
    EXPECT_TRUE(Near(p.At(100, 215), shadow, 0)) << Str(p.At(100, 215));

    // The caption wraps onto two lines of maroon text with a white edge.
    EXPECT_TRUE(p.Any({40, 41, 310, 52}, {128, 0, 0}, 8)) << "first line";
    EXPECT_TRUE(p.Any({40, 54, 310, 67}, {128, 0, 0}, 8)) << "second line";
    EXPECT_TRUE(p.Any({40, 41, 310, 67}, {255, 255, 255}, 0)) << "white edge";

    // The link: blue text with an underline across most of its width.
    RECT linkArea{link->Left(), link->Top(), link->Left() + link->Width(), link->Top() + link->Height()};
    EXPECT_TRUE(p.Any(linkArea, {0, 0, 255}, 8));
    int longest = 0;
    for (int y = linkArea.top; y < linkArea.bottom; ++y) {
        int run = 0;
        for (int xx = linkArea.left; xx < linkArea.right; ++xx)
            if (Near(p.At(xx, y), {0, 0, 255}, 8)) longest = std::max(longest, ++run);
            else run = 0;
    }
    EXPECT_GT(longest, link->Width() * 3 / 4);

    // The progress bar is a window above the panel, half filled.
    Rgb filled = p.At(114 + 40, 207), empty = p.At(114 + 200, 207);
    EXPECT_FALSE(Near(filled, empty, 8)) << Str(filled) << " " << Str(empty);
    EXPECT_FALSE(Near(empty, kPanel, 4)) << Str(empty);
}

TEST_F(FormWindowTest, LabelsAreMeasuredWithTheWindowSystemsFont) {
    // "MS Sans Serif" 8 pt is 13 pixels high on a 96 dpi screen; the width is the text's own.
    EXPECT_EQ(status->Height(), 13);
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size;
    GetTextExtentPoint32A(dc, "Loading Bookmarks...", 20, &size);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    EXPECT_EQ(status->Width(), size.cx);
    std::printf("measured: \"Loading Bookmarks...\" %dx%d, link %dx%d\n", status->Width(),
                status->Height(), link->Width(), link->Height());
}

TEST_F(FormWindowTest, UpdatePaintsAtOnceWithoutTheMessageLoop) {
    status->Font().Color = clRed;
    status->SetCaption("MMMMMMMMMMMM");
    bar->Hide();
    form->Update();  // no message is taken from here to the screenshot
    Pixels after = Shot();
    EXPECT_TRUE(after.Any({6, 200, 110, 213}, {255, 0, 0}, 16));
    EXPECT_TRUE(Near(after.At(114 + 200, 207), kPanel)) << "hidden bar: " << Str(after.At(314, 207));
}

TEST_F(FormWindowTest, PointerEntersAndLeavesALabel) {
    const struct { const char* step; POINT to; const char* events; } steps[] = {
        {"onto the link", Center(*link), "enter "},
        {"along the link", POINT{Center(*link).x + 3, Center(*link).y}, "enter "},
        {"onto the panel", At(300, 120), "enter leave "},
        {"onto the link again", Center(*link), "enter leave enter "},
        {"out of the window", POINT{screen.left - 40, screen.top - 40}, "enter leave enter leave "},
    };
    for (const auto& s : steps) {
        x.Move(s.to);
        Pump(300);
        // Wine notices the pointer leaving the window only at a tick of its mouse tracking,
        // one hover time (400 ms) apart.
        unixside::PumpUntil([&] { return link->events == s.events; }, 2000);
        EXPECT_EQ(link->events, s.events) << s.step;
    }
}

TEST_F(FormWindowTest, CursorFollowsTheControlAndTheScreen) {
    x.Move(Center(*link));
    Pump(300);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_HAND));
    x.Move(At(300, 120));
    Pump(300);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    Screen->SetCursor(TCursor::crHourGlass);
    x.Move(Center(*link));
    Pump(300);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
    Screen->SetCursor(TCursor::crDefault);
}

TEST_F(FormWindowTest, ClickReachesTheFrontmostControl) {
    const struct { const char* where; POINT at; const char* clicks; } rows[] = {
        {"link", Center(*link), "link "},
        {"banner over the logo", At(10, 8), "banner "},
        {"logo under nothing else", At(172, 108), "logo "},
        {"caption: the maroon one lies in front", At(60, 45), "caption "},
        {"status label (no handler) over the logo", At(10, 205), ""},
        {"panel border, outside the logo", At(1, 100), ""},
    };
    for (const auto& r : rows) {
        clicks.clear();
        Click(r.at);
        EXPECT_EQ(clicks, r.clicks) << r.where;
    }
}

TEST_F(FormWindowTest, PressAndReleaseOnDifferentControlsIsNoClick) {
    x.Move(Center(*link));
    Pump(200);
    x.Run("xdotool mousedown 1");
    Pump(200);
    POINT away = At(300, 120);
    x.Run("xdotool mousemove " + std::to_string(away.x) + " " + std::to_string(away.y) + " mouseup 1");
    Pump(300);
    EXPECT_EQ(clicks, "");
}

TEST_F(FormWindowTest, HiddenControlsAreNeitherPaintedNorHit) {
    banner->Hide();
    Pump(200);
    Pixels p = Shot();
    EXPECT_TRUE(Near(p.At(20, 8), kPanel)) << Str(p.At(20, 8));
    Click(At(10, 8));
    EXPECT_EQ(clicks, "logo ");
}

// Moved to a monitor at 150 % (told so as the system tells it; one screen cannot show it): the
// window takes the suggested place, and its picture, child window and hits follow the layout.
TEST_F(FormWindowTest, ADpiChangeLaysTheFormOutAtTheNewScale) {
    HWND hwnd = GetForegroundOrOurs();
    const RECT suggested{100, 60, 100 + 521, 60 + 326};
    SendMessageA(hwnd, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    Pump(500);
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{100, 60, 621, 386}));
    screen = suggested;
    const auto at = [&](int x, int y) { return POINT{screen.left + x * 3 / 2, screen.top + y * 3 / 2}; };

    // The progress bar's window is at the bar's place at 150 %.
    HWND barWindow = FindWindowExA(hwnd, nullptr, PROGRESS_CLASSA, nullptr);
    ASSERT_TRUE(barWindow);
    RECT bar;
    GetWindowRect(barWindow, &bar);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_EQ((std::vector<LONG>{bar.left, bar.top, bar.right, bar.bottom}), (std::vector<LONG>{171, 303, 506, 318}));

    Pixels p(x.Shot(screen, "form_window_150.png"), 521);
    ASSERT_TRUE(p.Valid(326));
    // The 40 x 20 picture, centred, is 60 x 30: count its green down and across its middle.
    int across = 0, down = 0;
    for (int xx = 0; xx < 521; ++xx) across += Near(p.At(xx, 163), {0, 160, 0}, 24);
    for (int yy = 0; yy < 326; ++yy) down += Near(p.At(260, yy), {0, 160, 0}, 24);
    EXPECT_NEAR(across, 60, 2);
    EXPECT_NEAR(down, 30, 2);
    // The caption's two lines in their band at 150 %.
    EXPECT_TRUE(p.Any({60, 62, 460, 80}, {128, 0, 0}, 8)) << "first line";
    EXPECT_TRUE(p.Any({60, 82, 460, 100}, {128, 0, 0}, 8)) << "second line";

    const struct { const char* where; POINT at; const char* clicks; } rows[] = {
        {"link", at(link->Left() + link->Width() / 2, link->Top() + link->Height() / 2), "link "},
        {"banner", at(10, 8), "banner "},
        {"logo", at(172, 108), "logo "},
        {"beside the banner at 96 DPI, on it at 150 %", POINT{screen.left + 40, screen.top + 10}, "banner "},
    };
    for (const auto& row : rows) {
        clicks.clear();
        Click(row.at);
        EXPECT_EQ(clicks, row.clicks) << row.where;
    }
}

TEST(TimerPeer, SystemTimerMakesTheModelElapse) {
    TForm host(nullptr);
    TTimer* t = new TTimer(&host);
    t->SetEnabled(false);
    t->SetInterval(50);
    int fired = 0;
    t->OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, t);
        ++fired;
    };
    framework::AttachPeers(host);
    Pump(300);
    EXPECT_EQ(fired, 0) << "stopped";
    t->SetEnabled(true);
    Pump(400);
    EXPECT_GE(fired, 2);
    t->SetEnabled(false);
    int atStop = fired;
    Pump(300);
    EXPECT_EQ(fired, atStop);
}
}  // namespace
