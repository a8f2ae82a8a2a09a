/*
 * Builds the slide tweens shared by the hose and the tray, each a sound callback followed by a
 * move in or out.
 */
#include "game/rooms/garden/src/pool_slide.h"

#include "engine/tween/builders.h"
#include "game/core/game_sounds.h"

namespace pool_slide {

namespace {

constexpr float kSlideIn = 0.5f;

// The callback keeps the pointer, not a copy of the text, so `sound` must outlive the tween;
// string literals do.
engine::Tween Sound(engine::Engine& engine, const char* sound) {
    return engine::tween::Sequence(engine.Tweens()).AppendCallback([sound] { GameSounds::RowSound(sound); });
}

}  // namespace

engine::Tween In(engine::Engine& engine, InOutObject* slide, const char* sound) {
    engine::Tween seq = Sound(engine, sound);
    if (slide != nullptr)
        seq.Append(slide->MoveIn(kSlideIn));
    return seq;
}

engine::Tween Out(engine::Engine& engine, InOutObject* slide, const char* sound) {
    engine::Tween seq = Sound(engine, sound);
    if (slide != nullptr)
        seq.Append(slide->MoveOut());
    return seq;
}

}  // namespace pool_slide
