/*
 * Runs the sticker book screen as a small state machine: menu closed (state 0), pictograms out (1)
 * or one category open (2). Clicks arrive with an index, and each accepted one builds a tween
 * sequence that moves character, buttons, picture and sticker bar together, with touch blocked
 * until its last callback. BeforeFade has to run before clicks can do anything, as it attaches the
 * handlers. The callbacks hold engine::Ref handles and test them, because tweens and narration
 * waits can outlast the objects they touch.
 */
#include "game/house/reward_ui.h"
#include "game/core/game_sounds.h"

#include <utility>

#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "framework/sound/source_object.h"
#include "game/core/data_mng.h"
#include "game/house/reward_scene.h"
#include "game/house/src/reward_common.h"

namespace tw = engine::tween;
using engine::Vec3;
using Norvu::Module::ScreenEffect::ScreenEffectManager;
using Norvu::Module::Sound::SoundManager;

namespace {

// The flag goes through unchanged, since true is what SetTouchable takes to hold input back. Each
// transition below passes true at its start and must reach the matching false, or the screen stays
// dead to touch.
void SetTouchBlocked(bool blocked) {
    ScreenEffectManager::Instance().SetTouchable(blocked);
}

}  // namespace

// Chains actionFinish behind any callback already held in _initialDone, so both run, the older one
// first. The chain is stored before the sequence is built, as its closing steps read _initialDone.
void RewardUI::BeforeFade(std::function<void()> actionFinish) {
    auto previous = std::move(_initialDone);
    _initialDone = [previous, actionFinish] {
        if (previous)
            previous();
        if (actionFinish)
            actionFinish();
    };
    Init();
    if (stickerBar)
        stickerBar->SetRewardObject();
    DataMNG& data = DataMNG::Instance();
    const bool getAll = !RewardScene::TUTORIAL && data.allStickerGet;
    // The celebration is claimed here: the flag is cleared and saved before the walk begins, so it
    // is no longer pending if the child leaves halfway. In the tutorial the flag is left as it is.
    if (getAll) {
        data.allStickerGet = false;
        DataMNG::SaveData();
    }
    engine::Ref<RewardUI> self(this);
    // This sequence ends with the walk, not with the greeting, which WalkIn starts on a sequence
    // of its own. The tutorial mask can therefore appear while the narration is still playing.
    tw::Sequence(GetEngine().Tweens()).Append(WalkIn(getAll)).AppendCallback([self] {
        if (!self)
            return;
        self->CheckTutorial();
        self->InitialSequenceDone();
    });
}

void RewardUI::Init() {
    SetObjectPosition();
    engine::Ref<RewardUI> self(this);
    // One handler serves the three kinds of button and ClickEvent tells them apart by index: -2
    // closes the menu, -1 opens it, and 0 or above names a category.
    auto click = [self](int index) {
        if (self)
            self->ClickEvent(index);
    };
    if (btnOpen)
        btnOpen->SetClickEvent(click);
    if (btnClose)
        btnClose->SetClickEvent(click);
    for (const auto& button : pictograms)
        if (button)
            button->SetClickEvent(click);
    if (light) {
        engine::Ref<engine::Light2D> lightRef(light);
        tw::ToFloat(
            GetEngine().Tweens(), [lightRef] { return lightRef ? lightRef->Intensity() : 0.0f; },
            [lightRef](float v) {
                if (lightRef)
                    lightRef->SetIntensity(v);
            },
            0.75f, 1)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(lightRef);
    }
    if (stickerBar) {
        stickerBar->Init([self] {
            if (self)
                self->FinishTutorial();
        });
    }
}

// A non-null result also proves that btnClose is set, so callers use btnClose after testing just
// the pivot.
engine::Object* RewardUI::ClosePivot() const {
    return btnClose ? btnClose->Owner().Parent() : nullptr;
}

void RewardUI::SetObjectPosition() {
    const engine::Vec2 half = RewardVisibleHalf();
    if (btnOpen)
        btnOpen->Owner().SetPosition({0.98f - half.x, 0.98f - half.y, 0});
    if (engine::Object* pivot = ClosePivot()) {
        // The pivot is straightened before the close button is placed, so the button ends up 3.2
        // units directly above it. The turn to -90 then swings it out to the right: with a half
        // size of 6.4 by 3.6, from (5.42, -2.62) to (8.62, -5.82), off the screen.
        pivot->SetLocalEuler({0, 0, 0});
        pivot->SetPosition({half.x - 0.98f, 0.98f - half.y - 3.2f, 0});
        btnClose->Owner().SetPosition({half.x - 0.98f, 0.98f - half.y, 0});
        pivot->SetLocalEuler({0, 0, -90});
    }
    if (stickerBar)
        stickerBar->Owner().SetPosition({0, -2 - half.y, 0});
}

// Builds the entry walk and returns it for the caller to append. The target x is worked out now,
// from the current position, not when the tween starts. WalkOut adds the same distance back, so
// the two must alternate, each from where the other ended, or the character drifts.
engine::Tween RewardUI::WalkIn(bool getAll) {
    seqTami.Kill();
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Tween seq = tw::Sequence(tweens);
    if (!tami)
        return seq;
    engine::Ref<RewardUI> self(this);
    seq.AppendCallback([self] {
        if (!self || !self->tami)
            return;
        self->tami->Owner().SetLocalScale({1, 1, 1});
        self->tami->SetAnimation("walk", true, false, 0);
    });
    seq.Append(tw::MoveX(tweens, tami->Owner(), tami->Owner().Position().x - kWalkDistance, kWalkSeconds));
    seq.AppendCallback([self, getAll] {
        if (!self)
            return;
        if (RewardScene::TUTORIAL) {
            GameSounds::RowSound("reward_tami_disapointed");
            self->AfterNarration(
                "reward_tami_disapointed",
                [self] {
                    if (self)
                        self->RefreshTamiSad();
                },
                [self] {
                    if (self)
                        self->WalkInDone();
                });
        } else if (getAll) {
            self->seqTami.Kill();
            GameSounds::RowSound("reward_particle_07");
            GameSounds::RowSound("narr_clean_15");
            if (self->tami)
                self->tami->SetAnimation("ending", true, false, 0);
            if (RewardScene* scene = RewardScene::Instance())
                scene->ShowParticle(RewardScene::kAllStickersParticle);
            self->AfterNarration("narr_clean_15", {}, [self] {
                if (!self)
                    return;
                self->WalkInDone();
                self->RefreshTami();
            });
        } else {
            GameSounds::RowSound("reward_tami_hi");
            self->AfterNarration(
                "reward_tami_hi",
                [self] {
                    if (self)
                        self->RefreshTami();
                },
                [self] {
                    if (self)
                        self->WalkInDone();
                });
        }
    });
    return seq;
}

// Runs before at once, waits for the length of the narration under key, then runs done. It does
// not play the sound; the caller does. A length of 0 adds no interval, so done follows straight
// on.
void RewardUI::AfterNarration(const char* key, std::function<void()> before, std::function<void()> done) {
    const float wait = SoundManager::Instance().GetNarrationLength(key);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (before)
        seq.AppendCallback(std::move(before));
    if (wait > 0)
        seq.AppendInterval(wait);
    seq.AppendCallback(std::move(done));
}

engine::Tween RewardUI::WalkOut() {
    seqTami.Kill();
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Tween seq = tw::Sequence(tweens);
    if (!tami)
        return seq;
    engine::Ref<RewardUI> self(this);
    seq.AppendCallback([self] {
        if (!self || !self->tami)
            return;
        self->tami->Owner().SetLocalScale({-1, 1, 1});
        self->tami->SetAnimation("walk", true, false, 0);
    });
    seq.Append(tw::MoveX(tweens, tami->Owner(), tami->Owner().Position().x + kWalkDistance, kWalkSeconds));
    seq.AppendCallback([self] {
        if (self)
            self->RefreshTami();
    });
    return seq;
}

// A five-second idle cycle: idle_01 for three, idle_02 for two, then it calls itself to start
// over. Each round replaces seqTami, so killing that field in WalkIn or WalkOut stops the cycle
// before the walk animation is set.
void RewardUI::RefreshTami() {
    engine::Ref<RewardUI> self(this);
    seqTami = tw::Sequence(GetEngine().Tweens())
                  .AppendCallback([self] {
                      if (self && self->tami)
                          self->tami->SetAnimation("idle_01", true, false, 0);
                  })
                  .AppendInterval(3)
                  .AppendCallback([self] {
                      if (!self)
                          return;
                      if (self->_state == 0)
                          GameSounds::RowSound("reward_tami_idle_02");
                      if (self->tami)
                          self->tami->SetAnimation("idle_02", true, false, 0);
                  })
                  .AppendInterval(2)
                  .AppendCallback([self] {
                      if (self)
                          self->RefreshTami();
                  });
}

void RewardUI::RefreshTamiSad() {
    engine::Ref<RewardUI> self(this);
    seqTami = tw::Sequence(GetEngine().Tweens())
                  .AppendCallback([self] {
                      if (self && self->tami)
                          self->tami->SetAnimation("idle_03", true, false, 0);
                  })
                  .AppendInterval(3);
}

void RewardUI::PlaceTutorialCutOut(engine::Object& button, engine::Vec2 size, Vec3 handOffset) {
    if (mask)
        mask->SetActive(true);
    if (maskInner) {
        maskInner->Owner().SetActive(true);
        // The position is read once, so the button must have finished moving; a later move would
        // leave the cut-out behind.
        maskInner->Owner().SetPosition(button.Position());
        maskInner->SetRectSize(size);
    }
    if (hand)
        hand->SetPosition(button.Position() + handOffset);
}

void RewardUI::CheckTutorial() {
    if (!RewardScene::TUTORIAL)
        return;
    if (_state == 0) {
        if (btnOpen)
            PlaceTutorialCutOut(btnOpen->Owner(), {3.5f, 3.5f}, {0.75f, -0.3f, 0});
    } else if (_state == 1) {
        if (pictograms.size() > kTutorialCategory && pictograms[kTutorialCategory])
            PlaceTutorialCutOut(pictograms[kTutorialCategory]->Owner(), {3, 3}, {0.7f, -0.3f, 0});
    } else {
        if (mask)
            mask->SetActive(true);
        if (maskInner) {
            maskInner->Owner().SetPosition({0, 1000, 0});
            maskInner->Owner().SetActive(false);
        }
        if (hand)
            hand->SetActive(false);
        if (maskStickerBar) {
            maskStickerBar->SetActive(true);
            if (stickerBar)
                maskStickerBar->SetPosition(stickerBar->Owner().Position() + Vec3{0, -0.01f, 0});
        }
    }
}

void RewardUI::ClickEvent(int index) {
    const bool tutorial = RewardScene::TUTORIAL;
    if (index == -2) {
        if (tutorial)
            return;
        GameSounds::RowSound("reward_select_01");
        HideMenu();
        return;
    }
    if (index == -1) {
        if (tutorial) {
            if (mask)
                mask->SetActive(false);
        } else {
            GameSounds::RowSound("reward_select_01");
        }
        ShowMenu();
        return;
    }
    // ShowMenu sets _state to 1 only when its animation ends, so a pictogram click that arrives
    // with the menu closed or still opening is dropped.
    if (_state == 0)
        return;
    if (tutorial && index != kTutorialCategory)
        return;
    if (tutorial && mask)
        mask->SetActive(false);
    GameSounds::RowSound("reward_select_01");
    OpenCategory(index);
}

void RewardUI::OpenCategory(int category) {
    SetTouchBlocked(true);
    const int all = static_cast<int>(pictograms.size());
    // The chosen pictogram is sent away and the others are brought back, including one hidden by
    // an earlier choice. With seven pictograms and category 2, number 2 gets (false, 7, 7) and the
    // rest get (true, 0, 7).
    for (int i = 0; i < all; ++i)
        if (pictograms[static_cast<size_t>(i)])
            pictograms[static_cast<size_t>(i)]->RestartPictogram(i != category, i == category ? all : 0, all);
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<RewardUI> self(this);
    // The empty callback gives the joins below something to attach to, so they start together even
    // when one of the parts is absent.
    engine::Tween seq = tw::Sequence(tweens).AppendCallback([] {});
    // _state still holds its old value here: the second argument is true when coming from the menu
    // and false when switching from another open category. Setting _state to 2 must stay after
    // this call.
    if (stickerBar)
        seq.Join(stickerBar->Open(category, _state != 2));
    if (btnClose)
        seq.Join(
            tw::MoveY(tweens, btnClose->Owner(), 1.47f - RewardVisibleHalf().y + 1.4f, kMenuMoveSeconds));
    seq.Join(Zoom(true));
    seq.AppendCallback([self] {
        SetTouchBlocked(false);
        if (self && RewardScene::TUTORIAL)
            self->CheckTutorial();
    });
    _state = 2;
}

void RewardUI::ShowMenu() {
    SetTouchBlocked(true);
    GameSounds::RowSound("reward_x_appear");
    const engine::Vec2 half = RewardVisibleHalf();
    engine::Object* pivot = ClosePivot();
    if (pivot != nullptr) {
        // OpenCategory may have raised the close button, so it is put back in its corner before it
        // swings in. Positions are set with the pivot straight; the turn to -90 gives the tween
        // below its starting angle.
        pivot->SetLocalEuler({0, 0, 0});
        pivot->SetPosition({half.x - 1, 1 - half.y - 3.7f, 0});
        btnClose->Owner().SetPosition({half.x - 1, 1 - half.y, 0});
        pivot->SetLocalEuler({0, 0, -90});
    }
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<RewardUI> self(this);
    engine::Tween seq = tw::Sequence(tweens).Append(WalkOut());
    if (btnOpen)
        seq.Join(tw::Scale(tweens, btnOpen->Owner(), Vec3{0, 0, 0}, kMenuMoveSeconds));
    if (pivot != nullptr)
        seq.Join(tw::LocalRotate(tweens, *pivot, {0, 0, 0}, kMenuMoveSeconds).SetEase(engine::Ease::OutBack));
    seq.Join(ShowPictograms(true));
    seq.AppendCallback([self] {
        if (!self)
            return;
        self->_state = 1;
        SetTouchBlocked(false);
        self->CheckTutorial();
    });
}

void RewardUI::HideMenu() {
    SetTouchBlocked(true);
    GameSounds::RowSound("reward_x_disappear");
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<RewardUI> self(this);
    engine::Tween seq = tw::Sequence(tweens).Append(WalkIn(false));
    if (btnOpen)
        seq.Join(tw::Scale(tweens, btnOpen->Owner(), Vec3{1, 1, 1}, kMenuMoveSeconds)
                     .SetEase(engine::Ease::OutBack));
    if (engine::Object* pivot = ClosePivot())
        seq.Join(
            tw::LocalRotate(tweens, *pivot, {0, 0, -90}, kMenuMoveSeconds).SetEase(engine::Ease::InBack));
    seq.Join(ShowPictograms(false));
    seq.Join(Zoom(false));
    if (stickerBar)
        seq.Join(stickerBar->Close());
    seq.AppendCallback([self] {
        if (!self)
            return;
        self->_state = 0;
        SetTouchBlocked(false);
    });
}

// The work is one callback, so the returned sequence adds no time and callers do not wait for the
// pictograms' own animation. pictogramsShowHide gives the order of appearance, while pictograms is
// indexed by category.
engine::Tween RewardUI::ShowPictograms(bool show) {
    engine::Ref<RewardUI> self(this);
    return tw::Sequence(GetEngine().Tweens()).AppendCallback([self, show] {
        if (!self)
            return;
        const int n = static_cast<int>(self->pictogramsShowHide.size());
        for (int i = 0; i < n; ++i)
            if (const auto& button = self->pictogramsShowHide[static_cast<size_t>(i)])
                button->RestartPictogram(show, i, n);
    });
}

engine::Tween RewardUI::Zoom(bool zoomIn) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Tween seq = tw::Sequence(tweens);
    if (!trObject)
        return seq;
    // The zoomed-in pose, scale 1 and raised by 0.8, is the one reward_templates::DecorationAt
    // gives its positions for, so changing it here means changing those positions too.
    const float s = zoomIn ? 1.0f : 1.2f;
    seq.Append(tw::Scale(tweens, *trObject, Vec3{s, s, s}, kZoomSeconds));
    seq.Join(tw::LocalMoveY(tweens, *trObject, zoomIn ? 0.8f : 0.0f, kZoomSeconds));
    return seq;
}

void RewardUI::FinishTutorial() {
    if (mask)
        mask->SetActive(false);
}

void RewardUI::WalkInDone() {
    _walkInDone = true;
    CheckInitialDone();
}

void RewardUI::InitialSequenceDone() {
    _initialSequenceDone = true;
    CheckInitialDone();
}

// The entry sequence and the greeting end independently, and a narration of length 0 leaves little
// between them. Both sides call this, and whichever comes later passes the test.
void RewardUI::CheckInitialDone() {
    if (_walkInDone && _initialSequenceDone && _initialDone)
        _initialDone();
}
