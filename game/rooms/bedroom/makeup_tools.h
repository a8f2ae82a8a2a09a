#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/rendering_object.h"

class InOutObject;
class MakeupBubble;
class MakeupMirroMask;

/// The spray bottle: dragged over the mirror it paints foam; once the foam covers it, the
/// scene moves on to the wipe.
class MakeupCleaner : public CommonControlObject {
public:
    static constexpr float kCheckSeconds = 0.5f;
    static constexpr float kPressAngle = 30;

    engine::Ref<InOutObject> _inOut;
    engine::Ref<RenderingObject> _rendering;
    bool _isFirst = true;
    engine::Ref<MakeupBubble> bubble;
    /// Brush point from the spray's position, in layer pixels.
    engine::Vec2 offset{};

    engine::Tween MoveIn();
    engine::Tween MoveOut();
    /// The foam covers the mirror: the rest fills in and the wipe step starts.
    bool CheckDone();

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

private:
    engine::Routine CCheckDone();
};

/// The towel: wipes the mirror's dirt and shows, on its own dirt slot, as much dirt as the
/// mirror has lost.
class MakeupCloth : public CommonControlObject {
public:
    static constexpr const char* kDirtSlot = "dirt_makeup";
    static constexpr float kCheckSeconds = 0.5f;
    static constexpr float kDirtSeconds = 0.1f;
    static constexpr float kClearRate = 0.98f;
    static constexpr float kEmissionSeconds = 0.15f;
    static constexpr float kEmissionRate = 35;

    engine::Ref<InOutObject> _inOut;
    engine::Ref<RenderingObject> _rendering;
    bool _isFirst = true;
    engine::Ref<MakeupMirroMask> mask;
    /// Brush point from the towel's position, in layer pixels.
    engine::Vec2 offset{};
    bool _isInit = false;
    float _clothEffect = 0;
    engine::Ref<engine::ParticleSystem> particle;

    /// The first call sets up the dirt slot (invisible), then the slide in.
    engine::Tween MoveIn();
    engine::Tween MoveOut();
    /// The dirt slot white with alpha `rate`, clamped to 0..1 (a NaN reads 0).
    void SetDirt(float rate);
    /// The mirror is clean: the towel lets go, foam and doodle fade, the put-away step follows.
    bool CheckDone();
    void SetClothEmission(float value);

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

private:
    engine::Routine CCheckDone();
    engine::Routine CDirtFade();
    engine::Routine ClothEffect();
};

/// A cosmetic on the table: dragged to the holder of its type it is put away; anywhere else
/// it flies back to where it lay.
class MakeupObject : public CommonControlObject {
public:
    static constexpr float kReturnSeconds = 0.3f;
    static constexpr engine::Vec3 kHangOffset{0, -0.5f, 0};

    engine::Ref<RenderingObject> _rendering;
    engine::Vec3 _posOrg{};
    engine::Quat _rotaionOrg{};
    int type = 0;
    /// Starts already in its holder.
    bool isDone = false;
    engine::Tween _sequenceNontouch;
    bool _isMoving = false;
    /// Holders it overlaps now, in order of first contact.
    std::vector<engine::Ref<engine::Object>> listOver;

    /// The idle hint's pulse, in front.
    void SetNonTouch();
    /// The pulse ends at its end value; back to its own order unless moving.
    void KillNonTouch();
    void PutBack();

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void OnContactStay(const engine::Contact2D& contact) override;
    void OnContactExit(const engine::Contact2D& contact) override;

private:
    void FlyBack();
};

/// A holder on the table that takes cosmetics of one type into its slots, in order.
class MakeupPosition : public engine::Component {
public:
    static constexpr int kHopType = 3;
    static constexpr float kFlightSeconds = 0.3f;

    int type = 0;
    /// The items in it, in the order they landed.
    std::vector<engine::Ref<MakeupObject>> listObj;
    /// Its slots, filled in order.
    std::vector<engine::Ref<engine::Object>> listPosition;

    /// Sends `obj` to the next free slot: a slot is taken when the put starts, so a second
    /// item released during the first one's flight goes to the following slot. False, nothing
    /// done, when every slot is taken.
    bool PutItem(MakeupObject& obj);
    /// Every slot filled by a landed item.
    bool IsDone() const { return listObj.size() >= listPosition.size(); }
    bool IsPutAble(const MakeupObject& obj) const { return obj.type == type; }
    /// A squash of every item in it and of the holder.
    void Shake();
    /// Slots taken by landed items and puts under way.
    int Reserved() const { return static_cast<int>(listObj.size()) + inFlight_; }
    /// The put particle template of a holder type: 4, 1, 2, 3 for types 0 to 3, none else.
    static int ParticleIndex(int holderType);

private:
    void Landed(engine::Ref<MakeupObject> obj);

    int inFlight_ = 0;
};
