// The table of the links' tags.
#include "bookmarks/LinkTags.h"

#include <algorithm>

#include "bookmarks/LinkScores.h"

namespace {
constexpr std::string_view kBetween = ", ";
}  // namespace

// Counts the separator before it appends, so a refused tag leaves 'text' unchanged: "news" and
// "daily" need 4 + 2 + 5 = 11 bytes. A later, shorter tag may still fit after a refusal.
bool TLinkTags::Join(std::string& text, std::string_view tag) {
    const std::size_t more = (text.empty() ? 0 : kBetween.size()) + tag.size();
    if (tag.empty() || text.size() + more > kMaxText) return false;
    if (!text.empty()) text += kBetween;
    text += tag;
    return true;
}

TLinkTags::TProfile TLinkTags::MakeProfile(std::vector<std::pair<std::uint64_t, std::string>> tags) {
    // Stable, so that pairs with equal hashes stay in input order and the first one given is the
    // one kept.
    std::stable_sort(tags.begin(), tags.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    TProfile profile;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if ((i > 0 && tags[i].first == tags[i - 1].first) || tags[i].second.empty()) continue;
        profile.hashes.push_back(tags[i].first);
        profile.texts += tags[i].second;
        // Only ends are stored, since each text begins where the one before ends: "news" and
        // "daily, fun" give the ends 4 and 14.
        profile.ends.push_back(static_cast<std::uint32_t>(profile.texts.size()));
    }
    profile.hashes.shrink_to_fit();
    profile.ends.shrink_to_fit();
    profile.texts.shrink_to_fit();
    return profile;
}

void TLinkTags::AddProfile(int origin, TProfile profile) {
    // An empty block gets no entry, so Empty() holds until some profile has tags.
    if (profile.hashes.empty()) return;
    // FProfiles stays sorted by origin; the binary search in Of depends on it.
    const auto at = std::lower_bound(FProfiles.begin(), FProfiles.end(), origin,
                                     [](const auto& p, int o) { return p.first < o; });
    if (at != FProfiles.end() && at->first == origin) at->second = std::move(profile);
    else FProfiles.insert(at, {origin, std::move(profile)});
}

std::string_view TLinkTags::Of(int origin, std::string_view address) const {
    const auto p = std::lower_bound(FProfiles.begin(), FProfiles.end(), origin,
                                    [](const auto& entry, int o) { return entry.first < o; });
    if (p == FProfiles.end() || p->first != origin) return {};
    const TProfile& profile = p->second;
    const std::uint64_t hash = linkscore::AddressHash(address);
    const auto it = std::lower_bound(profile.hashes.begin(), profile.hashes.end(), hash);
    if (it == profile.hashes.end() || *it != hash) return {};
    const auto n = static_cast<std::size_t>(it - profile.hashes.begin());
    // With the ends 4 and 14, entry 1 is the 10 bytes from 4 on. The view points into the
    // profile's own 'texts', so it must not be used after that block is replaced or the table
    // destroyed.
    const std::uint32_t begin = n == 0 ? 0 : profile.ends[n - 1];
    return std::string_view(profile.texts).substr(begin, profile.ends[n] - begin);
}

std::size_t TLinkTags::Bytes() const {
    std::size_t n = FProfiles.capacity() * sizeof(FProfiles[0]);
    for (const auto& [origin, profile] : FProfiles)
        n += profile.hashes.capacity() * sizeof(std::uint64_t) + profile.ends.capacity() * sizeof(std::uint32_t) +
             profile.texts.capacity();
    return n;
}
