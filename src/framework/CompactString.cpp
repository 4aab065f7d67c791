// The one-block text of the menu tree.
#include "framework/CompactString.h"

#include <cstring>
#include <ostream>
#include <stdexcept>

namespace {
constexpr std::size_t kLength = sizeof(std::uint32_t);

// Writes the block of a text that is not empty at 'at'.
void WriteBlock(char* at, std::string_view text) {
    const auto n = static_cast<std::uint32_t>(text.size());
    std::memcpy(at, &n, kLength);
    std::memcpy(at + kLength, text.data(), n);
    at[kLength + n] = '\0';
}
}  // namespace

TCompactString::~TCompactString() { Release(); }

void TCompactString::Release() {
    if (FBits && !(FBits & kPlaced)) delete[] Block();
    FBits = 0;
}

std::size_t TCompactString::size() const {
    if (!FBits) return 0;
    std::uint32_t n;
    std::memcpy(&n, Block(), kLength);
    return n;
}

std::size_t TCompactString::PlacedSize(std::string_view text) {
    if (text.empty()) return 0;
    if (text.size() >= UINT32_MAX - kLength) throw std::length_error("text too long for a menu item");
    return (kLength + text.size() + 1 + 1) & ~std::size_t{1};  // the next block starts even too
}

TCompactString& TCompactString::assign(std::string_view text) {
    char* block = nullptr;
    if (!text.empty()) {
        block = new char[PlacedSize(text)];
        WriteBlock(block, text);
    }
    // The old block goes only now: the new text may have been a part of it.
    Release();
    FBits = reinterpret_cast<std::uintptr_t>(block);
    return *this;
}

char* TCompactString::Place(char* at, std::string_view text) {
    const std::size_t size = PlacedSize(text);
    Release();
    if (size == 0) return at;
    WriteBlock(at, text);
    FBits = reinterpret_cast<std::uintptr_t>(at) | kPlaced;
    return at + size;
}

void TCompactString::push_back(char c) {
    std::string text(view());
    text.push_back(c);
    assign(text);
}

std::ostream& operator<<(std::ostream& out, const TCompactString& s) { return out << s.view(); }
