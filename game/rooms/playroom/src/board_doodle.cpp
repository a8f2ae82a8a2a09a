/*
 * Decides when the sketch counts as wiped and supplies the fade that BoardEraser then starts.
 */
#include "game/rooms/playroom/board_doodle.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"

bool BoardDoodle::IsClear() const {
    const SketchSurface* s = Surface();
    // Needs strictly more than 98 matched per unmatched: 981 to 10 is clear, 980 to 10 is not. No
    // surface counts as clear.
    return !s || s->Matched() > 98 * s->Unmatched();
}

engine::Routine BoardDoodle::CChangeRest() {
    engine::Ref<BoardDoodle> self(this);
    co_await engine::NextFrame();
    // Either may be gone after the frame's wait.
    if (!self || !Surface())
        co_return;
    Surface()->SetRestNow();
    Upload();
}

engine::Tween BoardDoodle::FadeOut() {
    auto* renderer = Owner().GetComponent<engine::SpriteRenderer>();
    // Without a renderer, an interval keeps the caller's timing.
    if (!renderer)
        return engine::tween::Interval(GetEngine().Tweens(), kFadeSeconds);
    return engine::tween::FadeSprite(GetEngine().Tweens(), *renderer, 0, kFadeSeconds);
}

engine::Ref<engine::SpriteRenderer> BoardDoodle::SketchRenderer() const {
    return Owner().GetComponent<engine::SpriteRenderer>();
}
