#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class RenderingObject;

/// A toy or a book on the playroom floor: held, its box pulses; let go, the box it touched
/// first takes it when the kinds agree, shakes it off when they do not, and anywhere else it
/// arcs home.
class BoxObject : public CommonControlObject {
public:
    static constexpr float kHomeSeconds = 0.3f;

    bool isToy = true;
    /// Lists the boxes it touches, in the order it started touching them.
    engine::Ref<CollisionObject> _collision;
    engine::Ref<RenderingObject> rendering;
    engine::Vec3 _posOrg{};
    /// Its place in the scene's list: 0..4 the toys, 5..9 the books.
    int index = 0;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

    /// Home again with its input off on the way (the refusal shake first when `bWrong`).
    void ReturnToPosition(bool bWrong);
    /// Its drawing order, also the one it goes back to.
    void SetSortingOrder(int order);
    /// The running way home (tests).
    engine::Tween HomeSequence() const { return home_; }

private:
    engine::Tween home_;
};
