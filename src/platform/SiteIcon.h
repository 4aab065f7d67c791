// Sites' icons as the browsers store them (PNG data), and programs' icons as pixels, decoded and
// scaled for a menu picture.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

// A site's icon made ready for a menu picture: straight 32-bit BGRA (alpha not premultiplied)
// in a size x size square, top row first.
struct TIconPicture { int size = 0; std::vector<std::uint8_t> bgra; };

// Icons wider or taller than this are refused before any picture memory is taken.
inline constexpr int kMaxSiteIconSide = 256;

// The PNG's own width and height without decoding it; false when 'data' is not a PNG.
bool PngSize(std::string_view data, int& width, int& height);

// Decodes a PNG and scales it to size x size by area averaging with premultiplied alpha; a picture
// that is not square is scaled to fit and centred in the square (transparent around). False for
// anything that is not a PNG that decodes (SVG, ICO, JPEG, garbage, empty, truncated, a CRC
// error), and, before any picture memory is allocated, for a width or height above 256.
// 'size' must be 1 to kMaxSiteIconSide. 'out' is left as it was on failure. Never throws.
bool DecodeSiteIcon(std::string_view png, int size, TIconPicture& out);

// The same scaling for a picture that is pixels already: straight BGRA, width x height, top row
// first (a program's icon). False for a side outside 1 to kMaxSiteIconSide; never throws.
bool ScaleIconPicture(const std::uint8_t* bgra, int width, int height, int size, TIconPicture& out);
