/*
 * Moves bugs into a jar with a pair of tongs. The handle takes presses and releases, while the tip
 * takes contacts and carries the bug. The tip's layerOver switches between two phases: it looks
 * for a bug until one is caught, then for the jar until the bug is dropped. A release over the jar
 * puts the bug into the next slot, and the last bug ends the activity by setting the scene's
 * Finish state.
 */
#include "game/rooms/living/pot_pincette.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/guide_hand.h"
#include "game/rooms/living/pot_scene.h"

namespace {

void SetBugOrder(engine::Object& bug, int order) {
    if (auto* mesh = bug.GetComponent<engine::SkeletonRenderer>())
        mesh->SetSortingOrder(order);
}

// Loops, so the bug keeps moving until another animation is set.
void PlayBug(engine::Object& bug, const char* animation) {
    if (auto* skeleton = bug.GetComponent<engine::SkeletonAnimation>())
        skeleton->SetAnimation(0, animation, true);
}

}  // namespace

// Shows one picture and hides the other, so the two states cannot overlap.
void PotPincette::SetOpen(bool isOpen) {
    if (objectOpen)
        objectOpen->SetActive(isOpen);
    if (objectClose)
        objectClose->SetActive(!isOpen);
}

void PotPincette::OnPressedAdditional() {
    // The guide hand leaves at the first press; later presses skip this.
    if (_isFirstPress) {
        _isFirstPress = false;
        if (GuideHand* hand = potScene ? GuideHand::Of(potScene->tamiHand) : nullptr)
            hand->Out(0.3f);
    }
    GameSounds::Effect("living_2_tong_select");
    if (potScene)
        potScene->KillNonTouchSequence();
}

void PotPincette::OnReleasedAdditional() {
    // The count before the drop is also the slot index, so the first bug goes to slot 0. A failed
    // drop leaves the count as it is, the tongs closed and the bug on the tip.
    if (pincetteFront && pincetteFront->TryPutBug(_bugCount)) {
        SetOpen(true);
        if (++_bugCount >= PotScene::kBugCount) {
            // Input goes off before the state changes, so the tongs cannot be picked up again.
            if (userInput)
                userInput->SetEnabled(false);
            if (potScene)
                potScene->SetState(PotScene::State::Finish);
        }
    }
    if (potScene)
        potScene->SetNonTouchSequence();
}

void PotPincette::Inactivate() {
    // Clearing this also stops the tip from grabbing, since its grab step tests it.
    isPressed = false;
    if (userInput)
        userInput->SetEnabled(false);
}

void PotPincetteFront::ClearMark() {
    isOver = false;
    overObject = nullptr;
}

// Takes the first match and ignores further contacts until ClearMark.
void PotPincetteFront::OnContactStay(const engine::Contact2D& contact) {
    // No pressed test here: the grab step checks that the tongs are held.
    if (isOver || !contact.otherObject || contact.otherLayer != layerOver)
        return;
    isOver = true;
    overObject = contact.otherObject;
    OnCollisionAdditional();
}

void PotPincetteFront::OnCollisionAdditional() {
    if (!pincette || !pincette->isPressed)
        return;
    pincette->SetOpen(false);
    // Runs for a new bug only. Touching the jar comes through here as well, with objectBug already
    // set, so no second catch happens.
    if (!objectBug && overObject) {
        GameSounds::Effect("living_2_bugs_scream");
        objectBug = overObject;
        PlayBug(*objectBug, "touch");
        engine::tween::PunchScale(GetEngine().Tweens(), *objectBug, engine::Vec3{0.5f, 0.5f, 0}, 0.2f, 1, 1);
        if (_isFirstCatch) {
            _isFirstCatch = false;
            if (PotScene* scene = PotScene::Instance())
                scene->ShowJar();
        }
    }
    // The mark from the bug must go before the jar is looked for; left set, it would let TryPutBug
    // accept a release away from the jar.
    if (layerOver == PotScene::kBugLayer) {
        ClearMark();
        layerOver = PotScene::kJarLayer;
    }
    if (!objectBug)
        return;
    SetBugOrder(*objectBug, 8);
    // Keeps the bug's world size on the new parent; the next line then snaps it to the tip.
    objectBug->SetParent(&Owner(), true);
    objectBug->SetLocalPosition({0, 0, 0});
}

// Returns true once the bug has been handed over to the hop animation, not when it has landed.
bool PotPincetteFront::TryPutBug(int bugCount) {
    if (!isOver || !objectBug)
        return false;
    // Tested before anything changes, so after a missing slot the bug is still held.
    if (bugCount < 0 || static_cast<size_t>(bugCount) >= listBugPosition.size() ||
        !listBugPosition[bugCount]) {
        engine::LogError("PotPincetteFront: no jar slot " + std::to_string(bugCount));
        return false;
    }
    engine::Object& bug = *objectBug;
    engine::Object& slot = *listBugPosition[bugCount];
    engine::TweenManager& tweens = GetEngine().Tweens();
    PlayBug(bug, "idle");
    SetBugOrder(bug, 8);
    // Off the tip, so the tongs' further movement does not disturb the hop.
    bug.SetParent(nullptr, true);
    // Resets the size but keeps the facing: an x scale of -0.7 becomes -1.
    bug.SetLocalScale({bug.LocalScale().x < 0 ? -1.0f : 1.0f, 1, 1});

    engine::Ref<engine::Object> bugRef(&bug);
    // Two slots share an order: bugs 0 and 1 get 3, bugs 2 and 3 get 4.
    const int order = bugCount / 2 + 3;
    // Passed to PutInItem to run at the top of the hop, where the bug changes from order 8 to its
    // order in the jar.
    engine::Tween inner = engine::tween::Sequence(tweens).AppendCallback([bugRef, order] {
        if (bugRef)
            SetBugOrder(*bugRef, order);
    });
    engine::Ref<engine::Object> slotRef(&slot);
    // Local copies let the callbacks work without this object.
    engine::Ref<engine::Object> put = particlePut;
    engine::Ref<engine::Object> jar = objectJar;
    engine::Tween seq =
        engine::tween::Sequence(tweens).AppendCallback([] { GameSounds::Effect("living_2_bugs_fall"); });
    seq.Append(PutInItem(slot, bug, inner, 1, kHopHeight));
    seq.AppendCallback([slotRef, put] {
        GameSounds::RowSound("living_2_particle_04");
        if (slotRef)
            activity_kit::CopyAt(put, slotRef->Position());
    });
    if (jar)
        seq.Append(CommonOwn::Scaling(*jar, true, 0.1f));
    seq.AppendCallback([bugRef, jar] {
        if (!bugRef)
            return;
        // Joined to the jar after landing, so it moves with the jar from then on and is drawn only
        // inside the mask.
        if (jar)
            bugRef->SetParent(jar.Get(), true);
        if (auto* mesh = bugRef->GetComponent<engine::SkeletonRenderer>())
            mesh->SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
    });

    // Done now, not after the hop, so the tip cannot catch this bug again.
    if (auto* box = bug.GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(false);
    // The tip is ready for the next bug while this one is still in the air.
    layerOver = PotScene::kBugLayer;
    objectBug = nullptr;
    ClearMark();
    return true;
}

// Builds a hop of two halves, 0.2 seconds each, with seqTop between them. The opposite easings of
// x and y bend the path into an arc. The height is a world y to reach, not a distance to rise.
engine::Tween PotPincetteFront::PutInItem(engine::Object& trParent, engine::Object& trIn,
                                          engine::Tween seqTop, float /*size*/, float height) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    // Positions are read while building, so a slot that moves later is not followed. From x = 1 to
    // x = 4 the top is at 2.5.
    const float midX = (trIn.Position().x + trParent.Position().x) / 2;
    engine::Tween seq =
        engine::tween::Sequence(tweens)
            .Append(engine::tween::MoveX(tweens, trIn, midX, 0.2f).SetEase(engine::Ease::InQuad))
            .Join(engine::tween::MoveY(tweens, trIn, height, 0.2f).SetEase(engine::Ease::OutQuad));
    if (seqTop.IsActive())
        seq.Append(seqTop);
    return seq
        .Append(
            engine::tween::MoveX(tweens, trIn, trParent.Position().x, 0.2f).SetEase(engine::Ease::OutQuad))
        .Join(engine::tween::MoveY(tweens, trIn, trParent.Position().y, 0.2f).SetEase(engine::Ease::InQuad));
}
