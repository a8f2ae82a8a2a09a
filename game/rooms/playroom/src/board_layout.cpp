/*
 * Turns a Layout table into the playable blackboard scene: it creates the objects, gives them
 * pictures, colliders and behaviour components, and stores references to them in one BoardScene
 * controller. Build makes the controller first because the later builders fill its lists, and
 * makes the eraser before the doodle because the doodle becomes the eraser's mask. Magnets and
 * markers find their targets through collision layers, one for the tray and one for the case
 * slots. DataShortfalls runs last, once the references it looks at are set.
 */
#include "game/rooms/playroom/src/board_layout.h"

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_mask.h"
#include "game/core/rendering_object.h"
#include "game/rooms/playroom/board_doodle.h"
#include "game/rooms/playroom/board_eraser.h"
#include "game/rooms/playroom/board_magnet.h"
#include "game/rooms/playroom/board_pen.h"
#include "game/rooms/playroom/board_scene.h"

// The blackboard on the playroom wall: the board with its chalk doodle and five magnets, the
// ledge below it with the markers lying about, the magnet tray rising from the bottom edge, the
// eraser sliding in from the right, and the marker popup: a desk top with the four markers and
// their open case.
namespace board_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;
using Norvu::Module::Input::UserInput;

namespace {

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

// Drawing orders: the scene layer, then the popup layer.
constexpr int kOrderBg = -10;
constexpr int kOrderBoard = -6;
constexpr int kOrderDoodle = -5;
constexpr int kOrderLedge = -4;
constexpr int kOrderTray = 1;  // below the landed magnets, which draw at slot + 2
constexpr int kOrderMagnet = 8;
constexpr int kOrderEraser = 12;
// These four are compared inside the popup's own sorting layer, so they may repeat the scene's
// numbers: order 1 is the tray there and the panel here.
constexpr int kOrderDim = 0;
constexpr int kOrderPanel = 1;
constexpr int kOrderCase = 2;
constexpr int kOrderPen = 5;

constexpr Vec3 kTrayHome{0, -4.75f, 0};
// Added to the home height, this gives -4.75 + 2.05 = -2.7 for the raised tray.
constexpr float kTrayRise = 2.05f;
constexpr Vec3 kEraserHome{9.6f, -2.55f, 0};
// Counted leftward from the home place, this gives 9.6 - 4.4 = 5.2 for the eraser's x.
constexpr float kEraserSlide = 4.4f;
constexpr Vec3 kCasePlace{0, -1.25f, 0};
constexpr Vec2 kMagnetTouch{0.85f, 0.85f};
constexpr Vec2 kPenTouch{0.42f, 1.6f};
// The slots sit 0.7 apart, so boxes 0.5 wide leave a gap of 0.2 and do not overlap each other.
constexpr Vec2 kCaseSlotArea{0.5f, 0.9f};
// The felt pad is the eraser's bottom strip, just above its origin.
constexpr Vec2 kEraserPad{0, 10};

Layout MakeDefault() {
    Layout l;
    // There must be as many magnets here as places in traySlots, or DataShortfalls reports the
    // difference.
    l.magnets = {
        {"board_magnet_star", {-3.3f, 2.15f, 0}, -14},   {"board_magnet_heart", {-1.35f, 2.35f, 0}, 9},
        {"board_magnet_flower", {0.95f, 1.25f, 0}, -6},  {"board_magnet_circle", {3.05f, 2.2f, 0}, 12},
        {"board_magnet_ladybug", {2.6f, -0.85f, 0}, 20},
    };
    // Steps of 1.05 keep magnets with a touch box 0.85 wide apart. The outermost box ends at 2.1 +
    // 0.425 = 2.525, inside the tray's half width of 2.8.
    l.traySlots = {{-2.1f, 0.12f, 0}, {-1.05f, 0.12f, 0}, {0, 0.12f, 0}, {1.05f, 0.12f, 0}, {2.1f, 0.12f, 0}};
    // A marker dropped outside a free slot flies back to its place and tilt from this table, which
    // BoardPopup::Open records once the panel has its full size.
    l.pens = {
        {"board_pen_red", {-3.0f, 1.35f, 0}, -62},
        {"board_pen_blue", {-1.1f, 1.55f, 0}, 74},
        {"board_pen_green", {1.0f, 1.3f, 0}, -80},
        {"board_pen_yellow", {3.0f, 1.5f, 0}, 58},
    };
    l.caseSlots = {{-1.05f, 0.2f, 0}, {-0.35f, 0.2f, 0}, {0.35f, 0.2f, 0}, {1.05f, 0.2f, 0}};
    return l;
}

void BuildDoodle(engine::Scene& scene, const Layout& layout, BoardEraser& eraser) {
    engine::Object& object = scene.CreateObject("doodle");
    object.SetPosition(layout.doodlePlace);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSortingOrder(kOrderDoodle);
    auto& doodle = object.AddComponent<BoardDoodle>();
    // A single-pixel picture is used if the resource service is absent or the load fails, so the
    // doodle still gets a texture.
    engine::Image picture(1, 1);
    if (auto* resources = scene.GetEngine().FindService<engine::Resources>())
        if (auto loaded = resources->Picture(Path(layout.doodle)))
            picture = *loaded;
    if (!layout.doodleDrawn)
        picture = engine::Image(picture.width, picture.height);
    // The picture is moved into the texture and must not be read after this line.
    doodle.sketchTexture = engine::Texture::Create(std::move(picture));
    doodle.brushTexture = engine::Texture::Create(RoundBrush(layout.brushSide));
    // The core adds the object's x once more in pixels.
    doodle.sketchLocalPos = {layout.doodlePlace.x - layout.doodlePlace.x / 100.0f, layout.doodlePlace.y};
    // The eraser wipes, tests and fades the doodle through this reference. Without it the eraser's
    // polling would not finish.
    eraser.mask = &doodle;
}

void BuildTray(engine::Scene& scene, const Layout& layout, BoardScene& controller) {
    engine::Object& object = SpriteObject(scene, nullptr, "tray", Path("board_tray"), kTrayHome, kOrderTray);
    StaticBox(object, kTrayLayer, {5.6f, 1.3f});
    // As a trigger the box detects a magnet held over it without pushing it away.
    object.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto& inOut = object.AddComponent<InOutObject>();
    inOut.direction = InOutObject::Direction::Vertical;
    inOut.movingDistance = kTrayRise;
    auto& tray = object.AddComponent<BoardTray>();
    // The slots are children of the tray, so they and the magnets later parented to them travel
    // with it. Their order in the list is the order in which PutItem fills them.
    for (size_t i = 0; i < layout.traySlots.size(); ++i) {
        engine::Object& slot = object.CreateChild("slot_" + std::to_string(i));
        slot.SetLocalPosition(layout.traySlots[i]);
        tray.listPosition.emplace_back(&slot);
    }
    controller.tray = &tray;
}

void BuildMagnets(engine::Scene& scene, const Layout& layout, BoardScene& controller) {
    for (size_t i = 0; i < layout.magnets.size(); ++i) {
        const Piece& piece = layout.magnets[i];
        engine::Object& object = SpriteObject(scene, nullptr, "magnet_" + std::to_string(i),
                                              Path(piece.picture), piece.place, kOrderMagnet);
        object.SetEuler({0, 0, piece.angle});
        UserInput& input = Touchable(object, kMagnetTouch);
        input.touchCollider->SetTrigger(true);
        Kinematic(object);
        object.AddComponent<RenderingObject>();
        // Must be the layer given to the tray's box, or a released magnet finds no tray and flies
        // home.
        object.AddComponent<CollisionObject>().layerOver = kTrayLayer;
        object.AddComponent<BoardMagnet>();
        // This list holds the objects themselves and shrinks as magnets are put on the tray. The
        // input goes into the controller's inputs as well, where DataShortfalls looks for it.
        controller.listMagnet.emplace_back(&object);
        controller.inputs.emplace_back(&input);
    }
}

BoardEraser& BuildEraser(engine::Scene& scene, BoardScene& controller) {
    engine::SkeletonAnimation& skeleton =
        SkeletonObject(scene, nullptr, "eraser", Path("board_eraser"), kEraserHome, kOrderEraser);
    engine::Object& object = skeleton.Owner();
    // Unlike the inputs of the magnets and markers, this one is not added to controller.inputs. In
    // that list it would be switched on together with them, before the eraser has slid in.
    UserInput& input = Touchable(object, {1.6f, 1.0f}, {0, 0.47f});
    auto& inOut = object.AddComponent<InOutObject>();
    inOut.direction = InOutObject::Direction::Horizontal;
    inOut.movingDistance = kEraserSlide;
    // Out past the right edge from wherever the child left it.
    inOut.isChangeable = true;
    inOut.offsetFromLimit = 2;
    object.AddComponent<RenderingObject>();
    auto& eraser = object.AddComponent<BoardEraser>();
    eraser.offset = kEraserPad;
    engine::ParticleSystem& dust =
        Effect(scene, &object, "chalk_dust", {0, 0.05f, 0}, {0.97f, 0.97f, 0.92f, 1}, 0, 0, true, 0.5f);
    // The dust object stays active all the time. BoardEraser starts and stops it by setting its
    // rate to kDustRate or 0.
    dust.Owner().SetActive(true);
    eraser.particle = &dust;
    controller.eraser = &eraser;
    // Off until it has slid in (the magnets' step switches the tools of `inputs` on).
    input.SetEnabled(false);
    return eraser;
}

// Popup pictures are made through this helper so that they get the popup's sorting layer. The
// order passed in then only ranks them among themselves.
engine::SpriteRenderer& PopupPicture(engine::Scene& scene, engine::Object& parent, const std::string& name,
                                     const std::string& picture, Vec3 place, int order) {
    engine::Object& object = SpriteObject(scene, &parent, name, Path(picture), place, order);
    auto& renderer = *object.GetComponent<engine::SpriteRenderer>();
    renderer.SetSortingLayer(kPopupLayer);
    return renderer;
}

void BuildPopup(engine::Scene& scene, const Layout& layout, BoardScene& controller) {
    engine::Object& holder = scene.CreateObject("marker_popup");
    auto& popup = holder.AddComponent<BoardPopup>();
    engine::SpriteRenderer& dim = PopupPicture(scene, holder, "dim", "board_popup_dim", {}, kOrderDim);
    dim.Owner().SetLocalScale({24, 14, 1});
    // Starts fully transparent and inactive. Open activates it and fades it up to kBackdropAlpha.
    dim.SetColor({1, 1, 1, 0});
    dim.Owner().SetActive(false);
    popup.bg = &dim;

    engine::SpriteRenderer& panel =
        PopupPicture(scene, holder, "panel", "board_popup_panel", {0, -0.1f, 0}, kOrderPanel);
    // The case and the markers are children of the panel, so scaling or hiding this one object
    // takes them along.
    popup.panel = &panel.Owner();
    engine::Object& markerCase =
        PopupPicture(scene, panel.Owner(), "marker_case", "board_marker_case", kCasePlace, kOrderCase)
            .Owner();
    controller.markerCase = &markerCase;
    for (size_t i = 0; i < layout.caseSlots.size(); ++i) {
        engine::Object& slot = markerCase.CreateChild("case_slot_" + std::to_string(i));
        slot.SetLocalPosition(layout.caseSlots[i]);
        StaticBox(slot, kSlotLayer, kCaseSlotArea);
        auto* box = slot.GetComponent<engine::BoxCollider2D>();
        box->SetTrigger(true);
        // The collider is stored, not the slot object, because its enabled flag doubles as the
        // slot's state: enabled means free, disabled means taken.
        popup.listSlot.emplace_back(box);
    }
    for (size_t i = 0; i < layout.pens.size(); ++i) {
        const Piece& piece = layout.pens[i];
        engine::Object& object = PopupPicture(scene, panel.Owner(), "pen_" + std::to_string(i), piece.picture,
                                              piece.place, kOrderPen)
                                     .Owner();
        object.SetLocalEuler({0, 0, piece.angle});
        UserInput& input = Touchable(object, kPenTouch);
        input.touchCollider->SetTrigger(true);
        Kinematic(object);
        object.AddComponent<RenderingObject>();
        object.AddComponent<CollisionObject>().layerOver = kSlotLayer;
        auto& pen = object.AddComponent<BoardPen>();
        popup.listPen.emplace_back(&pen);
        // Both lists receive the same markers in the same order, as DataShortfalls demands.
        controller.listPenLeft.emplace_back(&pen);
        controller.inputs.emplace_back(&input);
    }
    // Hidden until Open's first callback, and the markers inside are inactive with it.
    panel.Owner().SetActive(false);
    controller.popup = &popup;
}

// A layout with fewer than 4 particles leaves the later entries out of the list, which
// DataShortfalls then reports.
void BuildParticles(engine::Scene& scene, const Layout& layout, BoardScene& controller) {
    // Magnet landed, (unused), marker landed, the finish over the whole board.
    for (int i = 0; i < layout.particles; ++i) {
        // The empty entry keeps the positions aligned, so the effects built for 2 and 3 stay at
        // the indexes under which the scene looks them up.
        if (i == 1) {
            controller.particles.emplace_back();
            continue;
        }
        const bool finish = static_cast<size_t>(i) == BoardScene::kParticleFinish;
        engine::ParticleSystem& effect =
            Effect(scene, nullptr, "particle_" + std::to_string(i), finish ? Vec3{0, 0.6f, 0} : Vec3{},
                   i == 0 ? engine::Color{1, 0.85f, 0.4f, 1} : engine::Color{0.7f, 0.9f, 1, 1}, 0,
                   finish ? 120 : 16, false, finish ? 4.0f : 0.4f);
        controller.particles.emplace_back(&effect.Owner());
    }
}

}  // namespace

// Built once on first use and shared afterwards. The reference is const, so a caller who wants a
// changed layout has to copy it.
const Layout& Default() {
    static const Layout layout = MakeDefault();
    return layout;
}

void Build(engine::Scene& scene, const Layout& layout) {
    MainCamera(scene);
    SpriteObject(scene, nullptr, "background", Path("board_bg"), {}, kOrderBg);
    SpriteObject(scene, nullptr, "blackboard", Path("board_blackboard"), {0, 0.45f, 0}, kOrderBoard);
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<BoardScene>();
    controller.bgmKey = "bgm_contents";
    activity_buttons::CornerButtons(scene, controller, BoardScene::kHubScene, BoardScene::kHubScene);

    controller.objectPen = &SpriteObject(scene, nullptr, "ledge_markers", Path("board_ledge_markers"),
                                         {-2.3f, -1.72f, 0}, kOrderLedge);
    engine::Object& tidy = SpriteObject(scene, nullptr, "eraser_case", Path("board_eraser_case"),
                                        {1.9f, -1.68f, 0}, kOrderLedge);
    // BoardPopup::Close swaps the two ledge pictures: this one is shown as objectPen is hidden.
    tidy.SetActive(false);
    controller.eraserCase = &tidy;

    BuildMagnets(scene, layout, controller);
    BuildTray(scene, layout, controller);
    BoardEraser& eraser = BuildEraser(scene, controller);
    BuildDoodle(scene, layout, eraser);
    BuildPopup(scene, layout, controller);
    BuildParticles(scene, layout, controller);
    controller.tamiHand = &GuideHandObject(scene, "tami_hand", Path("board_tami_hand"), {-0.05f, 0.69f});

    // A shortfall is logged but not fatal: the scene stays built with whatever it has.
    for (const std::string& line : controller.DataShortfalls())
        engine::LogError("BoardScene: " + line);
}

}  // namespace board_layout

void RegisterBoardScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    // The lambda captures nothing and builds the scene anew from the shared table each time the
    // engine runs it.
    engine.RegisterScene(BoardScene::kSceneName,
                         [](engine::Scene& scene) { board_layout::Build(scene, board_layout::Default()); });
}
