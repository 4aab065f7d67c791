// A browser's SQLite store read from a private copy: the browser keeps its file open and may
// write it at any moment, and nothing of ours may ever touch the original.
#pragma once
#include "bookmarks/ReadInputs.h"
#include <atomic>
#include <string>

#include "platform/tempfolder.h"

class TStoreCopy {
public:
    // Copies the file 'source' and, where present, its "-wal" into a private temporary folder.
    // Path() is empty when the source is missing or a copy failed. The copies are removed with
    // the object, on every path. Once '*stop' is set, the copy ends at its next block, failed.
    // The source is read as 'inputs' reads it; the copy is this machine's own file.
    explicit TStoreCopy(const std::string& source, const std::atomic<bool>* stop = nullptr,
                        const TReadInputs& inputs = SystemInputs());
    TStoreCopy(const TStoreCopy&) = delete;
    TStoreCopy& operator=(const TStoreCopy&) = delete;
    const std::string& Path() const { return FPath; }

private:
    platform::TempFolder FTemp;
    std::string FPath;
};
