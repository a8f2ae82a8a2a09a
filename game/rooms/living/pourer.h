#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"

class Pot;

/// The watering can of the pot scene's PourWater step. Held, it tilts and sprays; the spray's
/// hits mark the pot hit last for 0.3 s, and every frame the can is held while a pot is marked
/// that pot gets one frame of watering. Its own contact tracking never marks it (its target
/// layer holds nothing), so only the water decides what is watered.
class Pourer : public CommonControlObject {
public:
    static constexpr float kMarkSeconds = 0.3f;
    static constexpr float kSprayRate = 30;
    static constexpr float kTiltDegrees = 30;
    static constexpr const char* kWaterSound = "living_2_water";

    engine::Ref<Pot> _pot;
    bool _finish = false;
    bool _isPouring = false;
    engine::Ref<InOutObject> _inOut;
    engine::Ref<engine::ParticleSystem> particle;
    std::vector<std::function<void()>> _actionPlant;
    float _growTime = 0;

    /// The can comes in.
    engine::Tween Show();
    /// Input off (released as if let go), then it leaves; ignored from then on.
    engine::Tween Finish();
    void SetParticleRateOverTime(float rate);
    /// A water particle hit `other`: it becomes the watered pot when it is one.
    void SetPot(engine::Object& other);
    /// Keeps the water mark on until 0.3 s after the latest hit.
    engine::Routine SetIsOver();

    void StartAdditional() override;
    void Pressed(Norvu::Module::Input::UserInput* input) override;
    void Released(Norvu::Module::Input::UserInput* input) override;

protected:
    void OnFrame() override;
};

/// On the spray's object: every collision of a water particle in the frame is a hit, handed
/// to the can (the spray's collision settings decide what the water lands on).
class PourerParticle : public engine::Component {
public:
    engine::Ref<Pourer> pourer;

protected:
    void OnLateFrame() override;
};
