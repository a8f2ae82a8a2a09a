#include "engine/assets/image_codec.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // A few hundred bytes can declare a picture of gigabytes, which the decoder would allocate
    // and fill; the header alone tells.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) ||
        w > kMaxImageSide || h > kMaxImageSide)
        return std::nullopt;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Image image(w, h);
    std::memcpy(image.pixels.data(), data, image.pixels.size() * sizeof(Rgba8));
    stbi_image_free(data);
    return image;
}

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height) return out;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        auto* begin = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), begin, begin + size);
    };
    static_assert(sizeof(Rgba8) == 4);
    if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4))
        out.clear();
    return out;
}

namespace {

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool EncodePng(const Image& image, const std::string& file) {
    std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) return false;

    namespace fs = std::filesystem;
    fs::path target(file);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    // Unique per process and call, so two writers of the same file never share a temporary.
    static std::atomic<unsigned> counter{0};
    fs::path temp = target;
    temp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data must be on disk before the rename makes it visible under the real name.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        fs::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) fs::remove(temp, ec);
    return ok;
}

}  // namespace engine
