#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/input/user_input.h"
#include "game/core/sketch_book_object.h"
#include "game/rooms/garden/dog_in_scene.h"
#include "game/rooms/garden/dog_in_tools.h"

using Norvu::Module::Input::UserInput;

namespace {

// Stage events one web gives before it is gone: each pull that raises its stage, and its removal.
int StageEvents(const SpiderWeb& web) {
    const int n = static_cast<int>(web.material.size());
    if (n == 0 || web.maxDistance <= 0)
        return 0;
    int events = 0, reached = 0;
    for (int pull = 1; static_cast<float>(pull) < web.maxDistance; ++pull) {
        const float ratio = static_cast<float>(pull) / web.maxDistance;
        int index = 0;
        for (int i = 0; i < n; ++i)
            if (static_cast<float>(i) / static_cast<float>(n) < ratio)
                ++index;
        if (index > reached) {
            reached = index;
            ++events;
        }
    }
    return events + 1;
}

}  // namespace

std::vector<std::string> CheckDogInScene(DogInScene& scene) {
    std::vector<std::string> problems;
    auto report = [&problems](std::string line) {
        engine::LogError("DogInScene: " + line);
        problems.push_back(std::move(line));
    };
    int events = 0;
    for (size_t i = 0; i < scene.listWeb.size(); ++i) {
        SpiderWeb* web = scene.listWeb[i].Get();
        if (web == nullptr) {
            report("listWeb has an empty entry " + std::to_string(i));
            continue;
        }
        // With four pulls the third reaches stage ceil(0.75 n), which must be a picture.
        if (web->material.size() < 4)
            report("web " + std::to_string(i) + "'s material list holds " +
                   std::to_string(web->material.size()) + " stages, not at least 4");
        events += StageEvents(*web);
    }
    if (events < DogInScene::kStageEvents)
        report("listWeb gives " + std::to_string(events) + " stage events, not " +
               std::to_string(DogInScene::kStageEvents) + "; the web step ends when every web is gone");
    if (scene.listSpider.empty())
        report("listSpider is empty");
    for (size_t i = 0; i < scene.listSpider.size(); ++i) {
        DogInSpider* spider = scene.listSpider[i].Get();
        if (spider == nullptr) {
            report("listSpider has an empty entry " + std::to_string(i));
            continue;
        }
        if (spider->index < 0 || spider->index > 2)
            report("spider " + std::to_string(i) + "'s speed class " + std::to_string(spider->index) +
                   " is not 0, 1 or 2");
        if (!spider->line || !spider->lineEnd)
            report("spider " + std::to_string(i) + " has no thread");
    }
    if (!scene.wall || !scene.wall->sketchTexture || !scene.wall->brushTexture)
        report("the wall surface has no picture or brush");
    if (!scene.duster || !scene.duster->collision) {
        report("duster or its head's collision is missing");
    } else if (auto* input = scene.duster->Owner().GetComponent<UserInput>(); input && input->Enabled()) {
        // The web step switches it on once it has slid in; on before, it could be dragged mid-slide.
        report("the duster's touch input starts on; the web step switches it on");
        input->SetEnabled(false);
    }
    if (!scene.cloth)
        report("cloth is missing");
    else if (auto* input = scene.cloth->Owner().GetComponent<UserInput>(); input && input->Enabled()) {
        // The wall step switches it on; on from the start it could wipe during the web step.
        report("the towel's touch input starts on; the wall step switches it on");
        input->SetEnabled(false);
    }
    if (scene.particles.size() < 2)
        report("particles holds " + std::to_string(scene.particles.size()) + " effects, not 2");
    return problems;
}
