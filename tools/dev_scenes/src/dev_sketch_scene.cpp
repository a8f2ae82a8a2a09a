/*
 * Sets up a rubbing test: a generated tile floor, a generated dirt picture above it, and a
 * component that passes mouse strokes to the dirt's SketchBookObject. Build creates the pictures
 * and wires the references. From then on Rubber turns the mouse position into world points each
 * frame, reads the cleaned rate at intervals, and starts the closing routine once the surface
 * reports that it is clear.
 */
#include "tools/dev_scenes/dev_sketch_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/assets/dirt.h"
#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/text_renderer.h"
#include "game/core/sketch_book_object.h"

namespace tools {
namespace {

using engine::Color;
using engine::Image;
using engine::Rgba8;
using engine::Vec3;

// Shared by the floor and the dirt, so the dirt covers the floor exactly.
constexpr int kWidth = 900, kHeight = 540;

// Tiles of 90 px give 10 by 6 tiles, with a 3 px grout line along two edges of each. Pixel (100,
// 10) is in tile (1, 0); the odd sum makes it blue, and its remainders of 10 keep it off the
// grout.
Image Floor() {
    Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool light = ((x / 90) + (y / 90)) % 2 == 0;
            const bool grout = x % 90 < 3 || y % 90 < 3;
            image.At(x, y) = grout ? Rgba8{200, 200, 205, 255} : light ? Rgba8{250, 240, 215, 255} : Rgba8{120, 180, 220, 255};
        }
    return image;
}

Image Dirt() {
    engine::dirt::Recipe recipe;
    recipe.width = kWidth;
    recipe.height = kHeight;
    // A fixed seed keeps the recipe identical from run to run.
    recipe.seed = 12;
    recipe.color = {0.42f, 0.31f, 0.18f, 1};
    recipe.layers = {engine::dirt::Blobs(0.75f, 0.25f), engine::dirt::Streaks(0.35f, 30), engine::dirt::Speckles(0.2f)};
    return engine::dirt::Generate(recipe);
}

// Paints a white disc and leaves the corners at the image's initial value. Distances are taken
// from pixel centres, hence the 0.5. At size 81 the radius is 40.5, so the middle pixel of an
// edge, 40 away, is inside, while a corner, about 56.6 away, is outside.
Image RoundBrush(int size) {
    Image image(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::hypot(x + 0.5f - r, y + 0.5f - r) < r) image.At(x, y) = {255, 255, 255, 255};
    return image;
}

/// Feeds the mouse to the surface, polls it every 0.5 s and fades the rest once it is clear.
class Rubber : public engine::Component {
public:
    engine::Ref<SketchBookObject> sketch;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::TextRenderer> label;

protected:
    void OnFrame() override {
        // The references are assigned after the component is added, and nothing can be drawn
        // without both of these.
        if (!sketch || !camera) return;
        const engine::Input& input = engine::Input::Get(GetEngine());
        const Vec3 world = camera->ScreenToWorld(Vec3(input.MousePosition()));
        if (!finished_) {
            // The press frame only opens the stroke; later frames with the button held extend it.
            // Checking the press first keeps one frame from doing both.
            if (input.GetMouseButtonDown(engine::MouseButton::Left)) sketch->DrawStart(world, {});
            else if (input.GetMouseButton(engine::MouseButton::Left)) sketch->Draw(world, {});
        }
        untilCheck_ -= GetEngine().Time().DeltaTime();
        // Strokes are handled above this return, so they follow every frame while the rate is read
        // only twice a second.
        if (untilCheck_ > 0 || finished_) return;
        untilCheck_ = 0.5f;
        char text[64];
        // The cast cuts off the fraction, so a rate of 0.456 shows as 45%.
        std::snprintf(text, sizeof text, "clean %d%%", static_cast<int>(sketch->GetRate() * 100));
        if (label) label->SetText(text);
        if (sketch->IsClear()) {
            // Set before the routine starts, so that it starts only once and further strokes are
            // ignored while the rest fades.
            finished_ = true;
            StartRoutine(sketch->CChangeRest([this] {
                if (label) label->SetText("all clean!");
            }));
        }
    }

private:
    // Starting at zero lets the first active frame run a check at once instead of waiting half a
    // second.
    float untilCheck_ = 0;
    bool finished_ = false;
};

void Build(engine::Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.Owner().SetPosition({0, 0, -10});
    camera.SetOrthographicSize(3.6f);
    camera.SetBackground({0.93f, 0.90f, 0.84f, 1});

    engine::Object& floor = scene.CreateObject("floor");
    floor.SetPosition({0, 0, 0});
    floor.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(engine::Texture::Create(Floor())))
        .SetSortingOrder(0);

    engine::Object& dirt = scene.CreateObject("dirt");
    dirt.SetPosition({0, 0, 0});
    auto& dirtRenderer = dirt.AddComponent<engine::SpriteRenderer>();
    // Between the floor at 0 and the text at 5.
    dirtRenderer.SetSortingOrder(1);
    auto& sketch = dirt.AddComponent<SketchBookObject>();
    // The surface's settings are filled in after the component is attached. It draws through the
    // renderer on the same object, which is given no sprite here.
    sketch.isFilling = false;
    sketch.sketchTexture = engine::Texture::Create(Dirt());
    // An odd size gives the brush a true centre pixel.
    sketch.brushTexture = engine::Texture::Create(RoundBrush(81));
    sketch.sketchRenderer = &dirtRenderer;
    // Stroke points are read against the world origin, so the surface sits there.
    sketch.sketchLocalPos = {0, 0};

    engine::Object& text = scene.CreateObject("rate");
    text.SetPosition({0, 3.1f, 0});
    auto& label = text.AddComponent<engine::TextRenderer>();
    engine::TextStyle style;
    style.font = "NotoSans-Bold";
    style.sizePx = 40;
    style.color = Color{0.25f, 0.2f, 0.15f, 1};
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    label.SetStyle(style);
    label.SetSize({8, 0.7f});
    label.SetText("rub the dirt with the mouse");
    label.SetSortingOrder(5);

    // Added last, when the surface, camera and label it refers to exist.
    auto& rubber = scene.CreateObject("rubber").AddComponent<Rubber>();
    rubber.sketch = &sketch;
    rubber.camera = &camera;
    rubber.label = &label;
}

}  // namespace

void RegisterDevSketchScene(engine::Engine& engine) { engine.RegisterScene("dev_sketch", Build); }

}  // namespace tools
