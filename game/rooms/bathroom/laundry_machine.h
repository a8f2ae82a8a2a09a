#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/routine/routine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class LaundryPile;

/// The washing machine: its door and detergent case open by their clips and close by winding
/// them back; it takes a pile, spins it wet and hands it back.
class LaundryMachine : public engine::Component {
public:
    static constexpr const char* kDoorOpen = "dooropen";
    static constexpr const char* kCaseOpen = "caseopen";
    static constexpr const char* kOn = "on";
    /// From the spin's start to the clothes turning wet.
    static constexpr float kWetAt = 2.6f;
    static constexpr float kSpinSeconds = 6;
    static constexpr float kHandBackSeconds = 3.9f;

    /// Every clip plays on all of them; the closing routines watch the first two.
    std::vector<engine::Ref<engine::SkeletonAnimation>> listAnimMachine;
    bool isWhite = true;
    engine::Ref<LaundryPile> _pileIn;
    engine::Tween _spin;

    void Open();
    /// The pile counts as washed from now on and hops in.
    void PutPile(LaundryPile& pile);
    void PutInItem(engine::Object& trIn);
    /// Winds the door shut, then the scene's detergent step.
    engine::Routine CCLose();
    /// Opens the case unless it is open already.
    void OpenCase();
    void CloseCase();
    /// Winds the case shut.
    engine::Routine CCLoseCase();
    /// Runs and spins the pile (6 s); its clothes turn wet 2.6 s in.
    void TurnOn();
    /// The door opens at once; the returned sequence hands the pile back to its basket (3.9 s).
    engine::Tween TurnOff();

private:
    void PlayAll(const char* clip);
    /// Frozen fully open, then wound back a frame's time per frame until the first two reach 0.
    engine::Routine WindBack(const char* sound, bool thenPowder);
};

/// The machine's start button: one press per wash; the second press ends the scene's washing.
class LaundryButton : public CommonControlObject {
public:
    static constexpr float kNextStepSeconds = 7.5f;

    /// [0] off, [1] on.
    std::vector<engine::Sprite> listSprite;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    int _count = 0;

    void TurnOff();
    void OnPressedAdditional() override;
};
