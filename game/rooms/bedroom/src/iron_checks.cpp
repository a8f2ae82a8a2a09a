/*
 * Compares a built ironing scene with what its steps rely on and returns one text per problem, so
 * an empty list means nothing was found. Each problem is also logged as it is added. The pass is
 * not read-only: it sets up the drawing layer of each cloth and switches off an iron input that
 * starts on. It therefore has to run after the clothes, the iron and the effects are in the scene,
 * and before a cloth has moved.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/input/user_input.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_masks.h"
#include "game/core/sketch_surface.h"
#include "game/rooms/bedroom/iron_object.h"
#include "game/rooms/bedroom/iron_scene.h"

using Norvu::Module::Input::UserInput;

namespace {

/// Where a cloth lies once its slide in has ended: the first one where it is.
engine::Vec3 SlidInPlace(const IronCloth& cloth, bool first) {
    // The slide has not run yet, so its end is worked out from the start place: up for a vertical
    // slide, to the left otherwise. A cloth waiting at y -8.55 with a distance of 8 ends at -0.55.
    const engine::Vec3 at = cloth.Owner().Position();
    const auto* slide = cloth.Owner().GetComponent<InOutObject>();
    if (first || slide == nullptr)
        return at;
    if (slide->direction == InOutObject::Direction::Vertical)
        return at + engine::Vec3{0, slide->movingDistance, 0};
    return at - engine::Vec3{slide->movingDistance, 0, 0};
}

}  // namespace

std::vector<std::string> CheckIronScene(IronScene& scene) {
    std::vector<std::string> problems;
    auto report = [&problems](std::string line) {
        engine::LogError("IronScene: " + line);
        problems.push_back(std::move(line));
    };
    // More clothes than kClothes are accepted here, but the loop below looks at the first kClothes
    // entries and no further.
    if (static_cast<int>(scene.listCloth.size()) < IronScene::kClothes)
        report("listCloth holds " + std::to_string(scene.listCloth.size()) + " clothes, not at least " +
               std::to_string(IronScene::kClothes));
    for (size_t i = 0; i < scene.listCloth.size() && i < static_cast<size_t>(IronScene::kClothes); ++i) {
        IronCloth* cloth = scene.listCloth[i].Get();
        if (cloth == nullptr) {
            report("listCloth has an empty entry " + std::to_string(i));
            continue;
        }
        // Set up now, from the place it waits in: strokes are measured from this origin later.
        cloth->SketchInit();
        const SketchSurface* surface = cloth->Surface();
        if (surface == nullptr) {
            report(cloth->Owner().Name() + " has no wrinkle layer");
            continue;
        }
        const engine::Vec3 place = SlidInPlace(*cloth, i == 0);
        // The origin is the layer's lower left corner in pixels, half a layer away from its
        // middle. With 100 pixels per unit, a 500 by 360 layer at (-0.9, -0.55) gives (-340,
        // -235).
        const engine::Vec2 want{
            place.x * static_cast<float>(cloth->pixelsPerUnit) - surface->Width() * 0.5f,
            place.y * static_cast<float>(cloth->pixelsPerUnit) - surface->Height() * 0.5f};
        const engine::Vec2 got = cloth->SketchZeroPos();
        // One pixel of difference is allowed on each axis, which leaves room for float rounding.
        if (std::abs(got.x - want.x) > 1 || std::abs(got.y - want.y) > 1)
            report(cloth->Owner().Name() + "'s layer origin (" + std::to_string(got.x) + ", " +
                   std::to_string(got.y) + ") is not where it lies once slid in (" + std::to_string(want.x) +
                   ", " + std::to_string(want.y) + ")");
    }
    if (!scene.iron) {
        report("iron is missing");
    } else if (auto* input = scene.iron->Owner().GetComponent<UserInput>(); input && input->Enabled()) {
        report("the iron's touch input starts on; the first step switches it on once a cloth is set");
        input->SetEnabled(false);
    }
    if (scene.particles.size() < 2)
        report("particles holds " + std::to_string(scene.particles.size()) + " effects, not 2");
    return problems;
}
