#include <iostream>

#include "app/cli/args.h"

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
    // The engine is wired here once engine::Engine exists.
    std::cerr << "lumeko: engine not built yet\n";
    return 2;
}
