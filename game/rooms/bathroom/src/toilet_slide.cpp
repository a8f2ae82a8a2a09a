/*
 * Builds the slide-in and slide-out sequences for a tool, each opening with its sound; without a
 * slide, the sound plays alone.
 */
#include "game/rooms/bathroom/toilet_slide.h"

#include "engine/tween/builders.h"
#include "game/core/game_sounds.h"

namespace toilet_slide {

namespace {
constexpr float kSlideIn = 0.5f;
}

engine::Tween In(engine::Engine& engine, InOutObject* slide, const char* sound) {
    engine::Tween seq = engine::tween::Sequence(engine.Tweens());
    // Played when the sequence runs, not when it is built, so the text behind the pointer must
    // last until then.
    seq.AppendCallback([sound] { GameSounds::Effect(sound); });
    if (slide != nullptr)
        seq.Append(slide->MoveIn(kSlideIn));
    return seq;
}

engine::Tween Out(engine::Engine& engine, InOutObject* slide, const char* sound) {
    engine::Tween seq = engine::tween::Sequence(engine.Tweens());
    seq.AppendCallback([sound] { GameSounds::Effect(sound); });
    if (slide != nullptr)
        seq.Append(slide->MoveOut());
    return seq;
}

}  // namespace toilet_slide
