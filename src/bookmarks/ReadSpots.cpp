// Stamps of what a load read: a file's own, and one folded over a whole folder tree.
#include "bookmarks/ReadSpots.h"

#include <cstdint>

#include "platform/platform.h"

namespace {
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Fold(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
}
void Fold(std::uint64_t& hash, std::uint64_t value) { Fold(hash, &value, sizeof value); }
}  // namespace

platform::FileStamp TreeStampOf(const std::string& folder) {
    if (!platform::DirectoryExists(folder)) return {};
    std::uint64_t hash = kFnvOffset, entries = 0;
    // An explicit stack, as the Favorites reader keeps: a deep tree cannot overflow the machine's.
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string path = std::move(pending.back());
        pending.pop_back();
        Fold(hash, path.data(), path.size() + 1);
        for (const platform::DirEntry& entry :
             platform::FindFiles(path + platform::kPathDelim + "*", platform::faAnyFile & ~platform::faVolumeID)) {
            if (entry.name == "." || entry.name == "..") continue;
            const std::string child = path + platform::kPathDelim + entry.name;
            ++entries;
            Fold(hash, entry.name.data(), entry.name.size() + 1);
            Fold(hash, entry.attributes);
            if (entry.attributes & platform::faDirectory) {
                pending.push_back(child);
                continue;
            }
            const platform::FileStamp stamp = platform::StampOf(child);
            Fold(hash, stamp.size);
            Fold(hash, stamp.writeTime);
        }
    }
    return {true, entries, hash};
}

bool SpotChanged(const TReadSpot& spot) {
    if (spot.subtree) return TreeStampOf(spot.folder) != spot.stamp;
    // A spot without a file reads as changed: nothing tells otherwise.
    return spot.file.empty() || platform::StampOf(spot.file) != spot.stamp;
}
