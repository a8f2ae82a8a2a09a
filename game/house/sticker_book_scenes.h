#pragma once

namespace engine {
class Engine;
}

/// Registers the sticker book scene "reward" and its templates (the sticker set and the particles).
void RegisterStickerBookScenes(engine::Engine& engine);
