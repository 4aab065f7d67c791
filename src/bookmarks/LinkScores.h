// How much the browsers' own figures say each link is used: the score of a link from its
// browser's figures, and one compact table of the scores of every link read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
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

// The scores of the links read, for the search index: per browser profile one block of 12
// bytes a scored link, sorted by address for look-up, no text kept. A block is shared by every
// table that holds it (a live reload's that read the same figures again).
class TLinkScores {
public:
    struct TProfile {
        std::vector<std::uint64_t> hashes;  // ascending, each once
        std::vector<float> scores;          // each above 0
        bool operator==(const TProfile&) const = default;
    };
    // A profile's block of (address hash, score) pairs: an address given twice keeps its larger
    // score, a score of 0 or less is left out.
    static std::shared_ptr<const TProfile> MakeProfile(std::vector<std::pair<std::uint64_t, float>> scores);
    // The block of the profile whose links are tagged 'origin' (see TTreeBuilder::AddOrigin);
    // one block an origin.
    void AddProfile(int origin, std::shared_ptr<const TProfile> profile);
    // The score of the link with that origin and address; 0 when none was read.
    float Of(int origin, std::string_view address) const;
    float Of(int origin, std::uint64_t addressHash) const;
    std::size_t Size() const;  // scored links
    bool Empty() const { return FProfiles.empty(); }
    std::size_t Bytes() const;
    bool operator==(const TLinkScores& other) const;

private:
    std::vector<std::pair<int, std::shared_ptr<const TProfile>>> FProfiles;  // by origin
};
