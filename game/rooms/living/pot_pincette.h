#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class PotScene;
class PotPincetteFront;

/// The bug tongs: held, their tip closes on a bug it touches; let go with the tip over the
/// jar, the bug goes into the jar's next slot and the tongs open. Let go anywhere else, they
/// stay closed on the bug. The sixth bug in the jar ends the CatchBug step.
class PotPincette : public CommonControlObject {
public:
    engine::Ref<PotScene> potScene;
    bool _isFirstPress = true;
    engine::Ref<engine::Object> objectOpen;
    engine::Ref<engine::Object> objectClose;
    engine::Ref<PotPincetteFront> pincetteFront;
    int _bugCount = 0;

    void SetOpen(bool isOpen);
    bool IsPressed() const { return isPressed; }

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    using CommonControlObject::Activate;
    using CommonControlObject::Inactivate;
    /// Not pressed any more, touch input off.
    virtual void Inactivate();
};

/// The tongs' tip: looks for a bug (layer 11) while empty and for the jar (layer 12) while it
/// holds one.
class PotPincetteFront : public CommonObject {
public:
    static constexpr float kHopHeight = 1.0f;

    engine::Ref<PotPincette> pincette;
    engine::Ref<engine::Object> objectBug;
    bool _isFirstCatch = true;
    /// The jar's slots, one per bug.
    std::vector<engine::Ref<engine::Object>> listBugPosition;
    engine::Ref<engine::Object> objectJar;
    /// Template of the effect made at a slot when a bug lands.
    engine::Ref<engine::Object> particlePut;

    /// Puts the held bug into slot `bugCount`; false when not over the jar or holding none.
    bool TryPutBug(int bugCount);
    /// The hop into a slot: up through world height `height`, `seqTop`, down into the slot.
    engine::Tween PutInItem(engine::Object& trParent, engine::Object& trIn, engine::Tween seqTop, float size,
                            float height);

    void OnContactStay(const engine::Contact2D& contact) override;
    void OnCollisionAdditional() override;

private:
    void ClearMark();
};
