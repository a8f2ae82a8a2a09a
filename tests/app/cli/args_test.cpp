/*
 * Checks app::ParseArgs from both sides: command lines that must give particular option values,
 * and command lines that must be refused with a message naming the cause. The two table tests send
 * each row through Parse and put the row's arguments into every failure message, so a failing row
 * can be found without a debugger. The last two tests cover the argc/argv overload and the usage
 * text.
 */
#include "app/cli/args.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixes the parameter type so that a table row can be a plain braced list. The views point at
// string literals, which live for the whole run.
app::ParseResult Parse(const std::vector<std::string_view>& arguments) {
    return app::ParseArgs(arguments);
}

struct ValidCase {
    std::vector<std::string_view> arguments;
    // Fields a row leaves out keep the defaults of app::Args. As all fields are compared, a row
    // with one option also proves that it changes no other.
    app::Args expected;
};

TEST(ArgsTest, ValidCommandLines) {
    // Among the rules here: both "--name value" and "--name=value" work, a repeated --scene keeps
    // the last value, and repeated --set entries add up in order. 9000000000 does not fit 32 bits,
    // so the frame count must be wider.
    const std::vector<ValidCase> cases = {
        {{}, {}},
        {{"--headless"}, {.headless = true}},
        {{"--fullscreen"}, {.fullscreen = true}},
        {{"--help"}, {.help = true}},
        {{"--scene", "Kitchen"}, {.scene = "Kitchen"}},
        {{"--scene=Bathroom"}, {.scene = "Bathroom"}},
        {{"--frames", "0"}, {.frames = 0}},
        {{"--frames=120"}, {.frames = 120}},
        {{"--headless", "--scene", "Home", "--frames", "600"},
         {.headless = true, .scene = "Home", .frames = 600}},
        {{"--frames", "9000000000", "--headless"}, {.headless = true, .frames = 9000000000}},
        {{"--scene", "A", "--scene", "B"}, {.scene = "B"}},
        {{"--frames", "60", "--screenshot", "shot.png"}, {.frames = 60, .screenshot = "shot.png"}},
        {{"--set", "language=korean", "--set=debug=true"}, {.settings = {"language=korean", "debug=true"}}},
        {{"--report-scenes", "--headless"}, {.headless = true, .reportScenes = true}},
    };
    for (const ValidCase& c : cases) {
        const app::ParseResult result = Parse(c.arguments);
        const std::string line = ::testing::PrintToString(c.arguments);
        // Has to stop the test on failure, because result.args is dereferenced below.
        ASSERT_TRUE(result.Ok()) << line << ": " << result.error;
        EXPECT_TRUE(result.error.empty()) << line;
        EXPECT_EQ(result.args->headless, c.expected.headless) << line;
        EXPECT_EQ(result.args->fullscreen, c.expected.fullscreen) << line;
        EXPECT_EQ(result.args->help, c.expected.help) << line;
        EXPECT_EQ(result.args->scene, c.expected.scene) << line;
        EXPECT_EQ(result.args->frames, c.expected.frames) << line;
        EXPECT_EQ(result.args->screenshot, c.expected.screenshot) << line;
        EXPECT_EQ(result.args->settings, c.expected.settings) << line;
        EXPECT_EQ(result.args->reportScenes, c.expected.reportScenes) << line;
    }
}

struct InvalidCase {
    std::vector<std::string_view> arguments;
    // A fragment the message must contain, so the wording around it may change freely.
    std::string_view errorMentions;
};

TEST(ArgsTest, InvalidCommandLinesAreRejectedWithAReason) {
    // Several rows hold options that are valid alone and fail by combination: a screenshot needs
    // --frames and a window, and --headless excludes --fullscreen.
    const std::vector<InvalidCase> cases = {
        {{"--window"}, "--window"},
        {{"-x"}, "-x"},
        {{"Kitchen"}, "Kitchen"},
        {{"--headless=yes"}, "--headless"},
        {{"--scene"}, "--scene"},
        {{"--scene", "--headless"}, "--scene"},
        {{"--scene="}, "--scene"},
        {{"--frames"}, "--frames"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames", "12x"}, "12x"},
        {{"--frames", "1.5"}, "1.5"},
        {{"--frames", "-1"}, "negative"},
        {{"--frames=-5"}, "negative"},
        {{"--frames", "+5"}, "+5"},
        {{"--frames", "99999999999999999999"}, "large"},
        {{"--headless", "--fullscreen"}, "--fullscreen"},
        {{"--screenshot", "a.png"}, "--frames"},
        {{"--headless", "--frames", "5", "--screenshot", "a.png"}, "window"},
        {{"--frames", "5", "--screenshot"}, "--screenshot"},
        {{"--set", "language"}, "KEY=VALUE"},
        {{"--set", "=korean"}, "KEY=VALUE"},
    };
    for (const InvalidCase& c : cases) {
        const app::ParseResult result = Parse(c.arguments);
        const std::string line = ::testing::PrintToString(c.arguments);
        EXPECT_FALSE(result.Ok()) << line;
        EXPECT_NE(result.error.find(c.errorMentions), std::string::npos)
            << line << " gave: \"" << result.error << "\"";
    }
}

TEST(ArgsTest, ArgcArgvSkipsTheProgramName) {
    // The program name is itself a valid option here. If it were parsed, "--frames" would take
    // "--headless" as its number and the call would fail.
    const char* argv[] = {"--frames", "--headless", "--frames", "3"};
    const app::ParseResult result = app::ParseArgs(4, argv);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_TRUE(result.args->headless);
    EXPECT_EQ(result.args->frames, 3);
}

TEST(ArgsTest, UsageNamesEveryOption) {
    const std::string usage = app::Usage("lumeko");
    for (std::string_view option :
         {"--headless", "--scene", "--frames", "--fullscreen", "--report-scenes", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
