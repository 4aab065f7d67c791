// The picks: their weights and decay, the file's text, and its safe replacement.
#include "bookmarks/Picks.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "bookmarks/NormalizedQuery.h"
#include "bookmarks/ShellFolders.h"
#include "bookmarks/WebAddress.h"
#include "platform/files.h"
#include "platform/kept_files.h"

namespace {
constexpr std::string_view kHeader = "Quorvel picks 1";

// The first line of 'text', without its line end; 'text' keeps the rest.
std::string_view NextLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The text of the picks file 'path': false when there is none to take. A file there that cannot
// be taken is set aside first, so that the next start does not meet it again.
bool ReadPicksFile(const std::string& path, std::string& text) {
    text.clear();
    if (path.empty() || !platform::FileExists(path)) return false;
    if (platform::ReadWholeFile(path, text, TPicks::kMaxFileBytes)) {
        std::string_view rest = text;
        if (NextLine(rest) == kHeader) return true;
    }
    platform::RenameOver(path, path + ".bad");
    text.clear();
    return false;
}

std::string_view NextField(std::string_view& line) {
    const std::size_t tab = line.find('\t');
    const std::string_view field = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return field;
}
}  // namespace

double TPicks::WeightAt(const TRecord& record, std::int64_t now) {
    if (now <= record.time) return record.weight;
    return record.weight * std::exp2(-static_cast<double>(now - record.time) / kHalfLifeSeconds);
}

bool TPicks::Record(std::string_view query, std::string_view address, std::int64_t now) {
    const std::string normalized = NormalizedQuery(query);
    if (address.empty() || address.size() > kMaxAddressBytes || normalized.size() > kMaxQueryBytes ||
        HasControlCharacter(address))
        return false;
    auto it = std::find_if(FRecords.begin(), FRecords.end(),
                           [&](const TRecord& r) { return r.address == address && r.query == normalized; });
    if (it == FRecords.end()) {
        FRecords.push_back({normalized, std::string(address), 1.0, now});
    } else {
        it->weight = WeightAt(*it, now) + 1.0;
        it->time = std::max(it->time, now);
    }
    Prune(now);
    return true;
}

void TPicks::Prune(std::int64_t now) {
    std::erase_if(FRecords, [&](const TRecord& r) { return WeightAt(r, now) < kForget; });
    if (FRecords.size() <= kMaxRecords) return;
    // The heaviest kMaxRecords stay, in their order.
    std::vector<double> weights;
    for (const TRecord& r : FRecords) weights.push_back(WeightAt(r, now));
    std::vector<double> sorted = weights;
    std::nth_element(sorted.begin(), sorted.begin() + (kMaxRecords - 1), sorted.end(), std::greater<>());
    const double least = sorted[kMaxRecords - 1];
    std::size_t atLeast = 0, kept = 0;
    for (double w : weights) atLeast += w > least;
    std::size_t ties = kMaxRecords - atLeast;  // of those that weigh exactly 'least', the first stay
    for (std::size_t i = 0; i < FRecords.size(); ++i) {
        const bool keep = weights[i] > least || (weights[i] == least && ties > 0 && ties--);
        if (!keep) continue;
        if (kept != i) FRecords[kept] = std::move(FRecords[i]);
        ++kept;
    }
    FRecords.resize(kept);
}

std::string TPicks::Format() const {
    std::string text(kHeader);
    text += '\n';
    for (const TRecord& r : FRecords) {
        char weight[64];
        const auto end = std::to_chars(weight, weight + sizeof weight, r.weight, std::chars_format::fixed, 6).ptr;
        text.append(weight, end);
        text += '\t';
        text += std::to_string(r.time);
        text += '\t';
        text += r.query;
        text += '\t';
        text += r.address;
        text += '\n';
    }
    return text;
}

TPicks TPicks::Parse(std::string_view text, std::int64_t now) {
    TPicks picks;
    if (NextLine(text) != kHeader) return picks;  // not this file, or a later kind of it
    while (!text.empty()) {
        std::string_view line = NextLine(text);
        TRecord r;
        const std::string_view weight = NextField(line), time = NextField(line), query = NextField(line);
        const std::string_view address = line;
        const auto w = std::from_chars(weight.data(), weight.data() + weight.size(), r.weight);
        const auto t = std::from_chars(time.data(), time.data() + time.size(), r.time);
        if (w.ec != std::errc() || w.ptr != weight.data() + weight.size() || t.ec != std::errc() ||
            t.ptr != time.data() + time.size() || !std::isfinite(r.weight) || r.weight <= 0 || r.weight > 1e9 ||
            address.empty() || address.size() > kMaxAddressBytes || address.find('\t') != std::string_view::npos ||
            HasControlCharacter(address) || query.size() > kMaxQueryBytes || NormalizedQuery(query) != query)
            continue;
        // A clock set wrong, or a damaged time, must not age every other pick away.
        r.time = std::min(r.time, now);
        r.query = query;
        r.address = address;
        picks.FRecords.push_back(std::move(r));
    }
    picks.Prune(now);
    return picks;
}

void TPicks::Merge(const TPicks& other, std::int64_t now) {
    std::unordered_map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < FRecords.size(); ++i) at.emplace(FRecords[i].query + '\t' + FRecords[i].address, i);
    for (const TRecord& theirs : other.FRecords) {
        const auto [it, added] = at.emplace(theirs.query + '\t' + theirs.address, FRecords.size());
        // Of one link's two records the heavier at 'now' stays, not the later: both copies began
        // from the same file, so that a sum would count what they shared twice, and the later
        // pick may have been one on top of less than the other copy's many.
        if (added) FRecords.push_back(theirs);
        else if (WeightAt(theirs, now) > WeightAt(FRecords[it->second], now)) FRecords[it->second] = theirs;
    }
    Prune(now);
}

bool TPicks::Load(const std::string& path, std::int64_t now) {
    FRecords.clear();
    std::string text;
    if (!ReadPicksFile(path, text)) return false;
    *this = Parse(text, now);
    return true;
}

bool TPicks::Save(const std::string& path, std::int64_t now) {
    if (path.empty()) return false;
    // Two copies saving in the same moment may still miss each other's last pick; one after
    // another, neither loses the other's.
    std::string text;
    if (ReadPicksFile(path, text)) Merge(Parse(text, now), now);
    return platform::ReplaceWholeFile(path, Format());
}

std::string PicksFilePath(bool make) {
    // Where the browsers' profiles are found too: the shell's own record of the folder.
    const std::string data = ShellFolder("AppData");
    if (data.empty() || !platform::DirectoryExists(data)) return {};
    const std::string folder = data + platform::kPathDelim + "Quorvel";
    if (make && !platform::MakeFolder(folder)) return {};
    return folder + platform::kPathDelim + "picks";
}

std::int64_t SecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
