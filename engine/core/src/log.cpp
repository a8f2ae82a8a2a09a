/*
 * Sends log messages and failed assertions through replaceable process-wide callbacks, with stderr
 * as the default log output.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

void DefaultSink(LogLevel level, std::string_view message) {
    static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
    // A string_view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(message.size()),
                 message.data());
}

LogSink& Sink() {
    static LogSink sink = DefaultSink;
    return sink;
}

AssertHandler& Handler() {
    static AssertHandler handler;
    return handler;
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
    if (Sink()) Sink()(level, message);
}

// An empty sink restores the default one. The previous sink is returned so a caller can put it
// back.
LogSink SetLogSink(LogSink sink) { return std::exchange(Sink(), sink ? std::move(sink) : LogSink(DefaultSink)); }

AssertHandler SetAssertHandler(AssertHandler handler) { return std::exchange(Handler(), std::move(handler)); }

// A handler that returns does not resume the program: the message is printed and the process
// aborts.
void AssertFailed(const char* expression, const char* file, int line) {
    if (Handler()) Handler()(expression, file, line);
    std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expression, file, line);
    std::abort();
}

}  // namespace engine
