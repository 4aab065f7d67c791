// A browser's own icon on its top item: the choice of the icon's image, the image's pixels kept
// in the site-icon table and scaled where they are drawn, and the reader's top item showing it.
// The test icons are programs' icon groups on Windows and .ico files on the portable backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bookmarks/BrowserIcon.h"
#include "bookmarks/ChromiumReader.h"
#include "browser_stores_support.h"
#include "platform/SiteIconTable.h"
#include "platform/program_icon.h"

namespace {

// Where the test icon 'name' is as a browser's program file would be.
std::string TestIcon(const std::string& name) {
#ifdef _WIN32
    return std::string(QUORVEL_TEST_PROGRAMS) + "/icon_" + name + ".exe";
#else
    return std::string(QUORVEL_TEST_ICONS) + "/" + name + ".ico";
#endif
}

struct Bgra { int b, g, r, a; };
bool operator==(const Bgra& x, const Bgra& y) { return x.b == y.b && x.g == y.g && x.r == y.r && x.a == y.a; }
std::ostream& operator<<(std::ostream& o, const Bgra& p) {
    return o << "bgra(" << p.b << "," << p.g << "," << p.r << "," << p.a << ")";
}
// A see-through pixel counts by its alpha only.
Bgra At(const std::uint8_t* bgra, int side, int x, int y) {
    const std::uint8_t* p = bgra + (std::size_t(y) * std::size_t(side) + std::size_t(x)) * 4;
    return p[3] == 0 ? Bgra{0, 0, 0, 0} : Bgra{p[0], p[1], p[2], p[3]};
}
Bgra Rgb(unsigned rgb) { return {int(rgb & 0xff), int(rgb >> 8 & 0xff), int(rgb >> 16), 255}; }
constexpr Bgra kClear{0, 0, 0, 0};

TEST(BrowserIcon, TheImageNearestTheSizeWinsLargerBeforeSmaller) {
    struct Case { int side, than, size; bool nearer; } cases[] = {
        {16, 32, 16, true},  {32, 16, 16, false},  // the exact size beats all
        {24, 48, 16, true},  {48, 24, 16, false},  // then the smallest larger
        {24, 12, 16, true},  {12, 24, 16, false},  // a larger one beats any smaller
        {12, 8, 16, true},   {8, 12, 16, false},   // then the largest smaller
        {16, 16, 16, false}, {32, 32, 16, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::NearerIconSide(c.side, c.than, c.size), c.nearer) << c.side << " over " << c.than;
}

TEST(BrowserIcon, ThePixelsOfTheChosenImageDrawnAtTheMenuSize) {
    // Each icon read for 16 pixels: the image chosen, and probes of what the menu draws.
    struct Probe { int x, y; Bgra pixel; };
    struct Case { const char* icon; int side; std::vector<Probe> probes; } cases[] = {
        // The 16-pixel image as it is; the 32-pixel one (green), and the program's second icon
        // group, never show.
        {"two_sizes", 16, {{0, 0, Rgb(0xc02890)}, {15, 15, Rgb(0xc02890)}}},
        // Only 32 pixels: scaled down, each half keeps its colour and the clear top rows stay clear.
        {"large_only", 32, {{0, 0, kClear}, {15, 3, kClear}, {0, 4, Rgb(0x2050e0)}, {7, 15, Rgb(0x2050e0)},
                            {8, 4, Rgb(0xe0a000)}, {15, 15, Rgb(0xe0a000)}}},
        // No alpha channel: the mask clears the left half.
        {"masked24", 16, {{0, 0, kClear}, {7, 15, kClear}, {8, 0, Rgb(0x107030)}, {15, 15, Rgb(0x107030)}}},
        {"masked32", 16, {{0, 0, kClear}, {7, 15, kClear}, {8, 0, Rgb(0x705010)}, {15, 15, Rgb(0x705010)}}},
        // 48, 24 and 8 pixels: the 24-pixel one. 8 and 12: the 12-pixel one, scaled up.
        {"larger_choice", 24, {{0, 0, Rgb(0x00ff00)}, {15, 15, Rgb(0x00ff00)}}},
        {"smaller_choice", 12, {{0, 0, Rgb(0x0000ff)}, {15, 15, Rgb(0x0000ff)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        platform::IconImage image;
        ASSERT_TRUE(platform::LoadProgramIcon(TestIcon(c.icon), 16, image));
        EXPECT_EQ(image.width, c.side);
        EXPECT_EQ(image.height, c.side);
        ASSERT_EQ(image.bgra.size(), std::size_t(c.side) * std::size_t(c.side) * 4);

        TSiteIconTable table;
        const int index = BrowserIconIndex(TestIcon(c.icon), 16, table, 3);
        ASSERT_TRUE(table.Holds(index));
        EXPECT_EQ(table.OwnImage(index), 3);
        const TIconPicture* drawn = table.Picture(index, 16);
        ASSERT_NE(drawn, nullptr);
        ASSERT_EQ(drawn->size, 16);
        for (const Probe& p : c.probes) EXPECT_EQ(At(drawn->bgra.data(), 16, p.x, p.y), p.pixel) << p.x << "," << p.y;
    }
}

TEST(BrowserIcon, NoProgramFileOrNoIconKeepsTheItemsOwnPicture) {
    const std::string dir = testenv::TempDir();
    const std::string text = testenv::Join(dir, "notes.txt");
    testenv::WriteFile(text, "not a program");
    for (const std::string& path : {std::string(), testenv::Join(dir, "missing.exe"), text, dir}) {
        platform::IconImage image;
        EXPECT_FALSE(platform::LoadProgramIcon(path, 16, image)) << path;
        TSiteIconTable table;
        EXPECT_EQ(BrowserIconIndex(path, 16, table, 3), 3) << path;
        EXPECT_EQ(table.Count(), 0) << path;
    }
}

TEST(BrowserIcon, TheTableKeepsPixelsBesidePngDataAndRefusesWhatItCannotDraw) {
    TSiteIconTable table;
    std::vector<std::uint8_t> pixels(4 * 4 * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = 200, pixels[i + 3] = 255;  // blue
    struct Case { int width, height; std::size_t bytes; bool kept; } cases[] = {
        {4, 4, pixels.size(), true}, {0, 4, pixels.size(), false}, {4, 5, pixels.size(), false},
        {257, 1, 257 * 4, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> given(c.bytes, 0);
        std::copy_n(pixels.begin(), std::min(pixels.size(), c.bytes), given.begin());
        const int before = table.Count();
        const int index = table.AddPixels(given, c.width, c.height, 7);
        EXPECT_EQ(index != 7, c.kept) << c.width << "x" << c.height;
        EXPECT_EQ(table.Count(), before + (c.kept ? 1 : 0));
    }
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Bytes(), pixels.size());
    EXPECT_TRUE(table.Png(kSiteIconBase).empty());
    const TIconPicture* drawn = table.Picture(kSiteIconBase, 16);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(At(drawn->bgra.data(), 16, 15, 15), (Bgra{200, 0, 0, 255}));
}

TEST(BrowserIcon, TheTopItemOfABrowserShowsItsProgramsIcon) {
    const std::string store = R"({"roots":{"bookmark_bar":{"children":[{"name":"A","type":"url","url":"http://a/"}],)"
                              R"("name":"Bar","type":"folder"}}})";
    struct Case { const char* what; bool hooked; std::string executable; bool icon; } cases[] = {
        {"no executable search", false, "", false},
        {"not found", true, "", false},
        {"found", true, TestIcon("two_sizes"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storetest::TStoreHarness h;
        testenv::WriteFile(testenv::Join(storetest::TStoreHarness::Folder(h.local, "Google/Chrome/User Data/Default"),
                                         "Bookmarks"),
                           store);
        std::vector<std::string> asked;
        if (c.hooked)
            h.Bookmarks.BrowserExecutable = [&](const TSourceRow& row) {
                asked.push_back(row.Caption);
                return c.executable;
            };
        h.Step(&TSourceReader::ReadChromiumBookmarks);
        ASSERT_EQ(h.Menu.Count(), 1);
        const TBookmarkNode* top = h.Menu.Items(0);
        EXPECT_EQ(top->Caption(), "Google Chrome");
        EXPECT_EQ(asked, c.hooked ? std::vector<std::string>{"Google Chrome"} : std::vector<std::string>{});
        if (!c.icon) {
            EXPECT_EQ(top->Picture, 3);
            continue;
        }
        ASSERT_TRUE(h.Icons().Holds(top->Picture));
        const TIconPicture* drawn = h.Icons().Picture(top->Picture, 16);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(At(drawn->bgra.data(), 16, 8, 8), Rgb(0xc02890));
    }
}

}  // namespace
