// The pages a browser profile visited, read from its open history store: Chromium's "History",
// Firefox's "places.sqlite".
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TSqliteDatabase;

// A page a browser profile visited, as its history store keeps it.
struct TVisitedPage {
    std::string title;    // UTF-8 as stored (the process's text after ToProcessText), cut as a caption is (TTreeBuilder::ShortenCaption); may be empty
    std::string address;  // passes IsWebAddress (bookmarks/WebAddress.h)
    float score = 0;      // in linkscore points: Chromium linkscore::FromChromium(visits, typed, last, now); Firefox linkscore::FromFirefox(frecency)
};

namespace visitedpages {
// What one store can give. Chromium keeps three months of visits and Firefox some hundred
// thousand pages, so a heavy user's store holds a few hundred thousand; a store of more is not
// browsing, and its pages would fill a 32-bit process (about 200 bytes a page held). Past
// either bound the read ends, keeping what it has.
constexpr std::size_t kMaxPages = 2000000;
constexpr std::size_t kMaxTextBytes = std::size_t{256} << 20;  // titles and addresses together
}  // namespace visitedpages

// Both readers give the pages of the store in its own order, each row that is one: visited at
// least once, not hidden (a store without the column hides none), its address a web address
// without control characters of at most TPicks::kMaxAddressBytes (a longer one could not be
// kept as a pick), neither its title nor its address holding a term of 'exclude'
// (PassesExcludeTerms). False, and no pages, when the table or a column read is not there in
// plain form (a view, a generated column), when a statement fails (a damaged page, a bound, the
// database's own stop) and once *stop is true, which is looked at before each row (not owned;
// nullptr: never).
namespace chromium {
// Table `urls`; each score at 'now', in the store's time base (linkscore::ChromiumTime).
bool ReadVisitedPages(TSqliteDatabase& db, std::int64_t now, const std::vector<std::string>& exclude,
                      std::vector<TVisitedPage>& pages, const std::atomic<bool>* stop = nullptr);
}  // namespace chromium

namespace firefox {
// Table `moz_places`.
bool ReadVisitedPages(TSqliteDatabase& db, const std::vector<std::string>& exclude,
                      std::vector<TVisitedPage>& pages, const std::atomic<bool>* stop = nullptr);
}  // namespace firefox
