// libFuzzer target: the Chromium family's "Web Data" site searches on mutated database files,
// opened as read-only images in memory, each search then matched and its address made.
#include "bookmarks/ChromiumUsage.h"
#include "bookmarks/Keywords.h"
#include "bookmarks/SqliteDatabase.h"
#include "common.h"
#include "bookmarks/WebAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view image(reinterpret_cast<const char*>(data), size);
    TSqliteDatabase db;
    if (!db.OpenReadOnlyImage(image)) return 0;
    std::vector<chromium::TSiteSearch> searches;
    const bool read = chromium::ReadSiteSearches(db, searches);
    fuzzcommon::Check(read || searches.empty(), "searches from a store that failed");
    fuzzcommon::Check(searches.size() <= TKeywords::kMaxPerProfile, "more searches than a profile may have");
    TKeywords keywords;
    for (const chromium::TSiteSearch& s : searches) {
        fuzzcommon::Check(s.address.size() <= 8192 && s.keyword.size() <= 256 && s.name.size() <= 1024, "a text too long");
        if (!keywords.Add({s.keyword, s.name, s.address, 1, TKeywordKind::Chromium})) continue;
        // Words encoded make a web address of a web address, and nothing of a blank or "&" in them
        // breaks out of its place.
        const std::string query = keywords.All().back().keyword + " a b&c#d";
        std::vector<std::uint32_t> found;
        keywords.Match(query, found);
        for (const std::uint32_t k : found) {
            const std::string address = keywords.Address(k, query);
            fuzzcommon::Check(IsWebAddress(address), "a search's address that is no web address");
            fuzzcommon::Check(address.find(' ') == std::string::npos || s.address.find(' ') != std::string::npos,
                              "a blank of the words in the address");
        }
    }
    return 0;
}
