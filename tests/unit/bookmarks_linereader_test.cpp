// The line reader of the bookmark files: CR ends a line, an LF right after it
// belongs to the end, a lone LF is an ordinary character, byte 26 ends the file, no length limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnv.h"
#include "bookmarks/LineReader.h"

namespace {
std::vector<std::string> AllLines(TLineReader& reader) {
    std::vector<std::string> lines;
    while (!reader.Eof()) lines.push_back(reader.ReadLine());
    return lines;
}

std::vector<std::string> LinesOf(const std::string& data) {
    TLineReader reader;
    reader.OpenBuffer(data);
    return AllLines(reader);
}

std::vector<std::string> FileLinesOf(const std::string& data) {
    const std::string path = testenv::Join(testenv::TempDir(), "lines.htm");
    testenv::WriteFile(path, data);
    TLineReader reader;
    reader.Open(path);
    EXPECT_TRUE(reader.IsOpen());
    std::vector<std::string> lines = AllLines(reader);
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    return lines;
}

using V = std::vector<std::string>;

TEST(LineReader, CrEndsALineAndTakesAnLfAfterIt) {
    EXPECT_EQ(LinesOf("a\r\nb\rc\r\n"), (V{"a", "b", "c"}));
    EXPECT_EQ(LinesOf("a\r\r\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(LinesOf("\r\n\r\n"), (V{"", ""}));
    EXPECT_EQ(LinesOf("last"), V{"last"});  // the last line needs no end
}

TEST(LineReader, ALoneLfIsAnOrdinaryCharacter) {
    EXPECT_EQ(LinesOf("one\ntwo\nthree\n"), V{"one\ntwo\nthree\n"});
    EXPECT_EQ(LinesOf("a\r\n\nb"), (V{"a", "\nb"}));
    EXPECT_EQ(LinesOf("\n\r"), V{"\n"});
}

TEST(LineReader, Byte26EndsTheFile) {
    EXPECT_EQ(LinesOf("a\r\nb\x1A" "c\r\nd"), (V{"a", "b"}));
    EXPECT_EQ(LinesOf("\x1A" "after"), V{});
    EXPECT_EQ(LinesOf("a\r\n\x1A"), V{"a"});
    TLineReader reader;
    reader.OpenBuffer("x\x1Ay");
    EXPECT_EQ(reader.ReadLine(), "x");
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.ReadLine(), "");  // at the end: nothing more, however often asked
    EXPECT_TRUE(reader.Eof());
}

TEST(LineReader, OtherBytesOfAUtf8FilePassUnchanged) {
    const std::string bytes("\0\x01\t\xC3\xA9\xF0\x9F\x98\x80\x7F", 10);
    EXPECT_EQ(LinesOf(bytes + "\r\n" + bytes), (V{bytes, bytes}));
}

TEST(LineReader, LinesComeInTheProcessCodePage) {
    // A file that is not UTF-8 is in the legacy code page (1252 here), decided from all its
    // bytes: the first line alone would pass for UTF-8.
    EXPECT_EQ(LinesOf("Caf\xC3\xA9\r\nCaf\xE9"), (V{"Caf\xC3\x83\xC2\xA9", "Caf\xC3\xA9"}));
    // A byte-order mark is no part of the first line.
    EXPECT_EQ(LinesOf("\xEF\xBB\xBF" "Caf\xC3\xA9\r\nb"), (V{"Caf\xC3\xA9", "b"}));
    EXPECT_EQ(FileLinesOf("\xEF\xBB\xBF" "a\r\n\xE9"), (V{"a", "\xC3\xA9"}));
    TLineReader reader;
    reader.OpenBuffer("\xEF\xBB\xBF");
    EXPECT_EQ(reader.Encoding(), TextEncoding::Utf8);
    EXPECT_TRUE(reader.Eof());
}

TEST(LineReader, EmptyDataIsAtItsEnd) {
    EXPECT_EQ(LinesOf(""), V{});
    TLineReader reader;
    reader.OpenBuffer("");
    EXPECT_TRUE(reader.IsOpen());
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.ReadLine(), "");
}

TEST(LineReader, LinesHaveNoLengthLimit) {
    const std::string longLine(3 * 1024 * 1024 + 17, 'x');
    EXPECT_EQ(LinesOf(longLine + "\r\nb"), (V{longLine, "b"}));
    EXPECT_EQ(FileLinesOf(longLine + "\r\nb"), (V{longLine, "b"}));
}

TEST(LineReader, FilesAreReadInBlocksWithLineEndsAcrossTheirBorders) {
    // The reader takes 64 KiB at a time: put a CR LF, a CR and a byte 26 on the borders.
    const size_t block = 64 * 1024;
    std::string data(block - 1, 'a');
    data += "\r\n";                          // CR last of the first block, LF first of the next
    data += std::string(block - 2, 'b');
    data += "\r";                            // CR last of the second block, no LF after it
    data += std::string(block - 1, 'c');
    data += "\x1A" "ignored\r\n";
    EXPECT_EQ(FileLinesOf(data), (V{std::string(block - 1, 'a'), std::string(block - 2, 'b'),
                                    std::string(block - 1, 'c')}));
}

TEST(LineReader, AFileIsDecidedByBytesFarBehindItsFirstBlock) {
    // ASCII blocks are read before the decision; a line that runs from one into a block with
    // other bytes comes whole, and the decision holds for the lines after it.
    const size_t block = 64 * 1024;
    const std::string ascii(block - 3, 'a');
    EXPECT_EQ(FileLinesOf(ascii + "\r\nxy\xE9z\r\n\xE9"),
              (V{ascii, "xy\xC3\xA9z", "\xC3\xA9"}));  // Windows-1252
    EXPECT_EQ(FileLinesOf(ascii + "\r\nxy\xC3\xA9z\r\n\xC3\xA9"),
              (V{ascii, "xy\xC3\xA9z", "\xC3\xA9"}));  // UTF-8
    // Valid UTF-8 in the second block, a 1252 byte three blocks on: Windows-1252 throughout.
    EXPECT_EQ(FileLinesOf(ascii + "\r\n\xC3\xA9\r\n" + std::string(3 * block, 'b') + "\xE9"),
              (V{ascii, "\xC3\x83\xC2\xA9", std::string(3 * block, 'b') + "\xC3\xA9"}));
}

TEST(LineReader, ManyShortLinesFromAFile) {
    std::string data;
    V expected;
    for (int i = 0; i < 200000; ++i) {
        expected.push_back("<DT><A HREF=\"http://example.com/" + std::to_string(i) + "\">" + std::to_string(i));
        data += expected.back() + (i % 2 ? "\r\n" : "\r");
    }
    EXPECT_EQ(FileLinesOf(data), expected);
}

TEST(LineReader, AMissingFileRaises) {
    TLineReader reader;
    EXPECT_THROW(reader.Open(testenv::Join(testenv::TempDir(), "missing.htm")), EInOutError);
    EXPECT_FALSE(reader.IsOpen());
}

TEST(LineReader, ReopeningStartsAfresh) {
    const std::string dir = testenv::TempDir();
    testenv::WriteFile(testenv::Join(dir, "one.htm"), "1a\r\n1b");
    testenv::WriteFile(testenv::Join(dir, "two.htm"), "2a");
    TLineReader reader;
    reader.Open(testenv::Join(dir, "one.htm"));
    EXPECT_EQ(reader.ReadLine(), "1a");
    reader.Open(testenv::Join(dir, "two.htm"));
    EXPECT_EQ(AllLines(reader), V{"2a"});
    reader.OpenBuffer("3a");
    EXPECT_EQ(AllLines(reader), V{"3a"});
    reader.Close();
    EXPECT_TRUE(reader.Eof());
}
}  // namespace
