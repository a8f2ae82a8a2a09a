/*
 * Assembles the dog house scene from a table of webs and spiders, and registers the function that
 * builds it. The controller is created first and each piece is then hung on it, so it can drive
 * the wall, webs, spiders, tools and guide hand without searching for them. The wall has to exist
 * before the towel, whose brush paints on it, and the data check comes last because it reads the
 * finished controller. Webs start hidden and tools start with their touch input off; the
 * controller reveals and enables them as the activity goes on.
 */
#include "game/rooms/garden/src/dog_in_layout.h"

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_mask.h"
#include "game/core/rendering_object.h"
#include "game/core/sketch_book_object.h"
#include "game/rooms/garden/dog_in_scene.h"
#include "game/rooms/garden/dog_in_tools.h"

// Inside the dog house: the grimy back wall fills the middle, the webs hang across its top and
// in one corner, the spiders dangle between them on threads from the roof. The duster and
// later the towel come in from the right with the guide hand under them.
namespace dog_in_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

// The tools and the hand wait on the right and slide left by their own distance: the duster goes
// from x 8.6 by 3.4 to 5.2, the towel by 3.6 to 5.0, and the hand from 8.8 by 3.4 to 5.4.
constexpr Vec3 kDusterStart{8.6f, -2.2f, 0};
constexpr float kDusterSlide = 3.4f;
constexpr Vec2 kDusterTouch{1.3f, 2.9f};
constexpr Vec2 kHeadTouch{0.9f, 0.9f};
constexpr Vec3 kTowelStart{8.6f, -2.7f, 0};
constexpr float kTowelSlide = 3.6f;
constexpr Vec2 kTowelTouch{1.8f, 1.5f};
constexpr Vec3 kHandStart{8.8f, -3.0f, 0};
constexpr float kHandSlide = 3.4f;
constexpr int kBrushPx = 130;
constexpr int kStagePictures = 4;
// Sorting orders, back to front.
constexpr int kOrderBg = -20, kOrderWall = -5, kOrderWeb = 5, kOrderThread = 7, kOrderSpider = 8,
              kOrderTool = 20, kOrderHand = 21;

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

// Gives null when there is no Resources service. A web's stage list then holds null entries but
// keeps its length, so the stage arithmetic in SpiderWeb stays the same.
std::shared_ptr<engine::Texture> PictureTexture(engine::Scene& scene, const std::string& name,
                                                engine::PictureSize size) {
    auto* resources = scene.GetEngine().FindService<engine::Resources>();
    if (resources == nullptr)
        return nullptr;
    return engine::Texture::Create(*resources->Picture(Path(name), size));
}

// The stage pictures are created once and shared by the webs, each web taking the first few. A web
// asking for 2 gets stages 0 and 1; one asking for 6 still gets the 4 that exist.
void BuildWebs(engine::Scene& scene, DogInScene& controller, const Layout& layout) {
    engine::Object& holder = scene.CreateObject("web");
    std::vector<std::shared_ptr<engine::Texture>> stages;
    for (int i = 0; i < kStagePictures; ++i)
        stages.push_back(PictureTexture(scene, "dogin_web_" + std::to_string(i), {200, 200}));
    int n = 0;
    for (const Web& each : layout.webs) {
        engine::Object& object = holder.CreateChild("web_" + std::to_string(n++));
        object.SetPosition(each.position);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SetSortingOrder(kOrderWeb);
        // The box is twice the size each way, so size 0.9 gives 1.8 by 1.8. It must be made before
        // the next line fetches the collider to turn it into a trigger.
        StaticBox(object, kWebLayer, {2 * each.size, 2 * each.size});
        object.GetComponent<engine::Collider2D>()->SetTrigger(true);
        auto& web = object.AddComponent<SpiderWeb>();
        web.size = each.size;
        web.renderer = &renderer;
        for (int i = 0; i < each.materials && i < kStagePictures; ++i)
            web.material.push_back(stages[static_cast<size_t>(i)]);
        controller.listWeb.emplace_back(&web);
    }
    // Hiding the parent hides the webs together; DogInScene::AfterFade shows them again through
    // controller.web.
    holder.SetActive(false);
    controller.web = &holder;
}

// The thread's lower end is a child 0.28 above the spider's middle, so it travels with the spider.
// startY is just the first height: DogInSpider picks the later ones, while x stays as given here.
void BuildSpiders(engine::Scene& scene, DogInScene& controller, const Layout& layout) {
    int n = 0;
    for (const Spider& each : layout.spiders) {
        engine::Object& object = SpriteObject(scene, nullptr, "spider_" + std::to_string(n++),
                                              Path("dogin_spider"), {each.x, each.startY, 0}, kOrderSpider);
        auto& line = object.AddComponent<engine::LineRenderer>();
        line.SetSortingOrder(kOrderThread);
        line.SetColor({0.93f, 0.93f, 0.95f, 0.95f});
        engine::Object& end = object.CreateChild("thread_end");
        end.SetLocalPosition({0, 0.28f, 0});
        auto& spider = object.AddComponent<DogInSpider>();
        spider.index = each.speedClass;
        spider.line = &line;
        spider.lineEnd = &end;
        controller.listSpider.emplace_back(&spider);
    }
}

// The picture is made at 100 pixels per world unit, so a wall of 9.2 by 4.8 becomes 920 by 480
// pixels. The x correction below is zero while the wall's centre is at x 0; a centre at x 2 would
// give 1.98.
SketchBookObject& BuildWall(engine::Scene& scene) {
    engine::Object& object = scene.CreateObject("wall_dirt");
    object.SetPosition(kWallCentre);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSortingOrder(kOrderWall);
    auto& wall = object.AddComponent<SketchBookObject>();
    wall.sketchTexture = PictureTexture(
        scene, "dogin_wall_dirt", {static_cast<int>(kWallSize.x * 100), static_cast<int>(kWallSize.y * 100)});
    wall.brushTexture = engine::Texture::Create(RoundBrush(kBrushPx));
    // The surface adds the object's x once more in pixels: take it off the local x.
    wall.sketchLocalPos = {kWallCentre.x - kWallCentre.x / 100.0f, kWallCentre.y};
    wall.sketchRenderer = &renderer;
    return wall;
}

// The shared body of both tools. Both callers pass false for inputOn, so touch stays off until the
// scene has slid the tool in and calls Activate.
engine::Object& Tool(engine::Scene& scene, const std::string& name, Vec3 start, Vec2 touch, Vec2 offset,
                     float slide, bool inputOn) {
    auto& skeleton = SkeletonObject(scene, nullptr, name, Path("dogin_" + name), start, kOrderTool);
    skeleton.SetAnimation(0, "idle", false);
    engine::Object& object = skeleton.Owner();
    object.AddComponent<RenderingObject>();
    auto& input = Touchable(object, touch, offset);
    input.touchCollider->SetTrigger(true);
    input.SetEnabled(inputOn);
    Kinematic(object);
    auto& in = object.AddComponent<InOutObject>();
    in.movingDistance = slide;
    // Out past the right edge from wherever the child left it.
    in.isChangeable = true;
    in.offsetFromLimit = 1.5f;
    return object;
}

// The touch area is raised by half its height, 1.45, so it reaches from the duster's origin up to
// 2.9 and takes in the head at 1.75. Web contacts come from the head's own CollisionObject, the
// one DogInDuster::HitWeb reads, so a web touched by the handle is not grabbed.
DogInDuster& BuildDuster(engine::Scene& scene) {
    engine::Object& object =
        Tool(scene, "duster", kDusterStart, kDusterTouch, {0, kDusterTouch.y / 2}, kDusterSlide, false);
    engine::Object& head = object.CreateChild("head");
    head.SetLocalPosition(kDusterHead);
    head.AddComponent<engine::BoxCollider2D>(kHeadTouch).SetTrigger(true);
    auto& collision = head.AddComponent<CollisionObject>();
    collision.layerOver = kWebLayer;
    auto& duster = object.AddComponent<DogInDuster>();
    duster.layerOver = -1;
    duster.collision = &collision;
    return duster;
}

// DogInCloth reaches the wall through the brush's sketch, both to paint it and to poll how clean
// it is, so the brush must be tied to the wall here.
DogInCloth& BuildTowel(engine::Scene& scene, SketchBookObject& wall) {
    engine::Object& object = Tool(scene, "towel", kTowelStart, kTowelTouch, {0, 0}, kTowelSlide, false);
    auto& brush = object.AddComponent<BrushObject>();
    brush.sketch = &wall;
    auto& towel = object.AddComponent<DogInCloth>();
    towel.layerOver = -1;
    towel._brush = &brush;
    engine::ParticleSystem& drops =
        Effect(scene, &object, "particle_wipe", {0, -0.2f, 0}, {0.62f, 0.5f, 0.36f, 0.9f}, 0, 0, true, 0.6f);
    drops.startSpeed = engine::FloatRange{0.3f, 0.9f};
    drops.Owner().SetActive(true);
    towel._clothEffectParticle = &drops;
    return towel;
}

}  // namespace

// Built on the first call and shared from then on; a changed layout has to be a copy. The spiders
// take speed classes 0, 1 and 2, the whole range DogInSpider::Speed accepts.
const Layout& Default() {
    static const Layout layout = [] {
        Layout l;
        l.webs = {{{-4.1f, 2.2f, 0}, 1.0f},
                  {{-1.35f, 2.5f, 0}, 0.9f},
                  {{1.5f, 2.3f, 0}, 1.0f},
                  {{4.2f, 2.35f, 0}, 0.9f},
                  {{-3.6f, -0.9f, 0}, 0.95f}};
        l.spiders = {{-2.75f, 1.9f, 0}, {0.1f, 2.6f, 1}, {2.9f, 1.4f, 2}};
        return l;
    }();
    return layout;
}

void Build(engine::Scene& scene, const Layout& layout) {
    MainCamera(scene, {0, 0, -10}, {0.55f, 0.4f, 0.28f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<DogInScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, DogInScene::kHubScene, DogInScene::kNextScene);
    SpriteObject(scene, nullptr, "background", Path("dogin_bg"), {0, 0, 0}, kOrderBg);
    SketchBookObject& wall = BuildWall(scene);
    controller.wall = &wall;
    BuildWebs(scene, controller, layout);
    BuildSpiders(scene, controller, layout);
    controller.duster = &BuildDuster(scene);
    controller.cloth = &BuildTowel(scene, wall);
    engine::Object& hand =
        SpriteObject(scene, nullptr, "tami_hand", Path("dog_hand"), kHandStart, kOrderHand);
    auto& handSlide = hand.AddComponent<InOutObject>();
    handSlide.movingDistance = kHandSlide;
    controller.tamiHand = &handSlide;
    // The order matters: the duster copies entry 0 at every web stage, and the finish celebrates
    // with entry 1.
    controller.particles = {
        &Effect(scene, nullptr, "particle_web", {}, {1, 1, 1, 0.95f}, 0, 24, false, 0.8f).Owner(),
        &Effect(scene, nullptr, "particle_finish", {0, 0.5f, 0}, {1, 0.92f, 0.55f, 1}, 0, 140, false, 4)
             .Owner()};
    CheckDogInScene(controller);
}

}  // namespace dog_in_layout

void RegisterDogInScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(DogInScene::kSceneName,
                         [](engine::Scene& scene) { dog_in_layout::Build(scene, dog_in_layout::Default()); });
}
