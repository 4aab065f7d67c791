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

std::shared_ptr<const TLinkScores::TProfile> TLinkScores::MakeProfile(
    std::vector<std::pair<std::uint64_t, float>> scores) {
    std::sort(scores.begin(), scores.end(),
              [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : a.second > b.second; });
    auto profile = std::make_shared<TProfile>();
    for (std::size_t i = 0; i < scores.size(); ++i) {
        if (i > 0 && scores[i].first == scores[i - 1].first) continue;  // the larger came first
        if (!(scores[i].second > 0)) continue;
        profile->hashes.push_back(scores[i].first);
        profile->scores.push_back(scores[i].second);
    }
    profile->hashes.shrink_to_fit();
    profile->scores.shrink_to_fit();
    return profile;
}

void TLinkScores::AddProfile(int origin, std::shared_ptr<const TProfile> profile) {
    if (!profile || profile->hashes.empty()) return;
    const auto at = std::lower_bound(FProfiles.begin(), FProfiles.end(), origin,
                                     [](const auto& p, int o) { return p.first < o; });
    if (at != FProfiles.end() && at->first == origin) at->second = std::move(profile);
    else FProfiles.insert(at, {origin, std::move(profile)});
}

float TLinkScores::Of(int origin, std::uint64_t hash) const {
    const auto p = std::lower_bound(FProfiles.begin(), FProfiles.end(), origin,
                                    [](const auto& entry, int o) { return entry.first < o; });
    if (p == FProfiles.end() || p->first != origin) return 0.0f;
    const std::vector<std::uint64_t>& hashes = p->second->hashes;
    const auto it = std::lower_bound(hashes.begin(), hashes.end(), hash);
    return it != hashes.end() && *it == hash ? p->second->scores[static_cast<std::size_t>(it - hashes.begin())] : 0.0f;
}

float TLinkScores::Of(int origin, std::string_view address) const {
    return FProfiles.empty() ? 0.0f : Of(origin, linkscore::AddressHash(address));
}

std::size_t TLinkScores::Size() const {
    std::size_t n = 0;
    for (const auto& [origin, profile] : FProfiles) n += profile->hashes.size();
    return n;
}

std::size_t TLinkScores::Bytes() const {
    std::size_t n = FProfiles.capacity() * sizeof(FProfiles[0]);
    for (const auto& [origin, profile] : FProfiles)
        n += sizeof(TProfile) + profile->hashes.capacity() * sizeof(std::uint64_t) + profile->scores.capacity() * sizeof(float);
    return n;
}

bool TLinkScores::operator==(const TLinkScores& other) const {
    return std::equal(FProfiles.begin(), FProfiles.end(), other.FProfiles.begin(), other.FProfiles.end(),
                      [](const auto& a, const auto& b) { return a.first == b.first && *a.second == *b.second; });
}
