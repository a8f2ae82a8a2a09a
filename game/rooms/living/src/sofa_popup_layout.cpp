/*
 * Builds the popup hidden and hands its parts to the scene controller. BuildPopup() makes the
 * backdrop, the root and its inner object, then gives the seat and its hole to BuildBasket() and
 * the inner object to BuildNeedle(), so those parts must exist first. Components are wired to each
 * other directly through the fields set here, not looked up by name. Much of the popup starts
 * inactive or transparent and is brought out during play.
 */
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "framework/input/user_input.h"
#include "game/core/activity_kit.h"
#include "game/rooms/living/sofa_cotton.h"
#include "game/rooms/living/sofa_needle.h"
#include "game/rooms/living/sofa_popup.h"
#include "game/rooms/living/sofa_scene.h"
#include "game/rooms/living/src/sofa_layout.h"

// The popup's authored data: it springs from the tear in the left seat cushion and settles in
// the middle of the view; inside it the torn seat, the cotton basket with its balls, and the
// needle with its guides and seam points.
namespace sofa_layout {

using activity_kit::Effect;
using activity_kit::kPopupLayer;
using engine::Vec2;
using engine::Vec3;
using Norvu::Module::Input::UserInput;

namespace {

// A picture of the popup, drawn over the scene.
engine::SpriteRenderer& AddPicture(engine::Object& parent, const std::string& objectName,
                                   std::string_view picture, Vec3 localPosition, int order) {
    engine::Object& object = activity_kit::SpriteObject(*parent.GetScene(), &parent, objectName,
                                                        Path(picture), localPosition, order);
    auto& renderer = *object.GetComponent<engine::SpriteRenderer>();
    renderer.SetSortingLayer(kPopupLayer);
    return renderer;
}

engine::Sprite Picture(engine::Engine& engine, std::string_view name) {
    return activity_kit::Picture(engine, Path(name));
}

// World position of the popup's root. PopupSofa::Open() scales the root up from zero, so this is
// the point the popup grows out of and later shrinks back into.
constexpr Vec3 kTear{-4.2f, 2.2f, 0};
// Used for both the seat picture and the seam object, which keeps the seam points in place on the
// picture; move one without the other and the stitches miss the tear.
constexpr Vec3 kSeatInPop{-1.0f, 0.3f, 0};
constexpr int kBalls = 8;
// Stages 0 to 4, each with a seat picture and a pile picture, so both lists in the basket have
// equal length and one index fits both. Stage 0 is also what the seat and the pile show when
// built.
constexpr int kFillPictures = 5;
constexpr float kStitchGap = 0.8f;
constexpr float kSeamHalfHeight = 0.55f;

CottonBasket& BuildBasket(engine::Object& pop, engine::SpriteRenderer& seat, engine::Object& hole) {
    engine::Engine& engine = pop.GetEngine();
    engine::Object& object = pop.CreateChild("cotton_basket");
    // Off the popup's side; the opening brings it in by 5.
    object.SetLocalPosition({8.4f, -1.5f, 0});
    auto& picture = object.AddComponent<engine::SpriteRenderer>(Picture(engine, "sofa_popup_basket"));
    picture.SetSortingLayer(kPopupLayer);
    // Sorting orders stack the set: balls at 6, basket at 7, pile at 8, so a resting ball is
    // covered by the basket.
    picture.SetSortingOrder(7);
    object.AddComponent<engine::BoxCollider2D>(Vec2{2.2f, 1.6f});
    object.AddComponent<UserInput>().useClick = true;
    auto& basket = object.AddComponent<CottonBasket>();
    basket.layerOver = -1;
    basket.rendererSofa = &seat;
    basket.rendererCotton = &AddPicture(object, "pile", "sofa_popup_cotton_0", {0, 0.55f, 0}, 8);
    for (int i = 0; i < kFillPictures; ++i) {
        basket.listSpriteSofa.push_back(Picture(engine, "sofa_popup_seat_" + std::to_string(i)));
        basket.listSpriteCotton.push_back(Picture(engine, "sofa_popup_cotton_" + std::to_string(i)));
    }
    // The balls are children of the basket and slide in with it. Each sits 0.17 to the right of
    // the last: ball 0 at x -0.6, ball 7 at x 0.59, within the basket's 2.2 wide collider.
    for (int i = 0; i < kBalls; ++i) {
        // Hidden in the basket (behind it) until handed out.
        engine::SpriteRenderer& ball =
            AddPicture(object, ("cotton_" + std::to_string(i)).c_str(), "sofa_popup_cotton_ball",
                       {-0.6f + 0.17f * static_cast<float>(i), 0.3f, 0}, 6);
        engine::Object& ballObject = ball.Owner();
        ballObject.AddComponent<engine::CircleCollider2D>(0.35f);
        ballObject.AddComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
        auto& input = ballObject.AddComponent<UserInput>();
        input.useClick = true;
        input.useDrag = true;
        auto& cotton = ballObject.AddComponent<CottonObject>();
        cotton.basket = &basket;
        // Copied now, so the hole's layer must be set before the basket is built; set afterwards,
        // it would leave the balls with the old value.
        cotton.layerOver = hole.Layer();
        basket.listCotton.emplace_back(&cotton);
    }
    object.SetActive(false);
    return basket;
}

// Four stitches across the tear: out below it at the odd seam points, in above it at the even
// ones; the needle goes in at guide 2i (seam point 2i + 2) and out at guide 2i + 1 (2i + 3).
Needle& BuildNeedle(engine::Object& pop) {
    engine::Object& seam = pop.CreateChild("seam");
    seam.SetLocalPosition(kSeatInPop);
    engine::Object& guides = seam.CreateChild("guides");
    // Odd points lie at the bottom, even ones at the top, and each pair leans right by 0.4. Point
    // 1 has stitch 0 and x -1.2, giving {-1.4, -0.55}; point 2 gives {-1.0, 0.55}; point 3 opens
    // stitch 1 at x -0.4, giving {-0.6, -0.55}. Point 0 needs its own case: integer division turns
    // (0 - 1) / 2 into 0, which would put it on top of point 2.
    auto seamPoint = [](int i) -> Vec3 {
        if (i == 0)
            return {-1.8f, -0.9f, 0};
        const int stitch = (i - 1) / 2;
        const float x = -1.2f + kStitchGap * static_cast<float>(stitch);
        return i % 2 == 1 ? Vec3{x - 0.2f, -kSeamHalfHeight, 0} : Vec3{x + 0.2f, kSeamHalfHeight, 0};
    };

    engine::Object& object = pop.CreateChild("needle");
    auto& box = object.AddComponent<engine::BoxCollider2D>(Vec2{0.9f, 1.9f});
    // The same -0.8 offset as the needle picture, so the touch area lies over the picture while
    // the object's origin stays above its middle.
    box.SetOffset({0, -0.8f});
    box.SetEnabled(false);
    auto& input = object.AddComponent<UserInput>();
    input.useClick = true;
    input.useDrag = true;
    auto& needle = object.AddComponent<Needle>();
    needle.layerOver = -1;
    // The seam, not the inner object that PopupSofa::objectPop refers to; the seam points and
    // guides share its local space.
    needle.objectPop = &seam;
    needle.rendererNeedle = &AddPicture(object, "needle_picture", "sofa_popup_needle", {0, -0.8f, 0}, 12);
    needle.rendererNeedle->Owner().SetActive(false);
    engine::Object& eye = object.CreateChild("needle_end");
    eye.SetLocalPosition({0, -1.4f, 0});
    needle.needleEnd = &eye;
    needle.needleCenter = &eye.CreateChild("needle_center");
    needle.materialLine = engine::Material::Create(engine::Shading::Default);

    for (int i = 0; i < Needle::kSeamPoints; ++i) {
        engine::Object& point = seam.CreateChild("place_" + std::to_string(i));
        point.SetLocalPosition(seamPoint(i));
        needle.listPlaceBefore.emplace_back(&point);
    }
    // Guide k sits on seam point k + 2: guide 0 at {-1.0, 0.55}, guide 1 at {-0.6, -0.55}. For
    // each guide to have a seam point of its own, kSeamPoints must be at least kGuides + 2.
    for (int k = 0; k < Needle::kGuides; ++k) {
        engine::SpriteRenderer& mark = AddPicture(guides, ("guide_" + std::to_string(k)).c_str(),
                                                  "sofa_popup_guide", seamPoint(k + 2), 12);
        mark.Owner().AddComponent<NeedleGuide>();
        mark.Owner().SetActive(k == 0);
        needle.listGuide.emplace_back(&mark.Owner());
    }
    // Mark 0 is active in itself but stays hidden with its parent, so switching on this one object
    // shows just the first guide.
    guides.SetActive(false);

    engine::Object& thread = pop.CreateChild("thread");
    auto& line = thread.AddComponent<engine::LineRenderer>();
    line.SetWidth(Needle::kLineWidth);
    line.SetColor({0, 0, 1, 0});
    line.SetSortingLayer(kPopupLayer);
    thread.SetActive(false);
    needle.lineRenderer = &line;
    return needle;
}

}  // namespace

void BuildPopup(engine::Scene& scene, SofaScene& controller) {
    engine::Engine& engine = scene.GetEngine();
    engine::Object& bgObject = scene.CreateObject("popup_bg");
    // Centred on the sofa camera position, not on the tear, and kept outside the root so that it
    // can fade without being scaled with the popup.
    bgObject.SetPosition(SofaScene::kCameraSofa + Vec3{0, 0, 10});
    bgObject.SetLocalScale({100, 60, 1});
    auto& bg = bgObject.AddComponent<engine::SpriteRenderer>(Picture(engine, "sofa_popup_bg"));
    bg.SetColor({1, 1, 1, 0});
    bg.SetSortingLayer(kPopupLayer);
    bgObject.SetActive(false);

    engine::Object& root = scene.CreateObject("popup_sofa");
    root.SetPosition(kTear);
    auto& popup = root.AddComponent<PopupSofa>();
    popup.rendererBg = &bg;
    engine::Object& pop = root.CreateChild("pop");
    // Starts 0.6 below its open place; Open() lifts it to kPopOpenLocal in the first 0.1 s, while
    // the root is still growing.
    pop.SetLocalPosition({PopupSofa::kPopOpenLocal.x, PopupSofa::kPopOpenLocal.y - 0.6f, 0});
    popup.objectPop = &pop;
    AddPicture(pop, "frame", "sofa_popup_frame", {0, 0, 0}, 1);
    engine::SpriteRenderer& seat = AddPicture(pop, "seat", "sofa_popup_seat_0", kSeatInPop, 6);
    popup.rendererSofa = &seat;
    engine::Object& hole = seat.Owner().CreateChild("hole");
    hole.SetLayer(kHoleLayer);
    hole.AddComponent<engine::CircleCollider2D>(1.0f).SetTrigger(true);

    popup.cottonBasket = &BuildBasket(pop, seat, hole);
    Needle& needle = BuildNeedle(pop);
    popup.needle = &needle;
    controller.objectNeedle = &needle.Owner();
    controller.popupSofa = &popup;
    controller.particleCottonDone =
        &Effect(scene, &pop, "particle_cotton_done", {}, {1, 1, 1, 1}, 0, 18, false, 0.4f).Owner();
    controller.particleNeedleDone =
        &Effect(scene, &pop, "particle_needle_done", {}, {0.55f, 0.7f, 1, 1}, 0, 14, false, 0.3f).Owner();
    // Kept outside the popup: Close() shrinks and switches off the root, which would take this
    // burst with it as a child. Close() moves it to the popup's position instead.
    engine::Object& effects = scene.CreateObject("effects");
    controller.particleNeedleAllDone =
        &Effect(scene, &effects, "particle_needle_all_done", {}, {1, 0.9f, 0.4f, 1}, 0, 80, false, 2.5f)
             .Owner();
    // Hides everything under the root at once; Open() switches it back on.
    root.SetActive(false);
}

}  // namespace sofa_layout
