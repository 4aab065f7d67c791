// The nodes' ring of children, and nodes made with their texts in the tree's arena.
#include "bookmarks/BookmarkTree.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

TBookmarkNode* TBookmarkNode::Items(int i) const {
    TBookmarkNode* node = First();
    while (node && i-- > 0) node = node->Next();
    return node;
}

void TBookmarkNode::Add(TBookmarkNode* node) {
    if (node->FParent) node->FParent->Remove(node);
    if (FLast) {
        node->FNext = FLast->FNext;
        FLast->FNext = node;
    } else {
        node->FNext = node;
    }
    FLast = node;
    node->FParent = this;
    ++FCount;
}

void TBookmarkNode::Remove(TBookmarkNode* node) {
    if (node->FParent != this) return;
    TBookmarkNode* before = FLast;
    while (before->FNext != node) before = before->FNext;
    if (FCount == 1) {
        FLast = nullptr;
    } else {
        before->FNext = node->FNext;
        if (FLast == node) FLast = before;
    }
    --FCount;
    node->FParent = node->FNext = nullptr;
}

void TBookmarkNode::Clear() {
    for (TBookmarkNode* node = First(); node;) {
        TBookmarkNode* next = node->Next();
        node->FParent = node->FNext = nullptr;
        node = next;
    }
    FLast = nullptr;
    FCount = 0;
}

bool SameTree(const TBookmarkNode& a, const TBookmarkNode& b) {
    if (a.Count() != b.Count()) return false;
    // Walked side by side: with the counts equal at every level, both end each level together.
    const TBookmarkNode* x = a.First();
    const TBookmarkNode* y = b.First();
    while (x) {
        if (x->Count() != y->Count() || x->Picture != y->Picture || x->Origin != y->Origin ||
            x->Enabled != y->Enabled || x->Caption() != y->Caption() || x->Address() != y->Address())
            return false;
        if (x->First()) {
            x = x->First();
            y = y->First();
            continue;
        }
        for (;;) {
            if (x->Next()) {
                x = x->Next();
                y = y->Next();
                break;
            }
            x = x->Parent();
            y = y->Parent();
            if (x == &a) return true;
        }
    }
    return true;
}

TBookmarkTree::TBookmarkTree() : FRoot(New({})) {}

TBookmarkTree::TBookmarkTree(TBookmarkTree&& other) noexcept
    : FArena(std::move(other.FArena)), FRoot(std::exchange(other.FRoot, nullptr)),
      FOrigins(std::move(other.FOrigins)), FSiteIcons(std::move(other.FSiteIcons)),
      FFigures(std::move(other.FFigures)) {}

TBookmarkTree& TBookmarkTree::operator=(TBookmarkTree&& other) noexcept {
    if (this != &other) {
        FArena = std::move(other.FArena);
        FRoot = std::exchange(other.FRoot, nullptr);
        FOrigins = std::move(other.FOrigins);
        FSiteIcons = std::move(other.FSiteIcons);
        FFigures = std::move(other.FFigures);
    }
    return *this;
}

TBookmarkNode* TBookmarkTree::New(std::string_view caption, std::string_view address) {
    constexpr std::size_t kLimit = 0xFFFFFFFFu;
    if (caption.size() > kLimit || address.size() > kLimit - caption.size())
        throw std::length_error("bookmark text too long");
    void* memory = FArena.Allocate(sizeof(TBookmarkNode) + caption.size() + address.size(), alignof(TBookmarkNode));
    auto* node = new (memory) TBookmarkNode(static_cast<std::uint32_t>(caption.size()),
                                            static_cast<std::uint32_t>(address.size()));
    char* texts = static_cast<char*>(memory) + sizeof(TBookmarkNode);
    if (!caption.empty()) std::memcpy(texts, caption.data(), caption.size());
    if (!address.empty()) std::memcpy(texts + caption.size(), address.data(), address.size());
    return node;
}

int TBookmarkTree::AddOrigin(TBrowserOrigin origin) {
    FOrigins.push_back(std::move(origin));
    return static_cast<int>(FOrigins.size());
}

const TBrowserOrigin* TBookmarkTree::OriginOf(int origin) const {
    if (origin <= 0 || static_cast<std::size_t>(origin) > FOrigins.size()) return nullptr;
    return &FOrigins[static_cast<std::size_t>(origin) - 1];
}
