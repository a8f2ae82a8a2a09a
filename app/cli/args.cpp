/*
 * Turns the program's arguments into an Args or a one-line error message. The argc/argv overload
 * drops the program name and hands string views to the span overload, which walks them once from
 * left to right and splits each option from its value before storing it. The first problem ends
 * the walk through Fail, so a result holds either the arguments or an error text. Rules that join
 * several options are checked after the walk, so they hold whatever order the options came in.
 */
#include "app/cli/args.h"

#include <charconv>
#include <utility>
#include <vector>

namespace app {
namespace {

ParseResult Fail(std::string message) {
    return ParseResult{std::nullopt, std::move(message)};
}

// On failure frames may already hold the leading digits, as 12 for "12abc", so read it only after
// a true result.
bool ParseFrames(std::string_view text, std::int64_t& frames, std::string& error) {
    if (text.empty()) {
        error = "--frames needs a number";
        return false;
    }
    // Tested before from_chars, which would accept a minus sign for a signed type.
    if (text.front() == '-') {
        error = "--frames must not be negative: " + std::string(text);
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, frames);
    if (ec == std::errc::result_out_of_range) {
        error = "--frames is too large: " + std::string(text);
        return false;
    }
    // The ptr test catches trailing text: "10x" converts to 10 without an error code but stops at
    // the x. A leading plus sign or space is refused as well, since from_chars skips neither.
    if (ec != std::errc() || ptr != end) {
        error = "--frames needs a whole number, got: " + std::string(text);
        return false;
    }
    return true;
}

}  // namespace

ParseResult ParseArgs(std::span<const std::string_view> arguments) {
    Args args;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view option = arguments[i];
        std::optional<std::string_view> joined;
        // The first '=' makes the split, so "--set=language=en" gives the option --set and the
        // value "language=en".
        if (const auto eq = option.find('='); option.starts_with("--") && eq != std::string_view::npos) {
            joined = option.substr(eq + 1);
            option = option.substr(0, eq);
        }

        const bool takesValue =
            option == "--scene" || option == "--frames" || option == "--screenshot" || option == "--set";
        if (joined && !takesValue) {
            return Fail(std::string(option) + " takes no value");
        }
        std::string_view value;
        if (takesValue) {
            if (joined) {
                value = *joined;
            } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
                // Advancing i consumes the value, so the loop does not read it as an option. A
                // next argument with two dashes is left alone: "--scene --help" reports a missing
                // value, while "--frames -5" passes its -5 on to ParseFrames.
                value = arguments[++i];
            } else {
                return Fail(std::string(option) + " needs a value");
            }
        }

        if (option == "--headless") {
            args.headless = true;
        } else if (option == "--fullscreen") {
            args.fullscreen = true;
        } else if (option == "--report-scenes") {
            args.reportScenes = true;
        } else if (option == "--help") {
            // Parsing goes on after --help, so a mistake elsewhere on the line still gives an
            // error.
            args.help = true;
        } else if (option == "--scene") {
            if (value.empty()) {
                return Fail("--scene needs a scene name");
            }
            args.scene = std::string(value);
        } else if (option == "--frames") {
            std::int64_t frames = 0;
            std::string error;
            if (!ParseFrames(value, frames, error)) {
                return Fail(std::move(error));
            }
            args.frames = frames;
        } else if (option == "--screenshot") {
            if (value.empty()) {
                return Fail("--screenshot needs a file name");
            }
            args.screenshot = std::string(value);
        } else if (option == "--set") {
            // An empty value ends the test at find, before front(), which needs at least one
            // character. "language=" passes, "=en" does not.
            if (value.find('=') == std::string_view::npos || value.front() == '=') {
                return Fail("--set needs KEY=VALUE, got: " + std::string(value));
            }
            // Settings add up, while a repeated --scene, --frames or --screenshot keeps its last
            // value.
            args.settings.emplace_back(value);
        } else if (option.starts_with("-")) {
            return Fail("unknown option: " + std::string(arguments[i]));
        } else {
            return Fail("unexpected argument: " + std::string(option));
        }
    }
    if (!args.screenshot.empty() && (args.headless || !args.frames)) {
        return Fail("--screenshot needs a window and --frames");
    }
    if (args.headless && args.fullscreen) {
        return Fail("--fullscreen cannot be combined with --headless");
    }
    return ParseResult{std::move(args), {}};
}

ParseResult ParseArgs(int argc, const char* const* argv) {
    // The views borrow argv's characters; Args stores its own strings, so the result does not
    // depend on them.
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return ParseArgs(arguments);
}

std::string Usage(std::string_view program) {
    std::string text = "Usage: " + std::string(program) + " [options]\n";
    text +=
        "  --headless       run without a window, GPU or sound card\n"
        "  --scene NAME     start in the scene NAME instead of the boot scene\n"
        "  --frames N       stop after N frames (N >= 0)\n"
        "  --fullscreen     open the window full screen (not with --headless)\n"
        "  --screenshot F   save the last frame as a PNG file F (needs --frames)\n"
        "  --set KEY=VALUE  an app setting (language, service_url, persistent_path, ...); repeatable\n"
        "  --report-scenes  print when each scene shows its first frame (ms since start)\n"
        "  --help           show this text and exit\n";
    return text;
}

}  // namespace app
