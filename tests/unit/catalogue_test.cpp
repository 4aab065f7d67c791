// The link catalogue as the tray menu shows it: categories, entries, separators and targets.
#include <gtest/gtest.h>

#include <set>

#include "TestEnv.h"
#include "app/booktray.h"
#include "bookmarks/Catalogue.h"
#include "bookmarks/WebAddress.h"
#include "controls/BookmarkMenu.h"
#include "framework/Menus.h"

namespace {
const std::string kLinks = std::string("http://") + kCatalogueHost;
const std::string kShop = std::string("http://") + kShopHost;

struct Expected { const char* category; const char* hint; std::vector<std::pair<std::string, std::string>> entries; };

// Caption and target of every entry in menu order; "-" rows are separators.
const std::vector<Expected> kCatalogue = {
    {"&Search Engines", "", {
        {"&AOL Search", kLinks + "/search/aol/"}, {"A&bout.com", kLinks + "/search/about/"},
        {"Alta &Vista", kLinks + "/search/av/"}, {"&Excite.com", kLinks + "/search/excite/"},
        {"&GoTo.com", kLinks + "/search/goto/"}, {"&HotBot.com", kLinks + "/search/hotbot/"},
        {"&Infoseek (Go.com)", kLinks + "/search/infoseek/"}, {"&Lycos", kLinks + "/search/lycos/"},
        {"&MSN Search", kLinks + "/search/msn/"}, {"&Northern Light", kLinks + "/search/northernlight/"},
        {"&Webcrawler", kLinks + "/search/webcrawler/"}, {"&Yahoo", kLinks + "/search/yahoo/"}}},
    {"&Online Shopping", "", {
        {"&Amazon.com", "http://www.amazon.com/"}, {"&Barnesandnoble.com", "http://www.barnesandnoble.com/"},
        {"e&Toys.com", kShop + "/sites/etoys/"}, {"&GiftPoint.com", kShop + "/sites/giftpoint/"},
        {"&Send.com", kShop + "/sites/send/"}, {"&VStore Music", "http://www.vstore.com/"}}},
    {"Internet Service", "ISP and Hosting Services", {
        {"&AOL", kLinks + "/internet/aol/"}, {"&CompuServe", kLinks + "/internet/compuserve/"},
        {"&MindSpring", kLinks + "/internet/mindspring/"}}},
    {"&Telecommunications", "Phone and Internet Telephony", {
        {"A&T&&T", kLinks + "/telecom/att/"}, {"&Dialpad.com", kLinks + "/telecom/dialpad/"},
        {"&MediaRing.com", kLinks + "/telecom/mediaring/"}, {"&Sprint.com", kLinks + "/telecom/sprint/"}}},
    {"&Job && Career Sites", "", {
        {"&CareerMosaic.com", kLinks + "/jobs/careermosaic/"}, {"&ExpertCity.com", kLinks + "/jobs/expertcity/"},
        {"&HeadHunter.net", kLinks + "/jobs/headhunter/"}, {"Hot&Jobs.com", kLinks + "/jobs/hotjobs/"},
        {"&Kforce.com", kLinks + "/jobs/kforce/"}, {"&Monster Jobs", "http://www.monster.com/"},
        {"&Dice.com", "http://www.dice.com/"}}},
    {"&Financial Sites", "", {
        {"&Quicken Financial Services", kLinks + "/finance/quicken/"}, {"-", ""},
        {"&FutureCard Visa Credit Card", "https://www.futurecard.com/"},
        {"&NextCard Visa Credit Card", kLinks + "/credit/nextcard/"}, {"-", ""},
        {"The &Lending Tree", kLinks + "/credit/lendingtree/"}}},
    {"Soft&ware Sites", "", {
        {"&Beyond.com", "http://www.beyond.com/"}, {"&Egghead.com", "http://www.egghead.com/"}, {"-", ""},
        {"&Download.com", "http://www.download.com/"}, {"&Tucows.com", "http://www.tucows.com/"},
        {"&Jumbo.com", "http://www.jumbo.com/"}, {"&Shareware.com", "http://www.shareware.com/"},
        {"W&infiles.com", "http://www.winfiles.com/"}, {"&ZDNet.com", "http://www.zdnet.com/"}}},
};

// The accelerator characters of a caption: each "&" not doubled marks the next character.
std::string Accelerators(const std::string& caption) {
    std::string keys;
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') keys += static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
        ++i;
    }
    return keys;
}

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override { testenv::UseFreshWindowsDir(); }
};

TEST_F(Catalogue, MenuHoldsEveryEntryInOrderWithItsPictureTargetAndHandler) {
    TForm1 form(nullptr);
    TMenuItem* sites = form.LinkDatabase1;
    ASSERT_EQ(sites->Count(), static_cast<int>(kCatalogue.size()));
    for (int c = 0; c < sites->Count(); ++c) {
        const Expected& want = kCatalogue[static_cast<size_t>(c)];
        TMenuItem* category = sites->Items(c);
        SCOPED_TRACE(want.category);
        EXPECT_EQ(category->Caption, want.category);
        EXPECT_EQ(category->Hint, want.hint);
        EXPECT_EQ(category->ImageIndex, 1);
        ASSERT_EQ(category->Count(), static_cast<int>(want.entries.size()));
        std::set<char> keys;
        for (int e = 0; e < category->Count(); ++e) {
            TMenuItem* entry = category->Items(e);
            const auto& [caption, url] = want.entries[static_cast<size_t>(e)];
            SCOPED_TRACE(caption);
            EXPECT_EQ(entry->Caption, caption);
            if (caption == "-") continue;
            const TBookmarkNode* link = BookmarkNodeOf(entry);
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(link->Address(), url);
            EXPECT_EQ(entry->ImageIndex, 2);
            EXPECT_TRUE(static_cast<bool>(entry->OnClick));
            EXPECT_TRUE(IsWebAddress(link->Address()));
            std::string k = Accelerators(caption);
            ASSERT_EQ(k.size(), 1u) << "one accelerator per entry";
            EXPECT_TRUE(keys.insert(k[0]).second) << "accelerator used twice in " << want.category;
        }
    }
}

TEST(CatalogueHosts, OwnHostsAreUnderTheReservedExampleDomain) {
    for (std::string host : {kCatalogueHost, kShopHost}) {
        EXPECT_EQ(host.substr(host.size() - 8), ".example") << host;
    }
}

}  // namespace
