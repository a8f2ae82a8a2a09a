// The service's answers (init, more apps, review, logs), read by ServerManager through
// ParseRecord. The first byte picks the record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "services/server/server_records.h"

namespace {

using namespace Norvu::Module::Server;
using lumeko::fuzz::Require;

template <class T>
void Parse(std::string_view body) {
    std::string error;
    const auto record = ParseRecord<T>(body, &error);
    Require(record != nullptr || !error.empty(), "a refused answer says why");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto input = lumeko::fuzz::Select(data, size);
    switch (input.selector % 4) {
        case 0:
            Parse<InitResponse>(input.Text());
            break;
        case 1:
            Parse<MoreAppResponse>(input.Text());
            break;
        case 2:
            Parse<ReviewResponse>(input.Text());
            break;
        default:
            Parse<LogResponse>(input.Text());
            break;
    }
    return 0;
}
