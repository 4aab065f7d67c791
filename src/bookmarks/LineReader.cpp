// Line reader for the bookmark files, over the whole file in memory.
#include "bookmarks/LineReader.h"

#include <cstring>

namespace {
constexpr size_t kBlock = 64 * 1024;
constexpr char kCtrlZ = 26;
}  // namespace

void TLineReader::Open(const std::string& path) {
    Close();
    platform::InputFile file;
    file.Open(path);
    FOpen = true;
    try {
        for (;;) {
            const size_t have = FBuf.size();
            FBuf.resize(have + kBlock);
            const size_t n = file.Read(&FBuf[have], kBlock);
            FBuf.resize(have + n);
            if (n == 0) break;
        }
    } catch (const EInOutError& e) {
        FReadError = e.Message;  // the lines before it are still read
    }
    Start();
}

void TLineReader::OpenBuffer(std::string data) {
    Close();
    FBuf = std::move(data);
    FOpen = true;
    Start();
}

void TLineReader::Start() {
    FEncoding = DetectTextEncoding(FBuf);
    FPos = FBuf.size() - SkipByteOrderMark(FBuf).size();
    TTextConversion conversion(FEncoding);
    if (conversion.Needed()) FConversion = conversion;
}

void TLineReader::Close() {
    FOpen = false;
    FBuf.clear();
    FBuf.shrink_to_fit();
    FPos = 0;
    FReadError.reset();
    FConversion.reset();
    FEncoding = TextEncoding::Utf8;
}

bool TLineReader::More() {
    if (FPos < FBuf.size()) return true;
    if (FReadError) throw EInOutError(*FReadError);
    return false;
}

bool TLineReader::Eof() {
    return !More() || FBuf[FPos] == kCtrlZ;
}

std::string TLineReader::ReadLine() {
    std::string line;
    ReadLine(line);
    return line;
}

void TLineReader::ReadLine(std::string& line) {
    line.clear();
    if (!More()) return;
    const char* start = FBuf.data() + FPos;
    const size_t avail = FBuf.size() - FPos;
    const void* cr = std::memchr(start, '\r', avail);
    size_t len = cr ? static_cast<size_t>(static_cast<const char*>(cr) - start) : avail;
    // Only up to the CR: searching the whole rest of the data for each line is quadratic.
    const void* eof = std::memchr(start, kCtrlZ, len);
    if (eof) len = static_cast<size_t>(static_cast<const char*>(eof) - start);
    if (FConversion) line = (*FConversion)(std::string_view(start, len));
    else line.append(start, len);
    FPos += len;
    if (FPos < FBuf.size() && FBuf[FPos] == '\r') {
        ++FPos;
        if (FPos < FBuf.size() && FBuf[FPos] == '\n') ++FPos;
    }
}
