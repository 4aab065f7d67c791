// The command line that starts a registered browser on one address, shared by the browser
// launcher and its tests: the registered program is found as Windows finds it, its arguments are
// kept as registered, and the address takes the place of the placeholder as exactly one
// argument, so that it can never be read as more than one or leak into another.
#pragma once
#include <functional>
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

// arg as it is written between double quotes: a quote becomes \" with the backslashes before it
// doubled, and trailing backslashes are doubled when the closing quote follows them.
inline std::string EscapeInQuotes(const std::string& arg, bool closingQuoteFollows) {
    std::string out;
    std::size_t slashes = 0;
    for (char c : arg) {
        if (c == '\\') { ++slashes; continue; }
        out.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
        slashes = 0;
        out += c;
    }
    out.append(closingQuoteFollows ? slashes * 2 : slashes, '\\');
    return out;
}

// One argument in double quotes, backslashes doubled where a quote follows them.
inline std::string QuoteArgument(const std::string& arg) {
    return "\"" + EscapeInQuotes(arg, true) + "\"";
}

// The program a registered command names, and where the command's own arguments begin.
struct RegisteredProgram {
    std::string path;        // "" when the command names none
    std::size_t argsBegin = 0;
};

// A quoted name ends at its closing quote. An unquoted one is read as Windows reads it: the
// candidates ending at each blank (and the whole command) are tried from the shortest, and the
// first that names an existing file wins; a candidate whose last part has no extension is tried
// with ".exe" appended, as Windows does. When none names a file, the name ends at the first
// blank and the system's own search for it decides ("rundll32.exe url.dll,...").
inline RegisteredProgram FindRegisteredProgram(const std::string& command,
                                               const std::function<bool(const std::string&)>& isFile) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t i = 0, n = command.size();
    while (i < n && blank(command[i])) ++i;
    if (i == n) return {};
    if (command[i] == '"') {
        std::size_t close = command.find('"', i + 1);
        if (close == std::string::npos) return {command.substr(i + 1), n};
        return {command.substr(i + 1, close - i - 1), close + 1};
    }
    std::size_t first = n;
    for (std::size_t end = i + 1; end <= n; ++end) {
        if (end < n && !blank(command[end])) continue;
        if (blank(command[end - 1])) continue;  // a run of blanks ends one candidate only
        if (first == n) first = end;
        std::string candidate = command.substr(i, end - i);
        std::size_t part = candidate.find_last_of("\\/");
        bool hasExtension = candidate.find('.', part == std::string::npos ? 0 : part + 1) != std::string::npos;
        if (!hasExtension) candidate += ".exe";
        if (isFile(candidate)) return {candidate, end};
    }
    return {command.substr(i, first - i), first};
}

// The registered command with url put in for "%1" ("%L", "%l" likewise; "%*" dropped), or
// appended when the command has no placeholder. The program is quoted; the command's own
// arguments stay as registered, since some programs read their command line themselves. The
// url is always one argument: quoted where it stands outside quotes, escaped where the
// registered command quotes it already. "" when the command names no program.
inline std::string BrowserCommandLine(const std::string& registered, const std::string& url,
                                      const std::function<bool(const std::string&)>& isFile) {
    RegisteredProgram program = FindRegisteredProgram(registered, isFile);
    if (program.path.empty()) return "";
    std::string line = "\"" + program.path + "\"";
    bool placed = false, quoted = false;
    std::size_t slashes = 0;
    const std::string& rest = registered;  // after the program: the command's own arguments
    for (std::size_t i = program.argsBegin; i < rest.size(); ++i) {
        char c = rest[i];
        char p = i + 1 < rest.size() ? rest[i + 1] : '\0';
        if (c == '%' && (p == '1' || p == 'L' || p == 'l')) {
            bool quoteFollows = i + 2 < rest.size() && rest[i + 2] == '"';
            line += quoted ? EscapeInQuotes(url, quoteFollows) : QuoteArgument(url);
            placed = true;
            slashes = 0;
            ++i;
            continue;
        }
        if (c == '%' && p == '*') { ++i; continue; }
        if (c == '"' && slashes % 2 == 0) quoted = !quoted;
        slashes = c == '\\' ? slashes + 1 : 0;
        line += c;
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (!placed) line += " " + QuoteArgument(url);
    return line;
}

}  // namespace platform
