// Converts text taken from other programs' files to the process's code page.
#pragma once
#include <string>
#include <string_view>

enum class TextEncoding { Utf8, Legacy };

// The encoding of a whole file's bytes.
TextEncoding DetectTextEncoding(std::string_view fileBytes);

// 'text' in the process's code page.
std::string ToProcessText(std::string_view text, TextEncoding encoding);
