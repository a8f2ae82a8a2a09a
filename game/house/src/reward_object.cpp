/*
 * Swaps the picture of a room decoration when another sticker is chosen. The base class changes
 * the sprite at once, with an optional scaling tween. The overlap class instead wipes the new
 * picture in over the old one through a growing mask, and ChangeDone then hands the result to the
 * main renderer.
 */
#include "game/house/reward_object.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/render/picture_sprite.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/common_own.h"

void RewardObject::Init(int newType, std::shared_ptr<engine::Material> diffuse,
                        std::shared_ptr<engine::Material> materialDefault) {
    type = newType;
    _diffuse = std::move(diffuse);
    _materialDefault = std::move(materialDefault);
}

void RewardObject::ShowDecoration(engine::SpriteRenderer& renderer, int index) const {
    renderer.SetSprite(engine::PictureSprite(GetEngine(), CommonOwn::GetRewardObjectPath(type, index)));
}

void RewardObject::ChangeObject(int index, bool scaling) {
    // An index of -1 means nothing was chosen, so the decoration keeps its present look.
    if (index == -1)
        return;
    // Finishes a running scaling first, so that quick clicks do not start the next one from a
    // half-scaled object.
    seqScaling.Kill(true);
    if (spriteRenderer)
        ShowDecoration(*spriteRenderer, index);
    if (scaling)
        seqScaling = CommonOwn::Scaling(Owner(), true, 0.1f);
}

void RewardObject::SetBlink(int i) {
    // Each decoration compares the category with its own type, so one call to all of them
    // highlights a single type, and -1 clears the highlight.
    if (spriteRenderer)
        spriteRenderer->SetMaterial(i == type ? _diffuse : _materialDefault);
}

void RewardOverlapObject::ChangeObject(int index, bool scaling) {
    if (index == -1)
        return;
    if (!scaling) {
        if (spriteDirty)
            spriteDirty->Owner().SetActive(false);
        if (spriteRenderer)
            ShowDecoration(*spriteRenderer, index);
        return;
    }
    // Settles a wipe still under way: the earlier choice goes into the main renderer before
    // _indexTo is overwritten, so the new wipe covers that picture and not an older one.
    if (_seqChange.IsActive()) {
        _seqChange.Kill(true);
        ChangeDone(_indexTo);
    }
    _indexTo = index;
    if (spriteNew)
        spriteNew->Owner().SetActive(true);
    if (!mask)
        return;
    mask->Owner().SetActive(true);
    // The mask starts with no width and grows sideways. The new picture shows inside it and the
    // old ones outside, so the edge between them moves across the decoration.
    mask->Owner().SetLocalScale({0, 1, 1});
    if (spriteNew) {
        ShowDecoration(*spriteNew, index);
        spriteNew->SetDrawMode(engine::SpriteDrawMode::Sliced);
        spriteNew->SetSize(kNewSize);
        spriteNew->SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
    }
    if (spriteDirty && spriteDirty->Owner().ActiveSelf())
        spriteDirty->SetMaskInteraction(engine::MaskInteraction::VisibleOutsideMask);
    if (spriteRenderer)
        spriteRenderer->SetMaskInteraction(engine::MaskInteraction::VisibleOutsideMask);
    engine::Ref<RewardOverlapObject> self(this);
    engine::TweenManager& tweens = GetEngine().Tweens();
    _seqChange = engine::tween::Sequence(tweens)
                     .Append(engine::tween::Scale(tweens, mask->Owner(), engine::Vec3{kMaskScaleX, 1, 1},
                                                  kChangeSeconds)
                                 .SetEase(engine::Ease::Linear))
                     .AppendCallback([self] {
                         if (self)
                             self->ChangeDone(self->_indexTo);
                     });
}

void RewardOverlapObject::ChangeDone(int index) {
    if (spriteRenderer) {
        ShowDecoration(*spriteRenderer, index);
        spriteRenderer->SetMaskInteraction(engine::MaskInteraction::None);
    }
    if (spriteNew)
        spriteNew->Owner().SetActive(false);
    if (mask)
        mask->Owner().SetActive(false);
    if (spriteDirty)
        spriteDirty->Owner().SetActive(false);
    // Drops the finished tween, so the next change does not take it for a running wipe.
    _seqChange = engine::Tween();
}
