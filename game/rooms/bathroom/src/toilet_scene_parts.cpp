/*
 * Holds the scene's work that runs beside the step sequences: making and counting flies, sending
 * the bubbles down the drain, looking up effects and checking the authored data. Fly deaths end
 * the first step, since FlyDead either asks MakeFly for a replacement or moves the scene to the
 * plunger. DownBubble starts the path and shrink tweens and leaves the fading to the CFadeBubble
 * routine. CheckAuthoredData runs before the fade and adjusts the scene so that short spot lists
 * can still be completed.
 */
#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/user_input.h"
#include "game/rooms/bathroom/toilet_brush.h"
#include "game/rooms/bathroom/toilet_cleaner.h"
#include "game/rooms/bathroom/toilet_fly.h"
#include "game/rooms/bathroom/toilet_lever.h"
#include "game/rooms/bathroom/toilet_plunger.h"
#include "game/rooms/bathroom/toilet_scene.h"

namespace tw = engine::tween;
using engine::Vec3;

void ToiletScene::MakeFly(int area, bool bInstant) {
    // Counted before the checks, so the number covers attempts, including those that end in an
    // error.
    ++_countFlyMake;
    if (!flyTemplate) {
        engine::LogError("ToiletScene: flyTemplate is missing; no fly is made");
        return;
    }
    engine::Object& object = flyTemplate->Clone();
    object.SetActive(true);
    auto* fly = object.GetComponent<ToiletFly>();
    if (fly == nullptr) {
        engine::LogError("ToiletScene: flyTemplate has no ToiletFly");
        return;
    }
    // Set before Init so that Init can already use the area.
    fly->_area = area;
    fly->Init(bInstant);
}

void ToiletScene::FlyDead(int area) {
    ++_countFlyKill;
    // Replacements stop once kFliesInAll have been made, and the step ends when as many are dead.
    // With 3 at the start and 5 in all, kills 1 and 2 each bring a new fly, kills 3 and 4 bring
    // none, and kill 5 starts the plunge step.
    if (_countFlyMake <= kFliesInAll - 1)
        MakeFly(area, false);
    if (_countFlyKill > kFliesInAll - 1)
        SetState(State::Plunge);
}

void ToiletScene::DownBubble() {
    engine::Engine& engine = GetEngine();
    std::vector<Vec3> points;
    for (const auto& point : listBubblePoint)
        if (point)
            points.push_back(point->Position());
    for (const auto& bubble : listBubble) {
        if (!bubble)
            continue;
        engine::Object& object = bubble->Owner();
        // A bubble on the right joins the path after its first (left-hand) point.
        const size_t first = object.Position().x < 0 ? 0 : 1;
        // Each point is shifted by up to 0.1 in x and y, so the bubbles don't all run along one
        // line.
        std::vector<Vec3> path;
        for (size_t i = first; i < points.size(); ++i)
            path.push_back(points[i] +
                           Vec3{engine.RandomRange(-0.1f, 0.1f), engine.RandomRange(-0.1f, 0.1f), 0});
        // Gives 1.7 to 2 s, so the travel ends no later than the 2 s shrink.
        const float seconds = 2 * engine.RandomRange(0.85f, 1.0f);
        // Empty when there are no points, or when a right-hand bubble skips the single one; the
        // bubble then shrinks and fades where it is.
        if (!path.empty())
            tw::Path(engine.Tweens(), object, path, seconds);
        tw::Scale(engine.Tweens(), object, 0.1f, 2);
    }
    StartRoutine(CFadeBubble());
}

engine::Routine ToiletScene::CFadeBubble() {
    // The routine's own copy, so changes to listBubble between frames can't disturb the loop. Each
    // entry is still tested every frame, as a bubble may disappear meanwhile.
    std::vector<engine::Ref<engine::SkeletonAnimation>> bubbles = listBubble;
    co_await engine::NextFrame();
    float t = 0;
    for (;;) {
        t += GetEngine().Time().DeltaTime();
        // Falls from 1 to 0 over two seconds: t = 0.5 gives 0.75, and t = 2.1 would give -0.05 and
        // is held at 0.
        const float alpha = std::max((2 - t) / 2, 0.0f);
        for (const auto& bubble : bubbles)
            if (bubble)
                if (auto* look = bubble->Owner().GetComponent<engine::SkeletonRenderer>())
                    look->color = {1, 1, 1, alpha};
        // Tested after the colours are written, so the last pass leaves the bubbles at exactly
        // zero.
        if (alpha <= 0)
            co_return;
        co_await engine::NextFrame();
    }
}

engine::Object* ToiletScene::ParticleTemplate(int index) const {
    if (index < 0 || index >= static_cast<int>(particles.size()))
        return nullptr;
    return particles[static_cast<size_t>(index)].Get();
}

namespace {

// Counts entries that still refer to something; a list of five with one empty entry counts as
// four.
template <class List>
int Alive(const List& list) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const auto& entry) { return bool(entry); }));
}

}  // namespace

bool ToiletScene::CheckAuthoredData() {
    bool complete = true;
    // Logs and carries on, so one run reports every shortfall instead of just the first.
    auto shortfall = [&complete](const std::string& what) {
        engine::LogError("ToiletScene: " + what);
        complete = false;
    };
    const int spray = Alive(listSprayMasking);
    const int scrub = Alive(listScrubSpot);
    if (spray < kSpraySpots)
        shortfall("listSprayMasking holds " + std::to_string(spray) + " spray spots of the " +
                  std::to_string(kSpraySpots) + " the foam needs; the foam fills after the last one");
    if (scrub < kScrubSpots)
        shortfall("listScrubSpot holds " + std::to_string(scrub) + " scrub spots of the " +
                  std::to_string(kScrubSpots) + " the brush needs; the flush comes after the last one");
    // With no spot at all the step ends on the tool's first release.
    spraySpotsNeeded_ = std::min(spray, static_cast<int>(kSpraySpots));
    // The smaller number wins: with 8 needed, 6 present gives 6 and 10 present gives 8, so a short
    // list can still be finished.
    scrubSpotsNeeded_ = std::min(scrub, static_cast<int>(kScrubSpots));
    const int points = Alive(listBubblePoint);
    // Extra points are reported too, because each one would lengthen the bubbles' path.
    if (points != kBubblePoints)
        shortfall("listBubblePoint holds " + std::to_string(points) +
                  " points, the drain path needs exactly " + std::to_string(kBubblePoints));
    const int effects = Alive(particles);
    if (effects < kParticleTemplates)
        shortfall("particles holds " + std::to_string(effects) + " effect templates of the " +
                  std::to_string(kParticleTemplates) + " the steps show; the missing ones show nothing");
    struct Tool {
        const char* name;
        engine::Component* tool;
    };
    // The swatter is left out, since BeforeFade and FlyStep switch it off and on themselves.
    const Tool tools[] = {{"plunger", plunger.Get()},
                          {"cleaner", cleaner.Get()},
                          {"brush", brush.Get()},
                          {"lever", lever.Get()}};
    for (const Tool& t : tools) {
        if (t.tool == nullptr) {
            shortfall(std::string(t.name) + " is missing");
            continue;
        }
        auto* input = t.tool->Owner().GetComponent<Norvu::Module::Input::UserInput>();
        if (input == nullptr) {
            shortfall(std::string(t.name) + " has no touch input");
        } else if (!input->Enabled()) {
            // The steps never switch these on; placed off they could never be pressed.
            shortfall(std::string(t.name) + "'s touch input was placed off; it is switched on");
            input->SetEnabled(true);
        }
    }
    // Stays false even where the problem was put right above, such as an input switched on.
    return complete;
}
