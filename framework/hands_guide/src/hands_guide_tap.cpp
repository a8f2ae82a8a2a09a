/*
 * Mimes a tap and a press-and-hold by swapping the hand between basicSpr and holdSpr, showing
 * point marks and fading. Each looping form is a routine that waits between steps; each single run
 * is a sequence whose callbacks first check that the guide still exists. Marks are hidden in two
 * ways, by deactivating their object and by fading their alpha to 0, so a new round has to restore
 * both.
 */
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/tween_manager.h"
#include "framework/hands_guide/hands_guide_variants.h"

namespace Norvu::Module::HandsGuide {

void HandsGuideTouch::OnCreate() {
    HandsGuide::OnCreate();
    MakeAudio(audioClip);
}

void HandsGuideTouch::StartHandGuide() {
    HandsGuide::StartHandGuide();
    StartStep();
}

void HandsGuideTouch::StopHandGuide() {
    HandsGuide::StopHandGuide();
    StopStep();
}

void HandsGuideTouch::StartStep() {
    // Hides a mark left active by an earlier run, which would otherwise show during the start
    // delay.
    if (pointEffectSRr) pointEffectSRr->Owner().SetActive(false);
    if (loop) {
        RunRoutine(Loop());
        return;
    }
    engine::Ref<HandsGuideTouch> self(this);
    auto& tweens = GetEngine().Tweens();
    // With the defaults the open hand is set at 1.0 s, the press at 1.3 s and the release at 1.45
    // s; hand and mark then fade together from 1.75 s to 2.05 s.
    engine::tween::Sequence(tweens)
        .SetTarget(engine::Ref<engine::Identifiable>(this))
        .AppendInterval(startDelay)
        .AppendCallback([self] {
            if (!self) return;
            self->SetAlpha(HandRenderer(self->handle), 1);
            SetSprite(self->handle, self->basicSpr);
        })
        .AppendInterval(spriteChangeDelay)
        .AppendCallback([self] {
            if (!self) return;
            SetSprite(self->handle, self->holdSpr);
            if (self->pointEffectSRr) {
                self->SetAlpha(self->pointEffectSRr.Get(), 1);
                self->pointEffectSRr->Owner().SetActive(true);
            }
        })
        .AppendInterval(spriteChangeDelay * 0.5f)
        .AppendCallback([self] {
            if (self) SetSprite(self->handle, self->basicSpr);
        })
        .AppendInterval(afterDelay)
        .Append(Fade(HandRenderer(handle), 0, fadeInDuration))
        .Join(Fade(pointEffectSRr.Get(), 0, fadeInDuration));
}

engine::Routine HandsGuideTouch::Loop() {
    co_await engine::WaitSeconds(startDelay);
    // The start delay stays outside the loop and is spent once, unlike in the hold guide, which
    // waits it out in every round.
    while (true) {
        SetAlpha(HandRenderer(handle), 1);
        SetSprite(handle, basicSpr);
        co_await engine::WaitSeconds(spriteChangeDelay);
        PlaySound();
        SetSprite(handle, holdSpr);
        if (pointEffectSRr) {
            // After the first round the mark's object is still active but faded to 0, so it is
            // this alpha that brings it back.
            SetAlpha(pointEffectSRr.Get(), 1);
            pointEffectSRr->Owner().SetActive(true);
        }
        co_await engine::WaitSeconds(spriteChangeDelay * 0.5f);
        SetSprite(handle, basicSpr);
        co_await engine::WaitSeconds(afterDelay);
        Fade(HandRenderer(handle), 0, fadeInDuration);
        Fade(pointEffectSRr.Get(), 0, fadeInDuration);
        // The fades run beside the routine, so their length is part of this wait: 0.3 + 3 = 3.3 s.
        // Here fadeInDuration times the fade-out.
        co_await engine::WaitSeconds(fadeInDuration + loopInterval);
    }
}

void HandsGuideHold::OnCreate() {
    HandsGuide::OnCreate();
    MakeAudio(audioClip);
}

// Needed because StartStep does not run on enabling when playOnWake is off, and its single run
// hides the marks only after startDelay.
void HandsGuideHold::OnStart() { ShowMarks(false); }

// Stops at the shorter of upTo and the list, and skips empty entries: two marks with upTo 3 are
// both switched, while a fourth mark is left alone by default.
void HandsGuideHold::ShowMarks(bool shown, int upTo) {
    for (int i = 0; i < upTo && i < static_cast<int>(pointEffectSRrs.size()); ++i)
        if (pointEffectSRrs[static_cast<size_t>(i)]) pointEffectSRrs[static_cast<size_t>(i)]->Owner().SetActive(shown);
}

void HandsGuideHold::StartStep() {
    if (loop) {
        ShowMarks(false);
        RunRoutine(Loop());
        return;
    }
    engine::Ref<HandsGuideHold> self(this);
    auto seq = engine::tween::Sequence(GetEngine().Tweens())
                   .SetTarget(engine::Ref<engine::Identifiable>(this))
                   .AppendInterval(startDelay)
                   .AppendCallback([self] {
                       if (!self) return;
                       self->SetAlpha(HandRenderer(self->handle), 1);
                       SetSprite(self->handle, self->basicSpr);
                       self->ShowMarks(false);
                       self->PlaySound();
                       SetSprite(self->handle, self->holdSpr);
                       // The marks get their alpha while still hidden; the steps below then only
                       // have to activate them. SetAlpha ignores empty entries.
                       for (auto& mark : self->pointEffectSRrs) self->SetAlpha(mark.Get(), 0.7f);
                   });
    // With the defaults the marks appear at 1.1, 1.2 and 1.3 s. The index is captured by value
    // because the callbacks run long after this loop has ended, and it is checked against the list
    // at that time.
    for (int i = 0; i < 3; ++i)
        seq.AppendInterval(pointSpriteChangeInterval).AppendCallback([self, i] {
            if (self && i < static_cast<int>(self->pointEffectSRrs.size()) && self->pointEffectSRrs[static_cast<size_t>(i)])
                self->pointEffectSRrs[static_cast<size_t>(i)]->Owner().SetActive(true);
        });
}

engine::Routine HandsGuideHold::Loop() {
    while (true) {
        SetAlpha(HandRenderer(handle), 1);
        SetSprite(handle, basicSpr);
        // The last round left the marks active at alpha 0. Without this, setting them to 0.7 below
        // would show them all at once instead of one by one.
        ShowMarks(false);
        co_await engine::WaitSeconds(startDelay);
        PlaySound();
        SetSprite(handle, holdSpr);
        for (auto& mark : pointEffectSRrs) SetAlpha(mark.Get(), 0.7f);
        for (size_t i = 0; i < 3; ++i) {
            co_await engine::WaitSeconds(pointSpriteChangeInterval);
            if (i < pointEffectSRrs.size() && pointEffectSRrs[i]) pointEffectSRrs[i]->Owner().SetActive(true);
        }
        // With the defaults, counted from the start of a round, the press comes at 1.0 s, the
        // third mark at 1.3 s, the fade at 1.6 s and the next round at 4.9 s.
        co_await engine::WaitSeconds(afterDelay);
        Fade(HandRenderer(handle), 0, fadeInDuration);
        for (size_t i = 0; i < 3 && i < pointEffectSRrs.size(); ++i) Fade(pointEffectSRrs[i].Get(), 0, fadeInDuration);
        co_await engine::WaitSeconds(fadeInDuration + loopInterval);
    }
}

}  // namespace Norvu::Module::HandsGuide
