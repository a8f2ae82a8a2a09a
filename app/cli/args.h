#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Args {
    bool headless = false;               // no window, no GPU, no sound card
    bool fullscreen = false;             // never together with headless
    bool help = false;                   // print Usage() and exit 0
    std::string scene;                   // first scene to load; empty means the boot scene
    std::optional<std::int64_t> frames;  // stop after this many frames; unset runs until quit
    std::string screenshot;              // PNG of the last frame; needs a window and frames
    std::vector<std::string> settings;   // KEY=VALUE app settings, in the order given
    bool reportScenes = false;           // print each scene's first frame with the time since start
};

struct ParseResult {
    std::optional<Args> args;  // set when the command line was valid
    std::string error;         // one line for the user when it was not

    bool Ok() const { return args.has_value(); }
};

// Parses the arguments after the program name. Values follow their option ("--frames 10")
// or are joined to it ("--frames=10"). Never throws.
ParseResult ParseArgs(std::span<const std::string_view> arguments);

// Same, from main()'s argc/argv; argv[0] is skipped.
ParseResult ParseArgs(int argc, const char* const* argv);

// Multi-line help text naming every option.
std::string Usage(std::string_view program);

}  // namespace app
