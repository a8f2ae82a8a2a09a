/*
 * Judges when the duck picture is finished, and completes it one frame later before closing its
 * popup.
 */
#include "game/rooms/playroom/kids_shelf_duck.h"

#include "engine/core/engine.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "game/rooms/playroom/shelf_popup.h"

bool KidsShelfDuck::IsClear() const {
    const SketchSurface* surface = Surface();
    // True above 99 percent matched: one unmatched needs at least 100 matched. An empty count, 0 <
    // 0, is not clear.
    return surface != nullptr && surface->Unmatched() * 99 < surface->Matched();
}

engine::Routine KidsShelfDuck::CChangeRest() {
    engine::Ref<KidsShelfDuck> self(this);
    co_await engine::NextFrame();
    if (!self)
        co_return;
    if (SketchSurface* surface = self->Surface()) {
        surface->SetShownRestNow();
        self->Upload();
    }
    if (KidsShelfScene* scene = KidsShelfScene::Instance(); scene && scene->popupDuck)
        scene->popupDuck->Close();
}
