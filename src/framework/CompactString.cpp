// The one-block text of the menu tree.
#include "framework/CompactString.h"

#include <cstring>
#include <ostream>
#include <stdexcept>

TCompactString::~TCompactString() { delete[] FBlock; }

std::size_t TCompactString::size() const {
    if (!FBlock) return 0;
    std::uint32_t n;
    std::memcpy(&n, FBlock, sizeof n);
    return n;
}

TCompactString& TCompactString::assign(std::string_view text) {
    char* block = nullptr;
    if (!text.empty()) {
        if (text.size() >= UINT32_MAX) throw std::length_error("text too long for a menu item");
        const auto n = static_cast<std::uint32_t>(text.size());
        block = new char[sizeof n + n + 1];
        std::memcpy(block, &n, sizeof n);
        std::memcpy(block + sizeof n, text.data(), n);
        block[sizeof n + n] = '\0';
    }
    // The old block goes only now: the new text may have been a part of it.
    delete[] FBlock;
    FBlock = block;
    return *this;
}

void TCompactString::push_back(char c) {
    std::string text(view());
    text.push_back(c);
    assign(text);
}

std::ostream& operator<<(std::ostream& out, const TCompactString& s) { return out << s.view(); }
