#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class InOutObject;
class TableStain;

/// The towel: dragged, it wipes the table's stain; it goes to the bucket when less than half
/// is left, is wrung twice, then wipes until the stain is gone.
class TableCloth : public CommonControlObject {
public:
    static constexpr int kLayer = 19;
    static constexpr float kFirstWipeRate = 0.5f;
    static constexpr float kSecondWipeRate = 0.02f;
    static constexpr float kCheckSeconds = 0.2f;
    static constexpr float kEmissionSeconds = 0.15f;
    static constexpr float kEmissionRate = 25;
    static constexpr int kSqueezes = 2;

    bool _isFirstPress = true;
    engine::Ref<TableStain> tableStain;
    /// Brush point from the towel's position, in stain pixels.
    engine::Vec2 offset{};
    engine::Vec3 posWash{};
    engine::Ref<engine::SkeletonAnimation> anim;
    int _countWash = 0;
    /// Objects touched during the first wipe, each once.
    std::vector<std::string> listObstacleName;
    std::vector<std::string> listSlotName;
    engine::Ref<InOutObject> _inOut;
    engine::Ref<engine::ParticleSystem> particle;
    float _clothEffect = 0;

    void StartAdditional() override;
    /// A fixed 1.1 while held.
    void PressScale() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

    /// Where the towel is held while washed; "idle_01" loops.
    void FinishCloth(engine::Vec3 pos);
    void EnableUserInput();
    /// "idle_01" once, touch on.
    void SetIdle01();
    /// No crumb picture on the towel.
    void DetachDirt();
    engine::Tween Hide();
    void SetClothEmission(float value);

    void OnContactEnter(const engine::Contact2D& contact) override { Touched(contact); }
    void OnTriggerEnter(const engine::Contact2D& contact) override { Touched(contact); }

protected:
    void OnFrame() override;

private:
    /// Every 0.2 s: the first wipe ends under half, the second at 2 %.
    engine::Routine CCheckClear();
    /// Particles flow while pixels change and stop 0.15 s after the last change.
    engine::Routine ClothEffect();
    void AfterSqueeze();
    void Touched(const engine::Contact2D& contact);
    void StopWipeSounds();
};

/// A food crumb on the table: the held towel touching it pushes it one unit away as it fades.
class TableObstacle : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr float kPushSeconds = 0.3f;
    /// The push when the towel's centre is on the crumb's.
    static constexpr engine::Vec3 kDefaultPush{0, 1, 0};

    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::BoxCollider2D> _boxCollider;
    engine::Ref<engine::Rigidbody2D> _rigid;
    bool isClear = false;

    /// Pushed one unit straight away from `from`, fading; once.
    void PushAwayFrom(engine::Vec3 from);
    /// The unit push away from `from`; kDefaultPush when the two centres meet.
    static engine::Vec3 PushDirection(engine::Vec3 from, engine::Vec3 crumb);

    void OnContactStay(const engine::Contact2D& contact) override { Touched(contact); }
    void OnTriggerStay(const engine::Contact2D& contact) override { Touched(contact); }

protected:
    void OnStart() override;

private:
    void Touched(const engine::Contact2D& contact);
};

/// The wash bucket: front and back skeletons the scene slides and animates.
class Bucket : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> anim;
    engine::Ref<engine::SkeletonAnimation> back;
};
