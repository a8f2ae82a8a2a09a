#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class InOutObject;
class KidsShelfObject;

/// A basket of the shelf scenes: it slides in holding five objects; a tap hands its first
/// object out under the finger.
class KidsShelfBin : public CommonControlObject {
public:
    static constexpr float kSlideSeconds = 0.5f;

    /// The objects still in it, in hand-out order.
    std::vector<engine::Ref<KidsShelfObject>> _listObj;
    /// Its five spots.
    std::vector<engine::Ref<engine::Object>> listPosition;
    engine::Ref<InOutObject> _inOut;

    void StartAdditional() override;
    /// Released at once; the first object still in it is pressed under the finger.
    void OnPressedAdditional() override;

    using CommonControlObject::Init;
    /// Fills its spots with the scene's objects at the given places, in order, inputs off.
    void Init(const std::vector<int>& listIndex);
    /// The appear sound, the slide in (0.5 s, OutBack), then every object records its home.
    engine::Tween MoveIn();
    /// The disappear sound, then the slide out (0.5 s, InBack).
    engine::Tween MoveOut();
    void RemoveObj(KidsShelfObject& object);
    bool IsDone() const { return _listObj.empty(); }
    /// Every object in it records where it is as its home.
    void InitTransform();
};
