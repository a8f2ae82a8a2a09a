/*
 * Judges how far a picture is wiped from the surface's matched and unmatched pixel counts, and
 * finishes the rest with the routines of PaintMask. The counts are read anew on each call; without
 * a surface the rates come out as 0 and the clear tests as false. IronCloth::CheckClear starts its
 * own finishing fade, while MakeupBubble and MakeupMirroMask only answer and hand out a routine
 * for the caller to start.
 */
#include "game/core/paint_masks.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/render_tweens.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tween/builders.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"

float TableStain::OpaqueShare(const engine::Image& picture) {
    if (picture.pixels.empty()) return 0;
    const auto opaque = std::count_if(picture.pixels.begin(), picture.pixels.end(), [](engine::Rgba8 p) { return p.a != 0; });
    return static_cast<float>(opaque) / static_cast<float>(picture.pixels.size());
}

// Falls as matched pixels grow: with 1000 pixels, 600 of them matched at the start and no
// clearRateDivisor, the divisor is 0.4, so 600 matched gives 1, 800 gives 0.5 and 1000 gives 0.
float TableStain::GetClearRate() const {
    const SketchSurface* s = Surface();
    if (!s || s->Matched() + s->Unmatched() == 0) return 0;
    const float all = static_cast<float>(s->Matched() + s->Unmatched());
    const float divisor = clearRateDivisor.value_or(static_cast<float>(s->Matched() + s->Unmatched() - StartMatched()) / all);
    // A picture without stain has no share to divide by: nothing is left to wipe.
    if (!(divisor > 0)) return 0;
    return (1 - static_cast<float>(s->Matched()) / all) / divisor;
}

engine::Routine TableStain::CClear() { return FadeAbove(rendererOther, {}); }

void TableStain::ClearAll() { StartRoutine(CClear()); }

engine::Routine ToiletStain::CStartFill() {
    return Walk(kFillPixelsPerFrame, [this] {
        if (onFilled) onFilled();
    });
}

// Takes one second: t = 0.25 gives alpha 0.75. The colour is written before the end test, so the
// frame that carries t past 1 leaves alpha at 0.
engine::Routine ToiletStain::CFadeSmell() {
    engine::Ref<engine::SkeletonAnimation> smell = animSmell;
    float t = 0;
    co_await engine::NextFrame();
    for (;;) {
        t += GetEngine().Time().DeltaTime();
        if (smell)
            if (auto* renderer = smell->Owner().GetComponent<engine::SkeletonRenderer>())
                renderer->color = {1, 1, 1, std::max(1 - t, 0.0f)};
        if (t > 1) break;
        co_await engine::NextFrame();
    }
}

void IronCloth::OnStart() {
    SketchInit();
    _inOut = Owner().GetComponent<InOutObject>();
}

// Passes above 13 parts in 14, so 100 unmatched pixels need at least 1301 matched. No earlier pass
// is remembered: each further call over the limit starts another fade with its own callback.
bool IronCloth::CheckClear(std::function<void()> actionClear) {
    const SketchSurface* s = Surface();
    if (!s || s->Matched() <= 13 * s->Unmatched()) return false;
    StartRoutine(CChangeRest(std::move(actionClear)));
    return true;
}

engine::Routine IronCloth::CChangeRest(std::function<void()> actionDone) {
    return FadeAbove(rendererDirty, std::move(actionDone));
}

namespace {

// The key is captured as a bare pointer and read when the sequence plays, so it must outlive the
// tween, as a string literal does.
engine::Tween SoundThenSlide(engine::Engine& engine, const char* key, engine::Ref<InOutObject> inOut, bool in) {
    engine::Tween seq = engine::tween::Sequence(engine.Tweens());
    seq.AppendCallback([key] { GameSounds::RowSound(key); });
    if (inOut) seq.Append(in ? inOut->MoveIn(0.8f) : inOut->MoveOut(0.8f));
    return seq;
}

}  // namespace

engine::Tween IronCloth::MoveIn() { return SoundThenSlide(GetEngine(), "bedroom_3_cloth_appear", _inOut, true); }

engine::Tween IronCloth::MoveOut() { return SoundThenSlide(GetEngine(), "bedroom_3_cloth_disappear", _inOut, false); }

bool MakeupBubble::IsClear() const {
    const SketchSurface* s = Surface();
    return s && s->Matched() > 98 * s->Unmatched();
}

engine::Routine MakeupBubble::CChangeRest() { return FillShown(); }

engine::Ref<engine::SpriteRenderer> MakeupBubble::FoamRenderer() const {
    return Owner().GetComponent<engine::SpriteRenderer>();
}

engine::Tween MakeupBubble::DoFade(float alpha) {
    auto* renderer = Owner().GetComponent<engine::SpriteRenderer>();
    // An empty wait of the same length keeps a sequence built around the fade in time.
    if (!renderer) return engine::tween::Interval(GetEngine().Tweens(), 1);
    return engine::tween::FadeSprite(GetEngine().Tweens(), *renderer, alpha, 1);
}

int MakeupMirroMask::ErasedCount(const engine::Image& picture) {
    return static_cast<int>(
        std::count_if(picture.pixels.begin(), picture.pixels.end(), [](engine::Rgba8 p) { return p.a == 0; }));
}

float MakeupMirroMask::GetRate() const {
    const SketchSurface* s = Surface();
    if (!s) return 0;
    // Pixels erased from the outset are no progress: 650 matched, 200 of them at the start, and 50
    // unmatched give 450 / 500 = 0.9.
    const int e = std::max(s->Matched() - erasedAtStart.value_or(StartMatched()), 0);
    if (e + s->Unmatched() == 0) return 0;
    return static_cast<float>(e) / static_cast<float>(e + s->Unmatched());
}

bool MakeupMirroMask::IsClear() const { return GetRate() > 0.98f; }

engine::Routine MakeupMirroMask::CChangeRest() { return FadeAll(); }
