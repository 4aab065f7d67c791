// Line reading of other programs' bookmark files: a line ends at CR (an LF right after it
// belongs to the end), a lone LF is an ordinary character, the byte 26 ends the file, and lines
// have no length limit. The file is read in blocks. Its encoding is decided from all its bytes,
// and every line comes in the process's code page. Files that today's programs write end their
// lines in LF alone too: TLineEnd::AnyBreak reads a lone LF as the end of a line.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <memory>

#include "bookmarks/TextDecoding.h"
#include "bookmarks/ReadInputs.h"
#include "platform/platform.h"

enum class TLineEnd { CarriageReturn, AnyBreak };

class TLineReader {
public:
    // The file as 'inputs' opens it. Raises EInOutError when the file cannot be opened. A read
    // error part-way is raised by Eof or ReadLine once the lines read before it are used up.
    void Open(const std::string& path, const TReadInputs& inputs = SystemInputs(),
              TLineEnd ends = TLineEnd::CarriageReturn);
    bool IsOpen() const { return FFromBuffer || FFile != nullptr; }
    void Close();
    // True when no byte remains or the next byte is 26. Raises EInOutError on a read error.
    bool Eof();
    // The next line without its end; "" at the end of the file. Raises EInOutError.
    std::string ReadLine();
    // The same into 'line', whose storage is reused: no allocation per line for a caller that
    // reads many lines into one string.
    void ReadLine(std::string& line);
    // The same, as a view of the buffer where the line lies whole in it, else of 'line': valid
    // until the next read or Close.
    std::string_view ReadLineView(std::string& line);
    // The same over a buffer in memory (used by tests and fuzzing): no file is read.
    void OpenBuffer(std::string data, TLineEnd ends = TLineEnd::CarriageReturn);
    // The encoding of the open file's bytes; Utf8 while all read so far is ASCII.
    TextEncoding Encoding() const { return FEncoding; }

private:
    // False at the end of the data; raises a pending read error there. Asked for every line:
    // the usual answer comes without a call.
    bool Fill() { return FPos < FBuf.size() || Refill(); }
    bool Refill();    // the next block
    void ReadRest();  // the rest of the file into the buffer
    void Decide();    // the encoding from the buffer's unread bytes; skips a byte-order mark
    std::unique_ptr<TInputStream> FFile;
    bool FFromBuffer = false;
    std::string FBuf;
    size_t FPos = 0;
    bool FDecided = false;
    bool FAtStart = true;  // the buffer begins at the file's first byte
    std::optional<std::string> FReadError;
    TextEncoding FEncoding = TextEncoding::Utf8;
    TLineEnd FEnds = TLineEnd::CarriageReturn;
    std::optional<TTextConversion> FConversion;  // set only when lines must be converted
    // Where the buffer's first Ctrl-Z at or after FPos stands (FBuf.size(): none); kUnknown
    // until searched, and again whenever the buffer changes. One search a buffer, not a pass
    // over every line.
    static constexpr size_t kUnknown = static_cast<size_t>(-1);
    size_t FCtrlZ = kUnknown;
};
