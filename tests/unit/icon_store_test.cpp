// Site icons from the browsers' icon stores: the exact-address mapping, the choice of picture
// width, Firefox's root icon, data that is not drawn, stores that give nothing, the copies
// removed, one decoded icon per distinct picture, and the table's way through a live reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser_stores_support.h"
#include "damaged_store_support.h"
#include "icon_store_support.h"
#include "bookmarks/IconStore.h"

using icontest::SolidPng;
using storetest::TStoreHarness;

namespace {

// The picture indexes of the links under 'root', in menu order.
std::vector<int> LinkImages(const TBookmarkNode& root) {
    std::vector<int> images;
    ForEachNode(root, [&](const TBookmarkNode& item, int) {
        if (!item.Address().empty()) images.push_back(item.Picture);
    });
    return images;
}

// A "Favicons" store at 'path' that maps https://site/ to a red 16-pixel icon.
void WriteRedIcon(const std::string& path) {
    icontest::TFavicons store(path);
    const auto icon = store.Icon();
    store.Bitmap(icon, SolidPng(16, 16, 255, 0, 0), 16, 16);
    store.Map("https://site/", icon);
}

// A Chrome profile "Default" whose bookmark bar holds one link per address.
struct TChromeIcons : TStoreHarness {
    TChromeIcons() { profile = Folder(local, "Google/Chrome/User Data/Default"); }
    std::string Favicons() const { return testenv::Join(profile, "Favicons"); }
    void Links(const std::vector<std::string>& urls) {
        testenv::WriteFile(testenv::Join(profile, "Bookmarks"), icontest::BookmarksText(urls));
    }
    // Reads, checks that no copy is left, and returns the links' picture indexes in menu order.
    std::vector<int> Read() {
        Step(&TSourceReader::ReadChromiumBookmarks);
        EXPECT_TRUE(TempIsEmpty());
        return LinkImages(Menu);
    }
    // The colour (B, G, R, A) at the centre of icon n of what was read, or of 'table'.
    std::vector<int> Colour(int n) const { return Colour(n, Icons()); }
    std::vector<int> Colour(int n, const TSiteIconTable& table) const {
        const TIconPicture* decoded = table.Picture(kSiteIconBase + n, Bookmarks.SiteIconSize);
        if (!decoded) return {};
        const TIconPicture& p = *decoded;
        const size_t at = (static_cast<size_t>(p.size / 2) * static_cast<size_t>(p.size) + static_cast<size_t>(p.size / 2)) * 4;
        return {p.bgra.at(at), p.bgra.at(at + 1), p.bgra.at(at + 2), p.bgra.at(at + 3)};
    }
    std::string profile;
};

constexpr int kChromiumLink = 12;  // the harness's Chromium link picture
constexpr int kFirefoxLink = 13;
constexpr int kIcon0 = kSiteIconBase;

// The pictures the links show, as the menus draw them: an icon that does not decode gives way
// to its link's own picture.
std::vector<int> Shown(const TSiteIconTable& icons, std::vector<int> images) {
    for (int& image : images)
        if (icons.Holds(image) && !icons.Picture(image, 16)) image = icons.OwnImage(image);
    return images;
}

TEST(IconStore, ChoiceOfWidth) {
    // Each candidate a solid colour: red 1, green 2, blue 3, stored width and the PNG's own size.
    struct Bitmap { int stored, png; };
    struct Case { const char* what; int size; std::vector<Bitmap> bitmaps; int chosen; };
    const Case cases[] = {
        {"the menu's size", 16, {{32, 32}, {16, 16}, {64, 64}}, 2},
        {"the smallest larger", 16, {{64, 64}, {24, 24}, {32, 32}}, 2},
        {"else the largest", 16, {{8, 8}, {12, 12}, {10, 10}}, 2},
        {"larger before smaller", 16, {{12, 12}, {48, 48}}, 2},
        {"width 0 counts its PNG", 16, {{32, 32}, {0, 16}}, 2},
        {"width 0 counts its PNG, too big", 16, {{0, 48}, {32, 32}}, 2},
        {"the stored width when known", 16, {{16, 32}, {32, 16}}, 1},
        {"another picture size", 32, {{16, 16}, {32, 32}, {64, 64}}, 2},
        {"one only", 16, {{144, 144}}, 1},
    };
    const unsigned colours[][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TChromeIcons h;
        h.Bookmarks.SiteIconSize = c.size;
        h.Links({"https://site/"});
        {
            icontest::TFavicons store(h.Favicons());
            const auto icon = store.Icon();
            for (size_t i = 0; i < c.bitmaps.size(); ++i) {
                const unsigned* rgb = colours[i];
                store.Bitmap(icon, SolidPng(c.bitmaps[i].png, c.bitmaps[i].png, rgb[0], rgb[1], rgb[2]),
                             c.bitmaps[i].stored, c.bitmaps[i].stored);
            }
            store.Map("https://site/", icon);
        }
        EXPECT_EQ(h.Read(), std::vector<int>{kIcon0});
        ASSERT_EQ(h.Icons().Count(), 1);
        const unsigned* rgb = colours[c.chosen - 1];
        EXPECT_EQ(h.Colour(0), (std::vector<int>{int(rgb[2]), int(rgb[1]), int(rgb[0]), 255}));
    }
}

TEST(IconStore, ChromiumMapsExactAddressesAndDecodesEachIconOnce) {
    TChromeIcons h;
    // Duplicates, near misses (no slash, www, another fragment) and an unmapped link.
    h.Links({"https://google.com/", "https://www.google.com/", "https://google.com", "https://google.com/",
             "https://google.com/#x", "https://other/", "https://alias/", "https://nothing/"});
    {
        icontest::TFavicons store(h.Favicons());
        const auto a = store.Icon(), b = store.Icon(), c = store.Icon();
        store.Bitmap(a, SolidPng(16, 16, 255, 0, 0), 16, 16);
        store.Bitmap(b, SolidPng(16, 16, 0, 255, 0), 16, 16);
        store.Bitmap(c, SolidPng(16, 16, 0, 0, 255), 16, 16);
        store.Map("https://google.com/", a);
        store.Map("https://www.google.com/", b);
        store.Map("https://other/", c);
        store.Map("https://alias/", c);  // another page with the same icon
        store.Map("https://unbookmarked/", b);
    }
    EXPECT_EQ(h.Read(), (std::vector<int>{kIcon0, kIcon0 + 1, kChromiumLink, kIcon0, kChromiumLink, kIcon0 + 2,
                                          kIcon0 + 2, kChromiumLink}));
    ASSERT_EQ(h.Icons().Count(), 3);
    EXPECT_EQ(h.Colour(0), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(h.Colour(1), (std::vector<int>{0, 255, 0, 255}));
    // A Reload starts the table afresh.
    h.Bookmarks.Reload();
    EXPECT_EQ(h.Bookmarks.SiteIcons().Count(), 3);
}

TEST(IconStore, APageMappedToSeveralIconsHasAllTheirBitmapsCompete) {
    TChromeIcons h;
    h.Links({"https://site/"});
    {
        icontest::TFavicons store(h.Favicons());
        const auto touch = store.Icon("https://site/touch.png"), favicon = store.Icon();
        store.Bitmap(touch, SolidPng(144, 144, 255, 0, 0), 144, 144);
        store.Bitmap(favicon, SolidPng(32, 32, 0, 255, 0), 32, 32);
        store.Map("https://site/", touch);
        store.Map("https://site/", favicon);
    }
    EXPECT_EQ(h.Read(), std::vector<int>{kIcon0});
    EXPECT_EQ(h.Colour(0), (std::vector<int>{0, 255, 0, 255}));
}

TEST(IconStore, OnlyPngDataIsDrawn) {
    const std::string png = SolidPng(16, 16, 255, 0, 0);
    struct Case { const char* what; std::string data; };
    const Case cases[] = {
        {"SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><rect/></svg>"},
        {"ICO", std::string("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0", 14) + std::string(40, '\0')},
        {"JPEG", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0", 11) + std::string(40, '\0')},
        {"garbage", std::string(200, '\x5a')},
        {"empty", ""},
        {"a PNG cut short", png.substr(0, png.size() / 2)},
        {"a PNG over 256 pixels", SolidPng(300, 300, 0, 0, 255)},
        {"a PNG padded out past a megabyte", png + std::string(siteicons::kMaxBytes, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TChromeIcons h;
        h.Links({"https://site/"});
        {
            icontest::TFavicons store(h.Favicons());
            const auto icon = store.Icon();
            store.Bitmap(icon, c.data, 16, 16);
            store.Map("https://site/", icon);
        }
        // A PNG whose header reads well is only found broken when it is drawn: its link then
        // shows its own picture.
        EXPECT_EQ(Shown(h.Icons(), h.Read()), std::vector<int>{kChromiumLink});
    }
    // A picture that is not drawn does not stand in the way of one that is.
    TChromeIcons h;
    h.Links({"https://site/"});
    {
        icontest::TFavicons store(h.Favicons());
        const auto icon = store.Icon();
        store.Bitmap(icon, cases[0].data, 16, 16);
        store.Bitmap(icon, SolidPng(32, 32, 0, 255, 0), 32, 32);
        store.Map("https://site/", icon);
    }
    EXPECT_EQ(h.Read(), std::vector<int>{kIcon0});
}

TEST(IconStore, StoresThatGiveNothing) {
    struct Case { const char* what; int kind; };
    const Case cases[] = {{"missing", 0}, {"not a database", 1}, {"cut short", 2}, {"foreign tables", 3},
                          {"a column missing", 4}, {"empty file", 5}, {"one page garbled: none rather than some", 6},
                          {"the picture a generated column", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TChromeIcons h;
        h.Links({"https://site/"});
        const std::string path = h.Favicons();
        if (c.kind == 2 || c.kind == 0 || c.kind == 6) {
            {
                icontest::TFavicons store(path);
                const auto icon = store.Icon();
                for (int i = 0; i < 40; ++i) store.Bitmap(icon, SolidPng(16, 16, 255, 0, 0) + std::string(2000, 'x'), 16, 16);
                store.Map("https://site/", icon);
            }
            if (c.kind == 2) testenv::WriteFile(path, testenv::ReadFile(path).substr(0, 4096 + 100));
            else if (c.kind == 6) damagetest::GarblePage(path, static_cast<int>(testenv::ReadFile(path).size() / 4096));
            else testenv::RemoveFile(path);
        } else if (c.kind == 1) {
            testenv::WriteFile(path, std::string(8192, 'Q'));
        } else if (c.kind == 3) {
            icontest::TStoreFile store(path);
            store.Exec("CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT)");
        } else if (c.kind == 4) {
            icontest::TStoreFile store(path);
            store.Exec("CREATE TABLE icon_mapping (page_url TEXT, icon_id INTEGER);"
                       "CREATE TABLE favicon_bitmaps (id INTEGER PRIMARY KEY, icon_id INTEGER, image_data BLOB);");
        } else if (c.kind == 7) {
            // A picture that would be drawn, but made by the schema at every read.
            std::string hex;
            for (unsigned char b : SolidPng(16, 16, 255, 0, 0)) hex += "0123456789ABCDEF"[b >> 4], hex += "0123456789ABCDEF"[b & 15];
            icontest::TStoreFile store(path);
            store.Exec("CREATE TABLE icon_mapping (page_url TEXT, icon_id INTEGER);"
                       "CREATE TABLE favicon_bitmaps (id INTEGER PRIMARY KEY, icon_id INTEGER, width INTEGER,"
                       " image_data AS (x'" + hex + "'));"
                       "INSERT INTO icon_mapping VALUES ('https://site/', 1);"
                       "INSERT INTO favicon_bitmaps (icon_id, width) VALUES (1, 16);");
        } else {
            testenv::WriteFile(path, "");
        }
        const std::string before = platform::FileExists(path) ? testenv::ReadFile(path) : "";
        EXPECT_EQ(h.Read(), std::vector<int>{kChromiumLink});
        EXPECT_EQ(h.Icons().Count(), 0);
        EXPECT_FALSE(h.Outcome.Incomplete);
        if (c.kind != 0) {
            EXPECT_EQ(testenv::ReadFile(path), before);  // never written
        }
    }
}

TEST(IconStore, ALockedStoreIsReadFromItsCopyWithTheWal) {
    TChromeIcons h;
    h.Links({"https://site/"});
    {
        icontest::TFavicons store(h.Favicons());
        store.Icon();
    }
    // The browser's connection: WAL mode, the mapping not yet checkpointed, an exclusive lock held.
    icontest::TStoreFile browser(h.Favicons());
    browser.Exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;");
    browser.Row("INSERT INTO favicon_bitmaps (icon_id, image_data, width, height) VALUES (1, ?2, 16, 16)", "",
                SolidPng(16, 16, 255, 0, 0));
    browser.Exec("INSERT INTO icon_mapping (page_url, icon_id) VALUES ('https://site/', 1)");
    browser.Exec("BEGIN EXCLUSIVE; INSERT INTO icon_mapping (page_url, icon_id) VALUES ('https://pending/', 1);");
    ASSERT_TRUE(platform::FileExists(h.Favicons() + "-wal"));
    const std::string before = testenv::ReadFile(h.Favicons()), walBefore = testenv::ReadFile(h.Favicons() + "-wal");
    EXPECT_EQ(h.Read(), std::vector<int>{kIcon0});
    EXPECT_EQ(testenv::ReadFile(h.Favicons()), before);
    EXPECT_EQ(testenv::ReadFile(h.Favicons() + "-wal"), walBefore);
    browser.Exec("ROLLBACK");
}

TEST(IconStore, SwitchedOffReadsNoStoreAndTheStoreIsNotWatched) {
    TChromeIcons h;
    h.Links({"https://site/"});
    WriteRedIcon(h.Favicons());
    EXPECT_EQ(h.Read(), std::vector<int>{kIcon0});
    // Browsers write their icon store at every visit: a change there alone starts no reload.
    for (const TReadSpot& spot : h.Outcome.Spots) EXPECT_EQ(spot.file.find("Favicons"), std::string::npos);
    h.Menu.Clear();
    h.Bookmarks.ReadFavicons = false;
    EXPECT_EQ(h.Read(), std::vector<int>{kChromiumLink});
}

TEST(IconStore, AdoptTakesTheIconsWithTheTree) {
    TChromeIcons h;
    h.Links({"https://site/"});
    WriteRedIcon(h.Favicons());
    // A live reload reads a tree of its own; the main component takes tree and icons together.
    TTreeBuilder builder;
    TReadOptions options = h.Bookmarks.Options();
    options.ChromiumLinkImage = kChromiumLink;
    readertest::TNoProgress progress;
    ReadAll(options, SystemInputs(), builder, progress);
    ASSERT_EQ(builder.SiteIcons().Count(), 1);
    h.Bookmarks.Adopt(builder.Take(), {});
    ASSERT_EQ(h.Bookmarks.SiteIcons().Count(), 1);
    EXPECT_EQ(h.Colour(0, h.Bookmarks.SiteIcons()), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(LinkImages(h.Bookmarks.Tree().Root()), std::vector<int>{kIcon0});
    h.Bookmarks.WaitForLookups();  // the History look-ups outlive the read, and their copies with them
    EXPECT_TRUE(h.TempIsEmpty());
}

TEST(IconStore, RootIconAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://www.example.com/a/b?c#d", "https://www.example.com/favicon.ico"},
        {"http://Example.COM", "http://example.com/favicon.ico"},
        {"http://host:8080/x", "http://host:8080/favicon.ico"},
        {"ftp://user:pw@host/x", "ftp://host/favicon.ico"},
        {"https://h?q", "https://h/favicon.ico"},
        {"mailto:a@b", ""},
        {"https:///path", ""},
        {"://host/", ""},
    };
    for (const auto& [url, root] : cases) EXPECT_EQ(siteicons::RootIconUrl(url), root) << url;
}

// A Firefox profile with one link per address and a favicons.sqlite beside its places.sqlite.
struct TFirefoxIcons : TStoreHarness {
    TFirefoxIcons() {
        const std::string ini = Folder(roaming, "Mozilla/Firefox");
        profile = Folder(ini, "Profiles/p");
        testenv::WriteFile(testenv::Join(ini, "profiles.ini"), "[Profile0]\r\nName=p\r\nIsRelative=1\r\nPath=Profiles/p\r\n");
    }
    std::string Icons() const { return testenv::Join(profile, "favicons.sqlite"); }
    void Links(const std::vector<std::string>& urls) {
        icontest::WritePlaces(testenv::Join(profile, "places.sqlite"), urls);
    }
    std::vector<int> Read() {
        Step(&TSourceReader::ReadFirefoxBookmarks);
        EXPECT_TRUE(TempIsEmpty());
        return LinkImages(Menu);
    }
    int Green(int n) const {
        const TIconPicture* p = THarness::Icons().Picture(kSiteIconBase + n, Bookmarks.SiteIconSize);
        return p ? p->bgra.at(1) : -1;
    }
    std::string profile;
};

TEST(IconStore, FirefoxPageIconsAndTheSiteRootIcon) {
    // The link is https://duck.example/?q=test; its page is linked only to a 144-pixel touch icon.
    // Each case adds root icons; green tells which icon was drawn (its value).
    struct Root { const char* url; int width; bool root; int green; };
    struct Case { const char* what; std::vector<Root> roots; int green; };
    const Case cases[] = {
        {"no root icon: the touch icon", {}, 10},
        {"the site's root icon at 16", {{"https://duck.example/favicon.ico", 16, true, 20}}, 20},
        {"one ICO as two rows", {{"https://duck.example/favicon.ico", 32, true, 30}, {"https://duck.example/favicon.ico", 16, true, 20}}, 20},
        {"another scheme", {{"http://duck.example/favicon.ico", 16, true, 20}}, 10},
        {"another host", {{"https://www.duck.example/favicon.ico", 16, true, 20}}, 10},
        {"not marked root", {{"https://duck.example/favicon.ico", 16, false, 20}}, 10},
        {"another file at the root", {{"https://duck.example/icon.png", 16, true, 20}}, 10},
        {"an SVG root icon", {{"https://duck.example/favicon.ico", 65535, true, -1}}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFirefoxIcons h;
        h.Links({"https://duck.example/?q=test", "https://duck.example/other"});
        {
            icontest::TFirefoxIcons store(h.Icons());
            const auto touch = store.Icon("https://duck.example/touch.png", SolidPng(144, 144, 0, 10, 0), 144);
            store.Link("https://duck.example/?q=test", touch);
            for (const Root& r : c.roots)
                store.Icon(r.url, r.green < 0 ? "<svg/>" : SolidPng(r.width, r.width, 0, static_cast<unsigned>(r.green), 0),
                           r.width, r.root);
        }
        const std::vector<int> images = h.Read();
        ASSERT_EQ(images.size(), 2u);
        ASSERT_EQ(images[0], kIcon0);
        EXPECT_EQ(h.Green(0), c.green);
        // The other page of the site has no icon of its own: the root icon alone, when it counts.
        EXPECT_EQ(images[1], c.green == 10 ? kFirefoxLink : kIcon0);
        EXPECT_EQ(h.THarness::Icons().Count(), 1);
    }
}

TEST(IconStore, FirefoxStoresThatGiveNothing) {
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        TFirefoxIcons h;
        h.Links({"https://site/"});
        if (kind == 1) testenv::WriteFile(h.Icons(), std::string(4096, 'Q'));
        if (kind == 2) WriteRedIcon(h.Icons());  // a Chromium store where Firefox's should be
        EXPECT_EQ(h.Read(), std::vector<int>{kFirefoxLink});
        EXPECT_EQ(h.THarness::Icons().Count(), 0);
        EXPECT_FALSE(h.Outcome.Incomplete);
    }
}

}  // namespace
