// DecodeSiteIcon and PngSize: every PNG kind through the decoder, the scaling to the menu
// picture (area averaging, premultiplied alpha, centring), and the data that must be refused.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/SiteIcon.h"
#include "png_writer.h"

using namespace pngtest;

namespace {

using TRgba = std::array<unsigned, 4>;

TRgba At(const TIconPicture& p, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * p.size + x) * 4;
    return {p.bgra[i + 2], p.bgra[i + 1], p.bgra[i], p.bgra[i + 3]};  // stored as BGRA
}

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(QUORVEL_FIXTURES) + "/png/" + name, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

std::string Solid(int width, int height, TRgba colour) {
    return Rgba(width, height, [&](int, int) { return std::vector<unsigned>(colour.begin(), colour.end()); });
}

// A palette of four colours, the first transparent and the second half so through tRNS.
const std::string kPlte = Chunk("PLTE", std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12));
const std::string kPaletteAlpha = Chunk("tRNS", std::string("\x00\x80", 2));
const std::vector<TRgba> kPaletteRgba = {{255, 0, 0, 0}, {0, 255, 0, 128}, {0, 0, 255, 255}, {255, 255, 255, 255}};

struct TFormat {
    const char* name;
    TPng png;
    TSamples samples;
    std::function<TRgba(int x, int y)> expected;
};

TPng Kind(int colourType, int depth, bool interlaced = false, std::string extra = "") {
    TPng png;
    png.width = png.height = 11;  // odd, so that Adam7's passes are partly filled
    png.colourType = colourType;
    png.depth = depth;
    png.interlaced = interlaced;
    png.beforeData = std::move(extra);
    return png;
}

std::vector<TFormat> Formats() {
    auto grey = [](int depth) {
        return [depth](int x, int y) { return std::vector<unsigned>{unsigned(x + y) % (1u << depth)}; };
    };
    // Grey of a lower depth is spread over 0..255 by repeating its bits.
    auto greyExpected = [](int depth) {
        return [depth](int x, int y) {
            const unsigned v = unsigned(x + y) % (1u << depth), g = v * 255 / ((1u << depth) - 1);
            return TRgba{g, g, g, 255};
        };
    };
    auto rgba8 = [](int x, int y) { return std::vector<unsigned>{x * 20u, y * 20u, 77, 40u + x * 10u}; };
    auto rgba8Expected = [](int x, int y) { return TRgba{x * 20u, y * 20u, 77, 40u + x * 10u}; };
    auto index = [](int x, int y) { return std::vector<unsigned>{unsigned(x * 3 + y) % 4}; };
    auto indexExpected = [](int x, int y) { return kPaletteRgba[unsigned(x * 3 + y) % 4]; };
    return {
        {"rgba8", Kind(kRgba, 8), rgba8, rgba8Expected},
        {"rgba8 interlaced", Kind(kRgba, 8, true), rgba8, rgba8Expected},
        {"rgba16", Kind(kRgba, 16),
         [](int x, int y) { return std::vector<unsigned>{x * 5000u, y * 5000u + 0xff, 0xffff, 0x8000}; },
         [](int x, int y) { return TRgba{x * 5000u >> 8, (y * 5000u + 0xff) >> 8, 255, 128}; }},
        {"rgb8", Kind(kRgb, 8), [](int x, int y) { return std::vector<unsigned>{x * 9u, 200, y * 9u}; },
         [](int x, int y) { return TRgba{x * 9u, 200, y * 9u, 255}; }},
        {"rgb8 with a transparent colour",
         Kind(kRgb, 8, false, Chunk("tRNS", std::string("\x00\x10\x00\x20\x00\x30", 6))),
         [](int x, int) { return x % 2 ? std::vector<unsigned>{16, 32, 48} : std::vector<unsigned>{16, 32, 49}; },
         [](int x, int) { return x % 2 ? TRgba{0, 0, 0, 0} : TRgba{16, 32, 49, 255}; }},
        {"grey1", Kind(kGrey, 1), grey(1), greyExpected(1)},
        {"grey2", Kind(kGrey, 2), grey(2), greyExpected(2)},
        {"grey4 interlaced", Kind(kGrey, 4, true), grey(4), greyExpected(4)},
        {"grey8", Kind(kGrey, 8), grey(8), greyExpected(8)},
        {"grey16", Kind(kGrey, 16), [](int x, int) { return std::vector<unsigned>{x * 6000u}; },
         [](int x, int) { unsigned g = x * 6000u >> 8; return TRgba{g, g, g, 255}; }},
        {"grey8 with a transparent grey", Kind(kGrey, 8, false, Chunk("tRNS", std::string("\x00\x07", 2))),
         grey(8), [](int x, int y) { unsigned g = unsigned(x + y); return g == 7 ? TRgba{0, 0, 0, 0} : TRgba{g, g, g, 255}; }},
        {"grey and alpha 8", Kind(kGreyAlpha, 8), [](int x, int y) { return std::vector<unsigned>{x * 7u, y * 7u}; },
         [](int x, int y) { return TRgba{x * 7u, x * 7u, x * 7u, y * 7u}; }},
        {"grey and alpha 16", Kind(kGreyAlpha, 16),
         [](int x, int y) { return std::vector<unsigned>{x * 0x1100u, y * 0x1100u}; },
         [](int x, int y) { return TRgba{x * 0x11u, x * 0x11u, x * 0x11u, y * 0x11u}; }},
        {"palette2 with tRNS", Kind(kPalette, 2, false, kPlte + kPaletteAlpha), index, indexExpected},
        {"palette4 interlaced", Kind(kPalette, 4, true, kPlte + kPaletteAlpha), index, indexExpected},
        {"palette8 without tRNS", Kind(kPalette, 8, false, kPlte), index,
         [](int x, int y) { TRgba c = kPaletteRgba[unsigned(x * 3 + y) % 4]; c[3] = 255; return c; }},
    };
}

TEST(SiteIcon, EveryPngKindDecodesToItsOwnColours) {
    for (const TFormat& f : Formats()) {
        SCOPED_TRACE(f.name);
        TIconPicture picture;
        ASSERT_TRUE(DecodeSiteIcon(Write(f.png, f.samples), 11, picture));
        ASSERT_EQ(picture.size, 11);
        ASSERT_EQ(picture.bgra.size(), 11u * 11 * 4);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x) {
                TRgba want = f.expected(x, y);
                if (want[3] == 0) want = {0, 0, 0, 0};  // no colour is kept where nothing shows
                ASSERT_EQ(At(picture, x, y), want) << "at " << x << "," << y;
            }
    }
}

TEST(SiteIcon, ScalingAveragesAreas) {
    const TRgba red = {255, 0, 0, 255}, blue = {0, 0, 255, 255};
    TIconPicture p;
    // Two colours, left and right: each half stays one colour.
    ASSERT_TRUE(DecodeSiteIcon(Rgba(32, 32, [&](int x, int) {
        const TRgba& c = x < 16 ? red : blue;
        return std::vector<unsigned>(c.begin(), c.end());
    }), 16, p));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(At(p, x, y), x < 8 ? red : blue) << x << "," << y;
    // A one-pixel checkerboard of white and black averages to middle grey.
    ASSERT_TRUE(DecodeSiteIcon(Rgba(32, 32, [](int x, int y) {
        const unsigned v = (x + y) % 2 ? 255 : 0;
        return std::vector<unsigned>{v, v, v, 255};
    }), 16, p));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(At(p, x, y), (TRgba{128, 128, 128, 255}));
    // Enlarging repeats each pixel.
    ASSERT_TRUE(DecodeSiteIcon(Rgba(8, 8, [](int x, int y) {
        return std::vector<unsigned>{x * 30u, y * 30u, 0, 255};
    }), 16, p));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(At(p, x, y), (TRgba{x / 2 * 30u, y / 2 * 30u, 0, 255}));
}

TEST(SiteIcon, OneColourStaysExactAtAnyRatio) {
    const TRgba colour = {12, 200, 99, 255};
    for (int side : {1, 3, 15, 17, 24, 33, 48, 100, 256})
        for (int size : {16, 20, 32}) {
            SCOPED_TRACE(std::to_string(side) + " to " + std::to_string(size));
            TIconPicture p;
            ASSERT_TRUE(DecodeSiteIcon(Solid(side, side, colour), size, p));
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) ASSERT_EQ(At(p, x, y), colour) << x << "," << y;
        }
}

TEST(SiteIcon, TransparentPixelsLeaveNoDarkFringe) {
    struct TCase { const char* name; TRgba a, b, want; };
    const TCase cases[] = {
        {"opaque red beside transparent black", {255, 0, 0, 255}, {0, 0, 0, 0}, {255, 0, 0, 128}},
        {"half white beside transparent black", {255, 255, 255, 128}, {0, 0, 0, 0}, {255, 255, 255, 64}},
        // Weighted by alpha: 255 * 255 / 340 of red and 255 * 85 / 340 of blue.
        {"opaque red beside a third of blue", {255, 0, 0, 255}, {0, 0, 255, 85}, {191, 0, 64, 170}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TIconPicture p;
        // Alternating columns of the two pixels: each output pixel takes two of each.
        ASSERT_TRUE(DecodeSiteIcon(Rgba(32, 32, [&](int x, int) {
            const TRgba& v = x % 2 ? c.b : c.a;
            return std::vector<unsigned>(v.begin(), v.end());
        }), 16, p));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(At(p, x, y), c.want) << x << "," << y;
    }
}

// A faint pixel whose share of an output pixel rounds to no alpha at all leaves no colour
// behind either.
TEST(SiteIcon, WhatAveragesToNothingIsAllZero) {
    TIconPicture p;
    ASSERT_TRUE(DecodeSiteIcon(Rgba(64, 64, [](int x, int y) {
        return x == 0 && y == 0 ? std::vector<unsigned>{200, 100, 50, 1} : std::vector<unsigned>{0, 0, 0, 0};
    }), 16, p));
    EXPECT_EQ(At(p, 0, 0), (TRgba{0, 0, 0, 0}));
}

TEST(SiteIcon, PicturesThatAreNotSquareAreCentred) {
    const TRgba green = {0, 255, 0, 255}, none = {0, 0, 0, 0};
    struct TCase { int width, height, size, left, top, right, bottom; };
    const TCase cases[] = {
        {16, 8, 16, 0, 4, 16, 12},   // as it is, centred top to bottom
        {8, 16, 16, 4, 0, 12, 16},   // left to right
        {32, 16, 16, 0, 4, 16, 12},  // halved, then centred
        {16, 9, 16, 0, 3, 16, 12},   // an odd height: the spare row goes to the bottom
        {256, 1, 16, 0, 7, 16, 8},   // a line keeps one row
        {1, 256, 16, 7, 0, 8, 16},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TIconPicture p;
        ASSERT_TRUE(DecodeSiteIcon(Solid(c.width, c.height, green), c.size, p));
        ASSERT_EQ(p.size, c.size);
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                ASSERT_EQ(At(p, x, y), inside ? green : none) << x << "," << y;
            }
    }
}

std::string WithByteFlipped(std::string png, std::size_t at) {
    png[at] = static_cast<char>(png[at] ^ 0x01);
    return png;
}

TEST(SiteIcon, RefusesWhatIsNotADecodablePngOfAtMost256Pixels) {
    const std::string good = Solid(16, 16, {1, 2, 3, 255});
    const std::size_t idat = good.find("IDAT");
    const std::string jpeg = std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xd9", 22);
    const std::string ico = std::string("\x00\x00\x01\x00\x01\x00\x10\x10\x00\x00\x01\x00\x20\x00", 14) + std::string(60, '\0');
    TPng wrongSize;  // the header says 16 rows, the data holds 8
    wrongSize.width = 16;
    wrongSize.height = 16;
    std::string shortData = Write(wrongSize, [](int, int) { return std::vector<unsigned>{1, 2, 3, 4}; });
    {
        TPng eight = wrongSize;
        eight.height = 8;
        const std::string half = Write(eight, [](int, int) { return std::vector<unsigned>{1, 2, 3, 4}; });
        shortData = good.substr(0, 33) + half.substr(33);
    }
    struct TCase { const char* name; std::string data; int size; };
    const TCase cases[] = {
        {"empty", "", 16},
        {"garbage", "this is not a picture at all, only some words", 16},
        {"SVG text", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><rect width=\"16\" height=\"16\"/></svg>", 16},
        {"ICO bytes", ico, 16},
        {"JPEG bytes", jpeg, 16},
        {"the signature alone", good.substr(0, 8), 16},
        {"truncated after the header", good.substr(0, 33), 16},
        {"truncated inside the image data", good.substr(0, idat + 20), 16},
        {"fewer rows than the header says", shortData, 16},
        {"a CRC error in the header", WithByteFlipped(good, 29), 16},
        {"a CRC error in the image data", WithByteFlipped(good, idat + 4 + 10), 16},
        {"a corrupt deflate stream", WithByteFlipped(good, idat + 4 + 2), 16},
        {"257 wide", Solid(257, 1, {1, 2, 3, 255}), 16},
        {"257 tall", Solid(1, 257, {1, 2, 3, 255}), 16},
        {"a header claiming two billion pixels", WithByteFlipped(good, 16), 16},  // no data for it
        {"a picture size of 0", good, 0},
        {"a picture size above 256", good, 257},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TIconPicture p;
        p.size = 5;
        p.bgra = {9};
        EXPECT_FALSE(DecodeSiteIcon(c.data, c.size, p));
        EXPECT_EQ(p.size, 5);  // untouched
        EXPECT_EQ(p.bgra, std::vector<std::uint8_t>{9});
    }
    TIconPicture p;
    EXPECT_TRUE(DecodeSiteIcon(good, 16, p));
    EXPECT_TRUE(DecodeSiteIcon(Solid(256, 256, {1, 2, 3, 255}), 16, p)) << "256 is still allowed";
}

TEST(SiteIcon, PngSizeReadsTheHeaderOnly) {
    struct TCase { const char* name; std::string data; bool ok; int width, height; };
    const std::string good = Solid(300, 20, {0, 0, 0, 255});
    std::string zeroWide = good;
    zeroWide.replace(16, 4, std::string(4, '\0'));
    const TCase cases[] = {
        {"a large picture", good, true, 300, 20},
        {"its header alone", good.substr(0, 33), true, 300, 20},
        {"cut inside the header", good.substr(0, 30), false, 0, 0},
        {"not a PNG", "GIF89a" + std::string(40, '\0'), false, 0, 0},
        {"zero wide", zeroWide, false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0, height = 0;
        EXPECT_EQ(PngSize(c.data, width, height), c.ok);
        if (c.ok) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
}

// Two favicons as a browser stored them (16 and 32 pixels, 8-bit RGBA).
TEST(SiteIcon, RealFaviconsDecodeAndEveryCutCopyIsRefused) {
    for (const char* name : {"favicon16.png", "favicon32.png"}) {
        SCOPED_TRACE(name);
        const std::string data = Fixture(name);
        ASSERT_FALSE(data.empty()) << "fixture missing";
        for (int size : {16, 32}) {
            TIconPicture p;
            ASSERT_TRUE(DecodeSiteIcon(data, size, p));
            bool visible = false;
            for (std::size_t i = 3; i < p.bgra.size(); i += 4) visible = visible || p.bgra[i] != 0;
            EXPECT_TRUE(visible);
        }
        // A copy cut anywhere up to its closing chunk is refused (libspng does not read the
        // closing chunk's own CRC, which guards no data).
        for (std::size_t n = 0; n + 4 < data.size(); ++n) {
            TIconPicture p;
            ASSERT_FALSE(DecodeSiteIcon(data.substr(0, n), 16, p)) << "cut at " << n;
        }
    }
}

}  // namespace
