// Block-wise line reader for the bookmark files.
#include "bookmarks/LineReader.h"

#include <cstring>

namespace {
constexpr size_t kBlock = 64 * 1024;
constexpr char kCtrlZ = 26;
}  // namespace

void TLineReader::Open(const std::string& path) {
    Close();
    FFile.Open(path);
}

void TLineReader::OpenBuffer(std::string data) {
    Close();
    FBuf = std::move(data);
    FFromBuffer = true;
}

void TLineReader::Close() {
    FFile.Close();
    FFromBuffer = false;
    FBuf.clear();
    FPos = 0;
}

bool TLineReader::Fill() {
    if (FPos < FBuf.size()) return true;
    if (FFromBuffer || !FFile.IsOpen()) return false;
    FBuf.resize(kBlock);
    size_t n = FFile.Read(&FBuf[0], kBlock);
    FBuf.resize(n);
    FPos = 0;
    return n > 0;
}

bool TLineReader::Eof() {
    return !Fill() || FBuf[FPos] == kCtrlZ;
}

std::string TLineReader::ReadLine() {
    std::string line;
    ReadLine(line);
    return line;
}

void TLineReader::ReadLine(std::string& line) {
    line.clear();
    while (Fill()) {
        const char* start = FBuf.data() + FPos;
        const size_t avail = FBuf.size() - FPos;
        const void* cr = std::memchr(start, '\r', avail);
        size_t len = avail;
        if (cr) len = static_cast<size_t>(static_cast<const char*>(cr) - start);
        // Only up to the CR: searching the whole rest of the data for each line is quadratic.
        const void* eof = std::memchr(start, kCtrlZ, len);
        if (eof) len = static_cast<size_t>(static_cast<const char*>(eof) - start);
        line.append(start, len);
        FPos += len;
        if (FPos < FBuf.size() && FBuf[FPos] == kCtrlZ) return;  // stays: the file ends here
        if (FPos < FBuf.size()) {                                // at a CR
            ++FPos;
            if (Fill() && FBuf[FPos] == '\n') ++FPos;
            return;
        }
    }
}
