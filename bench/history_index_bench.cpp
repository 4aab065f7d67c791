// The search over the visited pages at a million pages of three profiles: building it, matching
// and ordering the queries of the bookmarks' search, and its memory against the text it holds.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "bookmarks/HistoryIndex.h"

namespace {
// Times an index over a million generated history pages and reports the memory it takes. Data()
// makes the pages and the set of bookmarked addresses once, from fixed seeds, and BuildIndex feeds
// them to an index. Build does that anew in its timed loop, while Find and Memory share the index
// that Index() builds on first use and then keeps. Build and Find call these accessors before
// their loops, so that generating the pages or building the shared index stays out of the measured
// time.
constexpr int kPages = 1000000, kProfiles = 3, kHosts = 4000, kBookmarked = 100000;

// A vocabulary of some common words and many rarer ones made of syllables, drawn with the
// skew of real text: a few words are in many titles, most in few.
struct TWords {
    std::vector<std::string> words;
    TWords() {
        for (const char* w : {"the", "of", "and", "news", "page", "home", "search", "results", "video", "how", "to",
                              "best", "new", "free", "online", "guide", "review", "weather", "login", "account",
                              "folder", "map", "shop", "music", "sports", "world", "local", "travel", "recipes", "photos"})
            words.push_back(w);
        const char* syllables[] = {"ka", "ro", "mi", "ten", "sul", "bar", "ve", "lo", "dra", "nu", "pi", "cor",
                                   "an", "tes", "li", "mo", "ga", "zen", "fi", "ul", "ste", "ra", "do", "qua",
                                   "e", "el", "in", "or", "is", "en", "u", "ha", "we", "sto", "ber", "ly"};
        std::mt19937 random(7);
        while (words.size() < 20000) {
            std::string w;
            for (int s = 2 + static_cast<int>(random() % 3); s > 0; --s) w += syllables[random() % std::size(syllables)];
            words.push_back(w);
        }
    }
    // Word k with a chance about 1 / (k + 10).
    const std::string& Draw(std::mt19937& random) const {
        const double u = std::uniform_real_distribution<double>(0, 1)(random);
        const double span = std::log((words.size() + 10.0) / 10.0);
        // exp turns an even u into a skewed index: with 20,000 words span is ln 2001, about 7.6,
        // so u = 0 gives word 0 and u = 0.5 gives word 437, and half of the draws fall on about
        // the first 437 words. The min keeps a u close to 1 from rounding up to index 20,000.
        return words[std::min(words.size() - 1, static_cast<std::size_t>(10.0 * std::exp(u * span) - 10.0))];
    }
};

struct TData {
    // The braces make three empty vectors: an int does not convert implicitly to a vector, so the
    // count constructor is taken and not a list of elements.
    std::vector<std::vector<TVisitedPage>> profiles{kProfiles};
    std::unordered_set<std::string> bookmarked;
    std::size_t textBytes = 0;
};

const TData& Data() {
    static const TData data = [] {
        TData d;
        const TWords vocabulary;
        std::mt19937 random(42);
        std::vector<std::string> hosts;
        for (int h = 0; h < kHosts; ++h) {
            const std::string& w = vocabulary.words[random() % 2000];
            switch (h % 4) {
            case 0: hosts.push_back("www." + w + ".com"); break;
            case 1: hosts.push_back(w + ".example.org"); break;
            case 2: hosts.push_back("site" + std::to_string(random() % 100000) + ".net"); break;
            default: hosts.push_back(w + std::to_string(h) + ".de"); break;
            }
        }
        std::exponential_distribution<float> score(0.01f);
        for (int n = 0; n < kPages; ++n) {
            TVisitedPage page;
            const int words = 2 + static_cast<int>(random() % 5);
            for (int w = 0; w < words; ++w) {
                std::string word = vocabulary.Draw(random);
                // The shift to a capital relies on every vocabulary word starting with a
                // lower-case ASCII letter.
                if (w == 0 || random() % 3 == 0) word[0] = static_cast<char>(word[0] - 'a' + 'A');
                page.title += (w ? " " : "") + word;
            }
            if (random() % 4 == 0) page.title += " " + std::to_string(random() % 200);
            // The draw has a mean of 1,000, so the low-numbered hosts get most of the pages;
            // values past the end, a little under 2 percent, fall on the last host, 3,999.
            const std::string& host = hosts[static_cast<std::size_t>(std::min<double>(kHosts - 1, std::exponential_distribution<double>(4.0 / kHosts)(random)))];
            if (random() % 8 == 0) page.title += " - " + host;
            page.address = "https://" + host + "/" + vocabulary.Draw(random) + "/" + vocabulary.Draw(random) + "-" + std::to_string(n);
            if (random() % 3 == 0) page.address += "?id=" + std::to_string(random());
            page.score = score(random);
            // 1,000,000 / 100,000 is 10, so pages 0, 10, 20 and so on are bookmarked; the number n
            // in the address keeps these 100,000 entries distinct.
            if (n % (kPages / kBookmarked) == 0) d.bookmarked.insert(page.address);
            // Counted once for each generated page: the copy that may go to a second profile below
            // adds nothing here.
            d.textBytes += page.title.size() + page.address.size();
            const std::size_t profile = random() % kProfiles;
            // One page in twenty visited in another profile as well.
            if (random() % 20 == 0) d.profiles[(profile + 1) % kProfiles].push_back({page.title, page.address, page.score / 2});
            // The copy above has to come first, since this move takes the strings out of page.
            d.profiles[profile].push_back(std::move(page));
        }
        return d;
    }();
    return data;
}

void BuildIndex(THistoryIndex& index) {
    const TData& d = Data();
    for (int p = 0; p < kProfiles; ++p) index.Add(p + 1, d.profiles[static_cast<std::size_t>(p)]);
    // Follows the Add calls of all three profiles. The set is keyed by std::string, so a lookup
    // makes a string from the view, and that cost is part of the build time.
    index.Build([&](std::string_view address) { return d.bookmarked.count(std::string(address)) > 0; });
}

const THistoryIndex& Index() {
    static const THistoryIndex index = [] {
        THistoryIndex i;
        BuildIndex(i);
        return i;
    }();
    return index;
}

void Build(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        THistoryIndex index;
        BuildIndex(index);
        benchmark::DoNotOptimize(index.Size());
        // The clock stands still while the index is emptied, and has to run again before the
        // iteration ends.
        state.PauseTiming();
        index.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(Build)->Name("History index 1,000,000/build")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// Matching plus ordering of one query, as each keystroke asks for it.
void Find(benchmark::State& state, const char* query) {
    const THistoryIndex& index = Index();
    std::vector<std::uint32_t> entries;
    for (auto _ : state) {
        index.Find(query, entries);
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["rows"] = static_cast<double>(entries.size());
}
BENCHMARK_CAPTURE(Find, 1 character, "e")->Name("Find history 1,000,000/1 character \"e\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Find, 3 characters, "pag")->Name("Find history 1,000,000/3 characters \"pag\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Find, 8 characters, "example.")->Name("Find history 1,000,000/8 characters \"example.\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
// Only hosts made of "site" and a number below 100,000 can contain this: 4242 itself or 42420 to
// 42429, eleven numbers for 1,000 such hosts. The rows counter may therefore be 0.
BENCHMARK_CAPTURE(Find, rare word, "site4242")->Name("Find history 1,000,000/rare word \"site4242\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Find, two words, "folder 12")->Name("Find history 1,000,000/two words \"folder 12\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Find, two words, "page 99")->Name("Find history 1,000,000/two words \"page 99\"")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The bytes of the titles and addresses the index holds, and what it takes beyond them a page
// (at most 16).
void Memory(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Index().Size());
    const THistoryIndex& index = Index();
    state.counters["pages"] = static_cast<double>(index.Size());
    state.counters["text MB"] = static_cast<double>(index.PageTextBytes()) / 1e6;
    state.counters["given text MB"] = static_cast<double>(Data().textBytes) / 1e6;
    state.counters["held MB"] = static_cast<double>(index.Bytes()) / 1e6;
    // For example, 116 MB held with 100 MB of text over 1,000,000 entries leaves 16 bytes for
    // each.
    state.counters["rest B/page"] = (static_cast<double>(index.Bytes()) - static_cast<double>(index.PageTextBytes())) / static_cast<double>(index.Size());
}
BENCHMARK(Memory)->Name("Memory history 1,000,000/text and the rest a page")->Iterations(1);
}  // namespace
