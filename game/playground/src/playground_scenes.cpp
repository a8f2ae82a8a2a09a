/*
 * Registers all playground scenes with the engine in one call: the shared ones first, then the
 * three races.
 */
#include "game/playground/playground_scenes.h"

#include "game/playground/grass_scene.h"
#include "game/playground/mini_menu.h"
#include "game/playground/run_scene.h"
#include "game/playground/vacuum_scene.h"

void RegisterPlaygroundScenes(engine::Engine& engine) {
    RegisterPlaygroundFrameScenes(engine);
    RegisterGrassScenes(engine);
    RegisterRunScenes(engine);
    RegisterVacuumScenes(engine);
}
