// The private copy of a browser's SQLite store and its write-ahead log.
#include "bookmarks/StoreCopy.h"

#include "platform/platform.h"

namespace {
std::string FileName(const std::string& path) {
    const size_t cut = path.rfind(platform::kPathDelim);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}
}  // namespace

TStoreCopy::TStoreCopy(const std::string& source, const std::atomic<bool>* stop, const TReadInputs& inputs) {
    if (!inputs.FileExists(source) || FTemp.Path().empty()) return;
    const std::string copy = FTemp.Path() + platform::kPathDelim + FileName(source);
    // A store of a hundred megabytes takes a while: a stop is taken between blocks.
    const auto goOn = [stop] { return !stop || !stop->load(std::memory_order_relaxed); };
    if (!inputs.CopyFile(source, copy, goOn)) return;
    if (inputs.FileExists(source + "-wal") && !inputs.CopyFile(source + "-wal", copy + "-wal", goOn))
        return;
    FPath = copy;
}
