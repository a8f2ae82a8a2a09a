#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

/// Writes a log line through the current sink (stderr by default).
void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }
/// Replaces the sink; returns the previous one. Tests capture lines this way.
LogSink SetLogSink(LogSink sink);

/// Handler for programming errors; the default prints and aborts.
using AssertHandler = std::function<void(const char* expression, const char* file, int line)>;
AssertHandler SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(const char* expression, const char* file, int line);

}  // namespace engine

#define ENGINE_ASSERT(expr) ((expr) ? (void)0 : ::engine::AssertFailed(#expr, __FILE__, __LINE__))
