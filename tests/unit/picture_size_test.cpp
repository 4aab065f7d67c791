// The menu picture's side for a DPI, the art a picture of a side is made from, and the image
// list making each picture from that art: exact, averaged down, or centred, never enlarged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/ImageList.h"
#include "framework/PictureSize.h"

namespace {

TEST(PictureSize, FollowsTheDpiInProportion) {
    const struct Case { int dpi, size; } cases[] = {
        {96, 16}, {120, 20}, {144, 24}, {192, 32},  // 100, 125, 150 and 200 %
        {108, 18}, {168, 28},                       // between: the nearest whole pixel
        {240, 40}, {288, 48},                       // above 200 %: on in proportion
        {72, 12},
    };
    for (const Case& c : cases) EXPECT_EQ(MenuPictureSize(c.dpi), c.size) << c.dpi;
}

TEST(PictureSize, ArtOfTheSizeElseTheSmallestLargerElseTheLargest) {
    const struct Case {
        std::vector<int> sides;
        int size, chosen;
    } cases[] = {
        {{16, 32}, 16, 16},  // exact
        {{16, 32}, 32, 32},
        {{16, 32}, 20, 32},  // scaled down from the smallest larger one
        {{16, 32}, 24, 32},
        {{16, 24, 32}, 20, 24},
        {{32, 24, 16}, 20, 24},  // in any order
        {{16, 32}, 12, 16},
        {{16, 32}, 40, 32},  // nothing large enough: the largest, never the 16 enlarged
        {{16}, 24, 16},
        {{32}, 16, 32},
        {{}, 16, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ArtSideFor(c.sides, c.size), c.chosen) << c.size;
}

// List pixels: red | green << 8 | blue << 16.
constexpr std::uint32_t kGreen = 0x00FF00, kRed = 0x0000FF, kBlue = 0xFF0000, kMagenta = 0xFF00FF;

platform::Pixels Strip(int side, std::uint32_t (*pixel)(int x, int y)) {
    platform::Pixels p{side, side, {}};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) p.data.push_back(pixel(x, y));
    return p;
}
// One picture: green at 16 pixels with a see-through corner; at 32 columns of red and blue in
// turn, which only an average turns into their mixture.
std::vector<platform::Pixels> TwoSizes() {
    return {Strip(16, [](int x, int y) { return x == 0 && y == 0 ? kMagenta : kGreen; }),
            Strip(32, [](int x, int) { return x % 2 ? kBlue : kRed; })};
}

struct Bgra { int b, g, r, a; };
Bgra At(const TIconPicture& p, int x, int y) {
    const std::uint8_t* q = &p.bgra[(static_cast<std::size_t>(y) * p.size + x) * 4];
    return {q[0], q[1], q[2], q[3]};
}

TEST(ImageList, MakesEachSizeFromTheArtItsSizeChooses) {
    TImageList list(nullptr);
    list.AddMasked(TwoSizes(), kMagenta);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ArtSides(0), (std::vector<int>{16, 32}));

    // 16: the 16-pixel art as it is, its see-through pixel too.
    const TIconPicture& small = list.Picture(0, 16);
    ASSERT_EQ(small.size, 16);
    EXPECT_EQ(At(small, 0, 0).a, 0);
    for (int i = 1; i < 16 * 16; ++i) {
        const Bgra p = At(small, i % 16, i / 16);
        ASSERT_TRUE(p.g == 255 && p.r == 0 && p.b == 0 && p.a == 255) << i;
    }
    // 20 and 24: the 32-pixel art averaged, so every pixel mixes red and blue and none is green.
    for (int size : {20, 24}) {
        const TIconPicture& p = list.Picture(0, size);
        ASSERT_EQ(p.size, size);
        long red = 0;
        for (int i = 0; i < size * size; ++i) {
            const Bgra q = At(p, i % size, i / size);
            ASSERT_TRUE(q.r > 0 && q.b > 0 && q.g == 0 && q.a == 255) << size << " at " << i;
            red += q.r;
        }
        EXPECT_NEAR(red / double(size * size), 127.5, 8) << size;
    }
    // 32: the 32-pixel art as it is.
    const TIconPicture& exact = list.Picture(0, 32);
    ASSERT_EQ(exact.size, 32);
    EXPECT_EQ(At(exact, 0, 5).r, 255);
    EXPECT_EQ(At(exact, 1, 5).b, 255);
    // 40: the 32-pixel art unscaled in the middle, see-through around it.
    const TIconPicture& large = list.Picture(0, 40);
    ASSERT_EQ(large.size, 40);
    for (int i = 0; i < 40 * 40; ++i) {
        const int x = i % 40, y = i / 40;
        const bool inside = x >= 4 && x < 36 && y >= 4 && y < 36;
        const Bgra q = At(large, x, y);
        ASSERT_EQ(q.a, inside ? 255 : 0) << x << "," << y;
        if (inside) {
            ASSERT_EQ(q.r, x % 2 ? 0 : 255) << x << "," << y;
        }
    }
}

TEST(ImageList, KeepsEachPictureOncePerSizeUntilTheListChanges) {
    TImageList list(nullptr);
    list.AddMasked(TwoSizes(), kMagenta);
    const TIconPicture* first = &list.Picture(0, 20);
    list.Picture(0, 24);
    EXPECT_EQ(&list.Picture(0, 20), first);
    EXPECT_EQ(list.Picture(0, 20).size, 20);
    // A picture added later has its own, and the first one is still made from its art.
    list.AddMasked(Strip(16, [](int, int) { return kBlue; }), kMagenta);
    EXPECT_EQ(list.ArtSides(1), (std::vector<int>{16}));
    EXPECT_EQ(At(list.Picture(1, 20), 10, 10).b, 255);  // 16-pixel art only: centred, not enlarged
    EXPECT_EQ(At(list.Picture(1, 20), 1, 10).a, 0);
    EXPECT_EQ(list.Picture(0, 20).size, 20);
}

TEST(ImageList, StripsOfOnePictureSetMustAgree) {
    const platform::Pixels sixteen = Strip(16, [](int, int) { return kGreen; });
    platform::Pixels twoCells{32, 16, std::vector<std::uint32_t>(32 * 16, kGreen)};
    platform::Pixels ragged{24, 16, std::vector<std::uint32_t>(24 * 16, kGreen)};
    const struct Case {
        const char* what;
        std::vector<platform::Pixels> strips;
    } cases[] = {
        {"not whole cells", {ragged}},
        {"another number of cells", {twoCells, Strip(32, [](int, int) { return kRed; })}},
        {"two strips of one side", {sixteen, sixteen}},
        {"no strip", {}},
    };
    for (const Case& c : cases) {
        TImageList list(nullptr);
        EXPECT_THROW(list.AddMasked(c.strips, kMagenta), EInvalidGraphic) << c.what;
        EXPECT_EQ(list.Count(), 0) << c.what;
    }
}

}  // namespace
