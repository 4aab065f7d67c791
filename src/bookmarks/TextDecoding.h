// Text from other programs' files: which encoding a file is in, and its text in the code page
// of this process's 8-bit strings.
#pragma once
#include <string>
#include <string_view>

enum class TextEncoding { Utf8, Legacy };

// Utf8 when the bytes are valid UTF-8 (a leading byte-order mark allowed), else Legacy.
TextEncoding DetectTextEncoding(std::string_view fileBytes);
// The text (from a file of that encoding; a leading UTF-8 byte-order mark skipped) in the
// process's code page.
std::string ToProcessText(std::string_view text, TextEncoding encoding);
// The same without a copy where none is needed: the text itself (without its byte-order mark)
// when it reads the same in the process's code page, else its conversion, kept in 'storage'.
std::string_view ToProcessText(std::string_view text, TextEncoding encoding, std::string& storage);

// True when no byte of 'text' is above 127: such text reads the same in every encoding.
bool IsAscii(std::string_view text);
// 'text' without a leading UTF-8 byte-order mark.
std::string_view SkipByteOrderMark(std::string_view text);

// The conversion of one file's strings into the process's code page, with both code pages
// asked once, for readers that convert string after string of the same file.
class TTextConversion {
public:
    explicit TTextConversion(TextEncoding encoding);
    // False when the file's code page is the process's: its strings are taken as they are.
    bool Needed() const { return FFrom != FTo; }
    std::string operator()(std::string_view text) const;
    // The same appended to 'out'.
    void AppendTo(std::string& out, std::string_view text) const;

private:
    unsigned FFrom, FTo;
};
