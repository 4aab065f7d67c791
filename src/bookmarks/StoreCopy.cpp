// The private copy of a browser's SQLite store and its write-ahead log.
#include "bookmarks/StoreCopy.h"

#include "platform/platform.h"

namespace {
// Byte for byte; the source is opened shared, as a running browser keeps it open.
bool CopyFile(const std::string& from, const std::string& to) {
    std::string data;
    return platform::ReadWholeFile(from, data) && platform::WriteWholeFile(to, data);
}

std::string FileName(const std::string& path) {
    const size_t cut = path.rfind(platform::kPathDelim);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}
}  // namespace

TStoreCopy::TStoreCopy(const std::string& source) {
    if (!platform::FileExists(source) || FTemp.Path().empty()) return;
    const std::string copy = FTemp.Path() + platform::kPathDelim + FileName(source);
    if (!CopyFile(source, copy)) return;
    if (platform::FileExists(source + "-wal") && !CopyFile(source + "-wal", copy + "-wal")) return;
    FPath = copy;
}
