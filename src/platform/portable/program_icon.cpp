// A program's icon without Windows: 'path' read as an .ico file, whose one icon group the tests
// lay out where a program file would be.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/program_icon.h"

namespace platform {
namespace {
std::uint32_t Little(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// One image of the file: a BITMAPINFOHEADER of twice the image's height, the colour rows and then
// the mask's rows, both bottom row first and each padded to four bytes.
bool DecodeImage(std::string_view data, IconImage& out) {
    if (data.substr(0, 4) == "\x89PNG") return false;  // read by Windows only
    if (data.size() < 40 || Little(data, 0, 4) < 40 || Little(data, 0, 4) > data.size()) return false;
    const std::int32_t width = static_cast<std::int32_t>(Little(data, 4, 4));
    const std::int32_t doubled = static_cast<std::int32_t>(Little(data, 8, 4));
    const unsigned bits = Little(data, 14, 2), compression = Little(data, 16, 4), colours = Little(data, 32, 4);
    if (width < 1 || width > 256 || doubled < 2 || doubled > 512 || doubled % 2 != 0) return false;
    if ((bits != 32 && bits != 24) || compression != 0 || colours != 0) return false;
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(doubled / 2);
    const std::size_t stride = (w * bits + 31) / 32 * 4, maskStride = (w + 31) / 32 * 4;
    const std::size_t header = Little(data, 0, 4);
    if (data.size() < header + h * (stride + maskStride)) return false;
    std::vector<std::uint8_t> bgra(w * h * 4);
    bool hasAlpha = false;
    for (std::size_t y = 0; y < h; ++y) {
        const std::size_t row = header + (h - 1 - y) * stride;
        for (std::size_t x = 0; x < w; ++x) {
            std::uint8_t* p = &bgra[(y * w + x) * 4];
            for (std::size_t k = 0; k < bits / 8; ++k) p[k] = static_cast<std::uint8_t>(data[row + x * (bits / 8) + k]);
            hasAlpha = hasAlpha || (bits == 32 && p[3] != 0);
        }
    }
    // Without an alpha channel the mask says what shows: a set bit is see-through.
    if (!hasAlpha) {
        const std::size_t masks = header + h * stride;
        for (std::size_t y = 0; y < h; ++y)
            for (std::size_t x = 0; x < w; ++x) {
                const unsigned char m = static_cast<unsigned char>(data[masks + (h - 1 - y) * maskStride + x / 8]);
                bgra[(y * w + x) * 4 + 3] = (m & (0x80 >> (x % 8))) ? 0 : 255;
            }
    }
    out.width = width;
    out.height = static_cast<int>(h);
    out.bgra = std::move(bgra);
    return true;
}
}  // namespace

bool LoadProgramIcon(const std::string& path, int size, IconImage& out) {
    std::string file;
    if (path.empty() || !ReadWholeFile(path, file)) return false;
    const std::string_view data(file);
    // A 6-byte head (reserved, type 1, count), then 16 bytes an image: width (0 for 256),
    // height, colours, reserved, planes, bits, bytes, offset.
    if (data.size() < 6 || Little(data, 2, 2) != 1) return false;
    const std::size_t count = Little(data, 4, 2);
    if (data.size() < 6 + 16 * count) return false;
    std::size_t chosen = count;
    int chosenSide = 0;
    unsigned chosenBits = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + 16 * i;
        const int side = data[at] == 0 ? 256 : static_cast<unsigned char>(data[at]);
        const unsigned bits = Little(data, at + 6, 2);
        if (chosen == count || NearerIconSide(side, chosenSide, size) || (side == chosenSide && bits > chosenBits)) {
            chosen = i;
            chosenSide = side;
            chosenBits = bits;
        }
    }
    if (chosen == count) return false;
    const std::size_t bytes = Little(data, 6 + 16 * chosen + 8, 4), offset = Little(data, 6 + 16 * chosen + 12, 4);
    if (offset > data.size() || bytes > data.size() - offset) return false;
    return DecodeImage(data.substr(offset, bytes), out);
}

}  // namespace platform
