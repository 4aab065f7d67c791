// Line reading of other programs' bookmark files: a line ends at CR (an LF right after it
// belongs to the end), a lone LF is an ordinary character, the byte 26 ends the file, and lines
// have no length limit. The file is read in blocks.
#pragma once
#include <string>
#include <vector>

#include "platform/platform.h"

class TLineReader {
public:
    // Raises EInOutError when the file cannot be opened.
    void Open(const std::string& path);
    bool IsOpen() const { return FFromBuffer || FFile.IsOpen(); }
    void Close();
    // True when no byte remains or the next byte is 26. Raises EInOutError on a read error.
    bool Eof();
    // The next line without its end; "" at the end of the file. Raises EInOutError.
    std::string ReadLine();
    // The same into 'line', whose storage is reused: no allocation per line for a caller that
    // reads many lines into one string.
    void ReadLine(std::string& line);
    // The same over a buffer in memory (used by tests and fuzzing): no file is read.
    void OpenBuffer(std::string data);

private:
    bool Fill();  // false at the end of the data
    platform::InputFile FFile;
    bool FFromBuffer = false;
    std::string FBuf;
    size_t FPos = 0;
};
