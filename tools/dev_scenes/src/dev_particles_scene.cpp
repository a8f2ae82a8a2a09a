/*
 * Builds the particle catalogue scene: template effects to pick from on the left and fixed effects
 * with a button each on the right. Tables of short effect descriptions are turned into particle
 * objects by one shared function. The templates hang under a single parent that is switched off
 * once all lists are filled, and the selector is handed the component holding those lists. The
 * fixed effects stay outside that parent and go into the slots of a controller, whose start
 * methods the buttons call. Markers and floor are made before the templates, since the tail
 * templates take references to the markers.
 */
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/core/small_effects.h"
#include "tools/dev_scenes/particle_catalogue.h"

namespace tools {
namespace {

using engine::Color;
using engine::ParticleShapeType;
using engine::Vec2;
using engine::Vec3;

// The look of one catalogue effect.
struct Look {
    // The tables fill these fields by position, so changing their order would silently shift
    // values. Trailing fields may be left out: mini_follow stops after speed 0.5 and so keeps
    // gravity 0, size 0.25, lifetime 1 and angle 25.
    const char* name;
    Color color;
    // Steady emission and a single burst are alternatives in the tables: each row sets one of rate
    // and burst and leaves the other at 0.
    float rate = 0;
    int burst = 0;
    bool looping = false;
    ParticleShapeType shape = ParticleShapeType::Cone;
    // Speed, size and lifetime are upper ends; MakeEffect derives the lower ends from them.
    float speed = 2;
    // Passed on unchanged as the gravity modifier. Effects meant to rise, such as mini_steam, give
    // a small negative value.
    float gravity = 0;
    float size = 0.25f;
    float lifetime = 1;
    float angle = 25;
};

// Turns one table row into an object with a particle system, a renderer and a sound source. With a
// parent the object becomes its child; with null it stands at the top of the scene.
engine::Object& MakeEffect(engine::Scene& scene, engine::Object* parent, const Look& look) {
    engine::Object& object = parent != nullptr ? parent->CreateChild(look.name) : scene.CreateObject(look.name);
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.looping = look.looping;
    // A looping effect has a cycle of 1 second; one that plays once gets 1.5.
    system.duration = look.looping ? 1.0f : 1.5f;
    // Each particle gets its own value from the range, so they don't all vanish together. A
    // lifetime of 2 gives 1.2 to 2 seconds; a speed of 4 gives 2 to 4.
    system.startLifetime = engine::FloatRange{look.lifetime * 0.6f, look.lifetime};
    system.startSpeed = engine::FloatRange{look.speed * 0.5f, look.speed};
    system.startSize = engine::FloatRange{look.size * 0.5f, look.size};
    system.startColor = look.color;
    system.gravityModifier = look.gravity;
    system.rateOverTime = look.rate;
    system.shape.type = look.shape;
    system.shape.angle = look.angle;
    // Radius, angle and box size are set whatever the shape type is, so a row can change its type
    // without further work here.
    system.shape.radius = 0.3f;
    system.shape.boxSize = {3, 0.2f};
    // Particles shrink to a fifth of their starting size: one of 0.25 ends at 0.05.
    system.sizeOverLifetime = {1, 0.2f};
    // White at both ends, so the start colour keeps its hue and only the alpha fades to 0.
    system.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    // Particles already emitted stay where they are when the object moves. In local space they
    // would travel along, and the tail and follow effects would leave no trace behind them.
    system.simulationSpace = engine::SimulationSpace::World;
    // The burst fires at time 0. A row without one adds no entry.
    if (look.burst > 0) system.bursts.push_back({0, look.burst});
    object.AddComponent<engine::ParticleRenderer>().SetSortingOrder(20);
    // Every template carries its sound.
    auto& sound = object.AddComponent<engine::AudioSource>();
    // Without a resource service the sound source is still there, but has no clip set.
    if (auto* resources = scene.GetEngine().FindService<engine::Resources>())
        sound.SetClip(resources->Clip("sound/Effect/dev_particle"));
    return object;
}

// kSteam is the one colour that starts partly transparent; its alpha of 0.8 is then faded further
// by the gradient.
const Color kGold{1, 0.85f, 0.3f, 1}, kPink{1, 0.55f, 0.75f, 1}, kSky{0.45f, 0.75f, 1, 1}, kWhite{1, 1, 1, 1},
    kGreen{0.5f, 0.9f, 0.5f, 1}, kSteam{0.9f, 0.9f, 0.95f, 0.8f};

// Built on the first call and shared afterwards, like the other tables. The names do more than
// label: AddMotion searches them for "follow" and "tail", so renaming mini_follow or mini_tail
// takes away its movement.
const std::vector<Look>& MiniLooks() {
    static const std::vector<Look> looks = {
        {"mini_fly_down", kGold, 12, 0, true, ParticleShapeType::Box, 0.5f, 0.3f},
        {"mini_fly_up", kPink, 12, 0, true, ParticleShapeType::Cone, 2, -0.1f},
        {"mini_follow", kSky, 20, 0, true, ParticleShapeType::Point, 0.5f},
        {"mini_pattern", kGreen, 0, 12, false, ParticleShapeType::Circle, 2},
        {"mini_sparkle", kGold, 15, 0, true, ParticleShapeType::Circle, 0.4f},
        {"mini_splash", kSky, 0, 24, false, ParticleShapeType::Cone, 4, 0.8f, 0.2f, 1, 45},
        {"mini_spread_burst", kPink, 0, 30, false, ParticleShapeType::Circle, 4},
        {"mini_spread_spin", kGreen, 0, 18, false, ParticleShapeType::Circle, 3},
        {"mini_spread_light", kWhite, 0, 20, false, ParticleShapeType::Circle, 2.5f, 0, 0.4f},
        {"mini_round", kGold, 0, 16, false, ParticleShapeType::Circle, 1.5f},
        {"mini_steam", kSteam, 10, 0, true, ParticleShapeType::Cone, 1.2f, -0.05f, 0.6f, 2, 15},
        {"mini_tail", kPink, 30, 0, true, ParticleShapeType::Point, 0.2f},
        // One more than there are notes: its note stays empty.
        {"mini_ring", kSky, 0, 24, false, ParticleShapeType::Circle, 1},
    };
    return looks;
}

// Larger sizes and mostly longer lifetimes than the mini table. As an example of the positions,
// full_fan_fare reads: speed 8, gravity 1, size 0.35, lifetime 2, cone angle 35.
const std::vector<Look>& FullLooks() {
    static const std::vector<Look> looks = {
        {"full_center", kGold, 0, 60, false, ParticleShapeType::Circle, 6, 0, 0.4f, 1.5f},
        {"full_fan_fare", kPink, 0, 60, false, ParticleShapeType::Cone, 8, 1, 0.35f, 2, 35},
        {"full_flutter", kGreen, 20, 0, true, ParticleShapeType::Box, 0.6f, 0.1f, 0.35f, 3},
        {"full_pop", kSky, 0, 50, false, ParticleShapeType::Circle, 5, 0, 0.5f},
        {"full_top_under", kWhite, 30, 0, true, ParticleShapeType::Box, 0.5f, 0.3f, 0.3f, 3},
        {"full_confetti", kGold, 0, 80, false, ParticleShapeType::Cone, 7, 1, 0.3f, 2, 60},
    };
    return looks;
}

// For water_bubbles the last two numbers mean sizes from 0.225 to 0.45 and lifetimes from 1.5 to
// 2.5 seconds.
const std::vector<Look>& WaterLooks() {
    static const std::vector<Look> looks = {
        {"water_drops", kSky, 20, 0, true, ParticleShapeType::Cone, 3, 1, 0.2f, 1, 10},
        {"water_bubbles", kWhite, 8, 0, true, ParticleShapeType::Box, 0.8f, -0.05f, 0.45f, 2.5f},
        {"water_splash", kSky, 0, 30, false, ParticleShapeType::Cone, 5, 1.2f, 0.25f, 1, 50},
    };
    return looks;
}

// Neither name contains "follow" or "tail", so both effects only emit in place.
const std::vector<Look>& StudyLooks() {
    static const std::vector<Look> looks = {
        {"study_star_rain", kGold, 25, 0, true, ParticleShapeType::Box, 1, 0.2f},
        {"study_heart_pop", kPink, 0, 20, false, ParticleShapeType::Circle, 3},
    };
    return looks;
}

// Where the tail templates fly, and the floor the follow templates fall onto.
struct Markers {
    // References to scene objects, not owners. They must be set before the lists are made, because
    // AddMotion copies them into each tail effect.
    engine::Ref<engine::Object> tailStart, tailEnd;
};

// A follow template falls until it lands and then starts over; a tail template flies between
// the markers; the others only emit.
void AddMotion(engine::Object& templ, const Markers& markers) {
    // The name alone decides. "follow" is tested first, so a name with both words would get the
    // falling motion and no tail.
    const std::string& name = templ.Name();
    if (name.find("follow") != std::string::npos) {
        // A kinematic body is not pulled down by physics gravity, so the fall is left to
        // FollowEffect. The circle gives it a shape to meet the floor with.
        templ.AddComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
        templ.AddComponent<engine::CircleCollider2D>(0.2f);
        templ.AddComponent<FollowEffect>()._vectorFirst = {0, 2.5f, 0};
    } else if (name.find("tail") != std::string::npos) {
        auto& tail = templ.AddComponent<TailEffect>();
        tail.objStart = markers.tailStart;
        tail.objEnd = markers.tailEnd;
        // No wait before the flight, and the same curve for each tail template.
        tail.startDelayTime = 0;
        tail.curveAngle = 2;
    }
}

// Makes one template per row and keeps the rows' order, so position i in the list is row i of the
// table. The objects belong to the parent; the list only refers to them.
std::vector<engine::Ref<engine::Object>> MakeList(engine::Scene& scene, engine::Object& parent,
                                                  const std::vector<Look>& looks, const Markers& markers) {
    std::vector<engine::Ref<engine::Object>> list;
    for (const Look& look : looks) {
        engine::Object& templ = MakeEffect(scene, &parent, look);
        AddMotion(templ, markers);
        list.push_back(&templ);
    }
    return list;
}

// Places a widget on its canvas. The owner must have a RectTransform, as the pointer is used
// without a test.
engine::RectTransform& At(engine::Component& c, Vec2 position) {
    auto* rt = c.Owner().GetComponent<engine::RectTransform>();
    rt->SetAnchoredPosition(position);
    return *rt;
}

// The template panel on the left: dropdowns, notes, play button, loop toggle and guide link.
void BuildSelector(engine::Scene& scene, engine::Object& canvas, ParticleTemplates& templates) {
    auto& selector = scene.CreateObject("UISelectorController").AddComponent<UISelectorController>();
    selector.templates = &templates;
    // Both dropdowns are created without options; here they are only placed and handed to the
    // selector.
    auto& kinds = engine::CreateDropdown(canvas, "dropdownParent", {300, 48}, {});
    At(kinds, {-460, 310});
    auto& names = engine::CreateDropdown(canvas, "dropdownChild", {300, 48}, {});
    At(names, {-140, 310});
    auto& info = engine::CreateText(canvas, "txtInfo", {360, 420}, "", 18);
    At(info, {-440, 40});
    auto& link = engine::CreateButton(canvas, "btnLink", {200, 48}, "guide");
    At(link, {-540, -310});
    // Groups the play button and the loop toggle, so the selector can reach both through the one
    // UIParticleController on this object.
    engine::Object& panel = canvas.CreateChild("objUISelector");
    panel.AddComponent<engine::RectTransform>();
    auto& player = panel.AddComponent<UIParticleController>();
    auto& play = engine::CreateButton(panel, "btnPlay", {160, 56}, "play");
    At(play, {-300, -240});
    auto& loop = engine::CreateToggle(panel, "toggleLooping", {160, 48}, "loop");
    At(loop, {-120, -240});
    player.btnPlay = &play;
    player.toggleLooping = &loop;
    selector.dropdownParent = &kinds;
    selector.dropdownChild = &names;
    selector.txtInfo = &info;
    selector.btnLink = &link;
    selector.objUISelector = &player;
    // A missing setting gives an empty address. Without an application service the field keeps its
    // initial value.
    if (auto* application = scene.GetEngine().FindService<engine::Application>())
        selector.guideUrl = application->ExtraSetting("particle_guide_url").value_or("");
}

// The fixed effects on the right, each shown by its own button.
void BuildEffectsPanel(engine::Scene& scene, engine::Object& canvas) {
    auto& controller = scene.CreateObject("ParticleController").AddComponent<ParticleController>();
    // Ties a button's text, the controller method it calls and the effect's look together, so one
    // row describes a whole button.
    struct Entry {
        const char* label;
        void (ParticleController::*start)();
        Look look;
    };
    // Row i fills slot i of objParticles, so moving a row also moves its effect to another slot,
    // and a new row needs a free slot. fx_splash is the one row that does not loop.
    const std::vector<Entry> entries = {
        {"Splash", &ParticleController::StartSplash, {"fx_splash", kSky, 0, 24, false, ParticleShapeType::Cone, 4, 0.8f}},
        {"Twinkle", &ParticleController::StartTwinkle, {"fx_twinkle", kGold, 15, 0, true, ParticleShapeType::Circle, 0.4f}},
        {"Spin", &ParticleController::StartSpin, {"fx_spin", kGreen, 0, 18, true, ParticleShapeType::Circle, 3}},
        {"Burst", &ParticleController::StartBurst, {"fx_burst", kPink, 0, 30, true, ParticleShapeType::Circle, 4}},
        {"Touch", &ParticleController::StartTouch, {"fx_touch", kWhite, 0, 10, true, ParticleShapeType::Circle, 1}},
        {"Steam", &ParticleController::StartSteam, {"fx_steam", kSteam, 10, 0, true, ParticleShapeType::Cone, 1.2f, -0.05f, 0.6f, 2, 15}},
        {"FlyUp", &ParticleController::StartFlyUp, {"fx_fly_up", kPink, 12, 0, true, ParticleShapeType::Cone, 2}},
        {"FlyDown", &ParticleController::StartFlyDown, {"fx_fly_down", kGold, 12, 0, true, ParticleShapeType::Box, 0.5f, 0.3f}},
        {"Trail", &ParticleController::StartTrail, {"fx_trail", kPink, 30, 0, true, ParticleShapeType::Point, 0.2f}},
        {"Follow", &ParticleController::StartFollow, {"fx_follow", kSky, 20, 0, true, ParticleShapeType::Point, 0.5f}},
        {"Pattern", &ParticleController::StartPattern, {"fx_pattern", kGreen, 0, 12, true, ParticleShapeType::Circle, 2}},
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        // No parent, so these effects are not hidden along with the templates. They don't pass
        // through AddMotion either, so fx_follow gets no falling motion here.
        engine::Object& effect = MakeEffect(scene, nullptr, entries[i].look);
        // All of them share this one spot to the right of the middle.
        effect.SetPosition({4.5f, 0.5f, 0});
        controller.objParticles[i] = &effect;
        auto& button = engine::CreateButton(canvas, std::string("btn") + entries[i].label, {130, 40}, entries[i].label);
        // The column runs from y = 300 down to -200 for eleven rows; a step of 50 with buttons 40
        // high leaves gaps of 10.
        At(button, {560, 300 - 50.0f * static_cast<float>(i)});
        engine::Ref<ParticleController> target(&controller);
        // Copied out because entries is local to this function, while the listener lives on with
        // the button.
        const auto start = entries[i].start;
        button.OnClick().AddListener([target, start] {
            if (target) ((*target).*start)();
        });
    }
}

// The order matters here: markers first, then the lists that use them, then the user interface
// that is given the filled templates.
void BuildDevParticles(engine::Scene& scene) {
    engine::Object& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(3.6f);
    camera.SetBackground({0.16f, 0.18f, 0.26f, 1});

    Markers markers;
    // Both markers lie at y = -1.5, so a tail template has 5 units to cross from left to right.
    markers.tailStart = &scene.CreateObject("tail start");
    markers.tailStart->SetPosition({-2.5f, -1.5f, 0});
    markers.tailEnd = &scene.CreateObject("tail end");
    markers.tailEnd->SetPosition({2.5f, -1.5f, 0});
    engine::Object& floor = scene.CreateObject("floor");
    // The box is 0.4 high, so its upper edge, where follow templates land, is at y = -3.0.
    floor.SetPosition({0, -3.2f, 0});
    floor.AddComponent<engine::Rigidbody2D>(engine::BodyType::Static);
    floor.AddComponent<engine::BoxCollider2D>(Vec2{8, 0.4f});

    engine::Object& holder = scene.CreateObject("ParticleTemplates");
    auto& templates = holder.AddComponent<ParticleTemplates>();
    // One common parent, so a single SetActive call hides the templates of all four lists.
    engine::Object& shelf = holder.CreateChild("templates");
    templates.mini = MakeList(scene, shelf, MiniLooks(), markers);
    templates.full = MakeList(scene, shelf, FullLooks(), markers);
    templates.water = MakeList(scene, shelf, WaterLooks(), markers);
    templates.study = MakeList(scene, shelf, StudyLooks(), markers);
    shelf.SetActive(false);  // templates are copied, never shown themselves

    engine::CreateEventSystem(scene.GetEngine());
    engine::Canvas& canvas = engine::CreateCanvas(scene.GetEngine(), "Canvas");
    BuildSelector(scene, canvas.Owner(), templates);
    BuildEffectsPanel(scene, canvas.Owner());
}

}  // namespace

// Registering only stores the builder under its name; the objects are made when BuildDevParticles
// runs.
void RegisterDevParticlesScene(engine::Engine& engine) { engine.RegisterScene("dev_particles", BuildDevParticles); }

}  // namespace tools
