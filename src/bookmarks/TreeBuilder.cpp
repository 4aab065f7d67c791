// The tree's items, origins and site icons, and the overflow rule.
#include "bookmarks/TreeBuilder.h"

#include "platform/Characters.h"

TMenuItem* TMenuLevel::Count(int overflowImage) {
    ++FCount;
    if (FMax > 0 && FCount >= FMax) {
        TMenuItem* more = TMenuItem::New(">>", {}, FArena);
        more->ImageIndex = overflowImage;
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

TMenuItem* TTreeBuilder::MakeLink(std::string_view title, std::string_view url, int image) {
    ThrowIfStopped();
    auto* item = TMenuItem::New(Caption(title), url, &FArena);
    item->ImageIndex = image;
    if (LinkClick) item->OnClick.Share(LinkClick);
    return item;
}

TMenuItem* TTreeBuilder::MakeFolder(std::string_view title, int image) { return MakeItem(Caption(title), image); }

TMenuItem* TTreeBuilder::MakeItem(std::string_view caption, int image) {
    ThrowIfStopped();
    auto* item = TMenuItem::New(caption, {}, &FArena);
    item->ImageIndex = image;
    return item;
}

int TTreeBuilder::AddOrigin(TBrowserOrigin origin) {
    FOrigins.push_back(std::move(origin));
    return static_cast<int>(FOrigins.size());
}

const TBrowserOrigin* TTreeBuilder::OriginOf(int tag) const {
    if (tag <= 0 || static_cast<size_t>(tag) > FOrigins.size()) return nullptr;
    return &FOrigins[static_cast<size_t>(tag) - 1];
}

void TTreeBuilder::Reset() {
    FArena.Reset();
    FOrigins.clear();
    FSiteIcons.Clear();
    FFigures = {};
}

void TTreeBuilder::Adopt(TMenuArena arena, std::vector<TBrowserOrigin> origins, TSiteIconTable icons,
                         TLinkFigures figures) {
    FArena = std::move(arena);
    FOrigins = std::move(origins);
    FSiteIcons = std::move(icons);
    FFigures = std::move(figures);
}
