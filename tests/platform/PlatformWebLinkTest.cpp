/*
 * Checks which addresses OpenWebLink passes on to the Java side's OpenLink. Each table row is one
 * address with the expected decision: an accepted one gives exactly one call and no log line, a
 * refused one no call and one log line.
 */
#include "PlatformTestSupport.h"

namespace {

struct LinkCase {
    const char* address;
    bool opens;
};

// PlatformTest already brings in the test base class, so only the parameter interface is added;
// TestWithParam would inherit that base a second time.
class PlatformWebLinkTest : public PlatformTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PlatformWebLinkTest, OnlyWebPagesAndStorePagesOfAPackageReachTheJavaSide) {
    const LinkCase& link = GetParam();
    bridge->OpenWebLink(link.address);
    const std::vector<eng::JavaCall> calls = java->callsOf(kPlatformClass, "OpenLink");
    if (link.opens) {
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args.at(0).text(), link.address);
        EXPECT_EQ(logLinesWith("link not opened"), 0);
    } else {
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(logLinesWith("link not opened"), 1);
    }
}

// The refused rows sit close to accepted ones: a scheme without a host, a leading space, an empty
// package id, or an id followed by a further parameter or path.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PlatformWebLinkTest,
    ::testing::Values(LinkCase{"https://example.com/support", true},
                      LinkCase{"http://example.com/a?b=c&d=e", true}, LinkCase{"HTTPS://EXAMPLE.COM", true},
                      LinkCase{"market://details?id=org.castle.defence", true},
                      LinkCase{"market://details?id=Game_2.App", true}, LinkCase{"http://", false},
                      LinkCase{"https:example.com", false}, LinkCase{"ftp://example.com/file", false},
                      LinkCase{"file:///data/data/org.castle.defence/shared_prefs/a.xml", false},
                      LinkCase{"javascript:alert(1)", false},
                      LinkCase{"intent://scan/#Intent;scheme=zxing;end", false},
                      LinkCase{" https://example.com", false}, LinkCase{"market://details?id=", false},
                      LinkCase{"market://details?id=org.castle&referrer=x", false},
                      LinkCase{"market://details?id=org castle", false},
                      LinkCase{"market://details?id=org.castle/../x", false},
                      LinkCase{"market://search?q=castle", false}, LinkCase{"", false}));

TEST_F(PlatformTest, ANullLinkOpensNothing) {
    bridge->OpenWebLink(nullptr);
    EXPECT_TRUE(java->callsOf(kPlatformClass, "OpenLink").empty());
}

} // namespace
