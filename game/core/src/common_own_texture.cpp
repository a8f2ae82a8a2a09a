/*
 * Texture and sound helpers of CommonOwn. GetClone and ResizeTexture read pixels from a source
 * texture, fill a separate image and upload it as a new texture, so the source is never changed.
 * AddSoundSourceData builds a sound row around a clip found through the engine's Resources and
 * hands it to the table.
 */
#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "game/core/common_own.h"

std::shared_ptr<engine::Texture> CommonOwn::GetClone(const engine::Texture& t, bool /*applyImmediately*/) {
    engine::Image image = t.GetImage();
    // Fully transparent pixels may still carry a colour; clearing it keeps that colour from
    // bleeding in at the edges when the texture is filtered.
    for (engine::Rgba8& p : image.pixels)
        if (p.a == 0) p = engine::Rgba8{0, 0, 0, 0};
    auto clone = engine::Texture::Create(std::move(image), t.Filter());
    clone->Apply();
    return clone;
}

engine::Sprite CommonOwn::ToSprite(std::shared_ptr<engine::Texture> t, float pixelsPerUnit) {
    return engine::Sprite::FromTexture(std::move(t), pixelsPerUnit);
}

// Scales by averaging, for each target pixel, the block of source pixels around its position.
// Fractional sizes are floored for the image, so 10.9 gives 10 pixels, while the ratios use the
// size as passed.
std::shared_ptr<engine::Texture> CommonOwn::ResizeTexture(const engine::Texture& source, engine::Vec2 size) {
    const int W = source.Width();
    const int H = source.Height();
    const int w = std::max(0, static_cast<int>(std::floor(size.x)));
    const int h = std::max(0, static_cast<int>(std::floor(size.y)));
    // A side below 1 would leave no pixels and a division by zero, so an empty texture is returned
    // instead of null.
    if (w == 0 || h == 0) {
        engine::LogError("ResizeTexture: empty target size");
        return engine::Texture::Create(engine::Image{});
    }
    const float rx = static_cast<float>(W) / size.x;
    const float ry = static_cast<float>(H) / size.y;
    engine::Image out;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Rows are counted from the bottom here; the image keeps row 0 at the top.
    for (int r = 0; r < h; ++r) {
        // The window is one ratio wide, centred on the row's source position and cut at the edges.
        // Shrinking height 4 to 2 gives ratio 2: row 0 covers -1 to 1, cut to source row 0, and
        // row 1 covers rows 1 and 2.
        const int y0 = std::max(static_cast<int>(std::floor(r / size.y * H - ry / 2)), 0);
        const int y1 = std::min(static_cast<int>(std::ceil(r / size.y * H + ry / 2)), H);
        for (int c = 0; c < w; ++c) {
            const int x0 = std::max(static_cast<int>(std::floor(c / size.x * W - rx / 2)), 0);
            const int x1 = std::min(static_cast<int>(std::ceil(c / size.x * W + rx / 2)), W);
            float sum[4] = {0, 0, 0, 0};
            int count = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    // Turns the bottom-up y into the image's top-down row; the write to out.pixels
                    // flips back the same way, so the picture stays upright.
                    const engine::Rgba8 p = source.GetPixel(x, H - 1 - y);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    sum[3] += p.a;
                    ++count;
                }
            engine::Rgba8 avg{};
            // An empty window leaves the pixel transparent black and avoids dividing by zero.
            if (count > 0) {
                auto ch = [count](float s) { return static_cast<uint8_t>(std::lround(s / static_cast<float>(count))); };
                avg = engine::Rgba8{ch(sum[0]), ch(sum[1]), ch(sum[2]), ch(sum[3])};
            }
            out.pixels[static_cast<size_t>(h - 1 - r) * static_cast<size_t>(w) + static_cast<size_t>(c)] = avg;
        }
    }
    auto result = engine::Texture::Create(std::move(out));
    result->Apply();
    return result;
}

// The key doubles as the file name, and path serves to find the clip.
void CommonOwn::AddSoundSourceData(Norvu::Module::Sound::SoundSourceData& soundSourceData, const std::string& key,
                                   const std::string& path, Norvu::Module::Sound::ESoundType type, bool localize) {
    auto row = std::make_shared<Norvu::Module::Sound::SoundSource>();
    row->key = key;
    row->fileName = key;
    row->type = type;
    row->localize = localize;
    if (engine::Engine::HasCurrent())
        if (auto* resources = engine::Engine::Current().FindService<engine::Resources>())
            row->clips.push_back(resources->Clip(path, Norvu::Module::Sound::ClipKindFor(type)));
    // The row is added even without a clip, so the key exists in the table and the log tells why
    // it has no sound.
    if (row->clips.empty()) engine::LogError("AddSoundSourceData: no Resources service for " + path);
    soundSourceData.Add(std::move(row));
}
