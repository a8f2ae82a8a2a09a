/*
 * Takes one toy or book from the basket to the shelf. A release looks for a free spot under the
 * object: if there is one, the object claims it and flies there, otherwise it flies back to its
 * home pose. Landed then marks it done and reports to the scene, except that the duck and the torn
 * book first open a repair popup. Tween callbacks hold a Ref to the object and test it, since the
 * object may be gone by the time they run.
 */
#include "game/rooms/playroom/kids_shelf_object.h"

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/input_manager.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/rendering_object.h"
#include "game/rooms/playroom/kids_shelf_bin.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "game/rooms/playroom/shelf_popup.h"

namespace tw = engine::tween;
using GameSounds::RowSound;
using Norvu::Module::Input::InputManager;

namespace {

// Gives null both for an empty reference and for a spot without a collider, so the release loop
// can pass over either.
engine::Collider2D* SpotArea(const engine::Ref<engine::Object>& spot) {
    return spot ? spot->GetComponent<engine::Collider2D>() : nullptr;
}

}  // namespace

void KidsShelfObject::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_collision)
        _collision = Owner().GetComponent<CollisionObject>();
    if (!rendering)
        rendering = Owner().GetComponent<RenderingObject>();
    if (rendering)
        rendering->Init();
}

void KidsShelfObject::Inactivate(bool bReleased) {
    if (!isDone)
        CommonControlObject::Inactivate(bReleased);
}

// Like Inactivate, this does nothing once isDone is set, so a later call cannot make a placed
// object draggable again.
void KidsShelfObject::Activate() {
    if (!isDone)
        CommonControlObject::Activate();
}

void KidsShelfObject::ForcePress() {
    if (!userInput)
        return;
    // The input stays off: the forced press is the dispatcher's target all the same, so the
    // object follows the finger and gets its release.
    InputManager& input = InputManager::Instance();
    input.ForceTouch(userInput.Get());
    // The object is brought to the finger before the offset is cleared, so no distance from an
    // earlier grab remains between them.
    userInput->Move(input.GetInputWorldPosition());
    input.SetTargetOffset({0, 0, 0});
}

// Whatever pose the object has at this call becomes its home. It is stored in world space, so it
// must be taken with the basket at rest; a pose taken during the slide would send the object back
// to a point the basket has left.
void KidsShelfObject::InitTransform() {
    _posOrg = Owner().Position();
    _rotOrg = Owner().Rotation();
}

// The running hint is stopped as soon as the child acts. The object is held upright;
// ReturnToPosition later restores the tilt saved in _rotOrg.
void KidsShelfObject::OnPressedAdditional() {
    if (KidsShelfScene* scene = KidsShelfScene::Instance())
        scene->KillNonTouchSequence();
    if (rendering)
        rendering->BringForward();
    Owner().SetRotation(engine::Quat::Identity());
    RowSound("playroom_3_toys_select");
}

// The object and its bin are switched off before a target is looked for. For an object that
// settles straight away, Landed activates the bin again.
void KidsShelfObject::OnReleasedAdditional() {
    Inactivate(false);
    if (bin)
        bin->Inactivate(false);
    engine::Ref<engine::Object> target;
    if (_collision)
        for (const auto& over : _collision->listOver) {
            // A spot taken meanwhile has its area off; the physics step that ends its contact
            // may not have run yet.
            engine::Collider2D* area = SpotArea(over);
            // The first free area in listOver wins, with no test for the nearest. Over spots 2 and
            // 3 with 2 already taken, the object goes to 3.
            if (area != nullptr && area->Enabled()) {
                target = over;
                break;
            }
        }
    if (!target) {
        ReturnToPosition(false);
        return;
    }
    // The object leaves the bin at release, ahead of the landing, where the scene asks the bin
    // whether it is done.
    if (bin)
        bin->RemoveObj(*this);
    // Switching the area off is the claim. It happens now and not on landing, so an object
    // released during the flight cannot choose the same spot.
    SpotArea(target)->SetEnabled(false);
    spot = target;
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<KidsShelfObject> self(this);
    const bool toy = IsToy();
    move_ = tw::Sequence(m);
    move_.AppendCallback([toy] { RowSound(toy ? "playroom_3_toys_stick" : "playroom_4_books_stick"); });
    move_.Append(CommonOwn::PutInItem(*target, Owner(), tw::Sequence(m), 1, 2));
    move_.AppendCallback([self] {
        if (self)
            self->Landed();
    });
}

void KidsShelfObject::Landed() {
    KidsShelfScene* scene = KidsShelfScene::Instance();
    const bool toy = IsToy();
    RowSound(toy ? "playroom_3_particle_01" : "playroom_4_particle_01");
    if (scene != nullptr)
        scene->PutParticle(0, Owner().Position());
    // Must be set before JumpAll, which moves only finished objects; this one is meant to hop
    // along.
    isDone = true;
    if (toy)
        RowSound("playroom_3_toys");
    if (scene != nullptr)
        scene->JumpAll();
    // These two return early: they are not settled, the scene is not asked whether it is done, and
    // the bin is not activated here. OpenRepair settles them later.
    if (index == KidsShelfScene::kTornBookPlace || index == KidsShelfScene::kDuckPlace) {
        SetSortingOrder(0);
        engine::Ref<KidsShelfObject> self(this);
        const bool duck = index == KidsShelfScene::kDuckPlace;
        tw::DelayedCall(GetEngine().Tweens(), KidsShelfScene::kPopupDelay, [self, duck] {
            if (self)
                self->OpenRepair(duck);
        }).SetUpdate(true);
        return;
    }
    SettleOnSpot();
    SetSortingOrder(0);
    if (scene != nullptr)
        scene->CheckDone();
    if (bin)
        bin->Activate();
}

// Does nothing if the scene or the matching popup is missing. The callback is appended to the
// popup's opening tween, so the object is settled and given its repaired picture only when the
// opening has played. The hint is restarted at that point because it depends on which popup is
// open.
void KidsShelfObject::OpenRepair(bool duck) {
    KidsShelfScene* scene = KidsShelfScene::Instance();
    if (scene == nullptr)
        return;
    engine::Tween open;
    if (duck && scene->popupDuck)
        open = scene->popupDuck->Open();
    else if (!duck && scene->popupBook)
        open = scene->popupBook->Open();
    else
        return;
    engine::Ref<KidsShelfObject> self(this);
    open.AppendCallback([self, duck] {
        if (!self)
            return;
        self->SettleOnSpot();
        if (self->rendering)
            self->rendering->SetSprite(duck ? KidsShelfScene::kCleanDuckPath
                                            : KidsShelfScene::kMendedBookPath);
        if (KidsShelfScene* s = KidsShelfScene::Instance())
            s->SetNonTouchSequence();
        Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().SetTouchable(false);
    });
}

// The parent is set first, so a local position of zero is the spot itself, whatever offset the
// flight or a hop left behind.
void KidsShelfObject::SettleOnSpot() {
    if (!spot)
        return;
    Owner().SetParent(spot.Get(), false);
    Owner().SetLocalPosition({0, 0, 0});
}

// With bWrong the wrong-answer action plays first. The move and the shrink are joined and share
// kHomeSeconds, so they end together, and the saved rotation is put back only on arrival.
void KidsShelfObject::ReturnToPosition(bool bWrong) {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<KidsShelfObject> self(this);
    move_ = tw::Sequence(m);
    if (bWrong)
        move_.Append(CommonOwn::WrongAction(Owner()));
    move_.AppendCallback([] { RowSound("playroom_3_toys_put"); });
    move_.Append(CommonOwn::MoveParabola(Owner(), _posOrg, kHomeSeconds));
    move_.Join(tw::Scale(m, Owner(), kReturnedScale, kHomeSeconds));
    move_.AppendCallback([self] {
        if (!self)
            return;
        self->Owner().SetRotation(self->_rotOrg);
        if (self->rendering)
            self->rendering->PutBack();
        if (KidsShelfScene* scene = KidsShelfScene::Instance())
            scene->SetNonTouchSequence();
        self->Activate();
        if (self->bin)
            self->bin->Inactivate(false);
    });
}

// An object that has claimed no spot does not hop. Each hop ends at the spot's own position, so
// repeated calls from JumpAll cannot make the object drift.
void KidsShelfObject::DoJump() {
    if (!spot)
        return;
    // The rest is the spot itself, not where the object is: a hop cut short is still in the air.
    jump_.Kill();
    jump_ = tw::Jump(GetEngine().Tweens(), Owner(), spot->Position(), kJumpPower, 1, kJumpSeconds);
}

void KidsShelfObject::SetSortingOrder(int order) {
    if (rendering)
        rendering->SetSortingOrder(order, true);
}
