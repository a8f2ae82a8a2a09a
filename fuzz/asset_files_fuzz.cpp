// Pictures and clips read from the data folder by engine::Resources: PNG and JPEG (stb_image),
// SVG (librsvg), WAV and Ogg Vorbis (stb_vorbis). The first byte picks the file's extension.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/resources.h"
#include "fuzz/fuzz_support.h"

namespace {

using lumeko::fuzz::Require;

constexpr std::array<std::string_view, 5> kExtensions = {".png", ".jpg", ".svg", ".wav", ".ogg"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto input = lumeko::fuzz::Select(data, size);
    const std::string_view extension = kExtensions[input.selector % kExtensions.size()];
    const auto root = lumeko::fuzz::ScratchFolder() / "data";
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::filesystem::create_directories(root, ec);
    if (!lumeko::fuzz::WriteFile(root / ("asset" + std::string(extension)), input.bytes))
        return 0;

    engine::Resources resources(root);
    if (extension == ".wav" || extension == ".ogg") {
        const auto clip = resources.Clip("asset");
        Require(clip != nullptr && clip->name == "asset", "a clip, read or generated, is never null");
        Require(clip->sampleRate > 0 && clip->channels > 0, "a clip has a rate and channels");
        Require(std::all_of(clip->samples.begin(), clip->samples.end(),
                            [](float s) { return s >= -1 && s <= 1; }),
                "every sample is inside [-1, 1]");
        return 0;
    }
    // A small requested size, so a vector picture is rasterised as a scene would ask for it.
    const auto picture = resources.Picture("asset", {64, 0});
    Require(picture != nullptr && !picture->Empty(), "a picture, read or generated, is never empty");
    Require(picture->pixels.size() == static_cast<size_t>(picture->width) * picture->height,
            "one pixel per cell");
    return 0;
}
