#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A value that is constant (min == max) or picked at random in [min, max] per particle.
struct FloatRange {
    float min = 0;
    float max = 0;

    constexpr FloatRange() = default;
    constexpr FloatRange(float constant) : min(constant), max(constant) {}  // NOLINT(google-explicit-constructor)
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    constexpr bool IsConstant() const { return min == max; }
};

/// Multiplier over a particle's life: start at birth, end at death, linear in between.
struct SizeCurve {
    float start = 1;
    float end = 1;

    constexpr float Evaluate(float lifeFraction) const { return Lerp(start, end, lifeFraction); }
};

/// Colour over a particle's life, alpha included: keys at life fractions 0..1, linear in
/// between, held before the first and after the last. No key: white.
class ColorGradient {
public:
    struct Key {
        float time;  ///< life fraction 0..1
        Color color;
    };

    ColorGradient() = default;
    /// Keys in any order; sorted here.
    ColorGradient(std::initializer_list<Key> keys);
    explicit ColorGradient(std::vector<Key> keys);
    static ColorGradient Constant(Color color) { return ColorGradient({{0, color}}); }
    /// `from` to `to` over the life (a fade when only alpha differs).
    static ColorGradient Between(Color from, Color to) { return ColorGradient({{0, from}, {1, to}}); }

    const std::vector<Key>& Keys() const { return keys_; }
    Color Evaluate(float lifeFraction) const;

private:
    std::vector<Key> keys_;
};

enum class ParticleShapeType {
    Point,   ///< from the origin, in every direction
    Circle,  ///< from inside the radius, away from the centre
    Cone,    ///< from a base of half-width radius along local x, towards local +y, spread by angle
    Box,     ///< from inside a box of boxSize, towards local +y
};

/// Where particles are born and which way they go, in the system's local space (2D).
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1;     ///< Circle and Cone (Cone: 0 emits from a point)
    float angle = 25;     ///< Cone: the most a direction turns away from +y, degrees
    Vec2 boxSize{1, 1};   ///< Box: full width and height
};

/// `count` particles at once when the system's cycle time reaches `time` (every cycle when
/// looping). Times at or past the duration never fire.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

enum class SimulationSpace {
    Local,  ///< particles move with the object
    World,  ///< particles stay where they were born when the object moves
};

/// Which scale of the object sizes and the shape follow.
enum class ScalingMode {
    Hierarchy,  ///< the world scale: sizes and shape
    Local,      ///< the object's own local scale: sizes and shape
    Shape,      ///< the world scale, for the shape only; sizes unscaled
};

/// Particles stopped by the scene's 2D colliders (World simulation space only): each frame a
/// particle's move is cast against the colliders of `collidesWith`; at a hit it is put on the
/// surface, keeps its speed along it, keeps `bounce` of its speed into it (reflected) and loses
/// `lifetimeLoss` of its lifetime (1 ends it where it lands).
struct ParticleCollision {
    bool enabled = false;
    uint32_t collidesWith = 0xFFFFFFFFu;  ///< bit per layer
    float bounce = 0;
    float lifetimeLoss = 0;
};

enum class ParticleStopMode {
    LetFinish,  ///< stop emitting; live particles play out
    Clear,      ///< stop emitting and remove every particle
};

/// One live particle. Position and velocity are in the simulation space: world units for
/// World, relative to the object (its rotation, not its scale) for Local.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;       ///< seconds since birth
    float lifetime = 1;  ///< seconds it lives
    float startSize = 1;
    Color startColor;
    float size = 1;      ///< current world size: start size x scale x size over life
    Color color;         ///< current colour: start colour x colour over life
};

}  // namespace engine
