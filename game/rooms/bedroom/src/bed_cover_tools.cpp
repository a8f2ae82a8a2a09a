/*
 * Turns the child's drags into progress for the cover scene. The folded cover, released over the
 * bed, starts step 2, which destroys it; released elsewhere it flies back to its rest. A corner
 * stays in place while its pull, measured from the press point, stretches the flap; past kDoneRate
 * it is done and calls CheckDone, and a release before that rewinds it. A press stops the scene's
 * hint, so the end of a drag has to arm it again while the step goes on.
 */
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "framework/input/input_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bedroom/bed_cover_scene.h"

namespace tw = engine::tween;
using GameSounds::Effect;
using Norvu::Module::Input::UserInput;

void BedCoverObject::StartAdditional() {
    CommonControlObject::StartAdditional();
    _inOut = Owner().GetComponent<InOutObject>();
    // Has to be read before the slide in, while the cover is still at its low start; adding the
    // rise gives its resting place.
    _posOrg = Owner().Position() + engine::Vec3{0, BedCoverScene::kCoverRise, 0};
}

engine::Tween BedCoverObject::MoveIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { Effect("bedroom_1_bedding_appear"); });
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

void BedCoverObject::OnPressedAdditional() {
    BedCoverScene* scene = BedCoverScene::Instance();
    _seqTamiHand.Kill(true);
    if (scene != nullptr && scene->tamiHand)
        _seqTamiHand = scene->tamiHand->MoveOut();
    if (scene != nullptr) {
        scene->KillNonTouchSequence();
        scene->ShowGuide();
    }
    Effect("bedroom_1_bedding_select");
}

void BedCoverObject::OnReleasedAdditional() {
    BedCoverScene* scene = BedCoverScene::Instance();
    if (scene == nullptr)
        return;
    // SetStep(2) destroys this cover, so the branch returns without the fly-back and uses only the
    // local scene pointer afterwards.
    if (overObject) {
        scene->SetStep(2);
        scene->HideGuide();
        return;
    }
    _seqTamiHand.Kill(true);
    if (scene->tamiHand)
        _seqTamiHand = scene->tamiHand->MoveIn(0.5f);
    Effect("bedroom_1_bedding_put");
    CommonOwn::MoveParabola(Owner(), _posOrg, 0.5f);
    scene->SetNonTouchSequence();
    scene->HideGuide();
}

void BedCoverEdge::Init() {
    CommonControlObject::Init();
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
}

void BedCoverEdge::StartAdditional() {
    CommonControlObject::StartAdditional();
    _posOrg = Owner().Position();
}

void BedCoverEdge::OnPressedAdditional() {
    // The pull is measured from here, so it makes no difference where on the corner the finger
    // lands.
    _posPress = Norvu::Module::Input::InputManager::Instance().GetInputWorldPosition();
    _pulled = false;
    if (BedCoverScene* scene = BedCoverScene::Instance())
        scene->KillNonTouchSequence();
    Effect("bedroom_1_edge_select");
}

// Only the outward part of the pull counts. For corner 0 (top-left), a move of (-3, -2) loses its
// y and gives 3 / kFullPull, while (3, -2) gives 0. The result has no upper limit.
float BedCoverEdge::PullRate(engine::Vec3 d) const {
    const bool top = index < 2;
    const bool left = index % 2 == 0;
    if (top && d.y < 0)
        d.y = 0;
    if (!top && d.y > 0)
        d.y = 0;
    if (left && d.x > 0)
        d.x = 0;
    if (!left && d.x < 0)
        d.x = 0;
    return std::sqrt(d.x * d.x + d.y * d.y) / kFullPull;
}

void BedCoverEdge::Dragged(UserInput* /*input*/) {
    // Puts the corner back on each drag call, so only the flap follows the finger.
    Owner().SetPosition(_posOrg);
    const engine::Vec3 pointer = Norvu::Module::Input::InputManager::Instance().GetInputWorldPosition();
    const float rate = PullRate(pointer - _posPress);
    if (rate > kHalfRate)
        Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey("bedroom_1_edge_half", 1, false, 0);
    if (rate > kDoneRate && !isDone) {
        // Set before CheckDone, which would otherwise still count this corner as open.
        isDone = true;
        Inactivate(true);
        BedCoverScene* scene = BedCoverScene::Instance();
        if (scene != nullptr) {
            scene->CheckDone();
            // CheckDone may just have moved to step 3. If corners are left, the hint is armed
            // here, since the release of a done corner returns early.
            if (scene->nStep == 2)
                scene->SetNonTouchSequence();
        }
        Effect("bedroom_1_edge_spread");
        if (scene != nullptr && !scene->particles.empty()) {
            // The effect appears outward of the corner: corner 3, resting at (1.8, -1.75), gets it
            // at (4.0, -3.65).
            const float x = index % 2 == 1 ? 2.2f : -2.1f;
            const float y = index < 2 ? 1.9f : -1.9f;
            activity_kit::CopyAt(scene->particles[0], _posOrg + engine::Vec3{x, y, 0});
        }
        GameSounds::RowSound("bedroom_1_particle_04");
    }
    _pulled = true;
    if (_rendering)
        _rendering->SetAnimation("stretch", false, true, rate);
}

void BedCoverEdge::OnReleasedAdditional() {
    if (isDone)
        return;
    // Switched off while the flap springs back; both paths below end in RewindDone, which
    // activates the corner again.
    Inactivate(false);
    if (BedCoverScene* scene = BedCoverScene::Instance())
        scene->SetNonTouchSequence();
    Effect("bedroom_1_edge_put");
    // A tap without a pull has nothing to spring back from; and a hint's "not" would still be
    // running forward under the rewind, which then never reaches 0: freeze the pull's pose first.
    if (!_pulled || !_rendering) {
        if (_rendering)
            _rendering->SetAnimation("stretch", false, true, 0);
        RewindDone();
        return;
    }
    engine::Ref<BedCoverEdge> self(this);
    _rendering->Rewind([self] {
        if (self)
            self->RewindDone();
    });
}

// Called from the scene's step 2 hint, for one open corner picked at random.
void BedCoverEdge::PlayNonTouch() {
    Effect("bedroom_1_edge_guide");
    if (_rendering)
        _rendering->SetAnimation("not", false, false, 0);
}

void BedCoverEdge::RewindDone() {
    engine::LogInfo("rewind done");
    Activate();
}
