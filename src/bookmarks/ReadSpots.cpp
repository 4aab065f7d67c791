// Stamps of what a load read: a file's own, and one folded over the folders of a tree.
#include "bookmarks/ReadSpots.h"

#include <utility>
#include <vector>

#include "platform/platform.h"

namespace {
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t Fold(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime;
    return hash;
}
}  // namespace

void TTreeStamp::AddFolder(const std::string& path) { AddFolder(path, platform::StampOf(path)); }

void TTreeStamp::AddFolder(const std::string& path, const platform::FileStamp& stamp) {
    std::uint64_t hash = Fold(kFnvOffset, path.data(), path.size());
    hash = Fold(hash, &stamp.size, sizeof stamp.size);
    hash = Fold(hash, &stamp.writeTime, sizeof stamp.writeTime);
    ++FFolders;
    FHash += hash;  // a sum: the reader and a later walk may meet the folders in other orders
}

platform::FileStamp TreeStampOf(const std::string& folder) {
    if (!platform::DirectoryExists(folder)) return {};
    TTreeStamp tree;
    // An explicit stack, as the reader keeps: a deep tree cannot overflow the machine's.
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string path = std::move(pending.back());
        pending.pop_back();
        tree.AddFolder(path);
        for (const platform::DirEntry& entry :
             platform::FindFiles(path + platform::kPathDelim + "*.*", platform::faAnyFile & ~platform::faVolumeID))
            if (!entry.name.empty() && entry.name[0] != '.' && (entry.attributes & platform::faDirectory))
                pending.push_back(path + platform::kPathDelim + entry.name);
    }
    return tree.Value();
}

bool SpotChanged(const TReadSpot& spot) {
    if (spot.subtree) return TreeStampOf(spot.folder) != spot.stamp;
    // A spot without a file reads as changed: nothing tells otherwise.
    return spot.file.empty() || platform::StampOf(spot.file) != spot.stamp;
}
