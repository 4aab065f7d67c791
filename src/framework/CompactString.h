// TCompactString: a text kept in one small block (its length, the bytes, a NUL), one pointer
// wide and without any block while empty, for the many short texts of a menu tree. The block is
// the string's own, or placed by its owner in memory of the owner's (one allocation for an
// object and its texts).
#pragma once
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class TCompactString {
public:
    TCompactString() = default;
    explicit TCompactString(std::string_view text) { assign(text); }
    TCompactString(const TCompactString& other) : TCompactString(other.view()) {}
    TCompactString& operator=(const TCompactString& other) { return assign(other.view()); }
    ~TCompactString();

    TCompactString& operator=(std::string_view text) { return assign(text); }
    // Raises std::length_error for a text of 4 GiB or more.
    TCompactString& assign(std::string_view text);
    void push_back(char c);

    // Placing: the bytes that 'text' needs in memory of the owner's (0 for the empty text; raises
    // std::length_error as assign does), and writing it at 'at', which the owner frees after
    // this string has gone. Returns the end of what was written.
    static std::size_t PlacedSize(std::string_view text);
    char* Place(char* at, std::string_view text);

    std::string_view view() const { return std::string_view(c_str(), size()); }
    operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }
    std::string str() const { return std::string(view()); }

    const char* c_str() const { return FBits ? Block() + sizeof(std::uint32_t) : ""; }
    const char* data() const { return c_str(); }
    std::size_t size() const;
    bool empty() const { return !FBits; }
    char operator[](std::size_t i) const { return c_str()[i]; }
    std::size_t find(char c, std::size_t pos = 0) const { return view().find(c, pos); }
    std::size_t find(std::string_view s, std::size_t pos = 0) const { return view().find(s, pos); }
    std::size_t find_first_of(std::string_view s, std::size_t pos = 0) const { return view().find_first_of(s, pos); }

    friend bool operator==(const TCompactString& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const TCompactString& a, const TCompactString& b) { return a.view() == b.view(); }
    friend std::string operator+(const TCompactString& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(std::string a, const TCompactString& b) { return a.append(b.view()); }
    friend std::string operator+(const char* a, const TCompactString& b) { return std::string(a).append(b.view()); }
    friend std::ostream& operator<<(std::ostream& out, const TCompactString& s);

private:
    // The block's address: the length (4 bytes), the text, a NUL; 0 for the empty text. The
    // lowest bit is set for a placed block (placed blocks start at even addresses).
    static constexpr std::uintptr_t kPlaced = 1;
    char* Block() const { return reinterpret_cast<char*>(FBits & ~kPlaced); }
    void Release();
    std::uintptr_t FBits = 0;
};
