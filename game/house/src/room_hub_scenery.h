#pragma once

#include <array>
#include <string>

#include "game/core/rendering_object.h"
#include "game/house/room_hubs.h"

namespace room_hub_scenery {

/// Entry 0 shown while pending, entry 1 once done; a shorter list draws what it has.
inline void SetPair(const DirtyCleanPair& pair, bool done) {
    if (pair.size() > 0 && pair[0]) pair[0]->SetActive(!done);
    if (pair.size() > 1 && pair[1]) pair[1]->SetActive(done);
}

/// Skin `skins[choice]` for a choice 0..2; any other value leaves the skin as it is.
inline void SetSkinByChoice(RenderingObject& rendering, int choice, const std::array<const char*, 3>& skins) {
    if (choice >= 0 && choice < 3) rendering.SetSkin(skins[static_cast<size_t>(choice)]);
}

/// Initialised, then "clean" or "dirty" looped.
inline void SetCleanLoop(const engine::Ref<RenderingObject>& rendering, bool done, const std::string& prefix = "") {
    if (!rendering) return;
    rendering->Init();
    rendering->SetAnimation(prefix + (done ? "clean" : "dirty"), true, false, 0);
}

}  // namespace room_hub_scenery
