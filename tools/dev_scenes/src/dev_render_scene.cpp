/*
 * Builds one scene that exercises the 2D renderer: tiled and sliced sprites, sorting, materials,
 * light, flips, masks, a line and a trail. The pictures are computed pixel by pixel, so no image
 * files are loaded. The builder sets up the still parts and hands the moving ones to a component,
 * which places them anew from the clock each frame. Many sizes and positions depend on each other,
 * so a change to one picture, scale or path often needs another to match.
 */
#include "tools/dev_scenes/dev_render_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"

namespace tools {
namespace {

using engine::Color;
using engine::Image;
using engine::Rgba8;
using engine::Sprite;
using engine::Texture;
using engine::Vec3;

// A filled circle. The colour is the same in every pixel and only the alpha drops towards the rim,
// so filtering does not pull a dark edge into it.
Image Disc(int size, Rgba8 color) {
    Image image(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre. At size 128 the radius is 64; a pixel 63.5 away
            // has a cover of 0.5, so an alpha of 255 becomes 127.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float cover = std::clamp(r - d, 0.0f, 1.0f);  // one-pixel soft edge
            image.At(x, y) = {color.r, color.g, color.b, static_cast<uint8_t>(color.a * cover)};
        }
    return image;
}

// Integer division gives the cell number. With size 64 and cell 32 the picture is two cells by
// two, an even number, so repeated copies continue the pattern without a seam.
Image Checker(int size, int cell, Rgba8 a, Rgba8 b) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) image.At(x, y) = ((x / cell + y / cell) % 2 == 0) ? a : b;
    return image;
}

// Starts as all frame colour and then fills the middle. For size 96 and border 24 the fill covers
// pixels 24 to 71 in both directions.
Image Framed(int size, int border, Rgba8 frame, Rgba8 fill) {
    Image image(size, size, frame);
    for (int y = border; y < size - border; ++y)
        for (int x = border; x < size - border; ++x) image.At(x, y) = fill;
    return image;
}

// The sum x + y makes the stripes diagonal. With a period of 20, sums 0 to 19 get the first colour
// and 20 to 39 the second.
Image Stripes(int width, int height, int period, Rgba8 a, Rgba8 b) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.At(x, y) = ((x + y) / period % 2 == 0) ? a : b;
    return image;
}

// An arrow pointing right, so flips can be seen.
Image Arrow(int size, Rgba8 color) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // At size 64 the shaft takes columns 0 to 31, less than 8 rows from the middle. The
            // head begins at column 32, less than 32 rows from the middle, and narrows to a single
            // pixel at column 63.
            const int fromMiddle = std::abs(y - size / 2);
            const bool shaft = x < size / 2 && fromMiddle < size / 8;
            const bool head = x >= size / 2 && fromMiddle < size - x;
            if (shaft || head) image.At(x, y) = color;
        }
    return image;
}

// Moves the scene's parts: the mask slides, the trail head circles, the light pulses.
class DevRenderMotion final : public engine::Component {
public:
    engine::Ref<engine::Object> mask, trailHead, spinner;
    engine::Ref<engine::Light2D> light;

protected:
    void OnFrame() override {
        // Everything is worked out from the total time and not added up frame by frame, so the
        // frame rate does not change the paths.
        const auto t = static_cast<float>(GetEngine().Time().Time());
        // x swings between -5 and -1, which keeps the hole inside the 6-unit band behind it.
        if (mask) mask->SetPosition({-3.0f + 2.0f * std::sin(t * 0.9f), -1.2f, 0});
        if (trailHead) trailHead->SetPosition({3.9f + 1.4f * std::cos(t * 2.0f), -1.2f + 0.9f * std::sin(t * 2.0f), 0});
        // 45 degrees per second, so a full turn takes 8 seconds.
        if (spinner) spinner->SetEuler({0, 0, t * 45.0f});
        // Stays between 0.2 and 1.0, so the lit disc dims but the light never goes out.
        if (light) light->SetIntensity(0.6f + 0.4f * std::sin(t * 1.5f));
    }
};

// Returns the renderer, so a caller can add a tint, flip or material to what it has just made.
engine::SpriteRenderer& AddSprite(engine::Scene& scene, const char* name, const Sprite& sprite, Vec3 position,
                                  int order) {
    engine::Object& o = scene.CreateObject(name);
    o.SetPosition(position);
    auto& r = o.AddComponent<engine::SpriteRenderer>(sprite);
    r.SetSortingOrder(order);
    return r;
}

void Build(engine::Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.Owner().SetPosition({0, 0, -10});
    camera.SetOrthographicSize(3.6f);
    camera.SetBackground({0.82f, 0.90f, 0.96f, 1});

    // Each call makes its own texture. 128 pixels at 100 per unit give a disc 1.28 units wide.
    const auto disc = [](Rgba8 c) { return Sprite::FromTexture(Texture::Create(Disc(128, c)), 100); };

    // Floor: tiled checker along the bottom.
    auto& floor = AddSprite(scene, "floor",
                            Sprite::FromTexture(Texture::Create(Checker(64, 32, {232, 214, 180, 255}, {206, 182, 140, 255}),
                                                                engine::FilterMode::Point),
                                                64),
                            {0, -3.0f, 0}, -10);
    floor.SetDrawMode(engine::SpriteDrawMode::Tiled);
    // One tile is 64 pixels at 64 per unit, thus 1 unit, so 12.8 of them fit across. The strip
    // reaches from y = -3.6 to -2.4.
    floor.SetSize({12.8f, 1.2f});

    // Panel: 9-slice frame stretched wide; its 24-pixel frame keeps its width.
    Sprite panelSprite(Texture::Create(Framed(96, 24, {90, 60, 140, 255}, {250, 246, 255, 255})), {0, 0, 96, 96},
                       {0.5f, 0.5f}, 100, {24, 24, 24, 24});
    auto& panel = AddSprite(scene, "panel", panelSprite, {-4.2f, 1.7f, 0}, -5);
    panel.SetDrawMode(engine::SpriteDrawMode::Sliced);
    // The borders of 24 pixels at 100 per unit stay 0.24 wide, so the stretched middle takes 3.12
    // by 2.12 units.
    panel.SetSize({3.6f, 2.6f});

    // Sorting: red under green under blue, the middle one half transparent; hierarchy order
    // would put them the other way round.
    AddSprite(scene, "blue", disc({40, 90, 230, 255}), {-3.4f, 1.5f, 0}, 2);
    // The tint's alpha of 0.6 applies on top of the disc's own, letting the red one show through.
    AddSprite(scene, "green", disc({40, 190, 80, 255}), {-4.2f, 1.9f, 0}, 1).SetColor({1, 1, 1, 0.6f});
    AddSprite(scene, "red", disc({230, 50, 50, 255}), {-5.0f, 1.5f, 0}, 0);

    // Grey copy of the three.
    auto grey = engine::Material::Create(engine::Shading::Grey);
    int order = 0;
    for (auto [name, color, x, y] : std::vector<std::tuple<const char*, Rgba8, float, float>>{
             {"greyRed", {230, 50, 50, 255}, -0.8f, 1.5f},
             {"greyGreen", {40, 190, 80, 255}, 0.0f, 1.9f},
             {"greyBlue", {40, 90, 230, 255}, 0.8f, 1.5f}}) {
        // The order rises from left to right. The discs are 1.28 wide and their centres 0.8 apart,
        // so each overlaps the one before it. One grey material serves all three.
        AddSprite(scene, name, disc(color), {x, y, 0}, order++).SetMaterial(grey);
    }

    // Lit: an orange disc that follows the light's pulse.
    auto& lit = AddSprite(scene, "lit", disc({250, 150, 40, 255}), {3.4f, 1.7f, 0}, 0);
    lit.SetMaterial(engine::Material::Create(engine::Shading::Lit));
    // Kept in a variable because the motion component changes its intensity later.
    auto& light = scene.CreateObject("light").AddComponent<engine::Light2D>();

    // Flip: two arrows, the second mirrored; a spinning one as a child shows transforms.
    const Sprite arrow = Sprite::FromTexture(Texture::Create(Arrow(64, {60, 60, 60, 255})), 100);
    AddSprite(scene, "arrow", arrow, {5.2f, 2.4f, 0}, 0);
    // Uses the same sprite as the arrow above, so any difference between the two comes from the
    // flip.
    AddSprite(scene, "arrowFlipped", arrow, {5.2f, 1.6f, 0}, 0).SetFlipX(true);
    auto& spinner = AddSprite(scene, "spinner", arrow, {5.2f, 0.6f, 0}, 0);

    // Mask: stripes seen only through the moving round hole, a plain band only outside it.
    auto& inside = AddSprite(scene, "stripes",
                             Sprite::FromTexture(Texture::Create(Stripes(600, 200, 20, {250, 200, 40, 255}, {230, 90, 40, 255})),
                                                 100),
                             {-3.0f, -1.2f, 0}, 3);
    inside.SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
    auto& outside = AddSprite(scene, "band", Sprite::FromTexture(Texture::Create(Image(6, 2, {120, 140, 170, 255})), 1),
                              {-3.0f, -1.2f, 0}, 3);
    // Stripes and band cover the same area: 600 by 200 pixels at 100 per unit and 6 by 2 pixels at
    // 1 per unit are both 6 by 2 units. With opposite mask rules they share sorting order 3
    // without fighting over a pixel.
    outside.SetMaskInteraction(engine::MaskInteraction::VisibleOutsideMask);
    engine::Object& maskObject = scene.CreateObject("mask");
    // The hole becomes about 1.8 units wide, a little less than the band's height of 2, so its
    // round edge stays visible.
    maskObject.SetLocalScale({1.4f, 1.4f, 1});
    maskObject.AddComponent<engine::SpriteMask>(disc({255, 255, 255, 255}));

    // Line: a zig-zag over the floor.
    auto& line = scene.CreateObject("line").AddComponent<engine::LineRenderer>();
    std::vector<Vec3> zigzag;
    // Thirteen points from x = -6 to 6, alternating between -2.75 and -3.25, which keeps the line
    // within the floor strip.
    for (int i = 0; i <= 12; ++i) zigzag.push_back({-6.0f + i, (i % 2 == 0) ? -2.75f : -3.25f, 0});
    line.SetPositions(zigzag);
    // Grows from 0.06 at the first point to 0.16 at the last.
    line.SetWidths(0.06f, 0.16f);
    line.SetColors({0.2f, 0.3f, 0.8f, 1}, {0.8f, 0.2f, 0.5f, 1});
    line.SetSortingOrder(5);

    // Trail: a small disc circling, leaving a fading ribbon.
    engine::Object& head = scene.CreateObject("trailHead");
    // The spot the motion component computes for time 0, 3.9 + 1.4 = 5.3. Starting elsewhere would
    // make the head jump and draw a stray ribbon.
    head.SetPosition({5.3f, -1.2f, 0});
    head.SetLocalScale({0.3f, 0.3f, 1});
    head.AddComponent<engine::SpriteRenderer>(disc({200, 40, 160, 255})).SetSortingOrder(6);
    auto& trail = head.AddComponent<engine::TrailRenderer>();
    // One round takes about 3.1 seconds, so 0.8 seconds of trail cover roughly a quarter of it.
    trail.SetTime(0.8f);
    trail.SetWidths(0.25f, 0.0f);
    trail.SetColors({0.8f, 0.2f, 0.65f, 0.9f}, {0.8f, 0.2f, 0.65f, 0});
    // One below the head's order of 6, so the disc is drawn over its own ribbon.
    trail.SetSortingOrder(5);

    // Comes last, as it needs the parts made above. It tests each reference per frame, so a part
    // that is removed just stops being moved.
    auto& motion = scene.CreateObject("motion").AddComponent<DevRenderMotion>();
    motion.mask = &maskObject;
    motion.trailHead = &head;
    motion.spinner = &spinner.Owner();
    motion.light = &light;
}

}  // namespace

void RegisterDevRenderScene(engine::Engine& engine) { engine.RegisterScene("dev_render", Build); }

}  // namespace tools
