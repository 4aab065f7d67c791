// The bookmark component: exclude list, reload driver and the conventions every reader shares.
#include "bookmarks/Bookmarks.h"

#include "platform/platform.h"

TMenuItem* TMenuLevel::Count(int overflowImage) {
    ++FCount;
    if (FMax > 0 && FCount >= FMax) {
        auto* more = new TMenuItem(nullptr);
        more->Caption = ">>";
        more->ImageIndex = overflowImage;
        Target->Add(more);
        Target = more;
        FCount = 1;
    }
    return Target;
}

TBookmarks::TBookmarks(TComponent* AOwner) : TComponent(AOwner) {}

TBookmarks::~TBookmarks() = default;

std::vector<std::string> ParseExcludeText(const std::string& text) {
    std::vector<std::string> terms;
    const size_t end = text.find('\0') == std::string::npos ? text.size() : text.find('\0');
    size_t start = 0, i = 0;
    while (i < end) {
        if (text[i] == '\r' || text[i] == '\n') {
            terms.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < end && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < end) terms.push_back(text.substr(start, end - start));
    return terms;
}

std::string FormatExcludeText(const std::vector<std::string>& terms) {
    std::string text;
    for (const std::string& t : terms) text += t + "\r\n";
    return text;
}

void TBookmarks::LoadExcludeFile() {
    std::string text;
    if (platform::ReadWholeFile(ExcludeFileName, text)) {
        FExclude = ParseExcludeText(text);
        return;
    }
    if (!platform::WriteWholeFile(ExcludeFileName, FormatExcludeText(FExclude)))
        throw EFCreateError("Cannot create file " + ExcludeFileName);
}

void TBookmarks::SetEnabled(bool value) {
    LoadExcludeFile();
    FEnabled = value;
    if (FEnabled && !Designing()) Reload();
}

void TBookmarks::SetMenu(TMenuItem* item) {
    FMenu = item;
    if (FEnabled && !Designing()) Reload();
}

void TBookmarks::Reload() {
    if (!FMenu || Designing()) return;
    FMenu->Clear();
    const int r = platform::MenuRowHeight(), h = platform::FullScreenClientHeight();
    MaxMenuItems = 0;
    if (r > 0 && h > 0) {
        const int m = h / r - 4;
        if (m >= 3) MaxMenuItems = m;
    }
    ReadExplorerFavorites();
    ReadNavigatorBookmarks();
    ReadCommunicatorBookmarks();
    ReadOperaHotList();
}

std::string TBookmarks::ShortenCaption(const std::string& text) {
    if (text.size() <= 45) return text;
    return text.substr(0, 21) + "..." + text.substr(text.size() - 21);
}

namespace {
inline unsigned char FoldAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

bool ContainsFolded(const std::string& text, const std::string& term) {
    if (term.size() > text.size()) return false;
    const size_t last = text.size() - term.size();
    const unsigned char first = FoldAscii(static_cast<unsigned char>(term[0]));
    for (size_t i = 0; i <= last; ++i) {
        if (FoldAscii(static_cast<unsigned char>(text[i])) != first) continue;
        size_t k = 1;
        while (k < term.size() && FoldAscii(static_cast<unsigned char>(text[i + k])) ==
                                      FoldAscii(static_cast<unsigned char>(term[k])))
            ++k;
        if (k == term.size()) return true;
    }
    return false;
}
}  // namespace

bool TBookmarks::PassesExcludeList(const std::string& text) const {
    // Every term is tried: a list longer than 65,535 terms must not drop its tail.
    for (const std::string& term : FExclude)
        if (!term.empty() && ContainsFolded(text, term)) return false;
    return true;
}

void TBookmarks::MenuItemClick(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (item && !item->Hint.empty() && OnURL) OnURL(this, item->Caption, item->Hint);
}

void TBookmarks::SetStatus(const std::string& text) {
    Status->SetCaption(text);
    Status->Update();
}

void TBookmarks::SetCurrent(const std::string& caption) {
    Current->SetText(caption);
    Current->Update();
}

TMenuItem* TBookmarks::MakeLink(const std::string& title, const std::string& url, int image) {
    auto* item = new TMenuItem(nullptr);
    item->Caption = ShortenCaption(title);
    item->Hint = url;
    item->ImageIndex = image;
    item->OnClick = [this](TObject* sender) { MenuItemClick(sender); };
    return item;
}

TMenuItem* TBookmarks::MakeFolder(const std::string& title, int image) {
    auto* item = new TMenuItem(nullptr);
    item->Caption = ShortenCaption(title);
    item->ImageIndex = image;
    return item;
}
