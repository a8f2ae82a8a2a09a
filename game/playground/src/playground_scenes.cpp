#include "game/playground/playground_scenes.h"

#include "game/playground/grass_scene.h"
#include "game/playground/mini_menu.h"

void RegisterPlaygroundScenes(engine::Engine& engine) {
    RegisterPlaygroundFrameScenes(engine);
    RegisterGrassScenes(engine);
}
