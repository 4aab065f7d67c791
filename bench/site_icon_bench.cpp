// Decoding and scaling of site icons, per icon: two real favicons (16 and 32 pixels, as browsers
// store them) to the 16-pixel menu picture, and the largest picture allowed (256 pixels). Build
// it in Release: the native preset has ASan.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/SiteIcon.h"
#include "png_writer.h"

namespace {
std::string Fixture(const char* name) {
    std::ifstream in(std::string(QUORVEL_FIXTURES) + "/png/" + name, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

void Decode(benchmark::State& state, const std::string& png) {
    TIconPicture picture;
    for (auto _ : state) {
        if (!DecodeSiteIcon(png, 16, picture)) {
            state.SkipWithError("the icon did not decode");
            return;
        }
        benchmark::DoNotOptimize(picture.bgra.data());
    }
}

void BM_DecodeSiteIcon16(benchmark::State& state) { Decode(state, Fixture("favicon16.png")); }
void BM_DecodeSiteIcon32(benchmark::State& state) { Decode(state, Fixture("favicon32.png")); }
void BM_DecodeSiteIcon256(benchmark::State& state) {
    Decode(state, pngtest::Rgba(256, 256, [](int x, int y) {
        return std::vector<unsigned>{unsigned(x), unsigned(y), unsigned(x ^ y) & 0xff, 255};
    }));
}
BENCHMARK(BM_DecodeSiteIcon16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeSiteIcon32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeSiteIcon256)->Unit(benchmark::kMicrosecond);
}  // namespace
