// The private copy of a browser's SQLite store and its write-ahead log.
#include "bookmarks/StoreCopy.h"

#include "platform/platform.h"

namespace {
std::string FileName(const std::string& path) {
    const size_t cut = path.rfind(platform::kPathDelim);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}
}  // namespace

TStoreCopy::TStoreCopy(const std::string& source, const std::function<bool()>& stopped, const TReadInputs& inputs,
                       std::uint64_t maxSize) {
    if (!inputs.FileExists(source)) return;
    const std::string wal = source + "-wal";
    const bool hasWal = inputs.FileExists(wal);
    const std::uint64_t size = inputs.StampOf(source).size, walSize = hasWal ? inputs.StampOf(wal).size : 0;
    if (size > maxSize || walSize > maxSize - size || FTemp.Path().empty()) return;
    const std::string copy = FTemp.Path() + platform::kPathDelim + FileName(source);
    // A store of a hundred megabytes takes a while: a stop is taken between blocks.
    const auto goOn = [&stopped] { return !stopped || !stopped(); };
    if (!inputs.CopyFile(source, copy, goOn)) return;
    if (hasWal && !inputs.CopyFile(wal, copy + "-wal", goOn)) return;
    FPath = copy;
}

TStoreCopy::TStoreCopy(const std::string& source, const std::atomic<bool>* stop, const TReadInputs& inputs)
    : TStoreCopy(source, stop ? std::function<bool()>([stop] { return stop->load(std::memory_order_relaxed); })
                              : std::function<bool()>(),
                 inputs) {}
