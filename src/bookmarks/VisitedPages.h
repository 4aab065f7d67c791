// A page a browser profile visited, as its history store keeps it.
#pragma once
#include <string>

// A page a browser profile visited, as its history store keeps it.
struct TVisitedPage {
    std::string title;    // UTF-8 as stored (the process's text after ToProcessText), cut as a caption is (TTreeBuilder::ShortenCaption); may be empty
    std::string address;  // passes IsWebAddress (bookmarks/WebAddress.h)
    float score = 0;      // in linkscore points: Chromium linkscore::FromChromium(visits, typed, last, now); Firefox linkscore::FromFirefox(frecency)
};
