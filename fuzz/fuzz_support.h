#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace lumeko::fuzz {

// Every target links this library, whose LLVMFuzzerInitialize drops all log lines: readers log
// each bad input, and the fuzzer would spend its time writing to stderr.

/// A fresh, empty folder of this process (under /dev/shm when it exists), removed at exit.
const std::filesystem::path& ScratchFolder();

/// Writes `bytes` to `file` (replacing it); false when it cannot.
bool WriteFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);

/// The fuzzer's input as a leading selector byte (which reader or mode) and the rest.
struct SelectedInput {
    uint8_t selector = 0;
    std::span<const uint8_t> bytes;
    std::string_view Text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};
/// Splits off the first byte; an empty input gives selector 0 and no bytes.
SelectedInput Select(const uint8_t* data, size_t size);

/// The input as its first line (without the line break) and everything after it.
struct SplitInput {
    std::string_view line;
    std::string_view rest;
};
SplitInput SplitFirstLine(const uint8_t* data, size_t size);

/// Aborts with `what` when `condition` fails, so libFuzzer keeps the input as a crash.
void Require(bool condition, const char* what);

}  // namespace lumeko::fuzz
