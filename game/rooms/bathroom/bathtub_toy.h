#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class BathtubBasket;

/// A bath toy floating on the water: carried onto the basket it goes into the basket's next
/// slot for good; let go anywhere else it flies back to where it floated and can be caught on
/// the way.
class BathtubToy : public CommonControlObject {
public:
    static constexpr int kOrderHeld = 7;
    static constexpr int kOrderFloating = 2;
    static constexpr float kReturnSeconds = 0.3f;

    engine::Vec3 _posOrg{};
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Tween seqReturn;

    /// Where it flies back to: its position now.
    void SetPositionOriginal();

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void Released(Norvu::Module::Input::UserInput* input) override;
};

/// The basket beside the tub: each toy dropped on it hops into its next slot; when every slot's
/// landing has ended the activity finishes.
class BathtubBasket : public engine::Component {
public:
    static constexpr float kRimHeight = 2;
    static constexpr float kHopSeconds = 0.25f;
    static constexpr float kStraightSeconds = 0.5f;
    static constexpr int kOrderLow = 4;
    static constexpr int kOrderHigh = 5;

    /// The toy slots in filling order, one per toy.
    std::vector<engine::Ref<engine::Object>> listPosition;
    int posIndex = 0;
    int doneCount = 0;

    /// Takes the toy into the next slot (nothing once every slot is taken, logged).
    void PutItem(BathtubToy& bathtubToy);
    /// Kills the basket's own motions and puts its scale back to 1.
    void ResetScale();
};
