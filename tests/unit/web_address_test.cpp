// The address rule that decides what may be handed to the shell or the browser, as a table.
#include <gtest/gtest.h>

#include "controls/WebAddress.h"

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
