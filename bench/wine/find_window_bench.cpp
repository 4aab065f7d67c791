// Time from a keystroke in the find window to its list repainted, over 100,000 links: the key
// goes in as real input, the query is matched and ordered, and the rows in view are drawn.
#include <windows.h>

#include "bench_clock.h"
#include "menu_levels.h"
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bookmarks/FindIndex.h"
#include "framework/FindWindow.h"
#include "framework/ImageList.h"
#include "bookmarks/BookmarkTree.h"
#include "framework/Menus.h"
#include "framework/find_window.h"
#include "platform/resource_names.h"

namespace {
constexpr int kLinks = 100000;
constexpr int kPerFolder = 100;
const char* const kWords[] = {"news", "café", "recipes", "weather", "music", "Αθήνα", "travel", "docs",
                              "bank", "shop", "forum", "video", "maps", "school", "sport", "jobs"};
constexpr int kWordCount = static_cast<int>(std::size(kWords));

// Ten sources of a hundred folders of a hundred links, captions from a few words.
void MakeTree(TBookmarkTree& tree) {
    int made = 0;
    for (int s = 0; made < kLinks; ++s) {
        TBookmarkNode* source = tree.New("Source " + std::to_string(s));
        tree.Root().Add(source);
        for (int f = 0; f < 100 && made < kLinks; ++f) {
            TBookmarkNode* folder = tree.New(std::string(kWords[(f * 7) % kWordCount]) + " folder " + std::to_string(f));
            source->Add(folder);
            for (int i = 0; i < kPerFolder && made < kLinks; ++i, ++made) {
                TBookmarkNode* link = tree.New(std::string(kWords[made % kWordCount]) + " " + kWords[(made / 3) % kWordCount] +
                                                   " page " + std::to_string(made),
                                               "http://site" + std::to_string(made % 997) + ".example/" + std::to_string(made));
                link->Picture = 2;
                folder->Add(link);
            }
        }
    }
}

class TIndexSource : public TFindSource {
public:
    explicit TIndexSource(const TFindIndex& index) : FIndex(index) {}
    std::size_t Size() const override { return FIndex.Size(); }
    void Find(std::string_view q, std::vector<std::uint32_t>& e) const override { FIndex.Find(q, e); }
    TFindRow Row(std::uint32_t e) const override {
        TFindIndex::TRow r = FIndex.Row(e);
        return {r.caption, r.path, r.host, r.image};
    }
    std::string Identity(std::uint32_t e) const override { return FIndex.Row(e).caption; }

private:
    const TFindIndex& FIndex;
};

// Takes messages until the query has 'length' bytes and the list has nothing left to paint.
void UntilRepainted(const TFindWindow& window, HWND list, std::size_t length) {
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (window.Query().size() == length && !GetUpdateRect(list, nullptr, FALSE)) return;
        Sleep(0);
    }
}
}  // namespace

int main() {
    TBookmarkTree tree;
    MakeTree(tree);
    TFindIndex index;
    index.Build({{&tree.Root(), false}});
    TIndexSource source(index);
    TImageList images(nullptr);
    images.AddBitmapResource(platform::resources::kBookmarkStrip, RGBColor(255, 0, 255));
    TFindWindow window(nullptr);
    window.Source = &source;
    window.Images = &images;
    framework::AttachFindPeer(window);
    window.Open();
    HWND shown = FindWindowA("QuorvelFindWindow", "Find Bookmark");
    HWND list = FindWindowExA(shown, nullptr, WC_LISTVIEWA, nullptr);
    if (!list) {
        std::printf("no find window\n");
        return 1;
    }
    UntilRepainted(window, list, 0);

    // Each round types "news" and "page 9" a key at a time, and takes them back.
    const std::string typed[] = {"news", "page 9"};
    std::vector<double> times;
    // Wine redraws the list's scroll bar slowly when the number of rows changes.
    std::vector<double> same, changed;
    std::size_t rows1 = 0;
    for (int round = 0; round < 10; ++round) {
        for (const std::string& text : typed) {
            for (std::size_t n = 1; n <= text.size(); ++n) {
                const char c = text[n - 1];
                const std::size_t before = window.Rows().size();
                const double t0 = Now();
                Key(c == ' ' ? VK_SPACE : static_cast<WORD>(c >= 'a' ? c - 32 : c));
                UntilRepainted(window, list, n);
                times.push_back(Now() - t0);
                (window.Rows().size() == before ? same : changed).push_back(times.back());
                if (n == 1) rows1 = window.Rows().size();
            }
            for (std::size_t n = text.size(); n > 0; --n) {
                const std::size_t before = window.Rows().size();
                const double t0 = Now();
                Key(VK_BACK);
                UntilRepainted(window, list, n - 1);
                times.push_back(Now() - t0);
                (window.Rows().size() == before ? same : changed).push_back(times.back());
            }
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(same.begin(), same.end());
    std::sort(changed.begin(), changed.end());
    // The matching alone, for comparison with the whole way.
    std::vector<double> finds;
    for (int round = 0; round < 10; ++round)
        for (const std::string& text : typed)
            for (std::size_t n = 1; n <= text.size(); ++n) {
                std::vector<std::uint32_t> entries;
                const double t0 = Now();
                index.Find(text.substr(0, n), entries);
                finds.push_back(Now() - t0);
            }
    std::sort(finds.begin(), finds.end());
    std::printf("matching and ordering alone: median %.2f ms\n", finds[finds.size() / 2]);
    std::printf("%zu links, %zu keystrokes (one-letter query: %zu rows)\n", index.Size(), times.size(), rows1);
    std::printf("keystroke to repainted list: median %.2f ms, 90th percentile %.2f ms, max %.2f ms "
                "(target: median <= 30 ms)\n",
                times[times.size() / 2], times[times.size() * 9 / 10], times.back());
    if (!same.empty() && !changed.empty())
        std::printf("  median %.2f ms over %zu keystrokes that change the number of rows, %.2f ms over %zu that "
                    "keep it\n",
                    changed[changed.size() / 2], changed.size(), same[same.size() / 2], same.size());
    window.Close();
    return 0;
}
