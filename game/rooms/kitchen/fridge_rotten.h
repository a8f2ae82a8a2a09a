#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

/// A rotten food in the fridge: carried with the finger, let go over the bin it is thrown in,
/// anywhere else it flies back to where it was picked up.
class FridgeObject : public CommonControlObject {
public:
    static constexpr int kHeldOrder = 10;
    static constexpr float kReturnSeconds = 0.3f;

    engine::Ref<engine::SpriteRenderer> _meshRenderer;
    int _sortingOrder = 0;
    engine::Vec3 _posOrg{};
    /// Thrown into the bin; its input stays off.
    bool isDone = false;

    bool IsPressed() const { return isPressed; }

protected:
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
};

/// The bin the rotten foods go into, one slot each; the landing that fills the last slot ends
/// the throwing step.
class FridgeBin : public engine::Component {
public:
    static constexpr float kHopSeconds = 0.2f;
    static constexpr float kHopHeight = 2;
    static constexpr float kHopScale = 0.9f;
    static constexpr float kLandedScale = 0.8f;
    /// Drawn between the bin's back and its front lip.
    static constexpr int kInBinOrder = 7;
    static constexpr float kSquash = 0.1f;
    static constexpr float kSquashSeconds = 0.5f;

    int _indexPut = 0;
    int _count = 0;
    std::vector<engine::Ref<engine::Object>> listPosition;

    int SlotCount() const { return static_cast<int>(listPosition.size()); }
    /// Takes the food into the next slot with a hop, a sparkle and a squash of the bin.
    void PutItem(engine::Object& tr);
    /// Step over once every food thrown has landed and none is left in the fridge; else the
    /// idle hint again.
    void CheckDone();

private:
    engine::Tween squash_;
};
