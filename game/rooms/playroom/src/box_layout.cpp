/*
 * Builds the toy-sorting scene from a Layout table: camera, background, controller, two boxes, the
 * objects on the floor and the particle templates. The builders wire components together and fill
 * the lists of BoxScene, whose order carries meaning: the toy box before the book box, and objects
 * in floor order. When all lists are filled, DataShortfalls checks them and its findings are
 * logged. RegisterBoxScene ties this building to the scene's name.
 */
#include "game/rooms/playroom/src/box_layout.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/playroom/box_bin.h"
#include "game/rooms/playroom/box_object.h"
#include "game/rooms/playroom/box_scene.h"
#include "game/rooms/playroom/src/kids_shelf_objects.h"

// The playroom floor seen from above the child's head: the toys and books lie scattered in the
// middle, the toy box comes up from the bottom left and the book box from the bottom right.
namespace box_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

constexpr Vec2 kBoxArea{3.0f, 2.4f};

Layout MakeDefault() {
    Layout l;
    l.slots = {{-0.6f, 0.45f, 0}, {0.6f, 0.45f, 0}, {-0.95f, 0.75f, 0}, {0, 0.85f, 0}, {0.95f, 0.75f, 0}};
    l.floor = {
        {-5.0f, 1.35f, 0}, {0, 1.45f, 0},   {5.0f, 1.35f, 0}, {-2.6f, 0.05f, 0}, {2.6f, 0.05f, 0},
        {-2.5f, 1.35f, 0}, {2.5f, 1.4f, 0}, {-5.3f, 0.0f, 0}, {0, 0.0f, 0},      {5.3f, 0.0f, 0},
    };
    // Entries pair up with floor by index: place 5, at x = -2.5, is the first book.
    l.isToy = {true, true, true, true, true, false, false, false, false, false};
    return l;
}

BoxBin& BuildBox(engine::Scene& scene, const Layout& layout, bool toy) {
    const Vec3 home = toy ? layout.toyBox : layout.bookBox;
    const std::string kind = toy ? "box_toybox" : "box_bookbox";
    // The box is created one slide length below its home: the toy box's home is y = -2.0 and the
    // slide 4.2, so it starts at y = -6.2. The same length goes into movingDistance below; the two
    // must match for the box to stop at home.
    engine::Object& box = SpriteObject(scene, nullptr, toy ? "ToyBox" : "BookBox", Path(kind),
                                       home - Vec3{0, layout.slide, 0}, 0);
    SpriteObject(scene, &box, "front", Path(kind + "_front"), {0, -0.5f, 0}, 3);
    StaticBox(box, kBinLayer, kBoxArea);
    // As a trigger the box reports overlaps without pushing the objects away.
    box.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto& slide = box.AddComponent<InOutObject>();
    slide.direction = InOutObject::Direction::Vertical;
    slide.movingDistance = layout.slide;
    auto& bin = box.AddComponent<BoxBin>();
    bin.isToy = toy;
    bin._inOut = &slide;
    for (size_t i = 0; i < layout.slots.size(); ++i) {
        // Slots are children of the box, so they travel with it as it slides. Their order is the
        // order of filling, because BoxBin::PutItem uses its object count as the index.
        engine::Object& slot = box.CreateChild("slot_" + std::to_string(i));
        slot.SetLocalPosition(layout.slots[i]);
        bin.listPosition.emplace_back(&slot);
    }
    return bin;
}

void BuildObjects(engine::Scene& scene, const Layout& layout, BoxScene& controller) {
    for (size_t i = 0; i < layout.floor.size(); ++i) {
        // The modulo lets a layout with more places than kObjects has entries start again from the
        // first picture instead of reading past the end.
        const auto& kind = kids_shelf_objects::kObjects[i % kids_shelf_objects::kObjects.size()];
        engine::Object& object = SpriteObject(scene, nullptr, kind.picture,
                                              std::string(kids_shelf_objects::kFolder) + kind.picture,
                                              layout.floor[i], kFloorOrder);
        auto& input = Touchable(object, kind.size);
        input.touchCollider->SetTrigger(true);
        Kinematic(object);
        // Must be the layer the boxes are built on, since BoxObject looks for its box among the
        // overlaps this component collects.
        object.AddComponent<CollisionObject>().layerOver = kBinLayer;
        object.AddComponent<RenderingObject>();
        auto& tool = object.AddComponent<BoxObject>();
        // A place beyond the end of isToy counts as a book.
        tool.isToy = i < layout.isToy.size() && layout.isToy[i];
        tool.layerOver = kBinLayer;
        // Both lists grow together, one entry per place. The position in listObject becomes the
        // object's index in BoxScene::BeforeFade.
        controller.listObject.emplace_back(&tool);
        controller.inputs.emplace_back(&input);
    }
}

}  // namespace

const Layout& Default() {
    static const Layout layout = MakeDefault();
    return layout;
}

void Build(engine::Scene& scene, const Layout& layout) {
    MainCamera(scene);
    SpriteObject(scene, nullptr, "Background", Path("box_bg"), {}, -10);
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<BoxScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, BoxScene::kHubScene, BoxScene::kNextScene);
    // The toy box has to come first: BoxScene::SetScaleLoop takes entry 0 for toys and entry 1 for
    // books.
    controller.listBin.emplace_back(&BuildBox(scene, layout, true));
    controller.listBin.emplace_back(&BuildBox(scene, layout, false));
    BuildObjects(scene, layout, controller);
    for (int i = 0; i < layout.particles; ++i) {
        // Template 0 is the small burst for a landed object and template 1 the large one for the
        // finish; BoxScene asks for them by these numbers.
        const bool finish = i == 1;
        controller.particles.emplace_back(
            &Effect(scene, nullptr, finish ? "particle_finish" : "particle_put",
                    finish ? Vec3{0, 0.5f, 0} : Vec3{},
                    finish ? engine::Color{1, 0.85f, 0.3f, 1} : engine::Color{1, 1, 1, 1}, 0,
                    finish ? 120 : 16, false, finish ? 4.0f : 0.4f)
                 .Owner());
    }
    // Shortfalls are only logged; the scene is still built and runs with what it has.
    for (const std::string& line : controller.DataShortfalls())
        engine::LogError("BoxScene: " + line);
}

}  // namespace box_layout

void RegisterBoxScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(BoxScene::kSceneName,
                         [](engine::Scene& scene) { box_layout::Build(scene, box_layout::Default()); });
}
