#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/render/render_system.h"

// Static, so another module compiling the same single-header library cannot clash with us.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool SavePng(const Image& image, const std::string& path) {
    if (image.Empty()) {
        LogError("SavePng: empty image for '" + path + "'");
        return false;
    }
    const std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Written under a temporary name and renamed, so a reader never sees half a file.
    const std::string temporary = path + ".tmp";
    if (stbi_write_png(temporary.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0) {
        LogError("SavePng: cannot write '" + temporary + "'");
        std::remove(temporary.c_str());
        return false;
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        LogError("SavePng: cannot rename to '" + path + "': " + ec.message());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
