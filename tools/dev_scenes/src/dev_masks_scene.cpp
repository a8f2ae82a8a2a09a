/*
 * Builds a bench for trying seven paint masks with the mouse, beside a fridge tray demo. Each
 * kSlots entry becomes a ground picture, the layers its row needs and one mask component, made by
 * BuildSlot; Build hands the mask and its measure label to MaskBench. Each frame MaskBench passes
 * the mouse to the mask where the stroke began, starts fades on the number keys and rewrites the
 * measures. A slot's place in kSlots is its identity throughout: entry i has key i + 1 and index i
 * in masks, measures and done_.
 */
#include "tools/dev_scenes/dev_masks_scene.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/dirt.h"
#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/text_renderer.h"
#include "game/core/paint_masks.h"
#include "tools/dev_scenes/tray_demo.h"

namespace tools {
namespace {

using engine::Color;
using engine::Image;
using engine::Rgba8;
using engine::Vec2;
using engine::Vec3;

constexpr int kSide = 400;  // picture side in pixels (4 world units)
// The tray demo's targets sit 3 units left of this point and its tray 3.5 right.
constexpr Vec3 kTrayDemoAt{9.5f, 0, 0};

// `row` picks the component and layers in BuildSlot, and later the measure and the fade in
// MaskBench. `dirt` tints the layer to rub, or the creases for the Iron row; `ground` fills the
// picture beneath.
struct Slot {
    const char* name;
    EPaintMaskRow row;
    Vec2 centre;
    Color dirt;
    Rgba8 ground;
};

// Two rows on the left two thirds of a 32 x 18 unit view; x above 5.3 is left free.
const Slot kSlots[] = {
    {"DishWashMask", EPaintMaskRow::DishWash, {-13.3f, 3.6f}, {0.55f, 0.42f, 0.2f, 1}, {235, 235, 240, 255}},
    {"TableStain", EPaintMaskRow::Table, {-8.6f, 3.6f}, {0.5f, 0.2f, 0.25f, 1}, {205, 160, 110, 255}},
    {"FridgeStainMiss",
     EPaintMaskRow::FridgeMiss,
     {-3.9f, 3.6f},
     {0.35f, 0.45f, 0.2f, 1},
     {230, 240, 245, 255}},
    {"ToiletStain", EPaintMaskRow::Toilet, {0.8f, 3.6f}, {0.95f, 0.97f, 1, 1}, {150, 190, 220, 255}},
    {"IronCloth", EPaintMaskRow::Iron, {-13.3f, -4.6f}, {0.3f, 0.35f, 0.6f, 1}, {170, 190, 235, 255}},
    {"MakeupBubble", EPaintMaskRow::Bubble, {-8.6f, -4.6f}, {0.97f, 0.97f, 1, 1}, {170, 215, 225, 255}},
    {"MakeupMirroMask", EPaintMaskRow::Mirror, {-3.9f, -4.6f}, {0.45f, 0.4f, 0.35f, 1}, {190, 225, 235, 255}},
};

Image Dirt(Color colour, uint64_t seed) {
    engine::dirt::Recipe recipe;
    recipe.width = recipe.height = kSide;
    recipe.seed = seed;
    recipe.color = colour;
    // Blobs and speckles are combined in one layer; the seed differs per slot.
    recipe.layers = {engine::dirt::Blobs(0.6f, 0.3f), engine::dirt::Speckles(0.2f)};
    return engine::dirt::Generate(recipe);
}

// Wavy diagonal creases for the cloth.
Image Wrinkles(Color colour) {
    // The stripes are 12 pixels wide in every 40 along a row: in row 0, x 0 to 11 is painted, 12
    // to 39 is left, and 40 starts the next. The sine shifts them by up to 12 pixels, repeating
    // about every 126 rows. The sum never falls below zero, so fmod needs no correction.
    Image image(kSide, kSide);
    const Rgba8 c = engine::ToRgba8(colour);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (std::fmod(x + y + 12 * std::sin(y * 0.05f), 40.0f) < 12)
                image.At(x, y) = c;
    return image;
}

Image RoundBrush(int size) {
    Image image(size, size);
    // Distances are taken from pixel centres, which keeps the disc symmetric for an even size such
    // as 64.
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::hypot(x + 0.5f - r, y + 0.5f - r) < r)
                image.At(x, y) = {255, 255, 255, 255};
    return image;
}

std::shared_ptr<engine::Texture> Plain(Rgba8 colour) {
    return engine::Texture::Create(Image(kSide, kSide, colour));
}

engine::TextRenderer& Label(engine::Scene& scene, const std::string& name, const std::string& text, Vec3 at,
                            float sizePx) {
    engine::Object& object = scene.CreateObject(name);
    object.SetPosition(at);
    auto& label = object.AddComponent<engine::TextRenderer>();
    engine::TextStyle style;
    style.font = "NotoSans-Bold";
    style.sizePx = sizePx;
    style.color = Color{0.2f, 0.17f, 0.14f, 1};
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    label.SetStyle(style);
    // Slightly narrower than the 4.7 units between columns, so neighbouring labels keep apart. The
    // label is returned so that a caller can widen it.
    label.SetSize({4.6f, 1});
    label.SetText(text);
    label.SetSortingOrder(10);
    return label;
}

engine::SpriteRenderer& Picture(engine::Object& object, std::shared_ptr<engine::Texture> texture, int order,
                                engine::MaskInteraction mask = engine::MaskInteraction::None) {
    auto& renderer =
        object.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(std::move(texture)));
    renderer.SetSortingOrder(order);
    renderer.SetMaskInteraction(mask);
    return renderer;
}

/// Feeds the mouse to the mask under it, shows each row's measure and starts fades by key.
class MaskBench : public engine::Component {
public:
    // Parallel to measures: OnFrame uses one index for both, so they must be filled in step.
    std::vector<engine::Ref<PaintMask>> masks;
    std::vector<engine::Ref<engine::TextRenderer>> measures;
    engine::Ref<engine::Camera> camera;

protected:
    void OnFrame() override {
        if (!camera)
            return;
        const engine::Input& input = engine::Input::Get(GetEngine());
        const Vec3 world = camera->ScreenToWorld(Vec3(input.MousePosition()));
        if (input.GetMouseButtonDown(engine::MouseButton::Left)) {
            // A press picks the mask, and the stroke stays with it even when the pointer leaves
            // its picture. A press on empty ground holds nothing, so dragging onto a mask
            // afterwards does not paint.
            held_ = Under(world);
            if (held_)
                held_->DrawStart(world, {});
        } else if (input.GetMouseButton(engine::MouseButton::Left) && held_) {
            held_->Draw(world, {});
        } else {
            held_ = nullptr;
        }
        for (size_t i = 0; i < masks.size(); ++i) {
            // Relies on the digit keys having consecutive enum values: index 0 is Digit1, index 6
            // is Digit7.
            if (input.GetKeyDown(
                    static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + static_cast<int>(i))))
                StartRest(i);
            if (masks[i] && measures[i])
                measures[i]->SetText(Measure(*masks[i]) + (done_[i] ? "  done" : ""));
        }
    }

private:
    engine::Ref<PaintMask> Under(Vec3 world) const {
        for (const auto& mask : masks) {
            if (!mask)
                continue;
            const Vec3 at = mask->Owner().Position();
            // 2 is half of a 4-unit picture: TableStain at x -8.6 is hit between -10.6 and -6.6.
            // Pictures do not overlap, so the first match is the only one.
            if (std::abs(world.x - at.x) < 2 && std::abs(world.y - at.y) < 2)
                return mask;
        }
        return nullptr;
    }

    static std::string Measure(PaintMask& mask) {
        // Without a surface there are no counts to read, so this test comes before the share is
        // worked out.
        const SketchSurface* s = mask.Surface();
        if (!s)
            return "no picture";
        char text[64];
        // Matched part of all counted: 300 matched and 100 unmatched give 75 %.
        const float share =
            100.0f * static_cast<float>(s->Matched()) / static_cast<float>(s->Matched() + s->Unmatched());
        // The casts here and in StartRest are unchecked: they hold only while each row is built
        // with the class that BuildSlot pairs with it.
        switch (mask.Row()) {
            case EPaintMaskRow::Table:
                std::snprintf(text, sizeof text, "rate %.2f", static_cast<TableStain&>(mask).GetClearRate());
                break;
            case EPaintMaskRow::Iron:
                std::snprintf(text, sizeof text, "smooth %d : %d", s->Matched(), s->Unmatched());
                break;
            case EPaintMaskRow::Bubble:
                std::snprintf(text, sizeof text, "foam %.0f%% %s", share,
                              static_cast<MakeupBubble&>(mask).IsClear() ? "clear" : "");
                break;
            case EPaintMaskRow::Mirror:
                std::snprintf(text, sizeof text, "rate %.2f", static_cast<MakeupMirroMask&>(mask).GetRate());
                break;
            case EPaintMaskRow::Toilet:
                std::snprintf(text, sizeof text, "foam %.0f%%", share);
                break;
            default:
                std::snprintf(text, sizeof text, "clean %.0f%%", share);
                break;
        }
        return text;
    }

    void StartRest(size_t i) {
        PaintMask* mask = masks[i].Get();
        if (!mask)
            return;
        // Only the Toilet and Iron rows receive this callback, so only they can show "done".
        // Nothing clears the flag again while the bench lives.
        auto finished = [this, i] { done_[i] = true; };
        switch (mask->Row()) {
            case EPaintMaskRow::Table:
                static_cast<TableStain*>(mask)->ClearAll();
                break;
            case EPaintMaskRow::Toilet: {
                auto* toilet = static_cast<ToiletStain*>(mask);
                // Set before the routine starts, so the end of the fill cannot be missed.
                toilet->onFilled = finished;
                StartRoutine(toilet->CStartFill());
                break;
            }
            case EPaintMaskRow::Iron:
                StartRoutine(static_cast<IronCloth*>(mask)->CChangeRest(finished));
                break;
            case EPaintMaskRow::Bubble:
                StartRoutine(static_cast<MakeupBubble*>(mask)->CChangeRest());
                break;
            case EPaintMaskRow::Mirror:
                StartRoutine(static_cast<MakeupMirroMask*>(mask)->CChangeRest());
                break;
            default:
                break;  // the dish and fridge rows have no fade
        }
    }

    engine::Ref<PaintMask> held_;
    // One flag per kSlots entry, indexed by mask; a longer kSlots needs a longer array.
    bool done_[7] = {};
};

// Adds mask type T and gives it textures of its own, separate from the pictures on show. The
// 64-pixel brush covers 0.64 units. For a centre of (-13.3, 3.6) the layer's position becomes
// (-13.167, 3.6). Callers set the fields special to T on the returned reference.
template <class T>
T& AddMask(engine::Object& object, const Image& layer, const Slot& slot) {
    auto& mask = object.AddComponent<T>();
    mask.sketchTexture = engine::Texture::Create(layer);
    mask.brushTexture = engine::Texture::Create(RoundBrush(64));
    // Stroke points are world x 100: place the layer's origin under its object.
    mask.sketchLocalPos = {slot.centre.x - slot.centre.x / 100.0f, slot.centre.y};
    return mask;
}

// Sorting is the same in every slot: ground at 0, the layer seen through the mask at 1, and a
// picture on the mask's own object at 2 where the row has one.
PaintMask& BuildSlot(engine::Scene& scene, const Slot& slot, uint64_t seed) {
    engine::Object& ground = scene.CreateObject(std::string(slot.name) + "_ground");
    ground.SetPosition({slot.centre.x, slot.centre.y, 0});
    Picture(ground, Plain(slot.ground), 0);
    const Image dirt = Dirt(slot.dirt, seed);
    engine::Object& object = scene.CreateObject(slot.name);
    object.SetPosition({slot.centre.x, slot.centre.y, 0});
    const auto inside = engine::MaskInteraction::VisibleInsideMask;
    switch (slot.row) {
        case EPaintMaskRow::Bubble: {
            // The one row without a separate masked layer: its own picture lies straight over the
            // ground.
            Picture(object, Plain({}), 2);
            return AddMask<MakeupBubble>(object, dirt, slot);
        }
        case EPaintMaskRow::Toilet: {
            engine::Object& foam = scene.CreateObject("foam");
            foam.SetPosition(object.Position());
            Picture(foam, engine::Texture::Create(dirt), 1, inside);
            auto& toilet = AddMask<ToiletStain>(object, dirt, slot);
            // This row needs the sprite mask handed over explicitly, so it is added here and not
            // in the shared part below.
            toilet.sketchRenderer = &object.AddComponent<engine::SpriteMask>();
            return toilet;
        }
        case EPaintMaskRow::Iron: {
            const Image wrinkles = Wrinkles(slot.dirt);
            engine::Object& shown = scene.CreateObject("wrinkles");
            shown.SetPosition(object.Position());
            Picture(shown, engine::Texture::Create(wrinkles), 1, inside);
            object.AddComponent<engine::SpriteMask>();
            // The cloth's stroke layer starts as a new image instead of the dirt; the creases go
            // to the masked picture and, as a second texture, to orgTexture.
            auto& iron = AddMask<IronCloth>(object, Image(kSide, kSide), slot);
            iron.orgTexture = engine::Texture::Create(wrinkles);
            iron.rendererDirty = &Picture(object, Plain({}), 2);
            return iron;
        }
        default:
            break;
    }
    // Shared by the dish, fridge, table and mirror rows; the cases above have already returned.
    engine::Object& shown = scene.CreateObject("dirt");
    shown.SetPosition(object.Position());
    Picture(shown, engine::Texture::Create(dirt), 1, inside);
    object.AddComponent<engine::SpriteMask>();
    switch (slot.row) {
        case EPaintMaskRow::DishWash:
            return AddMask<DishWashMask>(object, dirt, slot);
        case EPaintMaskRow::FridgeMiss:
            return AddMask<FridgeStainMiss>(object, dirt, slot);
        case EPaintMaskRow::Table: {
            auto& table = AddMask<TableStain>(object, dirt, slot);
            table.rendererOther = &Picture(object, Plain({}), 2);
            return table;
        }
        default:
            // Of the kSlots rows only Mirror gets here. A new row without a case would also be
            // built as a MakeupMirroMask.
            return AddMask<MakeupMirroMask>(object, dirt, slot);
    }
}

void Build(engine::Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.Owner().SetPosition({0, 0, -10});
    // Half the view height, giving 18 units from top to bottom.
    camera.SetOrthographicSize(9);
    camera.SetBackground({0.93f, 0.90f, 0.84f, 1});

    auto& bench = scene.CreateObject("bench").AddComponent<MaskBench>();
    bench.camera = &camera;
    int key = 1;
    for (const Slot& slot : kSlots) {
        // Seeds run from 21 to 27 with the keys, so the dirt is the same at every load.
        bench.masks.push_back(&BuildSlot(scene, slot, 20 + static_cast<uint64_t>(key)));
        Label(scene, "label", std::to_string(key) + " " + slot.name, {slot.centre.x, slot.centre.y + 2.6f, 0},
              34);
        // Starts empty, as MaskBench fills it each frame. At 2.6 from the centre it sits 0.6 below
        // the picture's edge, mirroring the title above.
        bench.measures.push_back(&Label(scene, std::string("measure_") + slot.name, "",
                                        {slot.centre.x, slot.centre.y - 2.6f, 0}, 30));
        ++key;
    }
    // The hint is wider than a column, hence the new size; y -0.5 lies between the upper row's
    // measures at 1.0 and the lower row's titles at -2.0.
    Label(scene, "label", "rub with the mouse; keys 1-7 fade or fill", {-6.2f, -0.5f, 0}, 30)
        .SetSize({14, 1});
    // The right third: a fridge tray to scroll and empty onto its two targets.
    BuildTrayDemo(scene, kTrayDemoAt);
}

}  // namespace

void RegisterDevMasksScene(engine::Engine& engine) {
    engine.RegisterScene("dev_masks", Build);
}

}  // namespace tools
