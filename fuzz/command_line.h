// The Windows command-line rules (those of CommandLineToArgvW) in their plainest reading, for
// checking the command lines the program builds.
#pragma once
#include <string>
#include <vector>

namespace ref {

inline bool IsArgumentBlank(char c) { return c == ' ' || c == '\t'; }

// The program name runs to the closing quote when it starts with one (no escapes in it), else
// to the first blank. Then arguments: 2n backslashes and a quote give n backslashes and open or
// close a quoted part; 2n+1 backslashes and a quote give n backslashes and a quote; other
// backslashes stand; blanks outside quotes separate. (Two quotes within a quoted part read
// differently across Windows versions: a line that needs them is wrong here too.)
inline std::vector<std::string> SplitArguments(const std::string& line) {
    std::vector<std::string> args;
    size_t i = 0;
    std::string program;
    if (i < line.size() && line[i] == '"') {
        for (++i; i < line.size() && line[i] != '"'; ++i) program += line[i];
        if (i < line.size()) ++i;
    } else {
        for (; i < line.size() && !IsArgumentBlank(line[i]); ++i) program += line[i];
    }
    args.push_back(program);
    for (;;) {
        while (i < line.size() && IsArgumentBlank(line[i])) ++i;
        if (i >= line.size()) return args;
        std::string arg;
        bool quoted = false;
        while (i < line.size() && (quoted || !IsArgumentBlank(line[i]))) {
            if (line[i] == '\\') {
                size_t n = 0;
                while (i < line.size() && line[i] == '\\') ++n, ++i;
                if (i < line.size() && line[i] == '"') {
                    arg.append(n / 2, '\\');
                    if (n % 2 == 1) arg += '"', ++i;  // an escaped quote; else the quote is read next
                } else {
                    arg.append(n, '\\');
                }
            } else if (line[i] == '"') {
                quoted = !quoted;
                ++i;
            } else {
                arg += line[i++];
            }
        }
        args.push_back(arg);
    }
}

}  // namespace ref
