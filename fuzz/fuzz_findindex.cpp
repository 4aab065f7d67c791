// libFuzzer target: the find index over a small tree the input describes, its links' tags
// too, asked the input's query, against a plain search of every link with the same folding,
// and its order against the classes told plainly.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bookmarks/FindIndex.h"
#include "bookmarks/LinkScores.h"
#include "bookmarks/LinkTags.h"
#include "common.h"
#include "tree_nodes.h"
#include "platform/unicode.h"

namespace {
// The folded text as the index matches it: "&" marks gone, "&&" one "&".
std::string Shown(const std::string& caption) {
    const std::string folded = platform::FoldForSearch(caption);
    std::string out;
    for (size_t i = 0; i < folded.size(); ++i) {
        if (folded[i] == '&') {
            if (i + 1 == folded.size() || folded[i + 1] != '&') continue;
            ++i;
        }
        out += folded[i];
    }
    return out;
}

struct Link {
    const TBookmarkNode* item;
    std::vector<std::string> texts;  // caption, address, its tags, then each folder name of its path
};

// Every link below 'root' with the folded texts a word may occur in, walked depth first.
void Collect(const TBookmarkNode& item, const TLinkTags& tags, std::vector<std::string>& path, std::vector<Link>& links) {
    for (int i = 0; i < item.Count(); ++i) {
        const TBookmarkNode& child = *item.Items(i);
        if (child.Count() > 0) {
            const bool more = child.Caption() == ">>";
            if (!more) path.push_back(Shown(std::string(child.Caption())));
            Collect(child, tags, path, links);
            if (!more) path.pop_back();
        } else if (!child.Address().empty()) {
            Link link{&child, {Shown(std::string(child.Caption())), platform::FoldForSearch(child.Address()),
                               platform::FoldForSearch(tags.Of(child.Origin, child.Address()))}};
            link.texts.insert(link.texts.end(), path.begin(), path.end());
            links.push_back(link);
        }
    }
}

bool InWord(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
}

// The class of a match: 0 the caption begins with the whole query, 1 every word starts a word
// of it, 2 every word is in it, 3 the rest.
int ClassOf(const std::string& caption, const std::vector<std::string>& words, const std::string& whole) {
    if (caption.compare(0, whole.size(), whole) == 0) return 0;
    bool starts = true, in = true;
    for (const std::string& w : words) {
        bool start = false;
        for (size_t at = caption.find(w); at != std::string::npos && !start; at = caption.find(w, at + 1))
            start = at == 0 || !InWord(caption[at - 1]);
        starts = starts && start;
        in = in && caption.find(w) != std::string::npos;
    }
    return starts ? 1 : in ? 2 : 3;
}

// The tree from lines of the input: "(" opens a folder named by the rest, ")" closes one, ">"
// opens an overflow item, "-" adds a separator, "=" starts the second root; any other line is a
// link "caption TAB address", or "caption TAB address TAB tags" for a link of a profile with
// tags. The first line is the query.
void Build(const std::string& input, testenv::TTestTree& tree, TBookmarkNode& first, TBookmarkNode& second,
           std::string& query, TLinkTags& tags) {
    std::vector<std::pair<std::uint64_t, std::string>> tagged;
    std::vector<TBookmarkNode*> open{&first};
    size_t from = 0;
    bool atQuery = true;
    while (from <= input.size()) {
        size_t to = input.find('\n', from);
        if (to == std::string::npos) to = input.size();
        const std::string line = input.substr(from, to - from);
        from = to + 1;
        if (atQuery) {
            query = line;
            atQuery = false;
            continue;
        }
        const std::string rest = line.empty() ? "" : line.substr(1);
        const char op = line.empty() ? ' ' : line[0];
        if (op == '(' && open.size() < 64) open.push_back(tree.Add(open.back(), rest));
        else if (op == '>' && open.size() < 64) open.push_back(tree.Add(open.back(), ">>"));
        else if (op == ')' && open.size() > 1) open.pop_back();
        else if (op == '-') tree.Add(open.back(), "-");
        else if (op == '=') open.assign(1, &second);
        else {
            const size_t tab = line.find('\t');
            const std::string address = tab == std::string::npos ? "" : line.substr(tab + 1);
            const size_t cut = address.find('\t');
            TBookmarkNode* link = tree.Add(open.back(), line.substr(0, tab), address.substr(0, cut), 12);
            if (cut == std::string::npos) continue;
            link->Origin = 1;
            tagged.push_back({linkscore::AddressHash(link->Address()), address.substr(cut + 1)});
        }
    }
    tags.AddProfile(1, TLinkTags::MakeProfile(std::move(tagged)));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;  // a small tree shows every rule; the scan is linear anyway
    const std::string input(reinterpret_cast<const char*>(data), size);
    testenv::TTestTree tree;
    TBookmarkNode& first = *tree.Add(&tree.Root(), "Existing &Bookmarks");
    TBookmarkNode& second = *tree.Add(&tree.Root(), "&Popular Web Sites");
    std::string query;
    TLinkTags tags;
    Build(input, tree, first, second, query, tags);
    TFindIndex index;
    index.Build({{&first, false}, {&second, true}}, nullptr, &tags);

    std::vector<std::uint32_t> entries;
    index.Find(query, entries);
    std::set<const TBookmarkNode*> found;
    for (const std::uint32_t e : entries) {
        fuzzcommon::Check(e < index.Size(), "an entry beyond the index");
        fuzzcommon::Check(found.insert(index.Item(e)).second, "a link found twice");
    }

    // The plain search: every word of the folded query in one of the link's texts.
    std::vector<Link> links;
    std::vector<std::string> path;
    Collect(first, tags, path, links);
    path.push_back(Shown(std::string(second.Caption())));
    Collect(second, tags, path, links);
    fuzzcommon::Check(links.size() == index.Size(), "the index holds other links");
    std::vector<std::string> words;
    const std::string folded = platform::FoldForSearch(query);
    for (size_t i = 0; i < folded.size();) {
        size_t j = i;
        while (j < folded.size() && static_cast<unsigned char>(folded[j]) > ' ') ++j;
        if (j > i) words.push_back(folded.substr(i, j - i));
        i = j + 1;
    }
    std::string whole;
    for (const std::string& w : words) whole += (whole.empty() ? "" : " ") + w;
    std::set<const TBookmarkNode*> expected;
    std::vector<std::pair<int, const TBookmarkNode*>> ordered;  // class, link, in menu order
    for (const Link& link : links) {
        bool all = !words.empty();
        for (const std::string& w : words) {
            bool in = false;
            for (const std::string& t : link.texts) in = in || t.find(w) != std::string::npos;
            all = all && in;
        }
        if (all) expected.insert(link.item);
        if (all) ordered.push_back({ClassOf(link.texts[0], words, whole), link.item});
    }
    fuzzcommon::Check(found == expected, "the matches differ from the plain search");
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < ordered.size() && i < entries.size(); ++i)
        fuzzcommon::Check(index.Item(entries[i]) == ordered[i].second, "the order differs from the plain classes");
    return 0;
}
