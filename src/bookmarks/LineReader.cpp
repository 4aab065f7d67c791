// Block-wise line reader for the bookmark files.
//
// The encoding is decided from all of a file's bytes, but an ASCII line reads the same in every
// encoding. So blocks are read one at a time while they hold ASCII only, and the decision waits
// for the first other byte: then the rest of the file is read at once and decided on, and the
// lines from there on come converted when they must be.
#include "bookmarks/LineReader.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {
constexpr size_t kBlock = 64 * 1024;
constexpr char kCtrlZ = 26;
}  // namespace

void TLineReader::Open(const std::string& path, const TReadInputs& inputs, TLineEnd ends) {
    Close();
    FFile = inputs.OpenFile(path);
    FEnds = ends;
}

void TLineReader::OpenBuffer(std::string data, TLineEnd ends) {
    Close();
    FEnds = ends;
    FBuf = std::move(data);
    FCtrlZ = kUnknown;
    FFromBuffer = true;
    Decide();
}

void TLineReader::Close() {
    FFile.reset();
    FFromBuffer = false;
    FBuf.clear();
    FPos = 0;
    FCtrlZ = kUnknown;
    FDecided = false;
    FAtStart = true;
    FReadError.reset();
    FConversion.reset();
    FEncoding = TextEncoding::Utf8;
    FEnds = TLineEnd::CarriageReturn;
}

void TLineReader::Decide() {
    FDecided = true;
    FEncoding = DetectTextEncoding(std::string_view(FBuf).substr(FPos));
    if (FAtStart) FPos = FBuf.size() - SkipByteOrderMark(FBuf).size();
    TTextConversion conversion(FEncoding);
    if (conversion.Needed()) FConversion = conversion;
}

void TLineReader::ReadRest() {
    FBuf.erase(0, FPos);
    FPos = 0;
    FCtrlZ = kUnknown;
    // Each block is read beside the buffer and appended: the buffer grows by what came only, not
    // by a block of zeros for every read (and once more to learn that the file has ended), and a
    // failed read leaves nothing in it.
    const auto block = std::make_unique_for_overwrite<char[]>(kBlock);
    try {
        for (size_t n; (n = FFile->Read(block.get(), kBlock)) > 0;) FBuf.append(block.get(), n);
    } catch (const EInOutError& e) {
        FReadError = e.Message;  // the lines before it are still read
    }
}

bool TLineReader::Refill() {
    if (FReadError) throw EInOutError(*FReadError);
    if (FFromBuffer || !FFile) return false;
    FBuf.resize(kBlock);
    size_t n = FFile->Read(&FBuf[0], kBlock);
    FBuf.resize(n);
    FPos = 0;
    FCtrlZ = kUnknown;
    if (!FDecided && !IsAscii(FBuf)) {
        ReadRest();
        Decide();
        FAtStart = false;
        return FPos < FBuf.size();
    }
    FAtStart = false;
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
    const std::string_view read = ReadLineView(line);
    if (read.data() != line.data()) line.assign(read);
}

std::string_view TLineReader::ReadLineView(std::string& line) {
    line.clear();
    bool pieces = false;  // the line is gathered in 'line'
    while (Fill()) {
        const char* start = FBuf.data() + FPos;
        const size_t avail = FBuf.size() - FPos;
        size_t len = avail;
        // The LF first, and the CR only before it: a file of LF lines has no CR to search the
        // whole rest of the data for at every line.
        if (FEnds == TLineEnd::AnyBreak)
            if (const void* lf = std::memchr(start, '\n', len)) len = static_cast<size_t>(static_cast<const char*>(lf) - start);
        const void* cr = std::memchr(start, '\r', len);
        if (cr) len = static_cast<size_t>(static_cast<const char*>(cr) - start);
        if (FCtrlZ == kUnknown) {
            const void* eof = std::memchr(start, kCtrlZ, avail);
            FCtrlZ = eof ? static_cast<size_t>(static_cast<const char*>(eof) - FBuf.data()) : FBuf.size();
        }
        len = std::min(len, FCtrlZ - FPos);
        // A decided file is all in the buffer, so a line to convert is never split. An ASCII
        // line reads the same in every encoding: it is taken as it is. Either way into the
        // caller's string, whose storage stays from line to line.
        const std::string_view piece(start, len);
        FPos += len;
        const bool ends = FPos < FBuf.size();  // at a Ctrl-Z, a CR, or an LF that ends lines too
        // An ASCII line whole in the buffer is handed out where it lies, uncopied; it must be
        // taken before the next read moves the buffer on.
        std::string_view whole;
        if (FConversion && !IsAscii(piece)) {
            FConversion->AppendTo(line, piece);
            pieces = true;
        } else if (ends && !pieces) {
            whole = piece;
        } else {
            line.append(piece);
            pieces = true;
        }
        if (!ends) continue;
        if (FBuf[FPos] == kCtrlZ) return pieces ? std::string_view(line) : whole;  // stays: the file ends here
        // The LF after a CR may only come with the next block, which moves the buffer on.
        if (FBuf[FPos++] == '\r' && FPos == FBuf.size() && !pieces) {
            line.assign(whole);
            pieces = true;
        }
        if (FBuf[FPos - 1] == '\r' && Fill() && FBuf[FPos] == '\n') ++FPos;
        return pieces ? std::string_view(line) : whole;
    }
    return line;
}
