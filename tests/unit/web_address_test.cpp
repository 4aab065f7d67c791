// The address rule that decides what may be handed to the shell or the browser, as a table.
#include <gtest/gtest.h>

#include "bookmarks/WebAddress.h"

namespace {
struct AddressCase { const char* address; bool web; };
class WebAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddresses, OnlyAbsoluteUrlsOfTheWebSchemes) {
    EXPECT_EQ(IsWebAddress(GetParam().address), GetParam().web) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(Table, WebAddresses, ::testing::Values(
    AddressCase{"http://www.example.com/", true},
    AddressCase{"HTTP://Example.com", true},
    AddressCase{"https://example.com/a?b=c#d", true},
    AddressCase{"HtTpS://example.com", true},
    AddressCase{"ftp://ftp.example.com/pub", true},
    AddressCase{"mailto:someone@example.com?Subject=", true},
    AddressCase{"news:comp.lang.c", true},
    AddressCase{"nntp://news.example.com/comp.lang.c", true},
    AddressCase{"http://", true},            // the bare prefix of an empty label URL
    AddressCase{"http:example.com", true},   // absolute, the browser reads the rest
    AddressCase{"C:\\x.exe", false},
    AddressCase{"c:/x.exe", false},
    AddressCase{"\\\\server\\share", false},
    AddressCase{"\\\\server\\share\\http://x", false},
    AddressCase{"N/A", false},
    AddressCase{"", false},
    AddressCase{"www.example.com", false},
    AddressCase{"file:///c:/x", false},
    AddressCase{"FILE://server/share/x.exe", false},
    AddressCase{"javascript:", false},
    AddressCase{"javascript:alert(1)", false},
    AddressCase{"shell:startup", false},
    AddressCase{"ms-settings:", false},
    AddressCase{"httpx://example.com", false},
    AddressCase{"xhttp://example.com", false},
    AddressCase{" http://example.com", false},   // nothing may stand before the scheme
    AddressCase{"\"http://example.com\"", false},
    AddressCase{"http//example.com", false},
    AddressCase{"calc.exe", false},
    AddressCase{"notepad.exe http://example.com", false},
    AddressCase{"1http://x", false}));

// Only what can end or split a command-line argument is encoded; the rest reaches the browser.
struct EncodeCase { std::string address; const char* encoded; };
class ArgumentBytes : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(ArgumentBytes, AreEncodedInUpperCaseHex) {
    EXPECT_EQ(EncodeArgumentBytes(GetParam().address), GetParam().encoded);
    EXPECT_EQ(EncodeArgumentBytes(GetParam().encoded), GetParam().encoded) << "encoding twice changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, ArgumentBytes, ::testing::Values(
    EncodeCase{"http://q.example/a\" --new-window \"C:\\x.bat",
               "http://q.example/a%22%20--new-window%20%22C:\\x.bat"},
    EncodeCase{"http://a.example/x y\tz\r\n", "http://a.example/x%20y%09z%0D%0A"},
    EncodeCase{std::string("http://a.example/\x01\x1F\x7F\0", 21), "http://a.example/%01%1F%7F%00"},
    EncodeCase{"http://a.example/100%25?q=%zz&r=%", "http://a.example/100%25?q=%zz&r=%"},
    EncodeCase{"http://a.example/caf\xC3\xA9\x80\xFF", "http://a.example/caf\xC3\xA9\x80\xFF"},
    EncodeCase{"http://a.example/'<>^&|()\\`{}", "http://a.example/'<>^&|()\\`{}"},
    EncodeCase{"", ""}));

struct CheckedCase { const char* address; const char* handedOn; };
class CheckedAddresses : public ::testing::TestWithParam<CheckedCase> {};

TEST_P(CheckedAddresses, AreTrimmedThenEncoded) {
    EXPECT_EQ(CheckedWebAddress(GetParam().address), GetParam().handedOn);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckedAddresses, ::testing::Values(
    CheckedCase{" http://x.example/", "http://x.example/"},  // a hotlist's "URL= http://..."
    CheckedCase{"\t\x01 http://x.example/a b \r\n", "http://x.example/a%20b"},
    CheckedCase{"http://x.example/", "http://x.example/"},
    CheckedCase{"mailto:me@example.com?Subject=Hello there", "mailto:me@example.com?Subject=Hello%20there"}));

TEST(CheckedWebAddress, RefusesWithTheAddressAsGiven) {
    for (const char* address : {" C:\\x.exe", "\" http://x.example/", "", "   ", "%20http://x.example/"}) {
        try {
            CheckedWebAddress(address);
            FAIL() << address;
        } catch (const ENotWebAddress& e) {
            EXPECT_EQ(e.Address, address);
        }
    }
}

TEST(WebAddressError, QuotesTheAddress) {
    try {
        CheckWebAddress("C:\\x.exe");
        FAIL() << "no error";
    } catch (const ENotWebAddress& e) {
        EXPECT_EQ(e.Message, "\"C:\\x.exe\" is not a web address.");
        EXPECT_EQ(e.Address, "C:\\x.exe");
    }
    EXPECT_NO_THROW(CheckWebAddress("http://example.com"));
    EXPECT_EQ(NotWebAddressMessage("N/A"), "\"N/A\" is not a web address.");
}
}  // namespace
