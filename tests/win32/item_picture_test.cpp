// A link's picture drawn by real GDI into a memory bitmap over a known background and read back:
// its site icon blended by its alpha, or the link's own list picture when the icon does not decode.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/ImageList.h"
#include "platform/SiteIconTable.h"
#include "framework/win32/item_picture.h"
#include "platform/win32/picture_draw.h"
#include "png_writer.h"

namespace {
struct Rgb { int r, g, b; };
constexpr Rgb kBackground{40, 80, 120};
constexpr Rgb kListColour{10, 200, 30};  // the link's own picture, opaque everywhere
constexpr int kOwnImage = 0;

// A 16-pixel icon, (x, y) -> {r, g, b, a}.
std::string Icon(Rgb c, int alpha, bool leftHalfClear = false) {
    return pngtest::Rgba(16, 16, [=](int x, int) -> std::vector<unsigned> {
        const unsigned a = leftHalfClear && x < 8 ? 0u : static_cast<unsigned>(alpha);
        return {static_cast<unsigned>(c.r), static_cast<unsigned>(c.g), static_cast<unsigned>(c.b), a};
    });
}

int Blend(int over, int under, int alpha) { return (over * alpha + under * (255 - alpha) + 127) / 255; }

// A 32-bit bitmap filled with the background, its bits readable.
class Canvas {
public:
    Canvas() {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = 16;
        bi.bmiHeader.biHeight = -16;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        old = SelectObject(dc, bitmap);
        Fill();
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void Fill() {
        GdiFlush();
        for (int i = 0; i < 16 * 16; ++i)
            bits[i] = static_cast<std::uint32_t>(kBackground.r << 16 | kBackground.g << 8 | kBackground.b);
    }
    Rgb At(int x, int y) {
        GdiFlush();
        const std::uint32_t p = bits[y * 16 + x];
        return {static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p & 0xff)};
    }
    HDC dc;

private:
    HBITMAP bitmap;
    HGDIOBJ old;
    std::uint32_t* bits = nullptr;
};

TEST(ItemPicture, SiteIconsBlendOverTheBackgroundAndUndecodableOnesShowTheLinksOwnPicture) {
    TImageList images(nullptr);
    platform::Pixels list{16, 16, std::vector<std::uint32_t>(16 * 16, static_cast<std::uint32_t>(
                                                                kListColour.r | kListColour.g << 8 | kListColour.b << 16))};
    images.AddMasked(list, 0xFF00FF);
    const std::string opaque = Icon({200, 30, 60}, 255);
    const struct Case {
        const char* what;
        std::string png;
        int x;  // the pixel read back, on row 8
        Rgb expected;
    } cases[] = {
        {"a solid opaque icon gives its colour", opaque, 4, {200, 30, 60}},
        {"a half-transparent icon blends with the background", Icon({250, 250, 0}, 128), 4,
         {Blend(250, kBackground.r, 128), Blend(250, kBackground.g, 128), Blend(0, kBackground.b, 128)}},
        {"an icon cut short draws the link's own picture", opaque.substr(0, opaque.size() / 2), 4, kListColour},
        {"a fully transparent pixel leaves the background", Icon({0, 0, 255}, 255, true), 3, kBackground},
        {"the same icon's opaque half", Icon({0, 0, 255}, 255, true), 12, {0, 0, 255}},
    };
    TSiteIconTable icons;
    for (const Case& c : cases) icons.Add(c.png, kOwnImage);

    // Once with a picture's own memory DC and bitmap, once through the canvas an open menu keeps,
    // reused from row to row.
    platform::win32::AlphaCanvas kept;
    for (platform::win32::AlphaCanvas* canvas : {static_cast<platform::win32::AlphaCanvas*>(nullptr), &kept}) {
        const framework::ItemPictures pictures{&images, &icons, canvas};
        Canvas target;
        for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(std::string(c.what) + (canvas ? ", kept canvas" : ", canvas per draw"));
            target.Fill();
            ASSERT_TRUE(framework::HasPicture(pictures, kSiteIconBase + i));
            framework::DrawItemPicture(target.dc, pictures, kSiteIconBase + i, 0, 0, 16);
            const Rgb got = target.At(c.x, 8);
            EXPECT_LE(std::abs(got.r - c.expected.r), 2) << got.r;
            EXPECT_LE(std::abs(got.g - c.expected.g), 2) << got.g;
            EXPECT_LE(std::abs(got.b - c.expected.b), 2) << got.b;
        }
    }
}
}  // namespace
