// The character references that browsers write into the titles and addresses of the bookmark
// files they export ("Tom &amp; Jerry", "&#39;", "&#x263A;").
#pragma once
#include <string>
#include <string_view>

namespace htmltext {

// 'text' with each reference "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#N;" and "&#xH;"
// replaced by its character (UTF-8); any other "&" stays as it is written, and so does a number
// that names no character.
std::string DecodeReferences(std::string_view text);

}  // namespace htmltext
