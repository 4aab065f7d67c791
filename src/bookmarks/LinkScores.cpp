// The score formulas and the table of scores.
#include "bookmarks/LinkScores.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace linkscore {
namespace {
constexpr double kVisitPoints = 100;
constexpr double kTypedExtra = 19;  // a typed visit is worth twenty
constexpr double kHalfLifeMicroseconds = 30.0 * 24 * 3600 * 1e6;
constexpr std::int64_t kMaxCount = 1000000;
}  // namespace

double FromChromium(std::int64_t visits, std::int64_t typed, std::int64_t lastVisit, std::int64_t now) {
    if (lastVisit <= 0) return 0;
    visits = std::clamp<std::int64_t>(visits, 0, kMaxCount);
    typed = std::clamp<std::int64_t>(typed, 0, visits);
    const double age = lastVisit >= now ? 0.0 : static_cast<double>(now - lastVisit);
    const double points = kVisitPoints * (static_cast<double>(visits) + kTypedExtra * static_cast<double>(typed));
    return std::min(kMaxScore, points * std::exp2(-age / kHalfLifeMicroseconds));
}

double FromFirefox(std::int64_t frecency) {
    if (frecency <= 0) return 0;
    return std::min(kMaxScore, static_cast<double>(frecency));
}

std::uint64_t AddressHash(std::string_view address) {
    // Eight bytes a step, each mixed in by a multiply: addresses are hashed by the hundred
    // thousand at every index build.
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = 0x243F6A8885A308D3ull ^ (address.size() * kMul);
    std::size_t i = 0;
    for (; i + 8 <= address.size(); i += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, address.data() + i, 8);
        h = (h ^ chunk) * kMul;
        h ^= h >> 32;
    }
    std::uint64_t tail = 0;
    if (i < address.size()) std::memcpy(&tail, address.data() + i, address.size() - i);
    h = (h ^ tail) * kMul;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

}  // namespace linkscore

void TLinkScores::AddProfile(int origin, TProfile scores) {
    std::sort(scores.begin(), scores.end(),
              [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : a.second > b.second; });
    const bool inOrder = FRows.empty() || FRows.back().origin < origin;
    FRows.reserve(FRows.size() + scores.size());
    for (std::size_t i = 0; i < scores.size(); ++i) {
        if (i > 0 && scores[i].first == scores[i - 1].first) continue;  // the larger came first
        if (scores[i].second > 0) FRows.push_back({scores[i].first, origin, scores[i].second});
    }
    // Origins come in increasing order from one read; anything else is sorted once more.
    if (!inOrder)
        std::stable_sort(FRows.begin(), FRows.end(), [](const TRow& a, const TRow& b) {
            return a.origin != b.origin ? a.origin < b.origin : a.hash < b.hash;
        });
}

float TLinkScores::Of(int origin, std::uint64_t hash) const {
    const auto it = std::lower_bound(FRows.begin(), FRows.end(), std::pair<int, std::uint64_t>(origin, hash),
                                     [](const TRow& row, const std::pair<int, std::uint64_t>& key) {
                                         return row.origin != key.first ? row.origin < key.first : row.hash < key.second;
                                     });
    return it != FRows.end() && it->origin == origin && it->hash == hash ? it->score : 0.0f;
}

float TLinkScores::Of(int origin, std::string_view address) const {
    return FRows.empty() ? 0.0f : Of(origin, linkscore::AddressHash(address));
}
