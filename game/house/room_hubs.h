#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/core/cloud_drift.h"
#include "game/core/rendering_object.h"
#include "game/house/contents_character.h"
#include "game/house/room_hub.h"

/// A dirty/clean pair: entry 0 is shown while the activity is pending, entry 1 once it is done.
using DirtyCleanPair = std::vector<engine::Ref<engine::Object>>;

/// The living room: flower pots, sofa and photo frame.
class LivingContents final : public RoomHub {
public:
    LivingContents() : RoomHub(0) {}

    engine::Ref<ContentsCharacter> grandParents;
    bool pot = false, sofa = false, frame = false;
    engine::Ref<engine::SkeletonAnimation> animationPotLeft, animationPotRight;
    /// Skeleton data by flower kind; entry 0 also draws the pot without a plant.
    std::vector<std::shared_ptr<const engine::SkeletonData>> listAssetFlower;
    engine::Ref<engine::SkeletonAnimation> animationFrame;
    engine::Ref<engine::Object> objCleanSofa, objDirtySofa;

    /// Pots, sofa and frame from the flags; the character restarts its idle loop.
    void SetObjectState();
    /// Waits a frame, then draws the pot with flower kind `nState` (-1: no plant).
    engine::Routine SetPotAnimationState(engine::Ref<engine::SkeletonAnimation> animationPot, int nState);
    /// The flower skeleton of kind 0..2; "" for any other kind.
    static std::string GetAssetName(int index);

    bool IsDone(int button) const override;
    ContentsCharacter* Character() const override { return grandParents.Get(); }

protected:
    void ReadDoneFlags() override;
    void SetScenery() override { SetObjectState(); }
    engine::Vec3 ClickParticleOffset(const InteractiveObject& button) const override;
};

/// The kitchen: dishes (ending on the shelf), table, fridge.
class KitchenContents final : public RoomHub {
public:
    KitchenContents() : RoomHub(1) {}

    engine::Ref<ContentsCharacter> pim;
    bool _shelf = false, _table = false, _fridge = false;
    DirtyCleanPair listObjectShelf, listObjectTable;
    engine::Ref<RenderingObject> renderingSink, renderingFridge;

    bool IsDone(int button) const override;
    ContentsCharacter* Character() const override { return pim.Get(); }

protected:
    void ReadDoneFlags() override;
    void SetScenery() override;
};

/// The bathroom: toilet, bathtub, laundry.
class BathroomContents final : public RoomHub {
public:
    BathroomContents() : RoomHub(2) {}

    engine::Ref<ContentsCharacter> tavik;
    bool _toilet = false, _bathtub = false, _laundry = false;
    engine::Ref<engine::SkeletonAnimation> animToilet, animBathtub;
    DirtyCleanPair listLaundry;

    bool IsDone(int button) const override;
    ContentsCharacter* Character() const override { return tavik.Get(); }

protected:
    void ReadDoneFlags() override;
    void SetScenery() override;
    engine::Vec3 ClickParticleOffset(const InteractiveObject& button) const override;
    bool ButtonSoundAfterParticle() const override { return true; }
};

/// The bedroom: dressing table, bed, closet.
class BedRoomContents final : public RoomHub {
public:
    BedRoomContents() : RoomHub(3) {}

    engine::Ref<ContentsCharacter> reeta;
    bool _makeup = false, _bed = false, _closet = false;
    DirtyCleanPair listObjectMakeup, listObjectBed, listObjectCloset;

    bool IsDone(int button) const override;
    ContentsCharacter* Character() const override { return reeta.Get(); }

protected:
    void ReadDoneFlags() override;
    void SetScenery() override;
    engine::Vec3 ClickParticleOffset(const InteractiveObject& button) const override;
};

/// The playroom: toy and book shelves, rug and tent, blackboard.
class KidsContents final : public RoomHub {
public:
    KidsContents() : RoomHub(4) {}

    engine::Ref<ContentsCharacter> nusi;
    bool _shelf = false;
    /// The rug pattern chosen, -1 while the rug activity is not done.
    int _rug = -1;
    bool _board = false;
    DirtyCleanPair listObjectBoard, listObjectShelf;
    engine::Ref<RenderingObject> renderingTent;

    bool IsDone(int button) const override;
    ContentsCharacter* Character() const override { return nusi.Get(); }

protected:
    void ReadDoneFlags() override;
    void SetScenery() override;
    engine::Vec3 ClickParticleOffset(const InteractiveObject& button) const override;
    bool ButtonSoundAfterParticle() const override { return true; }
    void BeforeClearAll() override;
};

/// The garden: tree, dog house, pool, and drifting clouds.
class GardenContents final : public RoomHub {
public:
    static constexpr float kCloudEndX = -9;
    static constexpr float kCloudStartX = 9.5f;
    static constexpr float kCloudY = 3.5f;

    GardenContents() : RoomHub(5) {}

    engine::Ref<ContentsCharacter> ruvo;
    /// The tree shape chosen, -1 while the tree activity is not done.
    int _tree = -1;
    bool _house = false, _pool = false;
    engine::Ref<RenderingObject> renderingTree, renderingPool, renderingHouse;
    engine::Ref<engine::Object> objParticleFountain;
    std::vector<engine::Ref<engine::Object>> listCloud;

    void BeforeFade() override;
    /// Puts the cloud back at the right edge at a slightly random height and sends it across.
    void ResetCloud(engine::Object& cloud);
    CloudDrift Clouds() const;

    bool IsDone(int button) const override;
    ContentsCharacter* Character() const override { return ruvo.Get(); }

protected:
    void ReadDoneFlags() override;
    void SetScenery() override;
    void OnButtonDone(int button) override;
    engine::Vec3 ClickParticleOffset(const InteractiveObject& button) const override;
};
