// A form's 96-DPI layout at the DPIs of today's screens: where its controls are painted, which
// control a pixel hits, and how wide a bevel line is.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "framework/ComCtrls.h"
#include "framework/DpiLayout.h"
#include "framework/ExtCtrls.h"
#include "framework/Forms.h"

std::ostream& operator<<(std::ostream& out, const TPixelRect& r) {
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
bool operator==(const TPixelRect& a, const TPixelRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {
// The splash's frame in small: the panel that fills the form, the picture inside its bevels, a
// progress bar, and two labels that meet at an edge, all at 96 DPI.
struct Splash {
    TForm form{nullptr};
    TPanel* panel = Make<TPanel>(&form, 0, 0, 347, 217);
    TImage* picture = Make<TImage>(panel, 2, 2, 343, 213);
    TProgressBar* bar = Make<TProgressBar>(panel, 114, 202, 223, 10);
    TLabel* first = Make<TLabel>(panel, 6, 174, 35, 13);
    TLabel* second = Make<TLabel>(panel, 41, 174, 35, 13);

    template <class T>
    T* Make(TControl* parent, int x, int y, int w, int h) {
        T* c = new T(&form);
        c->SetBounds(x, y, w, h);
        c->SetParent(parent);
        return c;
    }
};

struct PlaceCase {
    int dpi;
    TPixelRect panel, picture, bar;
};
class ControlPlaces : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ControlPlaces, EachEdgeScaledAndRounded) {
    Splash s;
    const PlaceCase& c = GetParam();
    EXPECT_EQ(ClientRectAt(*s.panel, c.dpi), c.panel);
    EXPECT_EQ(ClientRectAt(*s.picture, c.dpi), c.picture);
    EXPECT_EQ(ClientRectAt(*s.bar, c.dpi), c.bar);
    // Labels that meet at 96 DPI meet at every DPI: no gap, no overlap from rounding each size.
    EXPECT_EQ(ClientRectAt(*s.first, c.dpi).right, ClientRectAt(*s.second, c.dpi).left);
}

INSTANTIATE_TEST_SUITE_P(Dpis, ControlPlaces, ::testing::Values(
    PlaceCase{96, {0, 0, 347, 217}, {2, 2, 345, 215}, {114, 202, 337, 212}},
    PlaceCase{120, {0, 0, 434, 271}, {3, 3, 431, 269}, {143, 253, 421, 265}},   // 125 %: 433.75 x 271.25
    PlaceCase{144, {0, 0, 521, 326}, {3, 3, 518, 323}, {171, 303, 506, 318}},   // 150 %: 520.5 x 325.5 round up
    PlaceCase{192, {0, 0, 694, 434}, {4, 4, 690, 430}, {228, 404, 674, 424}}));  // 200 %: exact

TEST(ControlPlaces, AChildIsScaledFromItsPlaceInTheFormNotFromItsParent) {
    Splash s;
    TPanel* inner = s.Make<TPanel>(s.panel, 1, 1, 10, 10);
    TLabel* deepest = s.Make<TLabel>(inner, 1, 1, 5, 5);
    // At 150 % the parent's corner 1 becomes 2 and the child's own 1 another 2; from the form, 2 is 3.
    EXPECT_EQ(ClientRectAt(*deepest, 144), (TPixelRect{3, 3, 11, 11}));
    // So a child that ends where its parent ends still does.
    TLabel* filling = s.Make<TLabel>(inner, 0, 0, 10, 10);
    EXPECT_EQ(ClientRectAt(*filling, 144).right, ClientRectAt(*inner, 144).right);
}

TEST(ControlHits, ThePixelsAControlIsPaintedOnHitIt) {
    Splash s;
    s.bar->Show();
    const struct { const char* what; int dpi, x, y; TControl* hit; } rows[] = {
        {"picture, inside the bevels", 144, 10, 10, s.picture},
        {"bevel: the panel", 144, 2, 10, s.panel},
        {"first label's last pixel at 150 %", 144, 61, 265, s.first},
        {"its right edge is the second's first", 144, 62, 265, s.second},
        {"a 96-DPI place of the label, off it at 200 %", 192, 20, 180, s.picture},
        {"the label at 200 %", 192, 20, 360, s.first},
        {"the progress bar is a window of its own: the picture under it", 144, 200, 310, s.picture},
        {"beyond the form", 144, 530, 10, nullptr},
    };
    for (const auto& r : rows) EXPECT_EQ(ControlAt(s.form, r.x, r.y, r.dpi), r.hit) << r.what;
    s.first->Hide();
    EXPECT_EQ(ControlAt(s.form, 50, 265, 144), s.picture) << "hidden";
    s.picture->SetEnabled(false);
    EXPECT_EQ(ControlAt(s.form, 10, 10, 144), s.panel) << "disabled";
}

TEST(BevelWidth, AWholeNumberOfPixelsNeverLessThanOne) {
    const struct { int dpi, width; } rows[] = {{96, 1}, {120, 1}, {144, 1}, {168, 1}, {192, 2}, {288, 3}};
    for (const auto& r : rows) EXPECT_EQ(BevelWidthAt(r.dpi), r.width) << r.dpi;
}
}  // namespace
