// The tree's items, origins and site icons, and the overflow rule.
#include "bookmarks/TreeBuilder.h"

#include "framework/Characters.h"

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
// The caption of a text of more than 45 characters: its first and last 21 around "...". Empty
// for a shorter text, which is its own caption: a reader need not copy it first.
std::string Shortened(std::string_view text) {
    if (characters::HeadBytes(text, 45) == text.size()) return {};
    const size_t head = characters::HeadBytes(text, 21), tail = characters::TailBytes(text, 21);
    std::string caption;
    caption.reserve(head + 3 + tail);
    caption.append(text.substr(0, head)).append("...").append(text.substr(text.size() - tail));
    return caption;
}
}  // namespace

std::string TTreeBuilder::ShortenCaption(std::string_view text) {
    std::string caption = Shortened(text);
    if (caption.empty()) return std::string(text);
    return caption;
}

TMenuItem* TTreeBuilder::MakeLink(const std::string& title, std::string_view url, int image) {
    ThrowIfStopped();
    const std::string shortened = Shortened(title);
    auto* item = TMenuItem::New(shortened.empty() ? std::string_view(title) : std::string_view(shortened), url, &FArena);
    item->ImageIndex = image;
    if (LinkClick) item->OnClick.Share(LinkClick);
    return item;
}

TMenuItem* TTreeBuilder::MakeFolder(const std::string& title, int image) {
    const std::string shortened = Shortened(title);
    return MakeItem(shortened.empty() ? std::string_view(title) : std::string_view(shortened), image);
}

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

const TBrowserOrigin* TTreeBuilder::OriginOf(const TMenuItem& item) const {
    if (item.Tag <= 0 || static_cast<size_t>(item.Tag) > FOrigins.size()) return nullptr;
    return &FOrigins[static_cast<size_t>(item.Tag) - 1];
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
