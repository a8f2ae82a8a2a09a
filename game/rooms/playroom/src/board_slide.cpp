/*
 * Chains a sound and a slide into one sequence for the caller to place; the callback keeps only
 * the key pointer, so that string must outlive the tween, as a literal does.
 */
#include "game/rooms/playroom/src/board_slide.h"

#include "engine/tween/builders.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"

namespace board_slide {

engine::Tween SoundThenSlide(engine::TweenManager& tweens, const char* key,
                             const engine::Ref<InOutObject>& inOut, bool in) {
    engine::Tween seq = engine::tween::Sequence(tweens);
    seq.AppendCallback([key] { GameSounds::RowSound(key); });
    if (inOut)
        seq.Append(in ? inOut->MoveIn(0.5f) : inOut->MoveOut());
    return seq;
}

}  // namespace board_slide
