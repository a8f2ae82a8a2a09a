/*
 * Models one place in the closet, either a hanger for clothes or a spot for other items, and fills
 * it at most once. The bar asks IsPutAble, then PutItem flies the item in, shows the result and
 * has the scene shake all places. Places take no drops until the scene calls Activate.
 */
#include "game/rooms/bedroom/closet_hanger.h"

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/closet_stickerbar.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bedroom/closet_scene.h"

namespace tw = engine::tween;

void ClosetHanger::OnStart() {
    if (!_collider)
        _collider = Owner().GetComponent<engine::Collider2D>();
    if (!_animation)
        _animation = Owner().GetComponent<engine::SkeletonAnimation>();
    home_ = Owner().Position();
}

void ClosetHanger::Activate() {
    if (_collider)
        _collider->SetEnabled(true);
}

bool ClosetHanger::IsPutAble(int index) const {
    if (_isDone)
        return false;
    const bool clothes = index < ClosetStickerbar::kClothesBelow;
    return clothes == isCloth;
}

// The order matches the first five names of the layout's items: kind 2 gives "skirt". A kind
// outside 0 to 4 gives an empty name.
std::string ClosetHanger::GetSkinName(int index) {
    static const char* const kSkins[] = {"suit", "jacket", "skirt", "jean", "dress"};
    return index >= 0 && index < 5 ? kSkins[index] : "";
}

engine::Tween ClosetHanger::PutItem(ClosetSticker& item) {
    // Taken from the start of the flight, so IsPutAble turns down a second item before the first
    // has landed.
    _isDone = true;
    engine::Ref<ClosetHanger> self(this);
    engine::Ref<ClosetSticker> placed(&item);
    item.Inactivate(false);
    engine::Object* put = trPut ? trPut.Get() : &Owner();
    item.Owner().SetParent(put, true);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("bedroom_3_cloth"); });
    seq.Append(CommonOwn::PutInItem(*put, item.Owner()));
    seq.AppendCallback([self, placed] {
        if (!self || !placed)
            return;
        GameSounds::RowSound("bedroom_3_particle_03");
        ClosetScene* scene = ClosetScene::Instance();
        if (scene && !scene->particles.empty())
            activity_kit::CopyAt(scene->particles[0], placed->Owner().Position());
        if (self->isCloth) {
            // The hanger draws the garment from now on, chosen by the item's kind.
            if (self->_animation) {
                // The skin is set before the item is hidden, so the garment passes from one
                // picture to the other without a gap.
                self->_animation->SetSkin(GetSkinName(placed->index));
                self->_animation->SetToSetupPose();
            }
            placed->Owner().SetActive(false);
        } else {
            CommonOwn::Scaling(self->Owner(), true, 0.1f);
        }
        if (scene)
            scene->ShakeAll(*self);
    });
    return seq;
}

void ClosetHanger::Shake() {
    if (!isCloth) {
        // Jumping to the stored home rather than the current position keeps repeated hops from
        // drifting.
        tw::Jump(GetEngine().Tweens(), Owner(), home_, kJumpHeight, 1, kJumpSeconds);
        return;
    }
    // An empty hanger stays still; only a filled one sways.
    if (_isDone && _animation)
        _animation->SetAnimation(0, "move", false);
}
