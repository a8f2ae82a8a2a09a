/*
 * Checks the gate between texts sent by the service and the host's store pages and link launcher.
 * Package names are tested first by themselves, then through the two store calls, and links by
 * their scheme and characters. A refusal has to show twice: the call returns false, and neither
 * the host nor the launcher records anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "shell/more_apps/store_links.h"
#include "tests/services/native/native_fixture.h"

using MoreApp::IsValidPackageName;
using MoreApp::OpenServiceLink;
using MoreApp::ShowMoreAppPage;
using MoreApp::ShowStorePage;

namespace {

struct NameCase {
    std::string name;
    bool valid;
};

class PackageNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(PackageNames, OnlyDottedSegmentsOfLettersDigitsAndUnderscoresPass) {
    EXPECT_EQ(IsValidPackageName(GetParam().name), GetParam().valid) << GetParam().name;
}

// A name needs at least two segments, and each must begin with a letter, so "com.9lives" and
// "com._x" fail. Letters are ASCII only, and even a trailing newline is refused. The last two
// cases fix the length limit: 2 + 253 = 255 characters pass and 256 do not.
INSTANTIATE_TEST_SUITE_P(
    Names, PackageNames,
    ::testing::Values(NameCase{"com.norvu.lumeko", true}, NameCase{"test.norvu.app", true},
                      NameCase{"a.b", true}, NameCase{"Com.Norvu_2.App9", true}, NameCase{"", false},
                      NameCase{"lumeko", false}, NameCase{"com.", false}, NameCase{".com.norvu", false},
                      NameCase{"com..norvu", false}, NameCase{"com.9lives", false}, NameCase{"com._x", false},
                      NameCase{"com.norvu lumeko", false}, NameCase{"com.norvu&referrer=x", false},
                      NameCase{"com.norvu?id=other", false}, NameCase{"com.norvu/../x", false},
                      NameCase{"https://x.y", false}, NameCase{"com.norvu\n", false},
                      NameCase{"com.n\xc3\xb6rvu", false}, NameCase{"a." + std::string(253, 'b'), true},
                      NameCase{"a." + std::string(254, 'b'), false}));

class StoreLinksTest : public lumeko::testing::NativeFixture {
protected:
    // An empty result stands for no call, a call without arguments, or a first argument that is
    // not a string. Comparing with a non-empty name therefore fails in all three cases instead of
    // throwing.
    std::string LastArgument(const std::string& method) const {
        const auto calls = host_->CallsTo(method);
        if (calls.empty() || calls.back().args.empty())
            return "";
        const auto* text = std::get_if<std::string>(&calls.back().args[0]);
        return text != nullptr ? *text : "";
    }
};

TEST_F(StoreLinksTest, AWellFormedPackageReachesTheHostsStoreCallsAndABadOneNothing) {
    EXPECT_TRUE(ShowStorePage("com.norvu.other"));
    EXPECT_EQ(LastArgument("showAppPage"), "com.norvu.other");
    EXPECT_TRUE(ShowMoreAppPage("com.norvu.third"));
    EXPECT_EQ(LastArgument("moreApp"), "com.norvu.third");

    lumeko::testing::LogCapture log;
    EXPECT_FALSE(ShowStorePage("com.norvu.other&hl=xx"));
    EXPECT_FALSE(ShowMoreAppPage("market://details?id=x"));
    // The counts stay at 1 from the accepted calls above, so the refused ones never reached the
    // host.
    EXPECT_EQ(host_->CallsTo("showAppPage").size(), 1u);
    EXPECT_EQ(host_->CallsTo("moreApp").size(), 1u);
    // Both refused texts are 21 characters long, for example 15 for "com.norvu.other" and 6 for
    // the rest. The log gives the length and not the text.
    EXPECT_TRUE(log.Contains("refused a package name of 21 characters"));
    EXPECT_FALSE(log.Contains("hl=xx")) << "the service's text stays out of the log";
}

TEST_F(StoreLinksTest, ServiceLinksOpenOnlyWithTheSafeSchemes) {
    EXPECT_TRUE(OpenServiceLink("https://events.norvu.invalid/spring"));
    EXPECT_TRUE(OpenServiceLink("market://details?id=com.norvu.lumeko"));
    EXPECT_FALSE(OpenServiceLink("file:///etc/passwd"));
    EXPECT_FALSE(OpenServiceLink("javascript:alert(1)"));
    // An accepted scheme is not enough: a space in the address is refused too.
    EXPECT_FALSE(OpenServiceLink("https://x.invalid/a b"));
    EXPECT_FALSE(OpenServiceLink(""));
    ASSERT_EQ(launched_.size(), 2u);
    EXPECT_EQ(launched_[0], "https://events.norvu.invalid/spring");
    EXPECT_EQ(launched_[1], "market://details?id=com.norvu.lumeko");
}

}  // namespace
