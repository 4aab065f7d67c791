// How much the browsers' own figures say each link is used: the score of a link from its
// browser's figures, and one compact table of the scores of every link read.
#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace linkscore {

// Scores are points as Firefox counts its frecency: a recent visit by a link is worth about
// 100, a typed one about 2,000, and the worth of a visit halves with each month of its age.
constexpr double kMaxScore = 1e9;
// Chromium family: 100 * (visits + 19 * typed) * 2^(-age / 30 days), the typed visits being
// among the visits; age from the last visit to 'now' (both in microseconds since 1601, as the
// History store keeps them). 0 for a page never visited or whose time is unknown (<= 0); a
// last visit after 'now' counts as now; counts outside 0 to a million are taken at the bound.
double FromChromium(std::int64_t visits, std::int64_t typed, std::int64_t lastVisit, std::int64_t now);
// Firefox family: its frecency as it is (already these points, already decayed), 0 for a
// negative one (not yet worked out), at most kMaxScore.
double FromFirefox(std::int64_t frecency);
// The present in the History store's units: microseconds since 1601-01-01 UTC, of the clock
// 'unixSeconds' gives (seconds since 1970).
constexpr std::int64_t ChromiumTime(std::int64_t unixSeconds) { return (unixSeconds + 11644473600LL) * 1000000LL; }

// A link's address as the tables hold it: 64 bits, so that 100,000 addresses do not meet.
std::uint64_t AddressHash(std::string_view address);

}  // namespace linkscore

// The scores of the links read, for the search index: 16 bytes a scored link, sorted by origin
// and address for look-up, no text kept.
class TLinkScores {
public:
    using TProfile = std::vector<std::pair<std::uint64_t, float>>;  // address hash, score
    // One profile's scores, its links tagged 'origin' (see TTreeBuilder::AddOrigin). An address
    // given twice keeps its larger score.
    void AddProfile(int origin, TProfile scores);
    // The score of the link with that origin and address; 0 when none was read.
    float Of(int origin, std::string_view address) const;
    float Of(int origin, std::uint64_t addressHash) const;
    std::size_t Size() const { return FRows.size(); }
    bool Empty() const { return FRows.empty(); }
    std::size_t Bytes() const { return FRows.capacity() * sizeof(TRow); }
    bool operator==(const TLinkScores&) const = default;

private:
    struct TRow {
        std::uint64_t hash;
        std::int32_t origin;
        float score;
        bool operator==(const TRow&) const = default;
    };
    std::vector<TRow> FRows;  // by origin, then hash
};
