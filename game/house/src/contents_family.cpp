/*
 * Builds one sequence that fades in a backdrop, lifts the family picture into view, holds it and
 * takes both away again. Show hands the sequence to its caller, and the hub's house ending appends
 * it to a longer one. Midway a callback copies the two particle templates named in the hub's
 * resetParticles, so the hub must still exist at that moment.
 */
#include "game/house/contents_family.h"

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "game/house/contents_select.h"

engine::Tween ContentsFamily::Show() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<ContentsFamily> self(this);
    engine::Tween seq = engine::tween::Sequence(tweens);
    seq.AppendCallback(
        [] { Norvu::Module::Sound::SoundManager::Instance().GetExtension().Play("contents_family_joy"); });
    if (bg)
        seq.Append(engine::tween::FadeSprite(tweens, *bg, 0.3f, 1.2f));
    // Joined to the fade, so the picture rises while the backdrop is still coming in.
    if (family)
        seq.Join(engine::tween::MoveY(tweens, *family, -0.5f, 1).SetEase(engine::Ease::OutBack));
    seq.AppendCallback([self] {
        auto& sound = Norvu::Module::Sound::SoundManager::Instance().GetExtension();
        sound.Play("contents_particle_04");
        sound.Play("contents_tami_praise");
        ContentsSelect* hub = ContentsSelect::Instance();
        // Tested when the callback fires, long after Show has returned. The sounds have already
        // played by then, so a missing hub costs just the particles.
        if (!self || hub == nullptr || hub->resetParticles.size() < 2)
            return;
        engine::Engine& engine = self->GetEngine();
        engine.Instantiate(hub->resetParticles[0]);
        if (engine::Object* follows = engine.Instantiate(hub->resetParticles[1]))
            follows->SetParent(&self->Owner(), true);
    });
    // With both sprites set, the whole show lasts 1.2 + 3 + 1 = 5.2 seconds.
    seq.AppendInterval(3);
    if (family)
        seq.Append(engine::tween::MoveY(tweens, *family, -8, 0.9f).SetEase(engine::Ease::InBack));
    if (bg)
        seq.Join(engine::tween::FadeSprite(tweens, *bg, 0, 1));
    return seq;
}
