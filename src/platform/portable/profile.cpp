// Profile files with the Windows rules, over POSIX files.
#include <cstdio>
#include <string_view>
#include <sys/stat.h>

#include "platform/ascii.h"
#include "platform/platform.h"
#include "platform/portable/text.h"
#include "platform/utf8.h"

namespace platform {
namespace {
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

std::string Resolve(const std::string& file) {
    if (file.find('/') != std::string::npos || file.find('\\') != std::string::npos) return file;
    return WindowsDirectory() + kPathDelim + file;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool IsSection(const std::string& line, std::string& name) {
    std::string t = Trim(line);
    if (t.empty() || t[0] != '[') return false;
    size_t close = t.find(']');
    name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

// Key part of a "key=value" line, trimmed; the whole trimmed line when there is no "=".
std::string KeyOf(const std::string& line, size_t& eq) {
    eq = line.find('=');
    return Trim(line.substr(0, eq));
}
}  // namespace

// One pass over the text without copying its lines: the Favorites reader reads one profile per
// shortcut, so this is on its hot path. The rules are those of SplitLines, IsSection and KeyOf.
std::string ReadProfileValue(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& def) {
    std::string text;
    if (!ReadWholeFile(Resolve(file), text)) return def.substr(0, 2047);
    auto trim = [](std::string_view v) {
        size_t b = 0, e = v.size();
        while (b < e && (v[b] == ' ' || v[b] == '\t')) ++b;
        while (e > b && (v[e - 1] == ' ' || v[e - 1] == '\t')) --e;
        return v.substr(b, e - b);
    };
    const std::string_view all(text);
    bool inSection = false;
    for (size_t start = 0; start < all.size();) {
        size_t end = start;  // not find_first_of: that calls memchr once per byte
        while (end < all.size() && all[end] != '\r' && all[end] != '\n') ++end;
        const std::string_view line = all.substr(start, end - start);
        start = end + (end + 1 < all.size() && all[end] == '\r' && all[end + 1] == '\n' ? 2 : 1);

        const std::string_view t = trim(line);
        if (!t.empty() && t[0] == '[') {
            const size_t close = t.find(']');
            inSection = ascii::EqualNoCase(trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)),
                             section);
            continue;
        }
        if (!inSection) continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || !ascii::EqualNoCase(trim(line.substr(0, eq)), key)) continue;
        std::string_view value = trim(line.substr(eq + 1));
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        // Cut between characters: the process's text is UTF-8.
        return std::string(value.substr(0, utf8::Boundary(value, 2047)));
    }
    return def.substr(0, 2047);
}

bool WriteProfileValue(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& value) {
    const std::string path = Resolve(file);
    std::string text;
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !ReadWholeFile(path, text)) return false;
    std::vector<std::string> lines = SplitLines(text);
    const std::string wantSection = ascii::Lowered(section);
    const std::string wantKey = ascii::Lowered(key);
    const std::string entry = key + "=" + value;
    long sectionLine = -1, lastInSection = -1;
    bool inSection = false, done = false;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        std::string name;
        if (IsSection(lines[i], name)) {
            if (inSection) break;
            inSection = ascii::Lowered(name) == wantSection;
            if (inSection) sectionLine = lastInSection = static_cast<long>(i);
            continue;
        }
        if (!inSection) continue;
        size_t eq;
        if (!Trim(lines[i]).empty()) lastInSection = static_cast<long>(i);
        if (eq = std::string::npos, ascii::Lowered(KeyOf(lines[i], eq)) == wantKey &&
                                        eq != std::string::npos) {
            lines[i] = entry;
            done = true;
        }
    }
    if (!done) {
        if (sectionLine < 0) {
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        } else {
            lines.insert(lines.begin() + lastInSection + 1, entry);
        }
    }
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return WriteWholeFile(path, out);
}
}  // namespace platform
