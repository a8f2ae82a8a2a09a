#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/contact.h"
#include "engine/render/light2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"

/// A particle that flies from objStart to objEnd, on a quadratic curve or a line, after a delay.
class TailEffect : public engine::Component {
public:
    enum class TailType { Curve = 0, Line = 1 };

    engine::Ref<engine::Object> objStart;
    engine::Ref<engine::Object> objEnd;
    /// The particle that flies; none: this object itself (so a copied template flies itself).
    engine::Ref<engine::ParticleSystem> objParticle;
    float startDelayTime = 1;
    /// Curve: progress per second; Line: the flight's duration in seconds.
    float moveSpeed = 0.5f;
    /// Height by which the curve's control point is raised above the midpoint.
    float curveAngle = 5;
    TailType currentType = TailType::Curve;
    bool isRepeat = false;
    engine::Vec3 _startPos{}, _endPos{}, _curPos{};
    float _count = 0;

    /// Takes the positions anew, places the particle at the start and starts the flight.
    void Reset();
    /// Stops the flight under way and starts a new one.
    void PlayEffect();
    void RepeatAction();
    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::unique_ptr<TailEffect>(new TailEffect(*this));
    }

protected:
    void OnStart() override { Reset(); }

private:
    engine::Routine CurveFlight();
    engine::Routine LineFlight();
    void Place(engine::Vec3 p);
    engine::RoutineHandle flight_;
};

/// A sparkle that drifts, turns, shrinks and fades, then destroys its object.
class StartEffect : public engine::Component {
public:
    float moveSpeed = 0.1f;
    float sizeSpeed = 10;
    float colorSpeed = 2;
    std::vector<engine::Color> colors;
    float minSize = 0.3f;
    float maxSize = 0.8f;
    engine::Vec2 _direction{};
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;

protected:
    void OnStart() override;
    void OnFrame() override;
};

/// A falling object that goes back to its first place (kinematic) on any contact.
class FollowEffect : public engine::Component {
public:
    /// The falling object; none: this object itself.
    engine::Ref<engine::Object> objMain;
    engine::Vec3 _vectorFirst{0, 3, 0};

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::unique_ptr<FollowEffect>(new FollowEffect(*this));
    }

    /// objMain kinematic at _vectorFirst.
    void SetInit();
    /// SetInit, then physics moves it until its next contact.
    void PlayEffect();

protected:
    void OnStart() override;

private:
    class ContactRelay;
    engine::Object* Main() const { return objMain ? objMain.Get() : &Owner(); }
};

/// An invisible limit marker: hides its sprite when it starts.
class TouchBlocker : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> renderer;
    float offsetY = 0;

protected:
    void OnStart() override;
};

/// Set-up of a particle template: hierarchy scaling, the front drawing order, and the template
/// destroyed once its non-looping systems are done (kept when any loops).
class ParticleScaler : public engine::Component {
public:
    float scaleSize = 1;
    int _particleSortingOrder = 990;

    void SetParticleSortingSorder(int order);
    void ParticleScaleChange();
    void ParticleScalingModeChange();

protected:
    void OnStart() override;
};

/// Turns its sprite grey (or opaque white with isWhite) when it starts.
class GrayscaleConterver : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> _renderer;
    bool isWhite = false;

protected:
    void OnStart() override;
};

/// A keyboard test of a highlight: Q and W blink renderer 0 and 1, E stops.
class BlinkObject : public engine::Component {
public:
    engine::Ref<engine::Light2D> light;
    std::vector<engine::Ref<engine::SpriteRenderer>> listRenderer;
    std::shared_ptr<engine::Material> materialSpriteDiffuse;
    std::shared_ptr<engine::Material> materialSpriteNormal;

    /// The renderer gets the diffuse material and the light pulses 2 and back, forever.
    void StartBlink(int index);
    /// Every renderer back to normal, the light's tweens killed and its intensity at 1.4.
    void StopBlink();

protected:
    void OnFrame() override;
};
