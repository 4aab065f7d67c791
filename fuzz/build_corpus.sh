#!/bin/sh
# Builds the seed corpus of each fuzz target in DIR/<target>: the fixtures, the real-world
# files beside the repository (as stored and with CR LF line ends) and a few made here.
# Usage: fuzz/build_corpus.sh DIR
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$1
REAL="${QUORVEL_REALWORLD_DIR:-$ROOT/../shared/realworld}"
for t in $(cat "$ROOT/fuzz/targets.txt"); do mkdir -p "$OUT/$t"; done

seed() {  # seed TARGET NAME FILE: the file as stored and with CR LF line ends
    cp "$3" "$OUT/$1/$2"
    sed 's/\r$//; s/$/\r/' "$3" > "$OUT/$1/$2.crlf"
}
for f in "$ROOT"/tests/fixtures/netscape/*.htm; do seed netscape "$(basename "$f")" "$f"; done
for f in "$ROOT"/tests/fixtures/exported/*.html; do seed netscape "$(basename "$f")" "$f"; done
for f in "$ROOT"/tests/fixtures/opera/*.adr; do seed hotlist "$(basename "$f")" "$f"; done
cp "$ROOT/tests/fixtures/netscape/nsreg.dat" "$OUT/nsreg/fixture.dat"
if [ -d "$REAL" ]; then
    for f in "$REAL"/*.htm "$REAL"/*.html; do seed netscape "$(basename "$f")" "$f"; done
    for f in "$REAL"/*.adr "$REAL"/*.ini; do seed hotlist "$(basename "$f")" "$f"; done
fi
# Small files of the shapes that matter: each kind of quote and URL end, tags cut short.
printf '<DL><p>\r\n<DT><H3 FOLDED>F</H3>\r\n<DL><p>\r\n<DT><A HREF='"'"'http://a/x"y'"'"' ADD_DATE=1>a</A>\r\n<DT><A HREF=http://b/ X>b</A>\r\n</DL><p>\r\n<HR>\r\n<DT><A HREF = "http://c/ d">c</A>\r\n<DT><H3 X\r\n<A HREF=>\r\n</DL>' > "$OUT/netscape/shapes.htm"
printf '#FOLDER\r\n\tNAME= F\r\n#URL\r\n\tURL=lost\r\n\tNAME=n\r\n\tURL=\r\n-\r\n#url\r\nNAMEx\r\nURL\r\n#SEPARATOR\r\n-\r\n#FOLDERS\r\nname=g' > "$OUT/hotlist/shapes.adr"
for f in "$OUT"/netscape/* "$OUT"/hotlist/*; do cp "$f" "$OUT/linereader/"; done

# "nsreg.dat" records naming the profile folders fuzz_nsreg makes (relative to its folder).
printf 'head\000\000ProfileLocation\000\000p1\000\001x\000PROFILELOCATION\000work_profile\000' > "$OUT/nsreg/relative.dat"
printf 'ProfileLocation\000Prof\\x__y\000profilelocation\000Prof\\trail\\\000ProfileLocation\000p1' > "$OUT/nsreg/captions.dat"
printf 'profilelocationprofilelocationp1\000profilelocation\000\000\000' > "$OUT/nsreg/overlap.dat"

printf 'news\r\n casino\r\n\r\nADS\nlast' > "$OUT/exclude/terms.txt"
printf 'a\rb\r\nc\n\000hidden\r\n' > "$OUT/exclude/nul.txt"
printf 'one\r\ntwo\r\n\032three\rfour\nfive\r\r\n' > "$OUT/linereader/mixed.txt"
printf '\357\273\277caf\303\251\r\nna\303\257ve' > "$OUT/linereader/bom-utf8.txt"
printf '\357\273\277caf\351\r\n\200\237' > "$OUT/linereader/bom-1252.txt"
echo "corpus: $(find "$OUT" -type f | wc -l) seeds in $OUT"

# Chromium "Bookmarks" and "Local State" files, Firefox databases: the real ones and small ones
# made here.
if [ -d "$REAL/modern" ]; then
    for f in "$REAL"/modern/*.Bookmarks* "$REAL"/modern/*"Local State"; do cp "$f" "$OUT/chromium/"; done
    for f in "$REAL"/modern/*.places.sqlite; do cp "$f" "$OUT/places/"; done
fi
printf '{"roots":{"bookmark_bar":{"children":[{"type":"url","name":"a","url":"http://a/"},{"type":"folder","name":"f","children":[{"type":"url","name":"","url":"javascript:x"}]}],"name":"Bar","type":"folder"},"other":{"children":[],"name":"O"},"synced":{"name":"S","children":[{"type":"folder","name":"e"}]}}}' > "$OUT/chromium/shapes.json"
printf '{"profile":{"info_cache":{"Default":{"name":"A"},"Profile 1":{"name":"B"}},"profiles_order":["Profile 1","Default"]}}' > "$OUT/chromium/localstate.json"
# A profile's two files in one input, split at a NUL; a second NUL: an encrypted store beside them.
{ cat "$OUT/chromium/shapes.json"; printf '\0'; cat "$OUT/chromium/shapes.json"; } > "$OUT/chromium/two-files.json"
printf '{"roots":{"other":{"children":[]}}}\0{"roots":{}}\0' > "$OUT/chromium/encrypted-only.json"
rm -f "$OUT/places/small.sqlite"
sqlite3 "$OUT/places/small.sqlite" "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT);
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER, position INTEGER, title TEXT, guid TEXT);
CREATE TABLE moz_bookmarks_roots (root_name TEXT, folder_id INTEGER);
INSERT INTO moz_bookmarks_roots VALUES ('places',1),('toolbar',3);
INSERT INTO moz_places VALUES (10,'http://a/'),(11,'place:x');
INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________'),(3,2,NULL,1,0,'toolbar','toolbar_____'),(4,2,NULL,3,0,'F','f'),(10,1,10,4,0,'a','a'),(11,1,11,3,1,NULL,'b'),(12,3,NULL,3,2,NULL,'c');"

# Firefox's figures: frecency and keyword bookmarks, as today's stores and those before 39 keep them.
rm -f "$OUT/places/keywords.sqlite" "$OUT/places/keywords-old.sqlite"
sqlite3 "$OUT/places/keywords.sqlite" "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT, frecency INTEGER);
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER, position INTEGER, title TEXT, guid TEXT);
CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY, keyword TEXT UNIQUE, place_id INTEGER, post_data TEXT);
INSERT INTO moz_places VALUES (10,'http://a/?q=%s',2000),(11,'http://b/',-1);
INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________'),(3,2,NULL,1,0,'toolbar','toolbar_____'),(10,1,10,3,0,'a','a'),(11,1,11,3,1,'b','b');
INSERT INTO moz_keywords VALUES (1,'a',10,NULL),(2,'b',11,'x=%s'),(3,'c',99,NULL);"
sqlite3 "$OUT/places/keywords-old.sqlite" "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT, frecency INTEGER);
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER, position INTEGER, title TEXT, guid TEXT, keyword_id INTEGER);
CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY, keyword TEXT UNIQUE);
INSERT INTO moz_places VALUES (10,'http://a/?q=%s',100);
INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________',NULL),(3,2,NULL,1,0,'toolbar','toolbar_____',NULL),(10,1,10,3,0,'a','a',1);
INSERT INTO moz_keywords VALUES (1,'a');"

# Firefox's tags: folders of the tags root, each holding links to the places it tags.
rm -f "$OUT/places/tags.sqlite"
sqlite3 "$OUT/places/tags.sqlite" "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT);
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER, parent INTEGER, position INTEGER, title TEXT, guid TEXT);
INSERT INTO moz_places VALUES (10,'http://a/'),(11,'http://b/');
INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________'),(3,2,NULL,1,0,'toolbar','toolbar_____'),(4,2,NULL,1,1,'tags','tags________'),
(10,1,10,3,0,'a','a'),(11,1,11,3,1,'b','b'),(20,2,NULL,4,0,'news','t'),(21,1,10,20,0,NULL,'u'),(22,1,11,20,1,NULL,'v'),(23,2,NULL,4,1,'daily','w'),(24,1,10,23,0,NULL,'x');"
# Vivaldi's nicknames in its bookmarks' meta_info.
cp "$ROOT/tests/fixtures/vivaldi/Bookmarks" "$OUT/chromium/vivaldi.json"

# Chromium's History and Web Data, of the schema of the tests' fixtures, with a few rows; in
# pages of 512 bytes, so that a store of the whole schema stays below the fuzzers' 64 KB inputs.
CHROMIUM="$ROOT/tests/fixtures/chromium"
SMALL="PRAGMA page_size=512;"
rm -f "$OUT/history/"*.sqlite "$OUT/webdata/"*.sqlite "$OUT/places/visits.sqlite"
{ echo "$SMALL"; cat "$CHROMIUM/history.sql"; echo "INSERT INTO urls (url, title, visit_count, typed_count, last_visit_time) VALUES
('https://a.example/','A',40,10,13380000000000000),('https://b.example/page','B',1,0,13300000000000000),
('http://c.example/','C',-5,99,0),('https://a.example/','again',2,2,13390000000000000);"; } | sqlite3 "$OUT/history/pages.sqlite"
{ echo "$SMALL"; cat "$CHROMIUM/history.sql"; echo "DROP INDEX urls_url_index; INSERT INTO urls (url, visit_count, typed_count, last_visit_time) VALUES ('https://a.example/',1,0,1),('x',1,0,1);"; } | sqlite3 "$OUT/history/no-index.sqlite"
# The visited pages of each kind: visited, typed, hidden, never visited, not a web address, a
# long title, a title with a term the exclude lists hold, a control character, no title.
VISITS="('Visited','https://v.example/',3,0,13380000000000000,0),('Typed','http://t.example/a?b',9,9,13390000000000000,0),
('Hidden','https://h.example/frame',5,0,13380000000000000,1),('Never','https://n.example/',0,0,0,0),
('Settings','chrome://settings/',4,0,13380000000000000,0),('Script','javascript:void(0)',1,0,13380000000000000,0),
('A title long enough to be cut as a caption is, twice over and more','https://long.example/',2,1,13370000000000000,0),
('HREF name','https://x.example/ x',1,0,13380000000000000,0),('Tab','https://tab.example/'||char(9),1,0,13380000000000000,0),
(NULL,'ftp://files.example/pub/',1,0,13380000000000000,0),('Caf'||char(233),'https://caf.example/',1,0,13380000000000000,0)"
{ echo "$SMALL"; cat "$CHROMIUM/history.sql"; echo "INSERT INTO urls (title, url, visit_count, typed_count, last_visit_time, hidden) VALUES $VISITS;"; } | sqlite3 "$OUT/history/visits.sqlite"
# The same in Firefox's places, the typed count standing for the frecency and the time ignored.
{ echo "$SMALL"; cat "$ROOT/tests/fixtures/firefox/places.sql"; echo "CREATE TEMP TABLE v (title, url, visit_count, frecency, t, hidden);
INSERT INTO v VALUES $VISITS; INSERT INTO moz_places (title, url, visit_count, frecency, hidden) SELECT title, url, visit_count, frecency * 100 - 1, hidden FROM v;"; } | sqlite3 "$OUT/places/visits.sqlite"
{ cat "$CHROMIUM/web_data.sql"; echo "INSERT INTO keywords (short_name, keyword, favicon_url, url, is_active, search_url_post_params) VALUES
('Wiki','w','','https://w.example/?s={searchTerms}',1,NULL),('Off','o','','https://o.example/{searchTerms}',2,NULL),
('Post','p','','https://p.example/',0,'q={searchTerms}'),('Odd','two words','','https://x.example/{searchTerms',0,NULL),
('Bare','b','','{searchTerms}',0,NULL);"; } | sqlite3 "$OUT/webdata/searches.sqlite"
echo "corpus: $(find "$OUT/history" "$OUT/webdata" -type f | wc -l) History and Web Data seeds"

# Site icons: the PNG fixtures and every icon of the real browsers' icon stores, taken out of
# them here (read as immutable files, so nothing beside them is written).
cp "$ROOT"/tests/fixtures/png/*.png "$OUT/png/"
if [ -d "$REAL/modern" ]; then
    for f in "$REAL"/modern/*.Favicons "$REAL"/modern/*.favicons.sqlite; do
        name=$(basename "$f")
        case "$f" in
            *.Favicons) query="SELECT writefile('$OUT/png/$name.' || id, image_data) FROM favicon_bitmaps" ;;
            *) query="SELECT writefile('$OUT/png/$name.' || id, data) FROM moz_icons" ;;
        esac
        sqlite3 -readonly "file:$f?immutable=1" "$query" >/dev/null
    done
else
    echo "corpus: no real icon stores beside the repository; the PNG seeds are the fixtures only"
fi
# One of each kind the decoder converts: palette, grey of 2 and 16 bits, interlaced, 16-bit
# RGBA, a transparent colour, a picture that is not square.
convert -size 16x16 gradient:red-blue -define png:color-type=3 "$OUT/png/palette.png"
convert -size 11x7 gradient: -interlace PNG -define png:bit-depth=16 -define png:color-type=0 "$OUT/png/grey16-interlaced.png"
convert -size 16x16 xc:none -fill '#ff000080' -draw 'circle 8,8 8,2' -define png:bit-depth=16 -define png:color-type=6 "$OUT/png/rgba16.png"
convert -size 32x16 gradient: -define png:bit-depth=2 -define png:color-type=0 "$OUT/png/grey2-wide.png"
convert -size 16x16 xc:white -fill black -draw 'rectangle 4,4 11,11' -transparent white -define png:color-type=2 "$OUT/png/rgb-trns.png"
echo "corpus: $(find "$OUT/png" -type f | wc -l) PNG seeds"

# Own-browser command lines: the browser's number, the profile name, a NUL, the address.
printf '\000Profile 1\000http://a.example/' > "$OUT/ownbrowser/chrome.bin"
printf '\006Work and play\000http://f.example/a b?q="x"\\' > "$OUT/ownbrowser/firefox.bin"
printf '\005\000http://o.example/\t-x\\' > "$OUT/ownbrowser/opera.bin"
printf '\001x --single-argument y\000https://e.example/' > "$OUT/ownbrowser/mark.bin"
printf '\003..\\..\\x\000http://v.example/' > "$OUT/ownbrowser/climb.bin"

# Profile lists: the real "profiles.ini" and "Local State" files and a few made here.
if [ -d "$REAL/modern" ]; then
    for f in "$REAL"/modern/*profiles.ini "$REAL"/modern/*"Local State"; do cp "$f" "$OUT/profiles/"; done
fi
printf '[General]\r\nStartWithLastProfile=1\r\n\r\n[Profile0]\r\nName=default\r\nIsRelative=1\r\nPath=Profiles/abc.default\r\n\r\n[Profile1]\r\nName=Other\r\nIsRelative=0\r\nPath=D:\\Moz\\other\r\n[Profile2]\nname = x\nisrelative= 1\npath=../up\n' > "$OUT/profiles/profiles.ini"
cp "$OUT/chromium/localstate.json" "$OUT/profiles/"
printf '{"profile":{"info_cache":{"Default":{"name":"A"},"..":{"name":"B"}},"profiles_order":["Default","Default",".."]}}' > "$OUT/profiles/order.json"

# Find queries: the query, then the tree, a line an entry.
printf 'new york\n(News\nBBC &News\thttps://www.bbc.co.uk/news\nTom && Jerry\thttps://TOONS.example/\n>\nCaf\303\251 cr\303\250me\thttps://cafe.example/\n)\n)\n-\nNew York Times\thttps://nytimes.example/\n=\n(Search\nGoogle\thttps://www.google.com/\n' > "$OUT/findindex/tree.txt"
printf 'popular google\n=\n(Search\nGoogle\thttps://www.google.com/\n' > "$OUT/findindex/root.txt"
printf '\316\261\316\270\316\267\316\275\316\261 \303\211\n\316\221\316\270\316\256\316\275\316\261 guide\thttps://athens.example/\nCAF\303\211\thttp://x/\n' > "$OUT/findindex/fold.txt"
printf 'news daily\n(Toolbar\nFront page\thttps://news.example/\tnews, daily\n)\nAgain\thttps://news.example/\tother\nDaily\thttps://d.example/\n' > "$OUT/findindex/tags.txt"

# Visited pages: a query line, then pages "profile, score, title TAB address", bookmarks ("!")
# and picks ("?").
printf 'paris gui\n17Paris guide\thttps://guide.example/\n25Guide de Paris\thttps://fr.example/\n33Cityparis Noguide\thttps://x.example/paris\n!https://marked.example/\n17Marked\thttps://marked.example/\n' > "$OUT/historyindex/classes.txt"
printf 'news\n17News daily\thttps://d.example/\n27News again\thttps://d.example/\n30old news\thttps://o.example/\n?newspaper\thttps://o.example/\n?ne\thttps://d.example/\n' > "$OUT/historyindex/picks.txt"
printf 'caf\303\251 \316\261\n14Caf\303\251 \316\221\316\270\316\256\316\275\316\261\thttps://CAFE.example/\n25\thttps://\001\002.example/caf\303\251\n36\t\n' > "$OUT/historyindex/fold.txt"
