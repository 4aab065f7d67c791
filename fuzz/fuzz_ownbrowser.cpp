// libFuzzer target: the command line that opens a link in its own browser's profile, built from
// any profile name and address, split back by the Windows rules: it must give exactly the
// program, the profile option and the address as one argument, or be refused.
#include <string>
#include <vector>

#include "command_line.h"
#include "common.h"
#include "bookmarks/OwnBrowser.h"
#include "bookmarks/WebAddress.h"

namespace {
using Args = std::vector<std::string>;

// What each browser must receive; the profile as its option carries it.
Args Expected(const TSourceRow& row, const std::string& exe, const std::string& profile, const std::string& address) {
    if (row.Family == TSourceFamily::Firefox) return {exe, "-P", profile, "-new-tab", address};
    if (row.OneProfileFolder) return {exe, "--", address};
    return {exe, "--profile-directory=" + profile, "--single-argument", address};
}

// The rows whose links open in their own browser.
std::vector<const TSourceRow*> BrowserRows() {
    std::vector<const TSourceRow*> rows;
    for (const TSourceRow& row : SourceRows())
        if (IsBrowserFamily(row.Family)) rows.push_back(&row);
    return rows;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const char* const exes[] = {"C:\\Program Files\\B\\b.exe", "C:\\b.exe", "D:\\Apps\\x y\\firefox.exe"};
    static const std::vector<const TSourceRow*> rows = BrowserRows();
    const TSourceRow& row = *rows[data[0] % rows.size()];
    const std::string exe = exes[(data[0] / rows.size()) % 3];
    // The profile name, a NUL, the address.
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t nul = rest.find('\0');
    const std::string profile = rest.substr(0, nul);
    const std::string given = nul == std::string::npos ? "http://a.example/" : rest.substr(nul + 1);
    std::string address;
    try {
        address = CheckedWebAddress(given);  // as every caller hands it over
    } catch (const ENotWebAddress&) {
        return 0;
    }
    const std::string line = OwnBrowserCommandLine({&row, profile, {}}, exe, address);
    if (line.empty()) return 0;  // refused
    fuzzcommon::Check(ref::SplitArguments(line) == Expected(row, exe, profile, address),
                      "the line splits into other arguments");
    if (row.Family == TSourceFamily::Chromium && !row.OneProfileFolder) {
        // The browser takes all after the first "--single-argument" as the address, unsplit.
        const std::string mark = "--single-argument ";
        const size_t at = line.find(mark);
        fuzzcommon::Check(at != std::string::npos && line.substr(at + mark.size()) == address,
                          "the address is not all that follows the first --single-argument");
    }
    return 0;
}
