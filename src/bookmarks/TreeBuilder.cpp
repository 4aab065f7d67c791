// The tree's items, origins and site icons, and the overflow rule.
#include "bookmarks/TreeBuilder.h"

#include <utility>

#include "platform/Characters.h"

TBookmarkNode* TMenuLevel::Count(int overflowImage) {
    ++FCount;
    if (FMax > 0 && FCount >= FMax) {
        TBookmarkNode* more = FTree->New(">>");
        more->Picture = overflowImage;
        Target->Add(more);
        Target = more;
        FCount = 1;
    }
    return Target;
}

namespace {
// False for a text of at most 45 characters, which is its own caption: a reader need not copy
// it first. A longer one's caption, its first and last 21 characters around "...", goes to
// 'caption'.
bool Shorten(std::string_view text, std::string& caption) {
    if (characters::HeadBytes(text, 45) == text.size()) return false;
    const size_t head = characters::HeadBytes(text, 21), tail = characters::TailBytes(text, 21);
    caption.assign(text.substr(0, head)).append("...").append(text.substr(text.size() - tail));
    return true;
}
}  // namespace

std::string TTreeBuilder::ShortenCaption(std::string_view text) {
    std::string caption;
    if (!Shorten(text, caption)) caption.assign(text);
    return caption;
}

std::string_view TTreeBuilder::Caption(std::string_view title) {
    return Shorten(title, FShortened) ? std::string_view(FShortened) : title;
}

TBookmarkNode* TTreeBuilder::MakeLink(std::string_view title, std::string_view url, int image) {
    ThrowIfStopped();
    TBookmarkNode* node = FTree.New(Caption(title), url);
    node->Picture = image;
    return node;
}

TBookmarkNode* TTreeBuilder::MakeFolder(std::string_view title, int image) { return MakeItem(Caption(title), image); }

TBookmarkNode* TTreeBuilder::MakeItem(std::string_view caption, int image) {
    ThrowIfStopped();
    TBookmarkNode* node = FTree.New(caption);
    node->Picture = image;
    return node;
}

TBookmarkTree TTreeBuilder::Take() {
    TBookmarkTree made = std::exchange(FTree, TBookmarkTree());
    Root = &FTree.Root();
    return made;
}
