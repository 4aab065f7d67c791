// Writes PNG files for tests: any colour type, bit depth and Adam7 interlacing, extra chunks
// such as PLTE and tRNS, with the image data deflated in stored (uncompressed) blocks, so that
// every byte of a test picture is known.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pngtest {

inline std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void Put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

inline std::string Chunk(const std::string& type, const std::string& data) {
    std::string out;
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out += type + data;
    Put32(out, Crc32(type + data));
    return out;
}

// A zlib stream of stored blocks.
inline std::string Zlib(const std::string& raw) {
    std::string out("\x78\x01", 2);
    std::size_t pos = 0;
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        out += static_cast<char>(pos + n == raw.size() ? 1 : 0);
        out += static_cast<char>(n & 0xff);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(~n & 0xff);
        out += static_cast<char>((~n >> 8) & 0xff);
        out += raw.substr(pos, n);
        pos += n;
    } while (pos < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(out, b << 16 | a);
    return out;
}

enum { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

inline int Channels(int colourType) {
    switch (colourType) {
        case kRgb: return 3;
        case kGreyAlpha: return 2;
        case kRgba: return 4;
        default: return 1;
    }
}

// The samples of pixel (x, y), one per channel, each below 2^depth.
using TSamples = std::function<std::vector<unsigned>(int x, int y)>;

struct TPng {
    int width = 1, height = 1, colourType = kRgba, depth = 8;
    bool interlaced = false;
    std::string beforeData;  // chunks between IHDR and IDAT (PLTE, tRNS, ...)
};

// The filtered scanlines (filter 0) of the whole picture or of its seven Adam7 passes.
inline std::string Scanlines(const TPng& png, const TSamples& samples) {
    struct TPass { int x0, y0, dx, dy; };
    const std::vector<TPass> passes = png.interlaced
        ? std::vector<TPass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
        : std::vector<TPass>{{0, 0, 1, 1}};
    std::string raw;
    for (const TPass& p : passes) {
        if (p.x0 >= png.width || p.y0 >= png.height) continue;  // an empty pass has no rows
        for (int y = p.y0; y < png.height; y += p.dy) {
            raw += '\0';
            unsigned acc = 0;
            int bits = 0;
            for (int x = p.x0; x < png.width; x += p.dx) {
                for (unsigned s : samples(x, y)) {
                    if (png.depth == 16) {
                        raw += static_cast<char>(s >> 8);
                        raw += static_cast<char>(s & 0xff);
                        continue;
                    }
                    acc = acc << png.depth | s;
                    bits += png.depth;
                    if (bits == 8) {
                        raw += static_cast<char>(acc);
                        acc = 0;
                        bits = 0;
                    }
                }
            }
            if (bits > 0) raw += static_cast<char>(acc << (8 - bits));
        }
    }
    return raw;
}

inline std::string Ihdr(const TPng& png) {
    std::string ihdr;
    Put32(ihdr, static_cast<std::uint32_t>(png.width));
    Put32(ihdr, static_cast<std::uint32_t>(png.height));
    ihdr += static_cast<char>(png.depth);
    ihdr += static_cast<char>(png.colourType);
    ihdr += std::string(2, '\0');
    ihdr += static_cast<char>(png.interlaced ? 1 : 0);
    return Chunk("IHDR", ihdr);
}

inline std::string Write(const TPng& png, const TSamples& samples) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + Ihdr(png) + png.beforeData +
           Chunk("IDAT", Zlib(Scanlines(png, samples))) + Chunk("IEND", "");
}

// An 8-bit RGBA picture.
inline std::string Rgba(int width, int height,
                        const std::function<std::vector<unsigned>(int, int)>& pixel) {
    TPng png;
    png.width = width;
    png.height = height;
    return Write(png, pixel);
}

}  // namespace pngtest
