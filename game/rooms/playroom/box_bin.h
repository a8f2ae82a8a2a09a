#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

class BoxObject;
class InOutObject;

/// One of the two boxes of the toy box scene: it slides in from off screen and takes objects of
/// its kind into its slots, in order.
class BoxBin : public engine::Component {
public:
    static constexpr float kPutSize = 0.8f;
    static constexpr float kPutHeight = 2;
    static constexpr float kSquash = 0.1f;

    bool isToy = true;
    /// Slots inside the box, filled in order.
    std::vector<engine::Ref<engine::Object>> listPosition;
    /// What went in, in put order.
    std::vector<engine::Ref<BoxObject>> listObject;
    engine::Ref<InOutObject> _inOut;

    /// The slide in (0.5 s, OutBack).
    engine::Tween MoveIn();
    /// Takes `object` into the next slot: it hops in, lands with a burst, the box squashes, and
    /// the scene checks whether the floor is empty. False, nothing done, when no slot is left.
    bool PutItem(BoxObject& object);

protected:
    void OnStart() override;
};
