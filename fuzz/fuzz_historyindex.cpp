// libFuzzer target: the visited pages' search over the pages, bookmarks and picks the input
// describes, asked the input's query, against a plain search of every page with the same
// folding and its order told plainly.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "bookmarks/HistoryIndex.h"
#include "bookmarks/Picks.h"
#include "common.h"
#include "platform/Characters.h"
#include "platform/unicode.h"

namespace {
constexpr std::int64_t kNow = 1700000000;

bool InWord(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

// 0 the title begins with the whole query, 1 every word starts a word of it, 2 every word is in
// it, 3 the rest.
int ClassOf(const std::string& title, const std::vector<std::string>& words, const std::string& whole) {
    if (title.compare(0, whole.size(), whole) == 0) return 0;
    bool starts = true, in = true;
    for (const std::string& w : words) {
        bool start = false;
        for (size_t at = title.find(w); at != std::string::npos && !start; at = title.find(w, at + 1))
            start = at == 0 || !InWord(title[at - 1]);
        starts = starts && start;
        in = in && title.find(w) != std::string::npos;
    }
    return starts ? 1 : in ? 2 : 3;
}

struct Page {
    std::string title, address;
    float score;
    int origin;
    size_t order;  // as added
};
}  // namespace

// The input's lines: the first is the query; "!address" bookmarks an address, "?query TAB
// address" picks one; any other line is a page "OStitle TAB address": O its profile (its byte
// modulo 3, plus 1), S its score (its byte modulo 8, as 0 to 7 points).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) return 0;  // a few pages show every rule; the scan is linear anyway
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string query;
    std::set<std::string> bookmarked;
    TPicks picks;
    std::map<int, std::vector<TVisitedPage>> profiles;
    std::vector<Page> pages;
    size_t from = 0;
    for (bool first = true; from <= input.size(); first = false) {
        size_t to = input.find('\n', from);
        if (to == std::string::npos) to = input.size();
        const std::string line = input.substr(from, to - from);
        from = to + 1;
        const size_t tab = line.find('\t');
        if (first) query = line;
        else if (line.starts_with("!")) bookmarked.insert(line.substr(1));
        else if (line.starts_with("?") && tab != std::string::npos) picks.Record(line.substr(1, tab - 1), line.substr(tab + 1), kNow);
        else if (line.size() >= 2) {
            const int origin = static_cast<unsigned char>(line[0]) % 3 + 1;
            const std::string title = line.substr(2, tab == std::string::npos ? std::string::npos : tab - 2);
            const std::string address = tab == std::string::npos ? "" : line.substr(tab + 1);
            const float score = static_cast<float>(static_cast<unsigned char>(line[1]) % 8);
            profiles[origin].push_back({title, address, score});
            pages.push_back({title, address, score, origin, pages.size()});
        }
    }
    const std::size_t most = size % 3 == 0 ? 200 : 1 + size % 5;
    THistoryIndex index;
    for (auto& [origin, held] : profiles) index.Add(origin, std::move(held));
    index.Build([&](std::string_view address) { return bookmarked.count(std::string(address)) > 0; });
    index.UsePicks(&picks, kNow);
    std::vector<std::uint32_t> entries;
    index.Find(query, entries, most);

    // The plain search: each address once, under its best score, then its lowest origin, then
    // the page given first of that profile.
    std::map<std::string, Page> best;
    std::stable_sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.origin < b.origin; });
    for (const Page& p : pages) {
        if (p.address.empty() || bookmarked.count(p.address)) continue;
        const auto [it, added] = best.emplace(p.address, p);
        if (!added && p.score > it->second.score) it->second = p;
    }
    fuzzcommon::Check(index.Size() == best.size(), "the index holds other pages");
    std::vector<std::string> words;
    const std::string folded = platform::FoldForSearch(query);
    for (size_t i = 0; i < folded.size();) {
        size_t j = i;
        while (j < folded.size() && static_cast<unsigned char>(folded[j]) > ' ') ++j;
        if (j > i && std::find(words.begin(), words.end(), folded.substr(i, j - i)) == words.end())
            words.push_back(folded.substr(i, j - i));
        i = j + 1;
    }
    std::string whole;
    for (size_t i = 0, j; i < folded.size(); i = j + 1) {
        j = i;
        while (j < folded.size() && static_cast<unsigned char>(folded[j]) > ' ') ++j;
        if (j > i) whole += (whole.empty() ? "" : " ") + folded.substr(i, j - i);
    }
    // class, picks (negated), score (negated), address
    std::vector<std::tuple<int, double, float, std::string>> expected;
    for (const auto& [address, p] : best) {
        const std::string title = platform::FoldForSearch(characters::CutToBytes(p.title, THistoryIndex::kMaxTitleBytes));
        const std::string foldedAddress = platform::FoldForSearch(address);
        bool all = !words.empty();
        for (const std::string& w : words)
            all = all && (title.find(w) != std::string::npos || foldedAddress.find(w) != std::string::npos);
        if (!all) continue;
        double weight = 0;
        for (const TPicks::TRecord& r : picks.Records())
            if (r.address == address && r.query.starts_with(whole)) weight += TPicks::WeightAt(r, kNow);
        expected.emplace_back(ClassOf(title, words, whole), -weight, -p.score, address);
    }
    std::sort(expected.begin(), expected.end());
    fuzzcommon::Check(entries.size() == std::min(most, expected.size()), "not every match found, or more than most");
    std::set<std::string> seen;
    for (size_t i = 0; i < entries.size(); ++i) {
        fuzzcommon::Check(entries[i] < index.Size(), "an entry beyond the index");
        const THistoryIndex::TRow row = index.Row(entries[i]);
        fuzzcommon::Check(seen.insert(row.address).second, "an address listed twice");
        fuzzcommon::Check(row.address == std::get<3>(expected[i]), "the order differs from the plain search");
        fuzzcommon::Check(row.origin == best[row.address].origin, "a page under another profile than its best");
        fuzzcommon::Check(characters::HeadBytes(row.caption, 260) == row.caption.size(), "a caption longer than a row shows");
    }
    return 0;
}
