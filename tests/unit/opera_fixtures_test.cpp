// The Opera fixture files (tests/fixtures/opera) through ParseHotListLevel and a real file.
#include <gtest/gtest.h>

#include <string>

#include "netscape_test_support.h"

using readertest::THarness;

namespace {
std::string ParseFixture(const std::string& name) {
    THarness h;
    h.Step([&](TSourceReader& r) {
        r.HotListFile.Open(std::string(QUORVEL_FIXTURES) + "/opera/" + name);
        r.ParseHotListLevel(&h.Menu);
        r.HotListFile.Close();
    });
    return h.Tree();
}

TEST(OperaFixtures, Opera6HotList) {
    EXPECT_EQ(ParseFixture("opera6.adr"),
              "Software #4\n"
              "  Example Software #6 -> http://software.example.com/\n"
              "  Example Mail #6 -> http://mail.example.com/\n"
              " Leading blank #6 -> http://blank.example/\n"
              "Trash #4\n");
}

TEST(OperaFixtures, LinkWithoutUrlSwallowsTheFolderEnd) {
    EXPECT_EQ(ParseFixture("missing-url.adr"),
              "Work #4\n  No address #6 -> http://intranet.example/\nOutside #6 -> http://outside.example/\n");
}
}  // namespace
