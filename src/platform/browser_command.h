// The command line that starts a registered browser on one address, shared by the browser
// launcher and its tests: the registered command's arguments are kept, the address takes the
// place of its placeholder as exactly one argument, and every argument is quoted so that the
// address can never be read as more than one or leak into another.
#pragma once
#include <string>
#include <vector>

namespace platform {

// Splits a command the way Windows programs read their command line: the program name up to
// the closing quote (or the first blank), then arguments with the backslash-and-quote rules.
inline std::vector<std::string> SplitCommandLine(const std::string& command) {
    std::vector<std::string> args;
    std::size_t i = 0, n = command.size();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (i < n && blank(command[i])) ++i;
    if (i == n) return args;
    std::string program;
    if (command[i] == '"') {
        for (++i; i < n && command[i] != '"'; ++i) program += command[i];
        if (i < n) ++i;
    } else {
        for (; i < n && !blank(command[i]); ++i) program += command[i];
    }
    args.push_back(program);
    while (true) {
        while (i < n && blank(command[i])) ++i;
        if (i == n) break;
        std::string arg;
        bool quoted = false;
        while (i < n && (quoted || !blank(command[i]))) {
            std::size_t slashes = 0;
            while (i < n && command[i] == '\\') { ++slashes; ++i; }
            if (i < n && command[i] == '"') {
                arg.append(slashes / 2, '\\');
                if (slashes % 2) arg += '"'; else quoted = !quoted;
                ++i;
            } else {
                arg.append(slashes, '\\');
                if (i < n && (quoted || !blank(command[i]))) arg += command[i++];
            }
        }
        args.push_back(arg);
    }
    return args;
}

// One argument in double quotes, backslashes doubled where a quote follows them.
inline std::string QuoteArgument(const std::string& arg) {
    std::string out = "\"";
    std::size_t slashes = 0;
    for (char c : arg) {
        if (c == '\\') { ++slashes; continue; }
        out.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, '\\');
    return out + "\"";
}

// The registered command with url put in for "%1" ("%L", "%l" likewise; "%*" dropped), or
// appended when the command has no placeholder. "" when the command names no program.
inline std::string BrowserCommandLine(const std::string& registered, const std::string& url) {
    std::vector<std::string> args = SplitCommandLine(registered);
    if (args.empty() || args[0].empty()) return "";
    bool placed = false;
    std::string line = "\"" + args[0] + "\"";
    for (std::size_t a = 1; a < args.size(); ++a) {
        const std::string& arg = args[a];
        std::string out;
        bool dropped = false;
        for (std::size_t i = 0; i < arg.size(); ++i) {
            if (arg[i] == '%' && i + 1 < arg.size()) {
                char p = arg[i + 1];
                if (p == '1' || p == 'L' || p == 'l') { out += url; placed = true; ++i; continue; }
                if (p == '*') { dropped = true; ++i; continue; }
            }
            out += arg[i];
        }
        if (dropped && out.empty()) continue;
        line += " " + QuoteArgument(out);
    }
    if (!placed) line += " " + QuoteArgument(url);
    return line;
}

}  // namespace platform
