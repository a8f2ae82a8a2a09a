/*
 * Turns the saved game data into the look of the living room: two flower pots, the sofa and the
 * photo frame. ReadDoneFlags has to run first, because SetObjectState and IsDone work from the
 * flags it stores. The pots are then set by routines one frame later, while the sofa and frame
 * change at once.
 */
#include "engine/core/engine.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/core/data_mng.h"
#include "game/core/flower_kinds.h"
#include "game/house/room_hubs.h"
#include "game/house/src/room_hub_scenery.h"

namespace {
constexpr int kFrameIndex = 2;
}  // namespace

void LivingContents::ReadDoneFlags() {
    const DataMNG& d = DataMNG::Instance();
    pot = ActivityDone(0, d.potLeft != -1);
    sofa = ActivityDone(1, d.isCleanSofa);
    frame = ActivityDone(2, d.frame != -1);
}

bool LivingContents::IsDone(int button) const {
    return button == 0 ? pot : button == 1 ? sofa : button == 2 ? frame : false;
}

std::string LivingContents::GetAssetName(int index) {
    return FlowerSkeletonPath(index);
}

engine::Routine LivingContents::SetPotAnimationState(engine::Ref<engine::SkeletonAnimation> animationPot,
                                                     int nState) {
    // The pot can be destroyed during this wait, which is why the Ref is tested only afterwards.
    co_await engine::NextFrame();
    if (!animationPot)
        co_return;
    // The dirty state -1 borrows the first flower's data, since it has no entry of its own. Kind 2
    // uses entry 2.
    const size_t entry = nState >= 0 ? static_cast<size_t>(nState) : 0;
    if (entry < listAssetFlower.size())
        animationPot->SetData(listAssetFlower[entry]);
    if (nState == -1) {
        animationPot->SetSkin("old_1");
        animationPot->SetAnimation(0, "living_contents/dirty", false);
    } else {
        animationPot->SetDataPath(GetAssetName(nState));
        animationPot->SetSkin("default");
        animationPot->SetAnimation(0, "living_contents/clean", false);
    }
    animationPot->Update(0);
}

void LivingContents::SetObjectState() {
    const DataMNG& d = DataMNG::Instance();
    // Once the pot activity counts as done, the kind comes from tempPot, and a list too short for
    // that side gives -1, the dirty pot. Before that the saved kind is shown.
    auto potKind = [&](size_t side, int saved) {
        return pot ? (side < d.tempPot.size() ? d.tempPot[side] : -1) : saved;
    };
    StartRoutine(SetPotAnimationState(animationPotLeft, potKind(0, d.potLeft)));
    StartRoutine(SetPotAnimationState(animationPotRight, potKind(1, d.potRight)));

    if (objCleanSofa)
        objCleanSofa->SetActive(sofa);
    if (objDirtySofa)
        objDirtySofa->SetActive(!sofa);

    int photo = -1;
    // Coming back from a cleared frame stage shows the photo picked there, not the saved one. With
    // TEMP_FRAME 1 the skin becomes "party".
    if (frame)
        photo = DataMNG::STAGE_FROM == kFrameIndex && DataMNG::STAGE_CLEAR ? DataMNG::TEMP_FRAME : d.frame;
    if (animationFrame) {
        static constexpr const char* kPhotos[] = {"family", "party", "winter"};
        const bool photoShown = photo >= 0 && photo <= 2;
        // A photo of 3 or more falls back to the default skin but still plays the clean animation.
        // Only -1 plays the dirty one.
        animationFrame->SetSkin(photoShown ? kPhotos[photo] : "default");
        animationFrame->SetAnimation(0, photo == -1 ? "living_contents/dirty" : "living_contents/clean",
                                     false);
        animationFrame->Update(0);
    }
    if (grandParents)
        grandParents->Init();
}

engine::Vec3 LivingContents::ClickParticleOffset(const InteractiveObject& button) const {
    engine::Vec3 offset = button.particleOffset;
    if (button.sceneName == "frame")
        offset += engine::Vec3{0, 0.5f, 0};
    return offset;
}
