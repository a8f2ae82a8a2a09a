// The promotion pictures' cache (WebTextureCache): the cache file name made from a service URL,
// and a cached file read back on a later launch. The input is the URL, a line break, then the
// file's bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "fuzz/fuzz_support.h"
#include "services/image_cache/web_texture_cache.h"

namespace {

using lumeko::fuzz::Require;
using Norvu::Module::WebTextureCache;

bool SafeFileName(const std::string& name) {
    if (name.empty() || name.find_first_not_of('.') == std::string::npos)
        return false;
    return name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-") ==
           std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [line, file] = lumeko::fuzz::SplitFirstLine(data, size);
    const std::string url(line);

    const std::string name = WebTextureCache::GetCacheFileName(url);
    Require(name.empty() || SafeFileName(name), "a cache file name stays inside the cache folder");
    Require(name.empty() || !WebTextureCache::GetImageName(url).empty(), "a cache file has an image name");

    const auto folder = lumeko::fuzz::ScratchFolder() / "persistent";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    if (!name.empty() &&
        !lumeko::fuzz::WriteFile(folder / name, {reinterpret_cast<const uint8_t*>(file.data()), file.size()}))
        return 0;

    // A later launch: the cache answers from the file, or drops an unreadable one. There is no
    // HTTP client, so a miss ends without a download.
    engine::Engine engine;
    engine::ApplicationSettings settings;
    settings.persistentDataPath = folder;
    engine.SetService(std::make_unique<engine::Application>(engine, settings));
    int answers = 0;
    std::shared_ptr<engine::Texture> texture;
    WebTextureCache::Instance().GetTexture(url, [&](bool, std::shared_ptr<engine::Texture> got) {
        ++answers;
        texture = std::move(got);
    });
    for (int frame = 0; frame < 3; ++frame)
        engine.Step(1.0f / 60);
    Require(answers == 1, "one answer per request");
    if (texture != nullptr)
        Require(texture->Width() > 0 && texture->Height() > 0, "a cached picture has pixels");
    if (!name.empty() && texture == nullptr)
        Require(!std::filesystem::exists(folder / name, ec), "an unreadable cache file is dropped");
    return 0;
}
