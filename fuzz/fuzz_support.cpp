/*
 * Supplies the fuzz targets with a scratch folder, file writing, input splitting and an aborting
 * check, and silences the engine's log before the first input runs.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace lumeko::fuzz {

namespace fs = std::filesystem;

const fs::path& ScratchFolder() {
    // Set up once per process; later calls return the same folder without emptying it, so files
    // stay from one input to the next unless the target removes them.
    static const fs::path folder = [] {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps fuzzers running in parallel apart, and the removal below clears
        // what an earlier process with the same id left.
        fs::path made = base / ("lumeko_fuzz_" + std::to_string(::getpid()));
        fs::remove_all(made, ec);
        fs::create_directories(made, ec);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(ScratchFolder(), ignored);
        });
        return made;
    }();
    return folder;
}

bool WriteFile(const fs::path& file, std::span<const uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error still shows in the returned state.
    out.close();
    return static_cast<bool>(out);
}

SelectedInput Select(const uint8_t* data, size_t size) {
    if (size == 0)
        return {};
    // The bytes are a view into the fuzzer's buffer, not a copy. Input 7, 65, 66 gives selector 7
    // and the text "AB".
    return {data[0], {data + 1, size - 1}};
}

SplitInput SplitFirstLine(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t end = text.find('\n');
    // Without a line break the whole input is the line and the rest is empty.
    if (end == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, end), text.substr(end + 1)};
}

void Require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    // Unlike assert, this also stops builds that define NDEBUG.
    std::abort();
}

}  // namespace lumeko::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    return 0;
}
