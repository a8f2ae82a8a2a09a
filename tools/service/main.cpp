// lumeko-service: the local stand-in of the maker's service, for playing the game end to end
// on one machine. Listens on 127.0.0.1 until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/service/stand_in_service.h"

namespace {

void Usage() {
    std::cout << "usage: lumeko-service [--port N] [--data DIR] [--scenario LIST] [--quiet]\n"
                 "  --port N         port on 127.0.0.1 (0, the default, picks a free one)\n"
                 "  --data DIR       folder with init.json, more_apps.json (and images/)\n"
                 "  --scenario LIST  comma-separated: maintenance, forced_update, consent, success=TEXT,\n"
                 "                   drop=/json/pointer, http500, not_json, slow=SECONDS, out_of_order,\n"
                 "                   probe=STATUS\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Port 0 lets the system choose, so the real address is known only after Start and is printed
    // from BaseUrl.
    int port = 0;
    std::string data = LUMEKO_SERVICE_DATA_DIR;
    lumeko::service::ServiceScenario scenario;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the word after the current option and moves i on, so the loop does not read it as
        // an option. If no word is left, it ends the program with status 64, the same as other
        // usage errors.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "lumeko-service: " << arg << " needs a value\n";
                std::exit(64);
            }
            return argv[++i];
        };
        if (arg == "--port") {
            const std::string text = value();
            char* end = nullptr;
            const long parsed = std::strtol(text.c_str(), &end, 10);
            // The whole text must be a number: "80x" stops at the x and is rejected. A number too
            // large for long is clamped by strtol and then fails the upper limit.
            if (text.empty() || *end != '\0' || parsed < 0 || parsed > 65535) {
                std::cerr << "lumeko-service: bad port '" << text << "'\n";
                return 64;
            }
            port = static_cast<int>(parsed);
        } else if (arg == "--data") {
            data = value();
        } else if (arg == "--scenario") {
            std::string error;
            if (!lumeko::service::ApplyScenario(value(), scenario, &error)) {
                std::cerr << "lumeko-service: " << error << "\n";
                return 64;
            }
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::cerr << "lumeko-service: unknown option '" << arg << "'\n";
            Usage();
            return 64;
        }
    }

    // Block the stop signals before any server thread exists, then wait for one here.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit this mask, so a stop signal cannot end the process from inside a server
    // thread. It stays pending until sigwait takes it, even if it arrives during start-up.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    lumeko::service::StandInService service(data);
    service.SetScenario(scenario);
    if (!quiet)
        service.SetRequestObserver([](const lumeko::service::RecordedRequest& request) {
            // The line is put together first and written with one call, so that output from
            // simultaneous requests does not mix within a line.
            std::string line = request.method + " " + request.path;
            for (const auto& [key, field] : request.fields) line += " " + key + "=" + field;
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        });
    if (!service.Start(port)) {
        std::cerr << "lumeko-service: " << service.Error() << "\n";
        return 1;
    }
    std::printf("lumeko-service: listening on %s\n", service.BaseUrl().c_str());
    // Flushed so that a script reading through a pipe sees the address at once, not when the
    // buffer fills.
    std::fflush(stdout);

    int received = 0;
    // The main thread sleeps here while the service answers; either signal leads to an orderly
    // Stop and status 0.
    sigwait(&signals, &received);
    service.Stop();
    return 0;
}
