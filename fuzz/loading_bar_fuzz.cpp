// The splash's progress-bar colours (data/CommonScene/loadingbar_data.json), read as the splash
// reads them; the colours it hands the bar stay drawable.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "shell/startup/splash_scene.h"

using lumeko::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto colours = Norvu::Module::CommonScene::LoadingBarData::Parse(text);
    if (!colours)
        return 0;
    for (const auto& colour : {colours->background, colours->bar}) {
        const engine::Color c = colour.ToColor();
        for (float channel : {c.r, c.g, c.b, c.a})
            Require(std::isfinite(channel) && channel >= 0 && channel <= 1, "every channel is a drawable share");
    }
    return 0;
}
