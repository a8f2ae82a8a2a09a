// The skeleton data files (data/skeleton/*.json), read through engine::ParseSkeletonData.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"
#include "fuzz/fuzz_support.h"

using lumeko::fuzz::Require;

// A null skeleton must come with at least one problem; a non-null one must pass every check below,
// and problems reported beside it are ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const auto skeleton = engine::ParseSkeletonData(text, &problems);
    if (skeleton == nullptr) {
        Require(!problems.empty(), "a refused file names its problem");
        return 0;
    }
    // What the renderer and the tracks rely on: unique names, no negative length, events in order
    // and inside their animation.
    std::set<std::string> names;
    for (const auto& animation : skeleton->animations) {
        // The insert's `second` is false for a name already in the set, so a repeat fails here
        // like an empty name.
        Require(!animation.name.empty() && names.insert(animation.name).second, "animation names are unique");
        Require(animation.duration >= 0, "no negative duration");
        // Compares addresses, so an equal copy would not do.
        Require(skeleton->FindAnimation(animation.name) == &animation, "an animation is found by its name");
        // Starting from 0 rules out negative times; equal times pass. With a duration of 1, times
        // 0.2, 0.2, 1 pass, but 0.5 then 0.4 fails.
        float previous = 0;
        for (const auto& event : animation.events) {
            Require(event.time >= previous && event.time <= animation.duration,
                    "events sorted inside the animation");
            previous = event.time;
        }
    }
    for (const auto& skin : skeleton->skins)
        for (const auto& attachment : skin.attachments)
            Require(skeleton->FindSlot(attachment.slot) >= 0, "a skin overrides known slots only");
    return 0;
}
