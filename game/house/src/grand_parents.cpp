/*
 * Keeps the grandparents' skeleton moving by chaining clips: whenever one completes, a listener
 * starts the next idle clip. A press puts in a happy or worried clip, and the same listener leads
 * back to idle after it.
 */
#include "game/house/grand_parents.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/core/data_mng.h"

namespace {
constexpr int kIdleClips = 5;
constexpr int kFirstClips = 3;
}  // namespace

void GrandParents::StartAdditional() {
    CommonControlObject::StartAdditional();
    _animation = Owner().GetComponent<engine::SkeletonAnimation>();
    SetGrandParentsIdle();
}

void GrandParents::SetGrandParentsIdle() {
    if (!_animation)
        return;
    const DataMNG& d = DataMNG::Instance();
    // The idle mood needs all three conditions; a single -1 makes it dirty. A press looks at the
    // state of room 0 instead.
    const bool clean = d.isCleanSofa && d.potLeft != -1 && d.frame != -1;
    const std::string name =
        std::string(clean ? "clean_0" : "dirty_0") + (_grandParentsAnimation >= kFirstClips ? "2" : "1");
    _animation->SetAnimation(0, name, false);
    // Counts 0 to 4 and wraps. Counts 0 to 2 play the clip ending in 1, counts 3 and 4 the one
    // ending in 2.
    _grandParentsAnimation = _grandParentsAnimation + 1 == kIdleClips ? 0 : _grandParentsAnimation + 1;
    ListenForCompletion();
}

void GrandParents::OnPressedAdditional() {
    if (!_animation)
        return;
    const float r = GetEngine().RandomRange(0.0f, 1.0f);
    const char* n = r < 0.5f ? "1" : "2";
    const bool clean = DataMNG::Instance().IsInteractionClear(0);
    _animation->SetAnimation(0, std::string(clean ? "happy_0" : "worry_0") + n, false);
    ListenForCompletion();
}

// Adds the listener once. A further one per clip would start several idle clips at each completion
// and push the count ahead too fast.
void GrandParents::ListenForCompletion() {
    if (listening_ || !_animation)
        return;
    listening_ = true;
    engine::Ref<GrandParents> self(this);
    _animation->OnComplete().AddListener(
        [self](engine::TrackEntry&) {
            if (self)
                self->SetGrandParentsIdle();
        },
        engine::Ref<engine::Identifiable>(this));
}
