// A browser's SQLite store read from a private copy: the browser keeps its file open and may
// write it at any moment, and nothing of ours may ever touch the original.
#pragma once
#include "bookmarks/ReadInputs.h"
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/tempfolder.h"

class TStoreCopy {
public:
    // Copies the file 'source' and, where present, its "-wal" into a private temporary folder.
    // Path() is empty when the source is missing, when the two together are larger than
    // 'maxSize' bytes (nothing is copied then), or when a copy failed. The copies are removed
    // with the object, on every path. Once 'stopped' answers true, asked between blocks, the
    // copy ends at its next block, failed. The source is read as 'inputs' reads it; the copy is
    // this machine's own file.
    TStoreCopy(const std::string& source, const std::function<bool()>& stopped, const TReadInputs& inputs,
               std::uint64_t maxSize = std::numeric_limits<std::uint64_t>::max());
    // As above, stopped once '*stop' is set (nullptr: never).
    explicit TStoreCopy(const std::string& source, const std::atomic<bool>* stop = nullptr,
                        const TReadInputs& inputs = SystemInputs());
    TStoreCopy(const TStoreCopy&) = delete;
    TStoreCopy& operator=(const TStoreCopy&) = delete;
    const std::string& Path() const { return FPath; }

private:
    platform::TempFolder FTemp;
    std::string FPath;
};
