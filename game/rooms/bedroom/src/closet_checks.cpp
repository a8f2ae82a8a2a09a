/*
 * Compares a built closet with the counts and kinds the activity relies on, logs each mismatch and
 * returns them all as text. Two of them are also corrected on the spot: a place collider that
 * starts on is switched off, and a duster input that starts off is switched on. The rest is only
 * reported, so the scene keeps those gaps.
 */
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "framework/input/user_input.h"
#include "game/core/closet_stickerbar.h"
#include "game/rooms/bedroom/closet_duster.h"
#include "game/rooms/bedroom/closet_hanger.h"
#include "game/rooms/bedroom/closet_scene.h"

using Norvu::Module::Input::UserInput;

std::vector<std::string> CheckClosetScene(ClosetScene& scene) {
    std::vector<std::string> problems;
    auto report = [&problems](std::string line) {
        // Logging has to come before the push, since std::move gives the text away.
        engine::LogError("ClosetScene: " + line);
        problems.push_back(std::move(line));
    };
    auto count = [&report](const char* list, size_t have, int want) {
        if (static_cast<int>(have) != want)
            report(std::string(list) + " holds " + std::to_string(have) + " entries, not " +
                   std::to_string(want));
    };
    count("listDust", scene.listDust.size(), ClosetScene::kDust);
    count("listHanger", scene.listHanger.size(), ClosetScene::kPlaces);
    count("listGuide", scene.listGuide.size(), ClosetScene::kPlaces);
    // A missing bar counts as 0 entries and so shows up as a wrong count instead of being
    // dereferenced.
    count("the bar's listItem", scene.stickerbar ? scene.stickerbar->listItem.size() : 0,
          ClosetScene::kTrayEntries);

    for (size_t i = 0; i < scene.listHanger.size(); ++i) {
        ClosetHanger* place = scene.listHanger[i].Get();
        if (place == nullptr) {
            report("listHanger has an empty entry " + std::to_string(i));
            continue;
        }
        // The index decides the kind, clothes places first: with five of them, place 4 must take
        // clothes and place 5 must not.
        const bool clothes = static_cast<int>(i) < ClosetScene::kClothPlaces;
        if (place->isCloth != clothes)
            report("place " + std::to_string(i) +
                   (clothes ? " must take clothes" : " must not take clothes"));
        if (auto* collider = place->Owner().GetComponent<engine::Collider2D>();
            collider && collider->Enabled()) {
            report("place " + std::to_string(i) + "'s collider starts on; the hanging step switches it on");
            collider->SetEnabled(false);
        }
    }
    if (!scene.duster) {
        report("duster is missing");
    } else if (auto* input = scene.duster->Owner().GetComponent<UserInput>(); input && !input->Enabled()) {
        report("the duster's touch input starts off; no step switches it on");
        input->SetEnabled(true);
    }
    if (scene.particles.size() < 2)
        report("particles holds " + std::to_string(scene.particles.size()) + " effects, not 2");
    return problems;
}
