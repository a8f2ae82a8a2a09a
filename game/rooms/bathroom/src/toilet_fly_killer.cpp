/*
 * Lets the player swat flies with a flapper. The child FlyKillerInner detects what the flapper
 * touches and passes it to TryKill on the parent, which kills one living fly at a time and only
 * while the flapper is pressed. A hit plays its animation and kills the fly together, then a short
 * pause must pass before the next hit counts.
 */
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/builders.h"
#include "framework/input/user_input.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/toilet_fly.h"
#include "game/rooms/bathroom/toilet_scene.h"
#include "game/rooms/bathroom/toilet_slide.h"

namespace tw = engine::tween;

namespace {

void SetTouchCollider(engine::Object& object, bool on) {
    if (auto* box = object.GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(on);
}

}  // namespace

void ToiletFlyKiller::StartAdditional() {
    CommonControlObject::StartAdditional();
    _anim = Owner().GetComponent<engine::SkeletonAnimation>();
    _inOut = Owner().GetComponent<InOutObject>();
    // Relies on the inner part being the first child; the inner part finds its way back through
    // its parent.
    if (Owner().ChildCount() > 0)
        _inner = Owner().Child(0)->GetComponent<FlyKillerInner>();
}

engine::Tween ToiletFlyKiller::Show() {
    return toilet_slide::In(GetEngine(), _inOut.Get(), "bathroom_1_flapper_appear");
}

engine::Tween ToiletFlyKiller::Hide() {
    return toilet_slide::Out(GetEngine(), _inOut.Get(), "bathroom_1_flapper_disappear");
}

// Switches the touch collider along with the base state, so an inactive flapper has no enabled box
// of its own.
void ToiletFlyKiller::Activate() {
    CommonControlObject::Activate();
    SetTouchCollider(Owner(), true);
}

void ToiletFlyKiller::Inactivate(bool bReleased) {
    CommonControlObject::Inactivate(bReleased);
    SetTouchCollider(Owner(), false);
}

void ToiletFlyKiller::OnPressedAdditional() {
    ToiletScene* scene = ToiletScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    GameSounds::Effect("bathroom_1_flapper_select");
    // The hint hand leaves on the first press only.
    if (_isFirst) {
        _isFirst = false;
        if (scene != nullptr && scene->tamiHand)
            CommonOwn::InOutVertical(*scene->tamiHand, false, ToiletScene::kHandDistance);
    }
}

void ToiletFlyKiller::OnReleasedAdditional() {
    if (ToiletScene* scene = ToiletScene::Instance())
        scene->SetNonTouchSequence();
}

void ToiletFlyKiller::TryKill(engine::Object* innerOver) {
    // innerOver may be null, as the inner part passes on whatever it is over without checking.
    if (_isKilling || !isPressed || innerOver == nullptr)
        return;
    auto* fly = innerOver->GetComponent<ToiletFly>();
    if (fly == nullptr || fly->IsDead())
        return;
    // Taken before the sequence is built, so a second touch cannot queue another hit until the
    // pause is over.
    _isKilling = true;
    engine::Ref<ToiletFlyKiller> self(this);
    // Flapper and fly are held by Ref, since either may be destroyed before the steps run.
    engine::Ref<ToiletFly> target(fly);
    tw::Sequence(GetEngine().Tweens())
        .AppendCallback([self, target] {
            GameSounds::Effect("bathroom_1_fly_die");
            if (self && self->_anim) {
                self->_anim->SetAnimation(0, "hit", false);
                // A hit that follows before the last animation has completed would leave two
                // listeners, so the old one goes first.
                self->_anim->OnComplete().RemoveListener(self->hitListener_);
                self->hitListener_ = self->_anim->OnComplete().AddListener(
                    [self](engine::TrackEntry& entry) {
                        if (self)
                            self->HitFinished(entry);
                    },
                    self.Get());
            }
            if (target)
                target->Kill();
        })
        .AppendInterval(kHitPause)
        .AppendCallback([self] {
            // The lock ends with the pause, not with the hit animation, so the next swat may cut
            // that animation short.
            if (self)
                self->_isKilling = false;
        });
}

void ToiletFlyKiller::HitFinished(engine::TrackEntry& /*entry*/) {
    if (!_anim)
        return;
    // Removed before idle starts; otherwise the end of idle would call this again and restart it
    // over and over.
    _anim->OnComplete().RemoveListener(hitListener_);
    hitListener_ = 0;
    _anim->SetAnimation(0, "idle", false);
}

void FlyKillerInner::StartAdditional() {
    if (engine::Object* parent = Owner().Parent())
        _flyKiller = parent->GetComponent<ToiletFlyKiller>();
}

void FlyKillerInner::OnCollisionAdditional() {
    if (_flyKiller)
        _flyKiller->TryKill(overObject.Get());
}
