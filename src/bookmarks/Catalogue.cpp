// Catalogue contents. Partner sites reached directly are given by their public home pages.
#include "bookmarks/Catalogue.h"

namespace {
std::string OnCatalogueHost(const char* path) { return std::string("http://") + kCatalogueHost + path; }
std::string OnShopHost(const char* path) { return std::string("http://") + kShopHost + path; }
const TCatalogueLink kLine{"-", ""};
}  // namespace

const std::vector<TCatalogueCategory>& LinkCatalogue() {
    static const std::vector<TCatalogueCategory> catalogue{
        {"&Search Engines", "", {
            {"&AOL Search", OnCatalogueHost("/search/aol/")},
            {"A&bout.com", OnCatalogueHost("/search/about/")},
            {"Alta &Vista", OnCatalogueHost("/search/av/")},
            {"&Excite.com", OnCatalogueHost("/search/excite/")},
            {"&GoTo.com", OnCatalogueHost("/search/goto/")},
            {"&HotBot.com", OnCatalogueHost("/search/hotbot/")},
            {"&Infoseek (Go.com)", OnCatalogueHost("/search/infoseek/")},
            {"&Lycos", OnCatalogueHost("/search/lycos/")},
            {"&MSN Search", OnCatalogueHost("/search/msn/")},
            {"&Northern Light", OnCatalogueHost("/search/northernlight/")},
            {"&Webcrawler", OnCatalogueHost("/search/webcrawler/")},
            {"&Yahoo", OnCatalogueHost("/search/yahoo/")},
        }},
        {"&Online Shopping", "", {
            {"&Amazon.com", "http://www.amazon.com/"},
            {"&Barnesandnoble.com", "http://www.barnesandnoble.com/"},
            {"e&Toys.com", OnShopHost("/sites/etoys/")},
            {"&GiftPoint.com", OnShopHost("/sites/giftpoint/")},
            {"&Send.com", OnShopHost("/sites/send/")},
            {"&VStore Music", "http://www.vstore.com/"},
        }},
        {"Internet Service", "ISP and Hosting Services", {
            {"&AOL", OnCatalogueHost("/internet/aol/")},
            {"&CompuServe", OnCatalogueHost("/internet/compuserve/")},
            {"&MindSpring", OnCatalogueHost("/internet/mindspring/")},
        }},
        {"&Telecommunications", "Phone and Internet Telephony", {
            {"A&T&&T", OnCatalogueHost("/telecom/att/")},
            {"&Dialpad.com", OnCatalogueHost("/telecom/dialpad/")},
            {"&MediaRing.com", OnCatalogueHost("/telecom/mediaring/")},
            {"&Sprint.com", OnCatalogueHost("/telecom/sprint/")},
        }},
        {"&Job && Career Sites", "", {
            {"&CareerMosaic.com", OnCatalogueHost("/jobs/careermosaic/")},
            {"&ExpertCity.com", OnCatalogueHost("/jobs/expertcity/")},
            {"&HeadHunter.net", OnCatalogueHost("/jobs/headhunter/")},
            {"Hot&Jobs.com", OnCatalogueHost("/jobs/hotjobs/")},
            {"&Kforce.com", OnCatalogueHost("/jobs/kforce/")},
            {"&Monster Jobs", "http://www.monster.com/"},
            {"&Dice.com", "http://www.dice.com/"},
        }},
        {"&Financial Sites", "", {
            {"&Quicken Financial Services", OnCatalogueHost("/finance/quicken/")},
            kLine,
            {"&FutureCard Visa Credit Card", "https://www.futurecard.com/"},
            {"&NextCard Visa Credit Card", OnCatalogueHost("/credit/nextcard/")},
            kLine,
            {"The &Lending Tree", OnCatalogueHost("/credit/lendingtree/")},
        }},
        {"Soft&ware Sites", "", {
            {"&Beyond.com", "http://www.beyond.com/"},
            {"&Egghead.com", "http://www.egghead.com/"},
            kLine,
            {"&Download.com", "http://www.download.com/"},
            {"&Tucows.com", "http://www.tucows.com/"},
            {"&Jumbo.com", "http://www.jumbo.com/"},
            {"&Shareware.com", "http://www.shareware.com/"},
            {"W&infiles.com", "http://www.winfiles.com/"},
            {"&ZDNet.com", "http://www.zdnet.com/"},
        }},
    };
    return catalogue;
}

TBookmarkTree CatalogueTree() {
    TBookmarkTree tree;
    TBookmarkNode* top = tree.New("&Popular Web Sites");
    top->Picture = 3;
    tree.Root().Add(top);
    for (const TCatalogueCategory& category : LinkCatalogue()) {
        TBookmarkNode* folder = tree.New(category.Caption);
        folder->Picture = 1;
        top->Add(folder);
        for (const TCatalogueLink& link : category.Links) {
            TBookmarkNode* entry = link.Caption == "-" ? tree.New("-") : tree.New(link.Caption, link.URL);
            if (!entry->IsLine()) entry->Picture = 2;
            folder->Add(entry);
        }
    }
    return tree;
}
