/*
 * Drives Tami: an idle loop that restarts itself, and reactions that interrupt it. The handle
 * seqAnim belongs to the idle loop, and a reaction kills it before setting its own clip, since the
 * loop's timed callbacks would otherwise replace that clip within a second or so. PlayJoy,
 * PlayEnding and PlaySad return sequences for the caller to chain and go back to idling at their
 * end. Clear also records and saves the sticker being awarded.
 */
#include "game/house/contents_tami.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "game/core/data_mng.h"
#include "game/core/sticker_catalogue.h"
#include "game/house/sticker_getting_panel.h"

namespace {

Norvu::Module::Sound::Extension& Sound() {
    return Norvu::Module::Sound::SoundManager::Instance().GetExtension();
}

}  // namespace

void ContentsTami::OnStart() {
    if (rendering)
        rendering->Init();
    isClean = true;
    Refresh();
}

void ContentsTami::KillAnim() {
    seqAnim.Kill();
    // The handle is emptied as well, so a later KillAnim no longer refers to the dead sequence.
    seqAnim = engine::Tween();
}

void ContentsTami::PlayOnce(const std::string& animation) {
    if (rendering)
        rendering->SetAnimation(animation, false, false, 0);
}

void ContentsTami::Refresh() {
    StartIdleLoop(true);
}

// Idles without idle_02 and its sound. The house ending uses it until PlaySad brings back the full
// loop.
void ContentsTami::RefreshIdle01() {
    StartIdleLoop(false);
}

// Sets idle_01 at seconds 0 to 4. With idle_02 included, that clip follows at 5 and 6 and the loop
// restarts at 7; without it the restart comes at 5.
void ContentsTami::StartIdleLoop(bool withIdle02) {
    KillAnim();
    engine::Ref<ContentsTami> self(this);
    seqAnim = engine::tween::Sequence(GetEngine().Tweens());
    for (int second = 0; second < 5; ++second) {
        seqAnim.InsertCallback(static_cast<float>(second), [self] {
            if (self)
                self->PlayOnce("idle_01");
        });
    }
    const int idle02Plays = withIdle02 ? 2 : 0;
    for (int second = 5; second < 5 + idle02Plays; ++second) {
        seqAnim.InsertCallback(static_cast<float>(second), [self] {
            if (!self)
                return;
            Sound().Play("contents_tami_idle_02");
            self->PlayOnce("idle_02");
        });
    }
    // The restart runs inside the sequence that KillAnim then ends, so a tween must allow being
    // killed from its own callback.
    seqAnim.InsertCallback(static_cast<float>(5 + idle02Plays), [self, withIdle02] {
        if (self)
            self->StartIdleLoop(withIdle02);
    });
}

// The clip loops and nothing here returns to idle, so it goes on until a reaction or Refresh takes
// over.
void ContentsTami::PlayPassion() {
    KillAnim();
    Sound().Play("contents_tami_passion");
    if (rendering)
        rendering->SetAnimation("passion", true, false, 0);
}

engine::Tween ContentsTami::PlayReaction(const char* sound, const char* animation, bool loop, float seconds,
                                         void (ContentsTami::*then)()) {
    engine::Ref<ContentsTami> self(this);
    // The clip name is copied, but the sound name is kept as a bare pointer until the step runs.
    // Pass string literals, as the callers here do.
    const std::string clip = animation;
    return engine::tween::Sequence(GetEngine().Tweens())
        .AppendCallback([self, sound, clip, loop] {
            if (!self)
                return;
            // Done when the step is reached, so Tami keeps idling while a queued reaction waits
            // behind other steps.
            self->KillAnim();
            Sound().Play(sound);
            if (self->rendering)
                self->rendering->SetAnimation(clip, loop, false, 0);
        })
        .AppendInterval(seconds)
        .AppendCallback([self, then] {
            if (self)
                (self.Get()->*then)();
        });
}

engine::Tween ContentsTami::PlayJoy(std::function<void()> /*action*/) {
    return PlayReaction("contents_tami_joy", "joy", true, kJoySeconds, &ContentsTami::Refresh);
}

engine::Tween ContentsTami::PlayEnding() {
    return PlayReaction("narr_clean_05", "ending", false, kEndingSeconds, &ContentsTami::RefreshIdle01);
}

engine::Tween ContentsTami::PlaySad() {
    return PlayReaction("contents_tami_reset", "idle_03", false, kSadSeconds, &ContentsTami::Refresh);
}

// Names other than these two are logged and play nothing.
void ContentsTami::PlaySoundEffect(const std::string& sound) {
    engine::LogInfo(sound);
    if (sound == "happy_01")
        Sound().Play("contents_tami_happy_01");
    else if (sound == "happy_02")
        Sound().Play("contents_tami_happy_02");
}

// The sticker is recorded and the data saved during the call itself; just the show is deferred. A
// sticker of -1 means none: nothing is added and the box steps are left out.
engine::Tween ContentsTami::Clear(bool all, int sticker, std::function<void()> actionParticle) {
    KillAnim();
    DataMNG& data = DataMNG::Instance();
    if (sticker != -1 && all) {
        data.listSticker.push_back(sticker);
        // Checked after the push, so the award that completes the collection sets the flag itself.
        if (data.listSticker.size() == static_cast<size_t>(StickerCatalogue::kStickerCount))
            data.allStickerGet = true;
    }
    DataMNG::SaveData();

    engine::Ref<ContentsTami> self(this);
    engine::Tween q = engine::tween::Sequence(GetEngine().Tweens());
    // Joy starts as a sequence of its own instead of being appended, so the box appears while Tami
    // is cheering, not afterwards.
    q.AppendCallback([self] {
        if (self)
            (void)self->PlayJoy();
    });
    if (sticker != -1 && stickerGetting) {
        q.Append(stickerGetting->ShowBox());
        q.Append(stickerGetting->OpenBox(sticker));
    }
    // The caller's action runs even if Tami is gone by now; her return to idle is what needs her.
    q.AppendCallback([self, actionParticle] {
        if (actionParticle)
            actionParticle();
        engine::LogInfo("clear");
        if (self)
            self->Refresh();
    });
    return q;
}
