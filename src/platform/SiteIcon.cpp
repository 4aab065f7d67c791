// Site icons through libspng, which converts every PNG kind (palette, grey, 16-bit, interlaced,
// tRNS) to 8-bit RGBA; the scaling to the menu picture is ours.
#include "platform/SiteIcon.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include <spng.h>

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Caps on what libspng keeps of the ancillary chunks and on what it inflates of a compressed
// one (iCCP, zTXt), so that a small hostile file cannot make it take much memory.
constexpr std::size_t kMaxChunkBytes = 256 * 1024;
constexpr std::size_t kMaxChunkCache = 1024 * 1024;

std::uint32_t BigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// The source pixels that make up one output pixel along one axis, with their overlap as weight.
struct TSpan { int first = 0; std::vector<int> weights; };

// Output pixel j of 'to' covers [j*from, (j+1)*from) and source pixel i covers [i*to, (i+1)*to)
// in units of 1/(from*to) of the whole length, so every overlap is a whole number and the
// weights of each output pixel add up to 'from'.
std::vector<TSpan> Spans(int from, int to) {
    std::vector<TSpan> spans(static_cast<std::size_t>(to));
    for (int j = 0; j < to; ++j) {
        long start = long(j) * from, end = start + from;
        TSpan& span = spans[static_cast<std::size_t>(j)];
        span.first = static_cast<int>(start / to);
        for (int i = span.first; long(i) * to < end; ++i) {
            long lo = std::max(start, long(i) * to), hi = std::min(end, long(i + 1) * to);
            span.weights.push_back(static_cast<int>(hi - lo));
        }
    }
    return spans;
}

// Area-averages the RGBA picture into a width x height block of 'out' at (left, top). Colours
// are weighted by their alpha, so a transparent pixel's colour does not darken its neighbours.
void Scale(const std::vector<unsigned char>& rgba, int srcWidth, int srcHeight, int width,
           int height, int left, int top, TIconPicture& out) {
    if (width == srcWidth && height == srcHeight) {  // the usual case: only the order changes
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &rgba[(std::size_t(y) * srcWidth + x) * 4];
                std::uint8_t* q = &out.bgra[(static_cast<std::size_t>(top + y) * out.size + left + x) * 4];
                if (p[3] == 0) continue;
                q[0] = p[2];
                q[1] = p[1];
                q[2] = p[0];
                q[3] = p[3];
            }
        return;
    }
    const std::vector<TSpan> columns = Spans(srcWidth, width), rows = Spans(srcHeight, height);
    const std::uint64_t area = std::uint64_t(srcWidth) * std::uint64_t(srcHeight);
    for (int y = 0; y < height; ++y) {
        const TSpan& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const TSpan& column = columns[static_cast<std::size_t>(x)];
            std::uint64_t r = 0, g = 0, b = 0, a = 0;
            for (std::size_t dy = 0; dy < row.weights.size(); ++dy) {
                const std::size_t sy = static_cast<std::size_t>(row.first) + dy;
                for (std::size_t dx = 0; dx < column.weights.size(); ++dx) {
                    const std::size_t sx = static_cast<std::size_t>(column.first) + dx;
                    const unsigned char* p = &rgba[(sy * static_cast<std::size_t>(srcWidth) + sx) * 4];
                    const std::uint64_t w = std::uint64_t(row.weights[dy]) * column.weights[dx] * p[3];
                    r += w * p[0];
                    g += w * p[1];
                    b += w * p[2];
                    a += w;
                }
            }
            std::uint8_t* q = &out.bgra[(static_cast<std::size_t>(top + y) * out.size + left + x) * 4];
            const std::uint64_t alpha = (a + area / 2) / area;
            if (alpha == 0) continue;  // nothing shows: stays all zero
            q[0] = static_cast<std::uint8_t>((b + a / 2) / a);
            q[1] = static_cast<std::uint8_t>((g + a / 2) / a);
            q[2] = static_cast<std::uint8_t>((r + a / 2) / a);
            q[3] = static_cast<std::uint8_t>(alpha);
        }
    }
}

// Fits a width x height picture into the square, keeping at least one pixel on each side.
int Fitted(int side, int longest, int size) {
    return std::max(1, static_cast<int>((long(side) * size + longest / 2) / longest));
}
// The RGBA picture scaled to fit a size x size square, centred in it.
TIconPicture Fit(const std::vector<unsigned char>& rgba, int width, int height, int size) {
    TIconPicture picture;
    picture.size = size;
    picture.bgra.assign(std::size_t(size) * std::size_t(size) * 4, 0);
    const int longest = std::max(width, height);
    const int w = Fitted(width, longest, size), h = Fitted(height, longest, size);
    Scale(rgba, width, height, w, h, (size - w) / 2, (size - h) / 2, picture);
    return picture;
}
}  // namespace

bool PngSize(std::string_view data, int& width, int& height) {
    // The signature, then the IHDR chunk: length 13, type, width, height.
    if (data.size() < 33) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    if (!std::equal(kSignature, kSignature + 8, p)) return false;
    if (BigEndian32(p + 8) != 13 || std::string_view(data.data() + 12, 4) != "IHDR") return false;
    const std::uint32_t w = BigEndian32(p + 16), h = BigEndian32(p + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool DecodeSiteIcon(std::string_view png, int size, TIconPicture& out) {
    int width = 0, height = 0;
    if (size < 1 || size > kMaxSiteIconSide || !PngSize(png, width, height)) return false;
    if (width > kMaxSiteIconSide || height > kMaxSiteIconSide) return false;
    try {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
        // Under the fuzzer the checksums would stop nearly every mutated file before the decoder.
        std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
        if (!ctx || spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_USE)) return false;
#else
        std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new(0));
        if (!ctx) return false;
#endif
        spng_ctx* c = ctx.get();
        if (spng_set_image_limits(c, kMaxSiteIconSide, kMaxSiteIconSide) ||
            spng_set_chunk_limits(c, kMaxChunkBytes, kMaxChunkCache) ||
            spng_set_png_buffer(c, png.data(), png.size()))
            return false;
        std::size_t length = 0;
        if (spng_decoded_image_size(c, SPNG_FMT_RGBA8, &length) ||
            length != std::size_t(width) * std::size_t(height) * 4)
            return false;
        std::vector<unsigned char> rgba(length);
        // libspng stops reading once it has every row; reading on to IEND checks the CRCs of
        // what is left of the image data too, and refuses a file cut short.
        if (spng_decode_image(c, rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) ||
            spng_decode_chunks(c))
            return false;

        out = Fit(rgba, width, height, size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool ScaleIconPicture(const std::uint8_t* bgra, int width, int height, int size, TIconPicture& out) {
    if (size < 1 || size > kMaxSiteIconSide || width < 1 || height < 1 || width > kMaxSiteIconSide ||
        height > kMaxSiteIconSide)
        return false;
    try {
        std::vector<unsigned char> rgba(bgra, bgra + std::size_t(width) * std::size_t(height) * 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
        out = Fit(rgba, width, height, size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
