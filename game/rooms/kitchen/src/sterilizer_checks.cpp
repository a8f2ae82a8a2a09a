/*
 * Checks the sterilizer's authored parts and returns a line for each shortfall, logging it as
 * well. Two of them are also corrected on the spot: touch input that starts on is switched off,
 * and a starting animation that would end too early is frozen. The rest are only reported. Checks
 * on the door itself come last and are left out when there is no door.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/input/user_input.h"
#include "game/rooms/kitchen/sterilizer_button.h"
#include "game/rooms/kitchen/sterilizer_head.h"
#include "game/rooms/kitchen/sterilizer_scene.h"

// The scene's steps wait on the door's animations and on its input: authored wrong, the door
// would close on its own before the child pulls it, or never. Each shortfall is one log line.
namespace {

struct Problems {
    std::vector<std::string> lines;
    void Add(const std::string& line) {
        engine::LogError("sterilizer: " + line);
        lines.push_back(line);
    }
};

void NeedAnimations(Problems& problems, const engine::Ref<engine::SkeletonAnimation>& part, const char* what,
                    std::initializer_list<const char*> names) {
    // One line for a missing skeleton is enough; its animations cannot be looked up.
    if (!part) {
        problems.Add(std::string(what) + " skeleton is missing");
        return;
    }
    for (const char* name : names)
        if (part->Data().FindAnimation(name) == nullptr)
            problems.Add(std::string(what) + " has no \"" + name + "\" animation");
}

// The door's check runs from the first frame; the earliest the Open step comes is when the
// screen has opened (longer behind the loading screen).
void CheckStartingAnimation(Problems& problems, engine::SkeletonAnimation& door) {
    const engine::TrackEntry* entry = door.GetCurrent(0);
    // No animation, or a looping one, has no end that could be taken for the door having closed.
    if (entry == nullptr || entry->Loop())
        return;
    // At a rate of 0 or below the end is never reached, and the division below needs a positive
    // rate.
    const float rate = door.TimeScale() * entry->TimeScale();
    if (rate <= 0)
        return;
    const float opensAfter = std::max(SceneMNG::kFadeInSeconds, SceneMNG::kLoadingWaitSeconds);
    // With 1 s long, 0.25 s played and a rate of 0.5, the end comes after 0.75 / 0.5 = 1.5 s.
    const float endsAfter = (entry->Duration() - entry->TrackTime()) / rate;
    if (endsAfter > opensAfter)
        return;
    problems.Add("the door's starting animation \"" + entry->AnimationName() + "\" ends " +
                 std::to_string(endsAfter) + " s in, before the door opens; it is frozen at its start");
    // PlayOnce sets the time scale back to 1 when the door's guide plays.
    door.SetTimeScale(0);
    door.SetTrackTime(0, 0);
}

}  // namespace

std::vector<std::string> CheckSterilizerScene(SterilizerScene& scene) {
    Problems problems;
    NeedAnimations(problems, scene.animHead, "the door", {SterilizerHead::kClose, "move", "on"});
    NeedAnimations(problems, scene.animBack, "the machine's back", {"on"});
    NeedAnimations(problems, scene.animFront, "the machine's front", {"on"});
    if (!scene.btn)
        problems.Add("the start button is missing");
    else if (scene.btn->listSprite.size() < 2)
        problems.Add("the start button's listSprite has " + std::to_string(scene.btn->listSprite.size()) +
                     " of 2 pictures (idle, pressed)");
    if (!scene.animHead)
        return problems.lines;

    engine::SkeletonAnimation& door = *scene.animHead;
    // SterilizerHead::OnFrame takes the end of the animation on track 0 as the door having closed,
    // whatever its name, so "move" must still be running when the guide stops it; equal lengths
    // count as too short.
    if (const auto* move = door.Data().FindAnimation("move");
        move != nullptr && move->duration <= SterilizerScene::kGuideSeconds)
        problems.Add("the door's \"move\" lasts " + std::to_string(move->duration) +
                     " s, not longer than the guide's " + std::to_string(SterilizerScene::kGuideSeconds) +
                     " s: it would end and close the door");
    if (door.Owner().GetComponent<SterilizerHead>() == nullptr)
        problems.Add("the door has no SterilizerHead");
    auto* input = door.Owner().GetComponent<Norvu::Module::Input::UserInput>();
    if (input == nullptr) {
        problems.Add("the door has no touch input");
    } else if (input->Enabled()) {
        problems.Add("the door's touch input starts on; it is switched off until the door opens");
        input->SetEnabled(false);
    }
    CheckStartingAnimation(problems, door);
    return problems.lines;
}
