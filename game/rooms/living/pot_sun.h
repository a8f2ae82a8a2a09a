#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"

class SunScene;

/// A pot of the sun scene: shows the kind planted in the pot scene (DataMNG::tempPot) and
/// blooms once the beam has lit it for more than 4 s in all.
class PotSun : public engine::Component {
public:
    static constexpr const char* kBloomAnimation = "pot/bloom";
    static constexpr engine::Vec3 kSparkleOffset{0, 0.8f, 0};

    float _bloom = 0;
    engine::Ref<engine::SkeletonAnimation> animationFlower;
    float _bloomTime = 4;
    bool _isBloom = false;
    engine::Ref<SunScene> scene;
    /// Which tempPot entry it shows.
    int index = 0;
    engine::Ref<engine::Object> prefabParticle;
    engine::Ref<engine::Object> particleSun;
    engine::Ref<engine::ParticleSystem> particleBloom;

    /// The flower of the handed-over kind; a kind outside 0..2 shows the pansy (logged).
    void SetFlower();
    /// Skeleton data path of a flower kind; "" for any other value.
    static std::string GetAssetName(int index);
    /// One frame of light.
    void Bloom();
    bool IsBloom() const { return _isBloom; }
    void StopParticleDone();
};

/// A butterfly of the sun scene's ending: flies to its place, then wanders.
class Butterfly : public engine::Component {
public:
    /// Flies to the place of `index` after index x 0.3 s, then wanders.
    void Show(int index);
    /// One random step of at most 0.5 in x and y, then the next.
    void Show();
    static engine::Vec3 Target(int index);
};
