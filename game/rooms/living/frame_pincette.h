#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"

class PincetteFrameFront;

/// The shard tongs of the photo frame's first step: held, their tip closes on a shard it
/// touches; let go with the tip over the bin, the shard goes into the bin and the tongs open.
/// Let go anywhere else, they stay closed on the shard.
class PincetteFrame : public CommonControlObject {
public:
    /// Nothing sets it.
    engine::Ref<engine::Object> _glassGrabbed;
    engine::Ref<engine::Object> open;
    engine::Ref<engine::Object> close;
    bool _isFirst = true;
    engine::Ref<PincetteFrameFront> front;
    engine::Ref<InOutObject> _inOut;

    /// The open look when `isOpen`, the closed one otherwise.
    void SetOpenClose(bool isOpen);
    bool IsPressed() const { return isPressed; }
    engine::Tween Show();
    /// Its leaving sound, the slide out, then half a second.
    engine::Tween Hide();
    /// The tongs' guide sound; no step calls it.
    void PlayNontouchEffect();

    void StartAdditional() override;
    /// The tongs' own collider takes part in nothing.
    void OnCollisionAdditional() override {}
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
};

/// The tongs' tip: looks for a shard (layer 16) while empty and for the bin (layer 8) while it
/// holds one.
class PincetteFrameFront : public CommonObject {
public:
    static constexpr int kShardLayer = 16;
    static constexpr int kBinLayer = 8;
    static constexpr int kHeldOrder = 11;
    static constexpr float kHeldScale = 0.7f;

    engine::Ref<PincetteFrame> pincette;
    /// The shard held.
    engine::Ref<engine::Object> objectGlass;

    bool IsOver() const { return isOver; }
    /// Forgets the held shard; the tip looks for shards again.
    void ReleaseGlass();
    /// Where a shard sits in the closed tongs, by its name: (0.3, 0.3) when it holds "0",
    /// else (0, 0.2) when it holds "1", else the tip itself.
    static engine::Vec3 GripOffset(const std::string& shardName);

    /// Marks the first object of the looked-for layer, without a pressed test: the grab step
    /// itself checks that the tongs are held.
    void OnContactStay(const engine::Contact2D& contact) override;
    /// The grab step.
    void OnCollisionAdditional() override;

private:
    void ClearMark();
};

/// The bin that comes up beside the frame at the first grab and takes the six shards; after
/// the sixth it leaves with the tongs and the scene moves on to its Photo step.
class TrashBinFrame : public engine::Component {
public:
    static constexpr int kShards = 6;
    static constexpr float kDistance = 5.5f;
    /// How long a landing effect's copy lives.
    static constexpr float kEffectSeconds = 2;

    bool _show = false;
    /// The next slot.
    int placePut = 0;
    /// The bin's slots, one per shard.
    std::vector<engine::Ref<engine::Object>> listTrashBinPosition;
    /// Template of the effect made over the bin when a shard lands.
    engine::Ref<engine::Object> particlePut;

    /// Comes up, once.
    void Show();
    /// Leaves with the tongs, once, then the Photo step.
    void Hide();
    /// The shard drops into the next slot; the sixth sends the bin away.
    void Put(engine::Object& glass);
};
