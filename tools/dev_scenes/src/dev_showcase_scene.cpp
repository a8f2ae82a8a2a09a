/*
 * Puts the main engine features into one picture: masked sprites, text in several scripts, a
 * skeleton, particles and sound. Build creates the objects and hands three of them to a director
 * component, which does the moving parts. The director changes the animation on a timer, moves the
 * mask along a curve and fills one label when the localized text pack has loaded. Sorting orders
 * fix the layers, from the sofa at 0 up to the texts at 20.
 */
#include "tools/dev_scenes/dev_showcase_scene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/text/arabic.h"
#include "engine/text/text_renderer.h"
#include "framework/localize/localize_resource_manager.h"
#include "framework/sound/sound_manager.h"

namespace tools {
namespace {

using engine::Color;
using engine::Vec3;

// Cycles the skeleton through its animations and sweeps the wiping mask over the dust.
class ShowcaseDirector final : public engine::Component {
public:
    // These are checked before each use, so the director keeps running if one of them is unset or
    // destroyed.
    engine::Ref<engine::SkeletonAnimation> skeleton;
    engine::Ref<engine::Object> wiper;
    engine::Ref<engine::TextRenderer> packText;

protected:
    void OnStart() override {
        auto& sound = Norvu::Module::Sound::SoundManager::Instance();
        // The sound table is loaded before the first playback by key, both for the music and for
        // the chime that NextAnimation plays below.
        sound.LoadAndInitSoundSourceData();
        sound.PlayBGMByKey("bgm_contents");
        // Starts the first animation at once and also sets the timer, which would otherwise be 0
        // on the first frame.
        NextAnimation();
        // The device language's pack, as the splash will load it: its text shows once it is in.
        auto& localize = Norvu::Module::Localize::LocalizeResourceManager::Instance();
        // The load may finish after the scene has ended, hence the checked reference. On failure
        // the label simply stays empty.
        localize.LoadBundleProcess({}, [self = engine::Ref<ShowcaseDirector>(this)](bool ok, auto) {
            if (!self || !ok) return;
            auto& texts = Norvu::Module::Localize::LocalizeResourceManager::Instance();
            // The text table has to be in before the lookup by key on the next line can find its
            // entry.
            texts.LoadTextDataFromBundle("lumeko_text");
            if (self->packText) self->packText->SetText(texts.GetStringByKey("thank_review"));
        });
    }
    void OnFrame() override {
        const auto t = static_cast<float>(GetEngine().Time().Time());
        // Swings around the sofa's centre (-3.2, 0.3): x runs between -4.8 and -1.6, y between
        // -0.2 and 0.8. The two different rates, 0.8 and 1.3, keep the mask from tracing the same
        // simple oval again and again.
        if (wiper) wiper->SetPosition({-3.2f + 1.6f * std::sin(t * 0.8f), 0.3f + 0.5f * std::cos(t * 1.3f), 0});
        // Counts down in frame time. NextAnimation sets the timer back to 2.5 in full, so the bit
        // by which a frame overshoots is dropped and the real interval is slightly longer.
        if ((untilNext_ -= GetEngine().Time().DeltaTime()) <= 0) NextAnimation();
    }

private:
    // Moves to the next name and restarts the timer. It serves both the start and the timed
    // changes, so they cannot drift apart.
    void NextAnimation() {
        static constexpr std::array<const char*, 4> kNames = {"idle", "walk", "jump", "happy"};
        untilNext_ = 2.5f;
        // The remainder wraps the counter: calls 0 to 3 give idle, walk, jump, happy, and call 4
        // gives idle again. The counter advances only while a skeleton is set, but the chime plays
        // either way.
        if (skeleton) skeleton->SetAnimation(0, kNames[next_++ % kNames.size()], true);
        // A chime with every new animation, so sound and picture can be checked together.
        Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey("living_3_cleaner_guide", -1, false, 0);
    }

    float untilNext_ = 0;
    size_t next_ = 0;
};

// Loads a picture as a texture of the given size. Without a resource service it returns a plain
// light grey one of the same size, so the layout stays the same.
std::shared_ptr<engine::Texture> PictureTexture(engine::Scene& scene, const char* path, engine::PictureSize size) {
    auto* resources = scene.GetEngine().FindService<engine::Resources>();
    if (resources == nullptr) return engine::Texture::Create(engine::Image(size.width, size.height, {200, 200, 200, 255}));
    return engine::Texture::Create(*resources->Picture(path, size));
}

// Creates a sprite object and returns its renderer, so the caller can add settings such as the
// mask interaction. Overlapping pictures share a position, which makes the order argument decide
// what is on top.
engine::SpriteRenderer& AddPicture(engine::Scene& scene, const char* name, const char* path, engine::PictureSize size,
                                   Vec3 position, int order) {
    engine::Object& o = scene.CreateObject(name);
    o.SetPosition(position);
    auto& r = o.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(PictureTexture(scene, path, size)));
    r.SetSortingOrder(order);
    return r;
}

// Creates a centred label with the common style and returns it for further changes. Text is passed
// on as given, so any shaping must be done by the caller.
engine::TextRenderer& AddText(engine::Scene& scene, const char* name, const std::string& text, Vec3 position,
                              Color color) {
    engine::Object& o = scene.CreateObject(name);
    o.SetPosition(position);
    auto& label = o.AddComponent<engine::TextRenderer>();
    engine::TextStyle style;
    style.font = "NotoSans-Bold";
    style.sizePx = 44;
    style.color = color;
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    label.SetStyle(style);
    label.SetSize({5.6f, 0.7f});
    label.SetText(text);
    // Above the sparkles at 15 and the character at 10, so that neither can cover a line of text.
    label.SetSortingOrder(20);
    return label;
}

void Build(engine::Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.Owner().SetPosition({0, 0, -10});
    camera.SetOrthographicSize(3.6f);
    camera.SetBackground({0.93f, 0.89f, 0.80f, 1});

    // A room picture (a placeholder until it is drawn) under a dust layer; a copy of the
    // clean picture above the dust shows only through the moving mask, like a wiped patch.
    AddPicture(scene, "sofa", "dev/showcase/sofa_clean", {480, 320}, {-3.2f, 0.3f, 0}, 0);
    AddPicture(scene, "dust", "dev/showcase/sofa_mud", {480, 320}, {-3.2f, 0.3f, 0}, 1);
    // Same picture, size and position as the sofa, so the revealed patch lines up exactly with the
    // room below the dust.
    AddPicture(scene, "wiped", "dev/showcase/sofa_clean", {480, 320}, {-3.2f, 0.3f, 0}, 2)
        .SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
    engine::Object& wiper = scene.CreateObject("wiper");
    wiper.SetLocalScale({1.6f, 1.6f, 1});
    wiper.AddComponent<engine::SpriteMask>(
        engine::Sprite::FromTexture(PictureTexture(scene, "dev/showcase/wipe_dot", {128, 128})));

    AddText(scene, "latin", "Let's clean the house!", {3.0f, 2.6f, 0}, {0.16f, 0.32f, 0.70f, 1});
    AddText(scene, "korean", "집을 깨끗하게 청소해요!", {3.0f, 1.8f, 0}, {0.75f, 0.25f, 0.35f, 1});
    // Arabic letters change their form with their neighbours, so the string is shaped before it
    // goes to AddText.
    AddText(scene, "arabic", engine::ShapeArabic(std::string("لننظف المنزل!")), {3.0f, 1.0f, 0}, {0.15f, 0.55f, 0.35f, 1});
    // Starts empty and is filled by the director's load callback, so an empty line here means that
    // the pack is not in yet or failed to load.
    auto& packText = AddText(scene, "fromPack", "", {3.0f, 0.2f, 0}, {0.35f, 0.30f, 0.25f, 1});
    // Takes a copy of the current style, changes the fitting and sets it back, so the font, colour
    // and alignment from AddText are kept.
    engine::TextStyle packStyle = packText.Style();
    packStyle.bestFit = true;  // a translation may run longer than the English line
    packStyle.bestFitMinPx = 16;
    packStyle.bestFitMaxPx = 40;
    packText.SetStyle(packStyle);

    engine::Object& character = scene.CreateObject("character");
    character.SetPosition({2.0f, -2.6f, 0});
    auto& skeleton = character.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetDataPath("dev/skeleton_sample");
    character.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(10);

    engine::Object& sparkles = scene.CreateObject("sparkles");
    sparkles.SetPosition({4.6f, -2.4f, 0});
    auto& particles = sparkles.AddComponent<engine::ParticleSystem>();
    particles.looping = true;
    particles.duration = 2;
    particles.startLifetime = {0.8f, 1.4f};
    particles.startSpeed = {1.5f, 3.0f};
    particles.startSize = {0.2f, 0.45f};
    particles.gravityModifier = 0.3f;
    // With lifetimes from 0.8 to 1.4 s, 60 new particles per second keep roughly 48 to 84 alive at
    // a time.
    particles.rateOverTime = 60;
    particles.shape.type = engine::ParticleShapeType::Cone;
    particles.shape.radius = 0.2f;
    particles.shape.angle = 30;
    particles.sizeOverLifetime = {1.0f, 0.2f};
    // Runs from yellow over pink to pale blue. Alpha stays at 0.9 or more for the first 60 percent
    // and then falls to 0, so particles fade out and do not vanish abruptly.
    particles.colorOverLifetime = engine::ColorGradient({{0, {1, 0.95f, 0.4f, 1}}, {0.6f, {1, 0.6f, 0.8f, 0.9f}},
                                                         {1, {0.6f, 0.7f, 1, 0}}});
    sparkles.AddComponent<engine::ParticleRenderer>().SetSortingOrder(15);

    // Created last, when the skeleton, mask and label it refers to already exist.
    auto& director = scene.CreateObject("director").AddComponent<ShowcaseDirector>();
    director.skeleton = &skeleton;
    director.wiper = &wiper;
    director.packText = &packText;
}

}  // namespace

void RegisterDevShowcaseScene(engine::Engine& engine) { engine.RegisterScene("dev_showcase", Build); }

}  // namespace tools
