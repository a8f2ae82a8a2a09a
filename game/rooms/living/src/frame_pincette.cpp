/*
 * Runs the clean-up of the broken glass: tongs grip one shard at a time and drop it into a bin.
 * The tongs' front zone looks for one layer at a time, switching from shards to the bin after a
 * grip and back after a drop. The first grip raises the bin, releasing over it hands the shard to
 * the next slot, and the last slot sends bin and tongs away and asks FrameScene for the Photo
 * step.
 */
#include "game/rooms/living/frame_pincette.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/living/frame_scene.h"

namespace tw = engine::tween;
using engine::Vec3;

namespace {

void SetOrder(engine::Object& object, int order) {
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(order);
}

}  // namespace

void PincetteFrame::SetOpenClose(bool isOpen) {
    if (open) open->SetActive(isOpen);
    if (close) close->SetActive(!isOpen);
}

engine::Tween PincetteFrame::Show() { return _inOut ? _inOut->MoveIn(0.5f) : engine::Tween(); }

engine::Tween PincetteFrame::Hide() {
    // The sound sits in a callback so that it plays when the sequence runs, not when it is built;
    // TrashBinFrame::Hide joins this to a later moment.
    engine::Tween seq =
        tw::Sequence(GetEngine().Tweens()).AppendCallback([] { GameSounds::Effect("living_1_tong_disappear"); });
    if (_inOut) seq.Append(_inOut->MoveOut());
    return seq.AppendInterval(0.5f);
}

void PincetteFrame::PlayNontouchEffect() { GameSounds::Effect("living_1_tong_guide"); }

void PincetteFrame::StartAdditional() {
    CommonControlObject::StartAdditional();
    _inOut = Owner().GetComponent<InOutObject>();
}

void PincetteFrame::OnPressedAdditional() {
    FrameScene* scene = FrameScene::Instance();
    // The guide hand leaves at the first press; later presses skip this.
    if (_isFirst) {
        _isFirst = false;
        if (scene != nullptr) scene->HideTamiHand();
    }
    GameSounds::Effect("living_1_tong_select");
    if (scene != nullptr) scene->KillNonTouchSequence();
}

void PincetteFrame::OnReleasedAdditional() {
    FrameScene* scene = FrameScene::Instance();
    if (scene != nullptr) scene->SetNonTouchSequence();
    if (!front || !front->objectGlass) {
        SetOpenClose(true);
        return;
    }
    if (!front->IsOver()) return;  // away from the bin the shard stays in the closed tongs
    SetOpenClose(true);
    // Put must come before ReleaseGlass, which sets objectGlass to null.
    if (scene != nullptr && scene->trashBin) scene->trashBin->Put(*front->objectGlass);
    front->ReleaseGlass();
}

// The digit may stand anywhere in the name and '0' is tested first, so a name containing "10" gets
// {0.3, 0.3}, not {0, 0.2}.
Vec3 PincetteFrameFront::GripOffset(const std::string& shardName) {
    if (shardName.find('0') != std::string::npos) return {0.3f, 0.3f, 0};
    if (shardName.find('1') != std::string::npos) return {0, 0.2f, 0};
    return {0, 0, 0};
}

void PincetteFrameFront::ClearMark() {
    isOver = false;
    overObject = nullptr;
}

void PincetteFrameFront::ReleaseGlass() {
    GameSounds::Effect("living_1_throw");
    layerOver = kShardLayer;
    objectGlass = nullptr;
    ClearMark();
}

void PincetteFrameFront::OnContactStay(const engine::Contact2D& contact) {
    // The first matching contact is kept until ClearMark, so one that lasts many frames is handled
    // once.
    if (isOver || !contact.otherObject || contact.otherLayer != layerOver) return;
    isOver = true;
    overObject = contact.otherObject;
    OnCollisionAdditional();
}

void PincetteFrameFront::OnCollisionAdditional() {
    // While a shard is held this stops here, so touching the bin just leaves isOver set for the
    // release to read.
    if (objectGlass || !pincette || !pincette->isPressed || !overObject) return;
    pincette->SetOpenClose(false);
    objectGlass = overObject;
    engine::Object& shard = *objectGlass;
    shard.SetLocalScale({kHeldScale, kHeldScale, 1});
    SetOrder(shard, kHeldOrder);
    shard.SetParent(&Owner(), true);
    shard.SetLocalPosition(GripOffset(shard.Name()));
    GameSounds::Effect("living_1_tong");
    // The mark still refers to the shard; left set, it would make a release anywhere look like a
    // release over the bin.
    ClearMark();
    layerOver = kBinLayer;
    if (FrameScene* scene = FrameScene::Instance())
        if (scene->trashBin) scene->trashBin->Show();
}

void TrashBinFrame::Show() {
    // Each grip calls this, but the target is relative to the current position: without the flag a
    // second grip would lift the bin by another kDistance.
    if (_show) return;
    _show = true;
    engine::Object& bin = Owner();
    tw::MoveY(GetEngine().Tweens(), bin, bin.Position().y + kDistance, CommonOwn::VERTICAL_MOVE_TIME)
        .SetEase(engine::Ease::OutBack);
    GameSounds::Effect("living_1_can_appear");
}

void TrashBinFrame::Hide() {
    if (!_show) return;
    _show = false;
    FrameScene* scene = FrameScene::Instance();
    if (scene != nullptr && scene->pincette) scene->pincette->Inactivate(false);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Object& bin = Owner();
    // The 1 s wait outlasts the last shard's 0.4 s drop, so it has landed before the bin starts to
    // sink.
    engine::Tween seq = tw::Sequence(m).AppendInterval(1).Append(
        tw::MoveY(m, bin, bin.Position().y - kDistance, CommonOwn::POSTITION_UNSET_MOVE_TIME).SetEase(engine::Ease::InBack));
    if (scene != nullptr && scene->pincette) seq.Join(scene->pincette->Hide());
    seq.AppendInterval(1).AppendCallback([] {
        if (FrameScene* s = FrameScene::Instance()) s->SetState(FrameScene::State::Photo);
    });
}

void TrashBinFrame::Put(engine::Object& glass) {
    if (placePut < 0 || static_cast<size_t>(placePut) >= listTrashBinPosition.size() || !listTrashBinPosition[placePut]) {
        engine::LogError("TrashBinFrame: no slot " + std::to_string(placePut));
        return;
    }
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Object& slot = *listTrashBinPosition[static_cast<size_t>(placePut)];
    // Without its collider the binned shard can't be gripped again when the front zone goes back
    // to looking for shards.
    if (auto* polygon = glass.GetComponent<engine::PolygonCollider2D>()) GetEngine().Destroy(polygon);
    // Slots 0 to 2 draw at order 7, the later ones at 6, behind them.
    SetOrder(glass, placePut < 3 ? 7 : 6);

    engine::Object& bin = Owner();
    engine::Ref<engine::Object> binRef(&bin);
    engine::Ref<engine::Object> effect = particlePut;
    const Vec3 slotAt = slot.Position();
    tw::Sequence(m)
        .Append(tw::Move(m, glass, slotAt + Vec3{0, 1.4f, 0}, 0.2f))
        .Join(tw::Scale(m, glass, Vec3{0.55f, 0.55f, 1}, 0.2f))
        .Append(tw::Move(m, glass, slotAt, 0.2f))
        .Join(tw::Scale(m, glass, Vec3{0.3f, 0.3f, 1}, 0.2f))
        .AppendCallback([binRef, effect] {
            GameSounds::RowSound("living_1_particle_01");
            if (!binRef) return;
            if (engine::Object* copy = activity_kit::CopyAt(effect, binRef->Position() + Vec3{0, 1, 0}))
                copy->GetEngine().Destroy(copy, kEffectSeconds);
        })
        .Append(CommonOwn::Scaling(bin, true, 0.1f))
        .Append(tw::Scale(m, bin, Vec3{1, 1, 1}, 0.1f));

    // As a child of the slot, the shard travels down with the bin when it hides.
    glass.SetParent(&slot, true);
    ++placePut;
    if (placePut >= kShards) Hide();
}
