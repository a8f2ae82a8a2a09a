#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/common_object.h"

class PotPlantCollision;

/// A dead plant standing in a pot. Pulling it upward stretches it (never shrinks, never follows
/// the finger) until it comes out; then it follows the finger and is thrown into the bin when
/// let go, or at once when it touches the bin while held. Thrown once only.
class PotPlant : public CommonControlObject {
public:
    static constexpr float kStretchPerUnit = 0.3f;
    static constexpr float kPullOutStretch = 0.5f;
    static constexpr const char* kPullSound = "living_2_dead_plant_pull";

    engine::Vec3 _posOrg{};
    engine::Vec3 _posPickOrg{};
    bool _isPicked = false;
    bool _isPullPlaying = false;
    engine::Ref<engine::Object> pot;
    engine::Ref<PotPlantCollision> potPlantCollision;
    /// Shown when the plant comes out.
    engine::Ref<engine::Object> particle;
    bool _isThrown = false;

    /// The upward stretch for a finger at `pointerY` after a press at `pressY`: 0.3 of the
    /// rise, never below 0.
    static float Stretch(float pressY, float pointerY);

    void StartAdditional() override;
    void Pressed(Norvu::Module::Input::UserInput* input) override;
    void Released(Norvu::Module::Input::UserInput* input) override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;
    /// Into the bin: input and collider off, out of the scene's list. Only a held, pulled-out
    /// plant is thrown, and only once.
    void ThrowFlower();
    bool IsPressed() const { return isPressed; }

private:
    void PullOut();
    void SetSortingOrder(int order);
};

/// The collider that goes with a dead plant and looks for the bin.
class PotPlantCollision : public CommonNonControlObject {
public:
    engine::Ref<PotPlant> plant;

    void OnCollisionAdditional() override;
};
