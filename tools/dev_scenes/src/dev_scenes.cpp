/*
 * Registers the developer scenes with the engine under one call and defines the simplest of them,
 * dev_sample, itself. That scene consists of three bare objects and a director component that
 * animates them, with endless tweens for the sun and the box and a routine for the ball. A second
 * routine logs the progress, sharing the hop counter with the first.
 */
#include "tools/dev_scenes/dev_scenes.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "engine/routine/wait_tween.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "tools/dev_scenes/dev_input_scene.h"
#include "tools/dev_scenes/dev_module_samples_scene.h"
#include "tools/dev_scenes/dev_popup_scene.h"
#include "tools/dev_scenes/dev_render_scene.h"
#include "tools/dev_scenes/dev_scene_change_scene.h"
#include "tools/dev_scenes/dev_screen_effect_scene.h"
#include "tools/dev_scenes/dev_server_scene.h"
#include "tools/dev_scenes/dev_showcase_scene.h"
#include "tools/dev_scenes/dev_skeleton_scene.h"
#include "tools/dev_scenes/dev_masks_scene.h"
#include "tools/dev_scenes/dev_sketch_scene.h"
#include "tools/dev_scenes/dev_ui_scene.h"
#include "tools/dev_scenes/dev_test_components.h"
#include "tools/dev_scenes/particle_catalogue.h"
#include "tools/dev_scenes/tray_demo.h"

namespace tools {
namespace {

using engine::Vec3;
namespace tw = engine::tween;

// Drives the sample: a hopping ball, a spinning sun, a pulsing box; reports once a second.
class DevSampleDirector final : public engine::Component {
public:
    // Filled in by BuildDevSample after the component is added. OnStart dereferences sun and box
    // unchecked, so both must be set before it runs; ball is checked where it is used.
    engine::Ref<engine::Object> ball, sun, box;

protected:
    void OnStart() override {
        auto& tweens = GetEngine().Tweens();
        // One full turn takes 4 seconds, that is 90 degrees per second. Linear easing keeps that
        // speed constant, so the joint between two turns does not show.
        tw::RotateZ(tweens, *sun, 360, 4, engine::RotateMode::FullTurns)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1);
        // Grow 0.4 s, shrink 0.4 s, rest 0.2 s: one pulse per second. It ends at the scale 1.0, so
        // the restart does not jump.
        tw::Sequence(tweens)
            .Append(tw::Scale(tweens, *box, 1.2f, 0.4f).SetEase(engine::Ease::OutBack))
            .Append(tw::Scale(tweens, *box, 1.0f, 0.4f))
            .AppendInterval(0.2f)
            .SetLoops(-1);
        StartRoutine(Hop());
        StartRoutine(Report());
    }

private:
    // Sends the ball to x = 3, then x = -3, and so on, waiting for each jump tween to complete
    // before starting the next.
    engine::Routine Hop() {
        auto& tweens = GetEngine().Tweens();
        for (float side = 1;; side = -side) {
            // Looked up again in every round, because the ball may have been destroyed during the
            // wait; the routine then ends.
            engine::Object* b = ball.Get();
            if (b == nullptr) co_return;
            co_await engine::WaitForCompletion(tw::Jump(tweens, *b, {3 * side, -1, 0}, 1.5f, 2, 1.2f));
            // Counts completed tweens, so a crossing still under way is not in the reported
            // number.
            ++hops_;
        }
    }

    // Waits before it logs, so the first line comes after about a second. If the ball is gone it
    // goes on reporting, with the position as zero.
    engine::Routine Report() {
        for (;;) {
            co_await engine::WaitSeconds(1);
            const Vec3 p = ball ? ball->Position() : Vec3{};
            engine::LogInfo("dev_sample: t=" + std::to_string(static_cast<int>(GetEngine().Time().Time())) +
                            "s hops=" + std::to_string(hops_) + " ball=(" + std::to_string(p.x) + ", " +
                            std::to_string(p.y) + ")");
        }
    }

    int hops_ = 0;
};

void BuildDevSample(engine::Scene& scene) {
    auto& ball = scene.CreateObject("ball");
    // Starts at the left end of the path, so the first jump, to x = 3, already covers the full
    // width.
    ball.SetLocalPosition({-3, -1, 0});
    auto& sun = scene.CreateObject("sun");
    sun.SetLocalPosition({4, 2.5f, 0});
    auto& box = scene.CreateObject("box");
    auto& director = scene.CreateObject("director").AddComponent<DevSampleDirector>();
    director.ball = &ball;
    director.sun = &sun;
    director.box = &box;
}

}  // namespace

void RegisterDevScenes(engine::Engine& engine) {
    engine.RegisterScene("dev_sample", BuildDevSample);
    RegisterDevRenderScene(engine);
    RegisterDevShowcaseScene(engine);
    RegisterDevUiScene(engine);
    RegisterDevInputScene(engine);
    RegisterDevModuleSamplesScene(engine);
    RegisterDevScreenEffectScene(engine);
    RegisterDevServerScene(engine);
    RegisterDevSceneChangeScene(engine);
    RegisterDevSketchScene(engine);
    RegisterDevMasksScene(engine);
    RegisterDevPopupScene(engine);
    RegisterDevSkeletonScene(engine);
    RegisterDevTrayScene(engine);
    RegisterDevParticlesScene(engine);
    RegisterDevTestScenes(engine);
}

}  // namespace tools
