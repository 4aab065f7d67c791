// ReadChromiumBookmarks: the browser table, profiles from "Local State", the roots, folders and
// links of "Bookmarks", exclusion, the web-address rule, overflow, and silent skipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "browser_stores_support.h"
#include "bookmarks/ChromiumReader.h"

using storetest::TStoreHarness;

namespace {

std::string Url(const std::string& name, const std::string& url) {
    return R"({"date_added":"1","guid":"g","id":"9","name":")" + name + R"(","type":"url","url":")" + url + "\"}";
}
std::string Folder(const std::string& name, const std::string& children) {
    return R"({"children":[)" + children + R"(],"id":"8","name":")" + name + R"(","type":"folder"})";
}
std::string Root(const std::string& name, const std::string& children) {
    return R"({"children":[)" + children + R"(],"id":"1","name":")" + name + R"(","type":"folder"})";
}
std::string File(const std::string& bar, const std::string& other = "", const std::string& synced = "") {
    return R"({"checksum":"0","roots":{"bookmark_bar":)" + Root("Bookmarks bar", bar) +
           R"(,"other":)" + Root("Other bookmarks", other) + R"(,"synced":)" + Root("Mobile bookmarks", synced) +
           R"(},"version":1})";
}

struct TChromium : TStoreHarness {
    std::string UserData(const std::string& path = "Google/Chrome/User Data") { return Folder(local, path); }
    void Profile(const std::string& folder, const std::string& bookmarks,
                 const std::string& userData = "Google/Chrome/User Data") {
        testenv::WriteFile(testenv::Join(Folder(UserData(userData), folder), "Bookmarks"), bookmarks);
    }
    // Any file of a profile folder: "AccountBookmarks", "EncryptedBookmarks".
    void ProfileFile(const std::string& folder, const std::string& name, const std::string& text,
                     const std::string& userData = "Google/Chrome/User Data") {
        testenv::WriteFile(testenv::Join(Folder(UserData(userData), folder), name), text);
    }
    void LocalState(const std::string& text, const std::string& userData = "Google/Chrome/User Data") {
        testenv::WriteFile(testenv::Join(UserData(userData), "Local State"), text);
    }
    // The History look-ups that outlive the read end with it: a harness made after this one
    // points the folder for temporary files, which they look up, elsewhere.
    std::string Read() {
        Step(&TSourceReader::ReadChromiumBookmarks);
        Bookmarks.WaitForLookups();
        return Tree();
    }
};

TEST(ChromiumReader, RootsInKeyOrderFoldersAndLinks) {
    TChromium h;
    // "other" stands first in the file and the names are translated: the keys decide. An empty
    // root leaves no item; an empty folder keeps its; other roots and keys are not read.
    h.Profile("Default",
              R"({"roots":{"other":)" + Root("Outros favoritos", Url("O", "http://o/")) +
                  R"(,"meta_info":"x","trash":)" + Root("Trash", Url("T", "http://t/")) +
                  R"(,"synced":)" + Root("Favoritos móveis", "") + R"(,"bookmark_bar":)" +
                  Root("Barra de favoritos",
                       Url("A", "https://a/") + "," + Folder("F", Url("", "http://empty-name/") + "," + Folder("E", "")) +
                           "," + Url("B", "http://b/")) +
                  "}}");
    EXPECT_EQ(h.Read(),
              "Google Chrome #3\n"
              "  Barra de favoritos #4\n"
              "    A #12 -> https://a/\n"
              "    F #4\n"
              "      http://empty-name/ #12 -> http://empty-name/\n"
              "      E #4\n"
              "    B #12 -> http://b/\n"
              "  Outros favoritos #4\n"
              "    O #12 -> http://o/\n");
    EXPECT_EQ(h.StatusLog.Updates, std::vector<std::string>{"Chromium Bookmarks:"});
    EXPECT_EQ(h.CurrentLog.Updates, (std::vector<std::string>{"A", "http://empty-name/", "B", "O"}));
}

TEST(ChromiumReader, ProfilesFromLocalState) {
    const std::string both = File(Url("d", "http://d/")), one = File(Url("p", "http://p/"));
    const std::string infoCache =
        R"("info_cache":{"Default":{"name":"Person 1"},"Profile 1":{"name":"Work"}})";
    struct Case {
        const char* name;
        const char* localState;  // nullptr: no file
        std::string tree;
    } cases[] = {
        {"no Local State: Default alone", nullptr, "Google Chrome #3\n  Bookmarks bar #4\n    d #12 -> http://d/\n"},
        {"broken Local State: Default alone", "{\"profile\":", "Google Chrome #3\n  Bookmarks bar #4\n    d #12 -> http://d/\n"},
        {"no profiles in it: Default alone", R"({"profile":{"info_cache":{}}})",
         "Google Chrome #3\n  Bookmarks bar #4\n    d #12 -> http://d/\n"},
        {"the order of info_cache", nullptr,
         "Google Chrome #3\n  Person 1 #4\n    Bookmarks bar #4\n      d #12 -> http://d/\n"
         "  Work #4\n    Bookmarks bar #4\n      p #12 -> http://p/\n"},
        {"profiles_order decides", nullptr,
         "Google Chrome #3\n  Work #4\n    Bookmarks bar #4\n      p #12 -> http://p/\n"
         "  Person 1 #4\n    Bookmarks bar #4\n      d #12 -> http://d/\n"},
    };
    const std::string states[] = {"", "", "", std::string(R"({"profile":{)") + infoCache + "}}",
                                  std::string(R"({"profile":{"profiles_order":["Profile 1","Default"],)") + infoCache + "}}"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        TChromium h;
        h.Profile("Default", both);
        h.Profile("Profile 1", one);
        if (cases[i].localState) h.LocalState(cases[i].localState);
        else if (!states[i].empty()) h.LocalState(states[i]);
        EXPECT_EQ(h.Read(), cases[i].tree);
    }
}

TEST(ChromiumReader, OnlyProfilesWithReadableBookmarksCount) {
    const std::string state =
        R"({"profile":{"info_cache":{"Default":{"name":"A"},"Profile 1":{"name":"B"},"Profile 2":{"name":"C"}}}})";
    TChromium h;
    h.LocalState(state);
    h.Profile("Default", "{ not json");
    h.Profile("Profile 1", R"({"version":1})");  // no roots
    h.Profile("Profile 2", File("", Url("c", "http://c/")));
    // One readable profile: its roots go directly under the top item.
    EXPECT_EQ(h.Read(), "Google Chrome #3\n  Other bookmarks #4\n    c #12 -> http://c/\n");

    TChromium none;
    none.LocalState(state);
    none.Profile("Default", "");
    none.Profile("Profile 1", "[1,2]");
    EXPECT_EQ(none.Read(), "");
    EXPECT_TRUE(none.CurrentLog.Updates.empty());
}

TEST(ChromiumReader, TheAccountsAndTheDevicesBookmarks) {
    const std::string empty = File(""), device = File(Url("d", "http://d/")),
                      account = File(Url("a", "http://a/"), Url("same", "http://d/"));
    struct Case {
        const char* what;
        const char* local;      // "Bookmarks"; nullptr: no file
        const char* inAccount;  // "AccountBookmarks"
        const char* encrypted;  // "EncryptedBookmarks"
        const char* encryptedAccount;  // "EncryptedAccountBookmarks"
        std::string tree;
    } cases[] = {
        {"the device's alone", "device", nullptr, nullptr, nullptr,
         "Google Chrome #3\n  Bookmarks bar #4\n    d #12 -> http://d/\n"},
        {"the account's alone, no Bookmarks file at all", nullptr, "account", nullptr, nullptr,
         "Google Chrome #3\n  Bookmarks bar #4\n    a #12 -> http://a/\n  Other bookmarks #4\n    same #12 -> http://d/\n"},
        {"the account's beside empty roots, as a synced profile keeps them", "empty", "account", "x", nullptr,
         "Google Chrome #3\n  Bookmarks bar #4\n    a #12 -> http://a/\n  Other bookmarks #4\n    same #12 -> http://d/\n"},
        {"both: the account's, then the device's in a submenu; an address in both shows twice", "device", "account",
         nullptr, nullptr,
         "Google Chrome #3\n  Bookmarks bar #4\n    a #12 -> http://a/\n  Other bookmarks #4\n    same #12 -> http://d/\n"
         "  Only on this device #4\n    Bookmarks bar #4\n      d #12 -> http://d/\n"},
        {"neither holds a link: nothing, as a profile of empty roots", "empty", "empty", nullptr, nullptr,
         "Google Chrome #3\n"},
        {"neither holds a link and the browser keeps them encrypted", "empty", "empty", nullptr, "x",
         "Google Chrome #3\n  Kept encrypted by the browser (greyed)\n"},
        {"only an encrypted store", nullptr, nullptr, "x", nullptr, "Google Chrome #3\n  Kept encrypted by the browser (greyed)\n"},
        {"an empty encrypted store is none", nullptr, nullptr, "", "", ""},
        {"an encrypted store beside links is not named", "device", nullptr, "x", "x",
         "Google Chrome #3\n  Bookmarks bar #4\n    d #12 -> http://d/\n"},
    };
    auto text = [&](const char* name) { return std::string(name) == "device" ? device : std::string(name) == "account" ? account
                                                                                   : std::string(name) == "empty" ? empty : std::string(name); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TChromium h;
        if (c.local) h.ProfileFile("Default", "Bookmarks", text(c.local));
        if (c.inAccount) h.ProfileFile("Default", "AccountBookmarks", text(c.inAccount));
        if (c.encrypted) h.ProfileFile("Default", "EncryptedBookmarks", c.encrypted);
        if (c.encryptedAccount) h.ProfileFile("Default", "EncryptedAccountBookmarks", c.encryptedAccount);
        EXPECT_EQ(h.Read(), c.tree);
        EXPECT_FALSE(h.Outcome.Incomplete);
    }
}

TEST(ChromiumReader, EachProfileShowsItsOwnStores) {
    // With several profiles, each profile's item holds its own choice of files, and one of them
    // whose file is damaged adds nothing while the others show.
    TChromium h;
    h.LocalState(R"({"profile":{"info_cache":{"Default":{"name":"A"},"Profile 1":{"name":"B"},"Profile 2":{"name":"C"},)"
                 R"("Profile 3":{"name":"D"}}}})");
    h.ProfileFile("Default", "AccountBookmarks", File(Url("a", "http://a/")));
    h.ProfileFile("Default", "Bookmarks", File(Url("d", "http://d/")));
    h.ProfileFile("Profile 1", "EncryptedAccountBookmarks", "x");
    h.ProfileFile("Profile 2", "AccountBookmarks", File(Url("c", "http://c/")));
    h.ProfileFile("Profile 2", "Bookmarks", R"({"roots":{"bookm)");  // caught half written
    h.ProfileFile("Profile 3", "AccountBookmarks", File(Url("e", "http://e/")));
    EXPECT_EQ(h.Read(), "Google Chrome #3\n"
                        "  A #4\n    Bookmarks bar #4\n      a #12 -> http://a/\n"
                        "    Only on this device #4\n      Bookmarks bar #4\n        d #12 -> http://d/\n"
                        "  B #4\n    Kept encrypted by the browser (greyed)\n"
                        "  D #4\n    Bookmarks bar #4\n      e #12 -> http://e/\n");
    EXPECT_TRUE(h.Outcome.Missing);
    // Both files of each profile are watched, the encrypted ones only where they decide.
    std::vector<std::string> watched;
    for (const TReadSpot& spot : h.Outcome.Spots)
        if (!spot.file.empty()) {
            std::string below = spot.file.substr(spot.file.find("User Data") + 10);
            std::replace(below.begin(), below.end(), '\\', '/');
            watched.push_back(below);
        }
    EXPECT_EQ(watched, (std::vector<std::string>{
                           "Local State", "Default/Bookmarks", "Default/AccountBookmarks", "Profile 1/Bookmarks",
                           "Profile 1/AccountBookmarks", "Profile 1/EncryptedBookmarks",
                           "Profile 1/EncryptedAccountBookmarks", "Profile 2/Bookmarks", "Profile 2/AccountBookmarks",
                           "Profile 3/Bookmarks", "Profile 3/AccountBookmarks"}));
}

TEST(ChromiumReader, BrowsersInTableOrderOperaRoaming) {
    TChromium h;
    // Opera's folder is itself the profile, under the roaming folder.
    testenv::WriteFile(testenv::Join(TStoreHarness::Folder(h.roaming, "Opera Software/Opera Stable"), "Bookmarks"),
                       File(Url("opera", "http://opera/")));
    h.Profile("Default", File(Url("v", "http://v/")), "Vivaldi/User Data");
    h.Profile("Default", File(Url("e", "http://e/")), "Microsoft/Edge/User Data");
    h.Profile("Default", File(Url("br", "http://br/")), "BraveSoftware/Brave-Browser/User Data");
    h.Profile("Default", File(Url("ch", "http://ch/")), "Chromium/User Data");
    h.Profile("Default", File(Url("g", "http://g/")));
    std::string tops;
    h.Read();
    for (int i = 0; i < h.Menu.Count(); ++i) tops += std::string(h.Menu.Items(i)->Caption()) + ";";
    EXPECT_EQ(tops, "Google Chrome;Microsoft Edge;Brave;Vivaldi;Chromium;Opera;");
    EXPECT_EQ(h.Menu.Items(5)->Items(0)->Items(0)->Address(), "http://opera/");
}

TEST(ChromiumReader, ExclusionAndTheWebAddressRule) {
    TChromium h;
    h.Bookmarks.Exclude() = {"secret", "TRACKER"};
    h.Profile("Default", File(Url("Keep", "http://keep/") + "," + Url("My Secret", "http://x/") + "," +
                              Url("y", "http://tracker.example/") + "," + Url("js", "javascript:alert(1)") + "," +
                              Url("d", "data:text/html,hi") + "," + Url("c", "chrome://settings") + "," +
                              Url("f", "file:///c:/x.exe") + "," + Url("p", "place:sort=8") + "," +
                              Url("n", "C:\\\\x.exe") + "," + Url("ftp", "FTP://files/")));
    EXPECT_EQ(h.Read(), "Google Chrome #3\n  Bookmarks bar #4\n    Keep #12 -> http://keep/\n    ftp #12 -> FTP://files/\n");
    EXPECT_EQ(h.CurrentLog.Updates, (std::vector<std::string>{"Keep", "ftp"}));
}

TEST(ChromiumReader, OverflowAtEveryLevelProfileItemsIncluded) {
    std::string five;
    for (int i = 1; i <= 5; ++i) five += (i > 1 ? "," : "") + Url("e" + std::to_string(i), "http://" + std::to_string(i) + "/");
    struct Case { int max; const char* tree; } cases[] = {
        {0, "Google Chrome #3\n  Bookmarks bar #4\n    e1 #12 -> http://1/\n    e2 #12 -> http://2/\n"
            "    e3 #12 -> http://3/\n    e4 #12 -> http://4/\n    e5 #12 -> http://5/\n  Other bookmarks #4\n"
            "    o #12 -> http://o/\n"},
        {3, "Google Chrome #3\n  Bookmarks bar #4\n    e1 #12 -> http://1/\n    e2 #12 -> http://2/\n    >>\n"
            "      e3 #12 -> http://3/\n      e4 #12 -> http://4/\n      >>\n        e5 #12 -> http://5/\n"
            "  Other bookmarks #4\n    o #12 -> http://o/\n"},
        {2, "Google Chrome #3\n  Bookmarks bar #4\n    e1 #12 -> http://1/\n    >>\n      e2 #12 -> http://2/\n"
            "      >>\n        e3 #12 -> http://3/\n        >>\n          e4 #12 -> http://4/\n          >>\n"
            "            e5 #12 -> http://5/\n  >>\n    Other bookmarks #4\n      o #12 -> http://o/\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        TChromium h;
        h.Bookmarks.MaxMenuItems = c.max;
        h.Profile("Default", File(five, Url("o", "http://o/")));
        EXPECT_EQ(h.Read(), c.tree);
    }
    // Profile items count at the top item's level.
    TChromium h;
    h.Bookmarks.MaxMenuItems = 2;
    h.LocalState(R"({"profile":{"info_cache":{"Default":{"name":"A"},"Profile 1":{"name":"B"}}}})");
    h.Profile("Default", File(Url("a", "http://a/")));
    h.Profile("Profile 1", File(Url("b", "http://b/")));
    EXPECT_EQ(h.Read(), "Google Chrome #3\n  A #4\n    Bookmarks bar #4\n      a #12 -> http://a/\n"
                        "  >>\n    B #4\n      Bookmarks bar #4\n        b #12 -> http://b/\n");
}

TEST(ChromiumReader, SwitchedOffOrAbsentDoesNothing) {
    TChromium off;
    off.Profile("Default", File(Url("a", "http://a/")));
    off.Bookmarks.ReadChromium = false;
    EXPECT_EQ(off.Read(), "");
    EXPECT_TRUE(off.StatusLog.Updates.empty());

    TChromium absent;  // no browser folder at all: not even the status
    EXPECT_EQ(absent.Read(), "");
    EXPECT_TRUE(absent.StatusLog.Updates.empty());
}

TEST(ChromiumReader, AMillionNestedFoldersParseBuildAndFree) {
    const int depth = 1000000;
    std::string nested;
    nested.reserve(static_cast<size_t>(depth) * 40);
    for (int i = 0; i < depth; ++i) nested += R"({"type":"folder","name":"n","children":[)";
    nested += Url("deep", "http://deep/");
    for (int i = 0; i < depth; ++i) nested += "]}";
    TChromium h;
    h.Profile("Default", File(nested));
    h.Step(&TSourceReader::ReadChromiumBookmarks);
    EXPECT_EQ(h.CurrentLog.Updates, std::vector<std::string>{"deep"});
    h.Menu.Clear();
}

TEST(ChromiumReader, LocalStateParsing) {
    EXPECT_EQ(chromium::ParseLocalState(R"({"profile":{"info_cache":{"P":{"name":"Ünïcode"}},"profiles_order":["X","P"]}})")
                  .at(0).displayName, "Ünïcode");
    EXPECT_EQ(chromium::ParseLocalState("").at(0).folder, "Default");
}

// A hostile "Local State" names each profile once, and only folders right inside the user-data
// folder.
TEST(ChromiumReader, LocalStateProfilesAreOncePlainFolders) {
    const auto folders = [](const std::string& text) {
        std::vector<std::string> out;
        for (const chromium::Profile& p : chromium::ParseLocalState(text)) out.push_back(p.folder);
        return out;
    };
    using Folders = std::vector<std::string>;
    EXPECT_EQ(folders(R"({"profile":{"info_cache":{"A":{},"B":{}},"profiles_order":["B","A","B","A"]}})"),
              (Folders{"B", "A"}));
    EXPECT_EQ(folders(R"({"profile":{"info_cache":{"..":{},".":{},"":{},"a\\..\\b":{},"e\\f":{},"c/d":{},"P 1":{}}}})"),
              Folders{"P 1"});
    EXPECT_EQ(folders(R"({"profile":{"info_cache":{"..":{}}}})"), Folders{"Default"});
}

}  // namespace

namespace {
// The origin of the first link item found under 'item', depth first.
const TBrowserOrigin* FirstLinkOrigin(const TTreeBuilder& bookmarks, const TBookmarkNode& item) {
    const TBrowserOrigin* origin = nullptr;
    bool found = false;
    ForEachNode(item, [&](const TBookmarkNode& i, int) {
        if (found || i.Address().empty()) return;
        found = true;
        origin = bookmarks.OriginOf(i);
    });
    return origin;
}
}  // namespace

TEST(ChromiumReader, LinksRememberTheirBrowserAndProfileFolder) {
    TChromium h;
    h.LocalState(R"({"profile":{"info_cache":{"Default":{"name":"Work"},"Profile 2":{"name":"Home"}}}})");
    h.Profile("Default", File(Url("w", "http://w/")));
    h.Profile("Profile 2", File(Url("h1", "http://h1/") + "," + Folder("F", Url("h2", "http://h2/"))));
    testenv::WriteFile(testenv::Join(TStoreHarness::Folder(h.roaming, "Opera Software/Opera Stable"), "Bookmarks"),
                       File(Url("opera", "http://opera/")));
    h.Read();
    ASSERT_EQ(h.Menu.Count(), 2);
    const TBookmarkNode& chrome = *h.Menu.Items(0);
    ASSERT_EQ(chrome.Count(), 2);
    struct Expect { const TBookmarkNode* item; const TSourceRow* browser; const char* profile; };
    for (const Expect& e : {Expect{chrome.Items(0), FindSourceRow("Google Chrome"), "Default"},
                            Expect{chrome.Items(1), FindSourceRow("Google Chrome"), "Profile 2"},
                            Expect{h.Menu.Items(1), FindSourceRow("Opera"), ""}}) {
        const TBrowserOrigin* origin = FirstLinkOrigin(h.Builder, *e.item);
        ASSERT_NE(origin, nullptr) << e.item->Caption();
        EXPECT_EQ(origin->Row, e.browser);
        EXPECT_EQ(origin->Profile, e.profile);
    }
    // Every link of a profile shares its one record, nested ones too.
    int tagged = 0;
    ForEachNode(*chrome.Items(1), [&](const TBookmarkNode& i, int) {
        if (!i.Address().empty()) tagged += h.Builder.OriginOf(i) == FirstLinkOrigin(h.Builder, *chrome.Items(1));
    });
    EXPECT_EQ(tagged, 2);
    // The original sources' links and folders carry none.
    EXPECT_EQ(h.Builder.OriginOf(*h.Builder.MakeLink("x", "http://x/", 0)), nullptr);
    EXPECT_EQ(h.Builder.OriginOf(chrome), nullptr);
}

namespace {
size_t LinkCount(const TBookmarkNode& root) {
    size_t n = 0;
    ForEachNode(root, [&](const TBookmarkNode& item, int) { n += !item.Address().empty(); });
    return n;
}

const char kTwoProfiles[] =
    R"({"profile":{"info_cache":{"Default":{"name":"A"},"Profile 1":{"name":"B"}}}})";

TEST(ChromiumDamage, AFileThereThatDoesNotParseIsNeverASuccess) {
    struct Case { const char* what; const char* localState; const char* bookmarks; bool incomplete; } cases[] = {
        {"Bookmarks cut short", nullptr, R"({"roots":{"bookmark_bar":{"children":[)", true},
        {"Bookmarks empty", nullptr, "", true},
        {"Local State cut short", R"({"profile":{"info_cache":{"Default")", nullptr, true},
        {"Local State empty", "", nullptr, true},
        {"Bookmarks without roots: read whole, nothing to show", nullptr, R"({"version":1})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TChromium h;
        if (c.localState) h.LocalState(c.localState);
        h.Profile("Default", c.bookmarks ? c.bookmarks : File(Url("d", "http://d/")));
        h.Read();
        EXPECT_EQ(h.Outcome.Incomplete, c.incomplete);
        EXPECT_EQ(h.Outcome.Missing, c.incomplete);
        // A broken Local State still leaves Default to read.
        EXPECT_EQ(LinkCount(h.Menu), c.bookmarks ? 0u : 1u);
    }
}

TEST(ChromiumDamage, ALiveReadKeepsTheLastFilesThatParsed) {
    TChromium h;
    h.LocalState(kTwoProfiles);
    h.Profile("Default", File(Url("a", "http://a/")));
    h.Profile("Profile 1", File(Url("b", "http://b/")));
    h.ProfileFile("Profile 1", "AccountBookmarks", File(Url("c", "http://c/")));
    chromium::TBookmarksCache cache;
    h.ChromiumCache = &cache;
    const std::string good = h.Read();
    ASSERT_EQ(LinkCount(h.Menu), 3u);

    struct Step { const char* what; const char* file; const char* text; } steps[] = {
        {"Bookmarks caught half written", "Google/Chrome/User Data/Profile 1/Bookmarks", R"({"roots":{"bookm)"},
        {"AccountBookmarks caught half written", "Google/Chrome/User Data/Profile 1/AccountBookmarks", R"({"ro)"},
        {"Local State caught half written", "Google/Chrome/User Data/Local State", R"({"profile":{"info_)"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        testenv::WriteFile(testenv::Join(h.local, s.file), s.text);
        h.Menu.Clear();
        h.Outcome.Incomplete = h.Outcome.Missing = false;
        EXPECT_EQ(h.Read(), good);
        EXPECT_TRUE(h.Outcome.Incomplete);
        EXPECT_FALSE(h.Outcome.Missing);
    }

    // A file gone is no damage: the profile just has nothing.
    testenv::RemoveFile(testenv::Join(h.local, "Google/Chrome/User Data/Profile 1/Bookmarks"));
    testenv::RemoveFile(testenv::Join(h.local, "Google/Chrome/User Data/Profile 1/AccountBookmarks"));
    h.Menu.Clear();
    h.Outcome.Incomplete = false;
    h.Read();
    EXPECT_EQ(LinkCount(h.Menu), 1u);

    // After a Refresh nothing from before serves.
    cache.Clear();
    h.Menu.Clear();
    h.Read();
    EXPECT_EQ(LinkCount(h.Menu), 1u) << "Default alone, for want of the profile list";
    EXPECT_TRUE(h.Outcome.Missing);
}

TEST(ChromiumDamage, TheLiveCacheKeepsOnlyTheFilesOfTheLastRead) {
    struct Case { const char* what; bool listedBetween; } cases[] = {{"read in between", true}, {"not read in between", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TChromium h;
        h.LocalState(kTwoProfiles);
        h.Profile("Default", File(Url("a", "http://a/")));
        h.Profile("Profile 1", File(Url("b", "http://b/")));
        chromium::TBookmarksCache cache;
        h.ChromiumCache = &cache;
        h.Load();
        if (!c.listedBetween) h.LocalState(R"({"profile":{"info_cache":{"Default":{"name":"A"}}}})");
        h.Load();
        // Profile 1 comes back, caught half written: only a file read by the last read stands in.
        h.LocalState(kTwoProfiles);
        h.Profile("Profile 1", "{\"roo");
        h.Load();
        EXPECT_TRUE(h.Outcome.Incomplete);
        EXPECT_EQ(h.Outcome.Missing, !c.listedBetween);
        EXPECT_EQ(LinkCount(h.Loaded()), c.listedBetween ? 2u : 1u);
    }
}

TEST(ChromiumHostile, AProfileListedAgainIsReadOnce) {
    std::string order;
    for (int i = 0; i < 300; ++i) order += R"("Default",)";
    order += R"("default","DEFAULT","Default.","Default ","Default. .","Profile 1")";
    const std::string withOrder = R"({"profile":{"profiles_order":[)" + order +
                                  R"(],"info_cache":{"Default":{"name":"A"},"default":{"name":"a"},"DEFAULT":{"name":"x"},)"
                                  R"("Default.":{"name":"y"},"Default ":{"name":"z"},"Default. .":{"name":"w"},)"
                                  R"("Profile 1":{"name":"B"}}}})";
    std::string members;
    for (int i = 0; i < 300; ++i) members += R"("Default":{"name":"A"},)";
    const std::string repeatedKeys = R"({"profile":{"info_cache":{)" + members + R"("Profile 1":{"name":"B"}}}})";
    for (const std::string& state : {withOrder, repeatedKeys}) {
        const auto profiles = chromium::ParseLocalState(state);
        ASSERT_EQ(profiles.size(), 2u);
        EXPECT_EQ(profiles[0].folder, "Default");
        EXPECT_EQ(profiles[0].displayName, "A");
        EXPECT_EQ(profiles[1].folder, "Profile 1");
        TChromium h;
        h.LocalState(state);
        std::string links;
        for (int i = 0; i < 200; ++i) links += (i ? "," : "") + Url("d", "http://d/" + std::to_string(i));
        h.Profile("Default", File(links));
        h.Profile("Profile 1", File(Url("b", "http://b/")));
        h.Read();
        EXPECT_EQ(LinkCount(h.Menu), 201u);
    }
}

TEST(ChromiumHostile, FolderNamesThatLeaveTheUserDataFolderAreRefused) {
    // As JSON text: "\\\\" is one backslash, "\\u0000" a NUL.
    const char* refused[] = {"..", "../Escaped", "..\\\\Escaped", "a/b", "a\\\\b", "C:", "C:\\\\Escaped", "x\\u0000y",
                             "tab\\t", "", "Pro..file"};
    std::string cache;
    for (const char* key : refused) cache += std::string("\"") + key + R"(":{"name":"bad"},)";
    const std::string state = R"({"profile":{"info_cache":{)" + cache + R"("Profile 1":{"name":"B"}}}})";
    const auto profiles = chromium::ParseLocalState(state);
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].folder, "Profile 1");
    EXPECT_EQ(chromium::ParseLocalState(R"({"profile":{"info_cache":{"..":{"name":"up"}}}})").at(0).folder, "Default")
        << "none left: Default alone";

    // The folder beside the user-data folder is never read.
    TChromium h;
    h.LocalState(R"({"profile":{"profiles_order":["../Escaped"],"info_cache":{"../Escaped":{"name":"E"}}}})");
    testenv::WriteFile(testenv::Join(TStoreHarness::Folder(h.local, "Google/Chrome/Escaped"), "Bookmarks"),
                       File(Url("e", "http://escaped/")));
    EXPECT_EQ(h.Read().find("escaped"), std::string::npos);
}

TEST(ChromiumHostile, OutOfMemoryWhileBuildingLeavesNoHalfTree) {
    TChromium h;
    std::string links;
    for (int i = 0; i < 10; ++i) links += (i ? "," : "") + Url("l" + std::to_string(i), "http://l/" + std::to_string(i));
    h.Profile("Default", File(links));
    h.OnCurrentChange = [&](const std::string& caption) {
        if (caption == "l4") throw std::bad_alloc();
    };
    EXPECT_EQ(h.Read(), "");
    EXPECT_TRUE(h.Outcome.Incomplete);
    EXPECT_TRUE(h.Outcome.Missing);
}

}  // namespace
