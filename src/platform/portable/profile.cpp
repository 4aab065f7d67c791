// Profile files with the Windows rules, over POSIX files.
#include <cstdio>
#include <mutex>
#include <string_view>
#include <sys/stat.h>

#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/portable/portable.h"
#include "platform/portable/text.h"
#include "platform/profile.h"
#include "platform/utf8.h"

namespace platform {
namespace {
// A reload's worker reads profile files while the user-interface thread writes the settings
// file: a read never sees a write half done.
std::mutex gFilesLock;

std::string_view Trim(std::string_view s) {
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

bool IsSection(std::string_view line, std::string_view& name) {
    const std::string_view t = Trim(line);
    if (t.empty() || t[0] != '[') return false;
    const size_t close = t.find(']');
    name = Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return true;
}

// Key part of a "key=value" line, trimmed; the whole trimmed line when there is no "=".
std::string_view KeyOf(std::string_view line, size_t& eq) {
    eq = line.find('=');
    return Trim(line.substr(0, eq));
}
}  // namespace

// One pass over the text without copying its lines: the Favorites reader reads one profile per
// shortcut, so this is on its hot path. Lines end as SplitLines ends them.
std::string ReadProfileValue(const std::string& file, const std::string& section,
                              const std::string& key, const std::string& def) {
    std::string text;
    {
        std::lock_guard<std::mutex> guard(gFilesLock);
        if (!ReadWholeFile(Resolve(file), text)) return def.substr(0, 2047);
    }
    return portable::ProfileValueInText(text, section, key, def);
}

std::string portable::ProfileValueInText(std::string_view all, const std::string& section, const std::string& key,
                                         const std::string& def) {
    bool inSection = false;
    for (size_t start = 0; start < all.size();) {
        size_t end = start;  // not find_first_of: that calls memchr once per byte
        while (end < all.size() && all[end] != '\r' && all[end] != '\n') ++end;
        const std::string_view line = all.substr(start, end - start);
        start = end + (end + 1 < all.size() && all[end] == '\r' && all[end + 1] == '\n' ? 2 : 1);

        std::string_view name;
        if (IsSection(line, name)) {
            inSection = ascii::EqualNoCase(name, section);
            continue;
        }
        if (!inSection) continue;
        size_t eq;
        const std::string_view lineKey = KeyOf(line, eq);
        if (eq == std::string_view::npos || !ascii::EqualNoCase(lineKey, key)) continue;
        std::string_view value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        // Cut between characters: the process's text is UTF-8.
        return std::string(value.substr(0, utf8::Boundary(value, 2047)));
    }
    return def.substr(0, 2047);
}

std::vector<std::string> ReadProfileKeys(const std::string& file, const std::string& section) {
    std::string text;
    {
        std::lock_guard<std::mutex> guard(gFilesLock);
        if (!ReadWholeFile(Resolve(file), text)) return {};
    }
    std::vector<std::string> keys;
    bool inSection = false;
    for (const std::string& line : SplitLines(text)) {
        std::string_view name;
        if (IsSection(line, name)) {
            inSection = ascii::EqualNoCase(name, section);
            continue;
        }
        size_t eq;
        const std::string_view key = KeyOf(line, eq);
        if (inSection && eq != std::string_view::npos && !key.empty()) keys.emplace_back(key);
    }
    return keys;
}

bool WriteProfileValue(const std::string& file, const std::string& section,
                        const std::string& key, const std::string& value) {
    const std::string path = Resolve(file);
    std::lock_guard<std::mutex> guard(gFilesLock);
    std::string text;
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !ReadWholeFile(path, text)) return false;
    std::vector<std::string> lines = SplitLines(text);
    const std::string entry = key + "=" + value;
    long sectionLine = -1, lastInSection = -1;
    bool inSection = false, done = false;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        std::string_view name;
        if (IsSection(lines[i], name)) {
            if (inSection) break;
            inSection = ascii::EqualNoCase(name, section);
            if (inSection) sectionLine = lastInSection = static_cast<long>(i);
            continue;
        }
        if (!inSection) continue;
        size_t eq;
        if (!Trim(lines[i]).empty()) lastInSection = static_cast<long>(i);
        if (ascii::EqualNoCase(KeyOf(lines[i], eq), key) && eq != std::string::npos) {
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
