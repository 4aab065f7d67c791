// TSiteIconTable: icons kept once as PNG data, decoded at their first draw and kept for the next
// ones, and the links' own pictures for data that does not decode.
#include <gtest/gtest.h>

#include <string>

#include "platform/SiteIconTable.h"
#include "png_writer.h"

namespace {

std::string Solid(unsigned r, unsigned g, unsigned b) {
    return pngtest::Rgba(16, 16, [=](int, int) { return std::vector<unsigned>{r, g, b, 255}; });
}

TEST(SiteIconTable, KeepsIconsAsDataAndDecodesEachAtItsFirstDraw) {
    TSiteIconTable table;
    const std::string red = Solid(255, 0, 0);
    const std::string cut = red.substr(0, red.size() - 20);  // the header reads, the body does not
    const int a = table.Add(red, 12), b = table.Add(cut, 13), c = table.Add(Solid(0, 0, 255), 12);
    EXPECT_EQ(a, kSiteIconBase);
    EXPECT_EQ(b, kSiteIconBase + 1);
    EXPECT_EQ(c, kSiteIconBase + 2);
    EXPECT_EQ(table.Bytes(), red.size() + cut.size() + table.Png(c).size());
    struct Case { int index; bool holds; };
    for (const Case& k : {Case{kSiteIconBase - 1, false}, Case{a, true}, Case{c, true}, Case{c + 1, false}, Case{-1, false}})
        EXPECT_EQ(table.Holds(k.index), k.holds) << k.index;

    const TIconPicture* first = table.Picture(a, 16);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size, 16);
    EXPECT_EQ(first->bgra[2], 255);  // red, stored as BGRA
    EXPECT_EQ(table.Picture(a, 16), first);  // kept, not decoded again
    // Another size is decoded afresh.
    const TIconPicture* large = table.Picture(a, 32);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->size, 32);

    // Data that does not decode gives no picture, every time, and its link's own picture.
    EXPECT_EQ(table.Picture(b, 16), nullptr);
    EXPECT_EQ(table.Picture(b, 16), nullptr);
    EXPECT_EQ(table.OwnImage(b), 13);

    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_FALSE(table.Holds(a));
}

TEST(SiteIconTable, KeepsOnlyThePicturesDrawnLately) {
    // Drawing every icon of a large tree once must not keep them all decoded; each still draws.
    TSiteIconTable table;
    const std::string green = Solid(0, 255, 0);
    for (int i = 0; i < 3000; ++i) table.Add(green, 12);
    for (int i = 0; i < table.Count(); ++i) ASSERT_NE(table.Picture(kSiteIconBase + i, 16), nullptr) << i;
    EXPECT_LE(table.Decoded(), 1024u);
    EXPECT_EQ(table.Picture(kSiteIconBase, 16)->bgra[1], 255);
}

}  // namespace
