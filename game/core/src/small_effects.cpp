/*
 * Runs small independent scene effects: flights along a line or curve, drifting sprites that fade
 * out, a body that drops and returns on contact, particle set-up and clean-up, grey sprites and a
 * blinking light. They share no state with one another. Those that take time advance in OnFrame,
 * in a routine that yields every frame, through the physics body or through an engine tween.
 * Replaying a flight, a drop or a blink first stops or resets the run before it.
 */
#include "game/core/small_effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/tween/builders.h"
#include "engine/tween/tween_manager.h"
#include "engine/particles/particle_renderer.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "game/core/rendering_object.h"

using engine::Vec3;

namespace {

Vec3 Lerp3(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

void TailEffect::Place(Vec3 p) {
    (objParticle ? objParticle->Owner() : Owner()).SetPosition(p);
}

void TailEffect::Reset() {
    if (!objStart || !objEnd) return;
    _startPos = objStart->Position();
    _endPos = objEnd->Position();
    // The control point of the curve is the midpoint raised by curveAngle, which is a height here.
    // From (0,0) to (4,0) with 2 it is (2,2), and the flight peaks at (2,1), half that height.
    _curPos = (_startPos + _endPos) * 0.5f + Vec3{0, 1, 0} * curveAngle;
    Place(_startPos);
    _count = 0;
    flight_ = StartRoutine(currentType == TailType::Curve ? CurveFlight() : LineFlight());
}

void TailEffect::PlayEffect() {
    // Reset starts a new routine without stopping the old one; without this stop two flights would
    // move the same object.
    StopRoutine(flight_);
    Reset();
}

void TailEffect::RepeatAction() {
    // Called as the last act of a flight, so no other flight needs stopping. Reset reads both ends
    // afresh, and the start delay applies to each repeat.
    if (isRepeat) Reset();
}

engine::Routine TailEffect::CurveFlight() {
    co_await engine::WaitSeconds(startDelayTime);
    while (_count < 1) {
        // Here moveSpeed is the share of the path covered per second, so 2 takes half a second.
        _count += moveSpeed * GetEngine().Time().DeltaTime();
        // A long frame can push the count past 1; the clamp makes the last step land exactly on
        // the end.
        const float c = std::clamp(_count, 0.0f, 1.0f);
        Place(Lerp3(Lerp3(_startPos, _curPos, c), Lerp3(_curPos, _endPos, c), c));
        co_await engine::NextFrame();
    }
    RepeatAction();
}

engine::Routine TailEffect::LineFlight() {
    co_await engine::WaitSeconds(startDelayTime);
    float elapsed = 0;
    // Here moveSpeed is the duration in seconds, so 2 takes two seconds. At 0 the loop is skipped
    // and the division never runs.
    while (elapsed < moveSpeed) {
        Place(Lerp3(_startPos, _endPos, elapsed / moveSpeed));
        elapsed += GetEngine().Time().DeltaTime();
        co_await engine::NextFrame();
    }
    RepeatAction();
}

void StartEffect::OnStart() {
    auto& e = GetEngine();
    _spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
    // The vector is not normalised, so the drift speed varies along with the direction.
    _direction = {e.RandomRange(-1.0f, 1.0f), e.RandomRange(-1.0f, 1.0f)};
    const float s = e.RandomRange(minSize, maxSize);
    Owner().SetLocalScale({s, s, 0});
    if (_spriteRenderer && !colors.empty())
        _spriteRenderer->SetColor(colors[static_cast<size_t>(e.RandomRange(0, static_cast<int>(colors.size())))]);
}

void StartEffect::OnFrame() {
    const float dt = GetEngine().Time().DeltaTime();
    // Movement and turn are per frame, not per second.
    Owner().SetPosition(Owner().Position() + Vec3(_direction * moveSpeed));
    Owner().SetLocalEuler(Owner().LocalEuler() + Vec3{0, 0, 1});
    // Removes a share of the remaining size each frame; the cap at 1 keeps a long frame from
    // overshooting into negative scale.
    Owner().SetLocalScale(Lerp3(Owner().LocalScale(), {0, 0, 0}, std::min(sizeSpeed * dt, 1.0f)));
    if (!_spriteRenderer) return;
    engine::Color c = _spriteRenderer->GetColor();
    // Alpha shrinks by a share of itself and only nears zero, hence the 0.01 cut-off below. With
    // colorSpeed 5 and 0.02 s frames it goes 1, 0.9, 0.81 and passes the cut-off after 44 frames.
    c.a = c.a + (0 - c.a) * std::min(colorSpeed * dt, 1.0f);
    _spriteRenderer->SetColor(c);
    if (c.a <= 0.01f) GetEngine().Destroy(&Owner());
}

// Sits on the object returned by Main and passes its contacts and trigger entries to the effect,
// which may live on another object.
class FollowEffect::ContactRelay : public engine::Component, public engine::ContactListener2D {
public:
    engine::Ref<FollowEffect> effect;
    void OnContactEnter(const engine::Contact2D&) override {
        if (effect) effect->SetInit();
    }
    void OnTriggerEnter(const engine::Contact2D&) override {
        if (effect) effect->SetInit();
    }
};

void FollowEffect::OnStart() {
    Main()->AddComponent<ContactRelay>().effect = this;
    SetInit();
}

// The rest state: a kinematic body ignores gravity, so the object stays at _vectorFirst until
// PlayEffect. Also the answer to a contact.
void FollowEffect::SetInit() {
    engine::Object* main = Main();
    if (auto* body = main->GetComponent<engine::Rigidbody2D>()) body->SetType(engine::BodyType::Kinematic);
    main->SetPosition(_vectorFirst);
}

void FollowEffect::PlayEffect() {
    SetInit();
    // Made dynamic only after SetInit has put it back, so each drop begins at the same place.
    if (auto* body = Main()->GetComponent<engine::Rigidbody2D>()) body->SetType(engine::BodyType::Dynamic);
}

void TouchBlocker::OnStart() {
    if (!renderer) renderer = Owner().GetComponent<engine::SpriteRenderer>();
    // Only the drawing is switched off; the object itself is left as it is.
    if (renderer) renderer->SetEnabled(false);
}

void ParticleScaler::ParticleScalingModeChange() {
    for (auto* system : Owner().GetComponentsInChildren<engine::ParticleSystem>(true))
        system->scalingMode = engine::ScalingMode::Hierarchy;
}

void ParticleScaler::OnStart() {
    ParticleScalingModeChange();
    const auto systems = Owner().GetComponentsInChildren<engine::ParticleSystem>(false);
    const auto renderers = Owner().GetComponentsInChildren<engine::Renderer>(false);
    bool anyLoops = false;
    float longest = 0;
    for (size_t i = 0; i < systems.size(); ++i) {
        if (!renderers.empty()) renderers.front()->SetSortingOrder(_particleSortingOrder);
        // The two lists are fetched separately and may differ in length, so the index is checked.
        if (i < renderers.size()) renderers[i]->SetSortingOrder(_particleSortingOrder);
        engine::ParticleSystem* system = systems[i];
        if (system->looping) {
            anyLoops = true;
            continue;
        }
        // A particle emitted at the very end can still live its full lifetime: duration 2 and
        // lifetime up to 1.5 give 3.5 s.
        const float time = system->duration + system->startLifetime.max;
        GetEngine().Destroy(&system->Owner(), time);
        longest = std::max(longest, time);
    }
    // One looping system keeps the whole object; otherwise it goes with its longest system, or
    // with no delay when there are none.
    if (!anyLoops) GetEngine().Destroy(&Owner(), longest);
}

void ParticleScaler::SetParticleSortingSorder(int order) {
    // Stored as well as applied, because OnStart writes this field to the renderers again.
    _particleSortingOrder = order;
    for (auto* r : Owner().GetComponentsInChildren<engine::Renderer>(true)) r->SetSortingOrder(order);
}

void ParticleScaler::ParticleScaleChange() {
    // Sets the scale rather than multiplying it, so repeated calls do not add up. Nested systems
    // do compound: with scaleSize 2, a system beneath another ends up at 4.
    for (auto* system : Owner().GetComponentsInChildren<engine::ParticleSystem>(true))
        system->Owner().SetLocalScale({scaleSize, scaleSize, scaleSize});
}

void GrayscaleConterver::OnStart() {
    _renderer = Owner().GetComponent<engine::SpriteRenderer>();
    if (!_renderer || !_renderer->GetSprite().Valid()) return;
    auto texture = RenderingObject::GetGrayClone(*_renderer->GetSprite().GetTexture());
    if (isWhite) {
        engine::Image image = texture->GetImage();
        // Gives a solid silhouette: faint edge pixels become fully opaque too, and fully
        // transparent ones stay as they are.
        for (engine::Rgba8& p : image.pixels)
            if (p.a > 0) p = {255, 255, 255, 255};
        texture = engine::Texture::Create(std::move(image));
    }
    _renderer->SetSprite(engine::Sprite::FromTexture(texture, 100));
}

void BlinkObject::OnFrame() {
    const auto& input = engine::Input::Get(GetEngine());
    // Each start is preceded by a stop, so one renderer at most keeps the diffuse material and one
    // tween drives the light. If several keys go down in one frame, Q wins over W and W over E.
    if (input.GetKeyDown(engine::Key::Q)) {
        StopBlink();
        StartBlink(0);
    } else if (input.GetKeyDown(engine::Key::W)) {
        StopBlink();
        StartBlink(1);
    } else if (input.GetKeyDown(engine::Key::E)) {
        StopBlink();
    }
}

void BlinkObject::StartBlink(int index) {
    if (index < 0 || index >= static_cast<int>(listRenderer.size()) || !listRenderer[static_cast<size_t>(index)]) return;
    listRenderer[static_cast<size_t>(index)]->SetMaterial(materialSpriteDiffuse);
    if (!light) return;
    // The tween captures this reference rather than the component, and both callbacks check it, so
    // they do nothing once it is empty.
    engine::Ref<engine::Light2D> target = light;
    engine::tween::ToFloat(
        GetEngine().Tweens(), [target] { return target ? target->Intensity() : 0.0f; },
        [target](float v) {
            if (target) target->SetIntensity(v);
        },
        2, 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(engine::Ref<engine::Identifiable>(light.Get()));
}

void BlinkObject::StopBlink() {
    for (auto& r : listRenderer)
        if (r) r->SetMaterial(materialSpriteNormal);
    if (!light) return;
    // Killed before the intensity is set, or the tween would overwrite it. The blink can stop at
    // any brightness, so 1.4 restores the level from which the next one swings up to 2.
    GetEngine().Tweens().KillTarget(light.Get(), false);
    light->SetIntensity(1.4f);
}
