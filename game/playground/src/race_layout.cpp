/*
 * Creates the countdown pictures under the camera and puts them in the race's list, from which
 * MiniRaceScene::Countdown shows them by index.
 */
#include "game/playground/src/race_layout.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/core/activity_kit.h"
#include "game/playground/playground_frame.h"
#include "game/playground/src/playground_art.h"

namespace race_layout {

void BuildCountdown(engine::Scene& scene, engine::Object& camera, playground::MiniRaceScene& race) {
    constexpr int kOrderCountdown = 70;
    // The order of the names becomes the order of the list, and Countdown counts down by index.
    // The objects are appended, so the list has to be empty beforehand for the indices to match.
    const char* names[4] = {"countdown_start", "countdown_1", "countdown_2", "countdown_3"};
    for (const char* name : names) {
        engine::Object& object = activity_kit::SpriteObject(
            scene, &camera, name, playground_art::Picture(std::string("common/") + name), {0, 0.4f, 10},
            kOrderCountdown);
        object.SetActive(false);
        race.listCountDown.emplace_back(&object);
    }
}

}  // namespace race_layout
