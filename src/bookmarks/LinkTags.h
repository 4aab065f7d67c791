// The words a browser files its links under besides their folders (Firefox's tags): per browser
// profile the tags of each tagged address, for the search index, which matches and shows them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TLinkTags {
public:
    // A link's tags as one text, "news, daily", at most this many bytes: a tag that would make
    // it longer is left out, so that a store that tags every link with a huge tag costs no more
    // than this a link.
    static constexpr std::size_t kMaxText = 256;
    // Appends 'tag' (not empty) to 'text' after ", " unless the text would then be too long.
    static bool Join(std::string& text, std::string_view tag);

    struct TProfile {
        std::vector<std::uint64_t> hashes;  // ascending, each once
        std::vector<std::uint32_t> ends;    // where each hash's text ends in 'texts'
        std::string texts;
        bool operator==(const TProfile&) const = default;
    };
    // A profile's block from (address hash, tags text) pairs: an address given twice keeps its
    // first text, an empty text is left out.
    static TProfile MakeProfile(std::vector<std::pair<std::uint64_t, std::string>> tags);
    // The block of the profile whose links are tagged 'origin' (see TTreeBuilder::AddOrigin);
    // one block an origin, none for a block without tags.
    void AddProfile(int origin, TProfile profile);
    // The tags text of the link with that origin and address; empty when it has none.
    std::string_view Of(int origin, std::string_view address) const;
    bool Empty() const { return FProfiles.empty(); }
    std::size_t Bytes() const;
    bool operator==(const TLinkTags&) const = default;

private:
    std::vector<std::pair<int, TProfile>> FProfiles;  // by origin
};
