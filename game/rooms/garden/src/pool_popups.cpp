/*
 * Runs the two popups that open over the pool: a ring pumped up by strokes of a handle, and a hose
 * screwed onto an octopus by dragging. PoolPopup supplies the shared opening and closing, and
 * keeps the action to call once the popup is gone. Each popup's Open adds its tool's entrance and
 * then activates the tool; the tool counts its own progress and calls the popup's Close when
 * finished. Callbacks hold references and test them, since they run long after the call that made
 * them.
 */
#include "game/rooms/garden/pool_popups.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/user_input.h"
#include "game/core/game_sounds.h"
#include "game/rooms/garden/pool_scene.h"

namespace tw = engine::tween;
using engine::Vec3;
using Norvu::Module::Input::UserInput;

namespace {

// The dim picture is its own object and stays active between openings, so its touch input must be
// switched by hand.
void SetBackgroundInput(const engine::Ref<engine::SpriteRenderer>& bg, bool on) {
    if (!bg)
        return;
    if (auto* input = bg->Owner().GetComponent<UserInput>())
        input->SetEnabled(on);
}

}  // namespace

// The action is stored at once, while showing the popup waits for the sequence to run. The sound
// name is kept as a bare pointer, so it must outlive the sequence; the callers pass literals.
engine::Tween PoolPopup::OpenBase(const char* sound, std::function<void()> action) {
    _actionClear = std::move(action);
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<PoolPopup> self(this);
    engine::Tween seq = tw::Sequence(tweens).AppendCallback([self, sound] {
        GameSounds::RowSound(sound);
        if (!self)
            return;
        self->showing_ = true;
        self->Owner().SetActive(true);
        // Scaled to nothing as it becomes active, so the popup does not flash up at full size
        // before it grows.
        self->Owner().SetLocalScale({0, 0, 0});
        SetBackgroundInput(self->bg, true);
    });
    seq.Append(tw::Scale(tweens, Owner(), Vec3::One(), kScaleSeconds).SetEase(engine::Ease::OutBack));
    if (bg)
        seq.Join(tw::FadeSprite(tweens, *bg, kDim, kScaleSeconds));
    return seq;
}

void PoolPopup::AppendCloseBase(engine::Tween& seq) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    seq.Append(tw::Scale(tweens, Owner(), Vec3{0, 0, 1}, kScaleSeconds).SetEase(engine::Ease::InBack));
    if (bg)
        seq.Join(tw::FadeSprite(tweens, *bg, 0, kScaleSeconds));
    engine::Ref<PoolPopup> self(this);
    // The action comes last, when input is off, showing_ is cleared and the object is inactive, so
    // it finds the popup fully closed.
    seq.AppendCallback([self] {
        if (!self)
            return;
        SetBackgroundInput(self->bg, false);
        self->showing_ = false;
        self->Owner().SetActive(false);
        if (self->_actionClear)
            self->_actionClear();
    });
}

engine::Tween PoolTubePopup::Open(std::function<void()> action) {
    engine::Tween seq = OpenBase("yard_2_tools_tube_open", std::move(action));
    engine::Ref<PoolTubePopup> self(this);
    // Runs after the growing has ended, when the pump's world position is no longer distorted by
    // the popup's scale.
    seq.AppendCallback([self] {
        if (!self || !self->pump)
            return;
        self->pump->Owner().SetActive(true);
        self->pump->InitPosOrg();
    });
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self] {
        GameSounds::RowSound("yard_2_tools_tube_appear");
        if (!self || !self->pump)
            return;
        engine::Ref<PoolPumpHandle> handle = self->handle;
        // The slide is a tween of its own, so the returned sequence ends before the pump has
        // arrived. The handle accepts strokes from the completion on.
        self->pump->MoveIn(0.5f).OnComplete([handle] {
            if (handle)
                handle->Activate();
        });
    });
    // Outside the sequence: the ring goes back to its first picture as soon as Open is called,
    // before anything is visible.
    SetTubeSprite(0);
    return seq;
}

engine::Tween PoolTubePopup::Close() {
    engine::Ref<PoolTubePopup> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(0.5f).AppendCallback([] {
        GameSounds::RowSound("yard_2_tools_tube_disappear");
    });
    if (pump)
        seq.Append(pump->MoveOut());
    // The pump is out of view by now; the pause separates its exit from the shrinking of the
    // panel.
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self] {
        if (self && self->pump)
            self->pump->Owner().SetActive(false);
        GameSounds::RowSound("yard_2_tools_tube_close");
    });
    AppendCloseBase(seq);
    return seq;
}

void PoolTubePopup::SetTubeSprite(int count) {
    if (!tube || listSprite.empty())
        return;
    // Keeps the index inside the list: with 4 pictures a count of 5 shows number 3. The empty list
    // is ruled out above, as the clamp would otherwise get an upper bound of -1.
    const int at = std::clamp(count, 0, static_cast<int>(listSprite.size()) - 1);
    tube->SetSprite(listSprite[static_cast<size_t>(at)]);
}

// Two dips of 0.1, taking 0.4 seconds in all, that end where the handle stood when the call was
// made.
engine::Tween PoolPumpHandle::Nontouch() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    const Vec3 p = Owner().Position();
    const Vec3 dip = p + Vec3{0, -0.1f, 0};
    return tw::Sequence(tweens)
        .Append(tw::Move(tweens, Owner(), dip, 0.1f))
        .Append(tw::Move(tweens, Owner(), p, 0.1f))
        .Append(tw::Move(tweens, Owner(), dip, 0.1f))
        .Append(tw::Move(tweens, Owner(), p, 0.1f));
}

void PoolPumpHandle::OnPressedAdditional() {
    _posOrg = Owner().Position();
    yBest = _posOrg.y;
    if (PoolScene* scene = PoolScene::Instance())
        scene->KillNonTouchSequence();
}

void PoolPumpHandle::Dragged(UserInput* /*input*/) {
    // A stroke lets go of the handle; drags of that same press must not count again.
    if (!isPressed)
        return;
    const Vec3 p = Owner().Position();
    // The handle only goes down during a press: if it has reached 2 and the finger rises to 3, it
    // stays at 2.
    const float y = std::min(p.y, yBest);
    yBest = y;
    Owner().SetPosition({_posOrg.x, std::max(y, kFloorY), p.z});
    // Compared after the clamp to kFloorY, so the floor must not lie above kStrokeY or no stroke
    // would ever count.
    if (Owner().Position().y > kStrokeY)
        return;
    ++count;
    Inactivate(true);
    GameSounds::RowSound("yard_2_tools_tube_inject");
    if (animPump) {
        engine::TrackEntry& air = animPump->SetAnimation(0, "air", false);
        // The puff is timed to the end of the "air" animation; an invalid track gives a delay of
        // 0.
        const float length = air.Valid() ? air.Duration() : 0.0f;
        engine::Ref<PoolPumpHandle> self(this);
        tw::DelayedCall(GetEngine().Tweens(), length, [self] {
            if (PoolScene* scene = PoolScene::Instance(); scene != nullptr && self)
                scene->Spawn(PoolScene::kPumpStroke, self->Owner().Position());
        }).SetUpdate(true);
    }
}

void PoolPumpHandle::OnReleasedAdditional() {
    // No input while the handle travels back, so a new press cannot start from a halfway position.
    // The callback below activates it again unless the strokes are complete.
    Inactivate(false);
    engine::Ref<PoolPumpHandle> self(this);
    tw::Sequence(GetEngine().Tweens())
        .Append(tw::MoveY(GetEngine().Tweens(), Owner(), _posOrg.y, kReturnSeconds))
        .AppendCallback([self] {
            if (!self)
                return;
            if (self->popup)
                self->popup->SetTubeSprite(self->count);
            // A release short of a full stroke leaves count unchanged, so it shows the same
            // picture again and reactivates the handle.
            if (self->count >= PoolTubePopup::kStrokes) {
                if (self->popup)
                    self->popup->Close();
            } else {
                self->Activate();
            }
        });
    if (PoolScene* scene = PoolScene::Instance())
        scene->SetNonTouchSequence();
}

engine::Tween PoolFountainPopup::Open(std::function<void()> action) {
    engine::Tween seq = OpenBase("yard_2_tools_octo_open", std::move(action));
    engine::Ref<PoolFountainPopup> self(this);
    seq.AppendCallback([self] {
        GameSounds::RowSound("yard_2_tools_octo_stick");
        if (!self || !self->hose)
            return;
        engine::Ref<PoolPopupHose> hose = self->hose;
        engine::Tween in =
            tw::Sequence(self->GetEngine().Tweens()).Append(hose->MoveIn()).AppendCallback([hose] {
                if (hose)
                    hose->Activate();
            });
        // Falls inside the hose's slide of 0.5 seconds, so the octopus is nudged while the hose is
        // still coming in.
        in.InsertCallback(0.2f, [self] {
            if (self)
                self->Punch();
        });
    });
    return seq;
}

void PoolFountainPopup::Punch() {
    if (trBgOctopus)
        tw::PunchScale(GetEngine().Tweens(), *trBgOctopus, {-0.1f, 0, 0}, 0.3f, 1, 1);
}

engine::Tween PoolFountainPopup::Close() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendCallback([] {
        GameSounds::RowSound("yard_2_tools_octo_close");
    });
    AppendCloseBase(seq);
    return seq;
}

void PoolPopupHose::StartAdditional() {
    CommonControlObject::StartAdditional();
    _inOut = Owner().GetComponent<InOutObject>();
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
}

engine::Tween PoolPopupHose::MoveIn() {
    // An empty sequence keeps callers free to append it; the hose is then activated without a
    // slide.
    if (!_inOut)
        return tw::Sequence(GetEngine().Tweens());
    _inOut->InitPosOrg();
    return _inOut->MoveIn(0.5f);
}

engine::Tween PoolPopupHose::NonTouch() {
    // Without a RenderingObject the sequence changes nothing and lasts no time.
    const float wait = _rendering ? _rendering->GetAnimationEnd() : 0.0f;
    engine::Ref<PoolPopupHose> self(this);
    return tw::Sequence(GetEngine().Tweens())
        .AppendCallback([self] {
            if (self && self->_rendering)
                self->_rendering->SetAnimation("not", false, false, 0);
        })
        .AppendInterval(wait);
}

// Counts the marks at 1/6 to 5/6 that lie above from and up to to. Going from 0.1 to 0.5 passes
// 1/6, 2/6 and 3/6, so 3 clicks; the next call starts at 0.5 and does not count 3/6 again.
int PoolPopupHose::ScrewClicks(float from, float to) {
    int clicks = 0;
    for (int i = 1; i <= 5; ++i) {
        const float mark = static_cast<float>(i) / 6;
        if (mark > from && mark <= to)
            ++clicks;
    }
    return clicks;
}

void PoolPopupHose::OnPressedAdditional() {
    // Each press measures from where the hose now stands, so progress from earlier presses is
    // kept.
    _posOrg = Owner().Position();
    _offsetY = 0;
    if (PoolScene* scene = PoolScene::Instance())
        scene->KillNonTouchSequence();
}

void PoolPopupHose::OnReleasedAdditional() {
    if (PoolScene* scene = PoolScene::Instance())
        scene->SetNonTouchSequence();
}

void PoolPopupHose::Dragged(UserInput* /*input*/) {
    if (!isPressed || done_)
        return;
    const float y = Owner().Position().y;
    // Remembers the lowest point of this press; moving back up does not unscrew the hose.
    if (y - (_posOrg.y + _offsetY) < 0)
        _offsetY = y - _posOrg.y;
    // A downward drag becomes a move to the left, divided by kDragPerUnit: if that were 2,
    // dragging down by 1 would move the hose 0.5. Past kEndX the offset is worked back so that the
    // hose stops exactly there.
    if (_posOrg.x + _offsetY / kDragPerUnit < kEndX)
        _offsetY = (kEndX - _posOrg.x) * kDragPerUnit;
    Owner().SetPosition(_posOrg + Vec3{_offsetY / kDragPerUnit, 0, 0});
    const float rate = (kStartX - Owner().Position().x) / kTravel;
    // Only new progress clicks. A fast drag can pass several marks at once and then plays one
    // sound for each.
    if (rate > _fMaxRate) {
        for (int i = ScrewClicks(_fMaxRate, rate); i > 0; --i)
            GameSounds::RowSound("yard_2_tools_octo_screw");
        _fMaxRate = rate;
    }
    if (_rendering)
        _rendering->SetAnimation("spin", false, true, std::clamp(rate, 0.0f, 1.0f));
    // kEndX must not lie to the right of kDoneX, or the clamp above would stop the hose before it
    // could finish.
    if (Owner().Position().x <= kDoneX)
        Finish();
}

void PoolPopupHose::Finish() {
    // Set first, so further drags of the same press are ignored by Dragged.
    done_ = true;
    GameSounds::RowSound("yard_2_particle_02");
    if (PoolScene* scene = PoolScene::Instance())
        scene->Spawn(PoolScene::kHoseScrewed, Owner().Position());
    Inactivate(true);
    engine::Ref<PoolPopupHose> self(this);
    auto squirt = [self](bool punch) {
        GameSounds::RowSound("yard_2_tools_octo_inject");
        if (!self)
            return;
        if (punch && self->popup)
            self->popup->Punch();
        if (self->_rendering)
            self->_rendering->SetAnimation("water", false, false, 0);
    };
    // Squirts at 0 and 0.5 seconds, the second with a punch, a last punch at 1 second, and the
    // popup closes at 2.
    tw::Sequence(GetEngine().Tweens())
        .AppendCallback([squirt] { squirt(false); })
        .AppendInterval(0.5f)
        .AppendCallback([squirt] { squirt(true); })
        .AppendInterval(0.5f)
        .AppendCallback([self] {
            if (self && self->popup)
                self->popup->Punch();
        })
        .AppendInterval(1)
        .AppendCallback([self] {
            if (self && self->popup)
                self->popup->Close();
        });
}
