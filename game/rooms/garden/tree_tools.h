#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"

class TreeBin;

/// The tongs of the ground: their tip takes the first trash it touches (held or not) and keeps
/// it until they are let go over the bin.
class TreeTongs : public CommonControlObject {
public:
    static constexpr int kHeldOrder = 7;
    /// The first items dropped lie in front of the later ones.
    static constexpr int kFrontDrops = 4;
    static constexpr int kFrontOrder = 4;
    static constexpr int kBackOrder = 3;
    static constexpr float kDropScale = 0.8f;
    static constexpr float kDropHeight = 2;

    engine::Ref<CollisionObject> _collisionTrash;
    engine::Ref<CollisionObject> _collisionBin;
    engine::Ref<InOutObject> _inOut;
    engine::Ref<engine::Object> objOpen;
    engine::Ref<engine::Object> objClose;
    bool _isHaving = false;
    bool _isFirst = true;
    engine::Ref<engine::Object> trash;
    int _count = 0;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    engine::Tween MoveIn();
    engine::Tween MoveOut();
    /// The tip's contact: takes the first trash touching it unless one is held.
    void TrashGet();

private:
    void SetOpen(bool open);
    void DropInto(TreeBin& bin);
};

/// The trash bin: hands out its slots in order; the last one handed out starts the blower step.
class TreeBin : public engine::Component {
public:
    engine::Ref<InOutObject> _inOut;
    std::vector<engine::Ref<engine::Object>> listPosition;
    int _positionIndex = 0;

    engine::Tween MoveIn();
    engine::Tween MoveOut();
    /// The next slot (none past the last); the last one sets the scene's step 3 at once.
    engine::Object* GetPosition();

protected:
    void OnStart() override;
};

/// The leaf blower: held, its nozzle sucks up each fallen leaf it touches; the 21st ends the step.
class TreeAirblower : public CommonControlObject {
public:
    static constexpr int kLeaves = 21;
    static constexpr float kSuckSeconds = 0.3f;
    static constexpr float kEmissionRate = 10;
    static constexpr engine::Vec3 kLeafInNozzle{1.1f, 0.9f, 0};

    engine::Ref<CollisionObject> collisionInner;
    engine::Ref<InOutObject> _inOut;
    engine::Ref<RenderingObject> _rendering;
    int _count = 0;
    bool _isFirst = true;
    engine::Ref<engine::ParticleSystem> particle;
    float _particleDuration = 0;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    engine::Tween MoveIn();
    engine::Tween MoveOut();
    /// The nozzle's contact, while pressed: takes the first leaf touching it.
    void SuckLeaf();
    /// The suction particles on for `duration`; a later leaf restarts the shared countdown.
    engine::Routine ParticleEmissionOn(float duration);
};
