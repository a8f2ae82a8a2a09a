/*
 * Gives a toy its behaviour from the tray to the pool. Pulling it out shows its guide and grows it
 * to its pool size. A release then ends in one of three ways: a tap only restores the drawing
 * order, a return shrinks the toy back to its tray size, and a placement moves it to the target
 * and runs Drop. Drop takes it off the tray and starts the routine that plays the splash and
 * leaves the toy floating. The scene's idle hint is set again at the end of each way.
 */
#include <array>

#include "engine/core/engine.h"
#include "engine/routine/routine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/core/game_sounds.h"
#include "game/rooms/garden/pool_scene.h"
#include "game/rooms/garden/pool_stickerbar.h"

namespace tw = engine::tween;
using engine::Vec3;

namespace {

constexpr float kGrowSeconds = 0.2f;
constexpr float kReturnScaleSeconds = 0.3f;
/// The toys' sizes in the pool, by toy (0: keeps its own).
constexpr std::array<float, PoolStickerBar::kToys> kPoolSize = {2.9f, 1.8f, 0, 0, 1.4f, 1.5f};

}  // namespace

// Null when there is no tray or it is of another type, so callers test the result.
PoolStickerBar* PoolSticker::Tray() const {
    return dynamic_cast<PoolStickerBar*>(stickerbar.Get());
}

void PoolSticker::StartAdditional() {
    ScrollingTrayItem::StartAdditional();
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    // Read before anything scales the toy: OnReturnStarted shrinks back to this size, and
    // PoolScale falls back to it.
    _scaleOrg = Owner().LocalScale();
}

// Toy 0 becomes 2.9 in x and y. Toy 2 has 0 in the table and keeps _scaleOrg, as does an index
// outside the table.
Vec3 PoolSticker::PoolScale() const {
    const float size =
        index >= 0 && index < static_cast<int>(kPoolSize.size()) ? kPoolSize[static_cast<size_t>(index)] : 0;
    if (size <= 0)
        return _scaleOrg;
    return {size, size, 1};
}

void PoolSticker::SetMaskInteraction(engine::MaskInteraction mask) {
    if (_rendering)
        _rendering->SetMaskInteraction(mask);
}

void PoolSticker::OnPressExtras() {
    GameSounds::RowSound("yard_2_tools_select");
    if (_rendering)
        _rendering->BringForward();
    GameSounds::RowSound("bedroom_3_cloth_select");
}

void PoolSticker::OnPullOutExtras() {
    if (_rendering)
        _rendering->BringForward();
    if (PoolStickerBar* tray = Tray())
        tray->ShowGuide(index);
    tw::Scale(GetEngine().Tweens(), Owner(), PoolScale(), kGrowSeconds);
}

void PoolSticker::PrepareRelease() {
    if (PoolStickerBar* tray = Tray())
        tray->Inactivate(false);
}

void PoolSticker::OnReleasedAdditional() {
    // Worked out before the base release runs, so it describes the toy as it was let go. Being
    // over a target or moving rules a tap out, and the return or placement code takes over.
    const bool tap = !(isOver && overObject) && !isMoving;
    ScrollingTrayItem::OnReleasedAdditional();
    if (!tap)
        return;
    GameSounds::RowSound("yard_2_tools_put");
    if (PoolScene* scene = PoolScene::Instance())
        scene->SetNonTouchSequence();
    PutBackOrder();
}

bool PoolSticker::TryPlace(engine::Object& place) {
    Inactivate(false);
    if (_setStickerbarLeftActive)
        _setStickerbarLeftActive(false);
    PoolStickerBar* tray = Tray();
    if (tray != nullptr)
        tray->HideGuide();
    engine::Ref<PoolSticker> self(this);
    // Copied now, so the later callback does not depend on `place`. Only x and y are taken: a toy
    // at z -3 put on a place at (1, 2, 5) ends at (1, 2, -3).
    const Vec3 at = place.Position();
    tw::Sequence(GetEngine().Tweens())
        .AppendCallback([] { GameSounds::RowSound("yard_2_tools"); })
        .AppendCallback([self, at] {
            if (self)
                self->Owner().SetPosition({at.x, at.y, self->Owner().Position().z});
        })
        .AppendCallback([self] {
            if (self)
                self->Drop();
        });
    return true;
}

void PoolSticker::Drop() {
    // Out of the strip, where it is: the tray's column no longer carries it.
    Owner().SetParent(nullptr, true);
    // The release shrank it back to its tray size; it floats at its size in the pool.
    Owner().SetLocalScale(PoolScale());
    if (PoolStickerBar* tray = Tray())
        tray->RemoveItem(*this);
    if (_rendering)
        _rendering->SetSortingOrder(kFloatOrder, true);
    SetMaskInteraction(engine::MaskInteraction::None);
    StartRoutine(CDropItem());
}

// The splash animation is set before its length is read, so the wait matches it. _rendering is
// tested again after the wait because it may have gone meanwhile. Without one there is no wait and
// the toy counts as floating at once.
engine::Routine PoolSticker::CDropItem() {
    GameSounds::RowSound("yard_2_particle_03");
    if (PoolScene* scene = PoolScene::Instance())
        scene->Spawn(PoolScene::kToyDropped, Owner().Position());
    if (_rendering) {
        _rendering->SetAnimation("drop", false, false, 0);
        co_await engine::WaitSeconds(_rendering->GetAnimationEnd());
    }
    if (_rendering)
        _rendering->SetAnimation("float", true, false, 0);
    floating_ = true;
    if (PoolScene* scene = PoolScene::Instance())
        scene->SetNonTouchSequence();
}

void PoolSticker::OnReturnStarted() {
    if (PoolStickerBar* tray = Tray())
        tray->HideGuide();
    GameSounds::RowSound("bedroom_3_cloth_put");
    tw::Scale(GetEngine().Tweens(), Owner(), _scaleOrg, kReturnScaleSeconds);
}

void PoolSticker::PutBackOrder() {
    if (_rendering)
        _rendering->PutBack();
}

void PoolSticker::OnReturnLanded() {
    ScrollingTrayItem::OnReturnLanded();
    if (PoolScene* scene = PoolScene::Instance())
        scene->SetNonTouchSequence();
}
