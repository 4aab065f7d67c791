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

std::string TTreeBuilder::ShortenCaption(const std::string& text) {
    if (characters::HeadBytes(text, 45) == text.size()) return text;  // at most 45 characters
    return text.substr(0, characters::HeadBytes(text, 21)) + "..." +
           text.substr(text.size() - characters::TailBytes(text, 21));
}

TMenuItem* TTreeBuilder::MakeLink(const std::string& title, std::string_view url, int image) {
    ThrowIfStopped();
    auto* item = TMenuItem::New(ShortenCaption(title), url, &FArena);
    item->ImageIndex = image;
    if (LinkClick) item->OnClick.Share(LinkClick);
    return item;
}

TMenuItem* TTreeBuilder::MakeFolder(const std::string& title, int image) { return MakeItem(ShortenCaption(title), image); }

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
}

void TTreeBuilder::Adopt(TMenuArena arena, std::vector<TBrowserOrigin> origins, TSiteIconTable icons) {
    FArena = std::move(arena);
    FOrigins = std::move(origins);
    FSiteIcons = std::move(icons);
}
