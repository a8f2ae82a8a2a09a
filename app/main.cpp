/*
 * Parses the command line, then exits with 64 and the usage text, prints the help, or returns
 * RunGame's exit code.
 */
#include <iostream>

#include "app/cli/args.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseArgs(argc, argv);
    if (!parsed.Ok()) {
        std::cerr << "lumeko: " << parsed.error << "\n" << app::Usage("lumeko");
        return 64;
    }
    if (parsed.args->help) {
        std::cout << app::Usage("lumeko");
        return 0;
    }
    return app::RunGame(*parsed.args);
}
