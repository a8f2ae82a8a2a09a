/*
 * Keeps clouds drifting along x to endX without end. Start sends each cloud from where it stands,
 * and on arrival Restart puts it back at startX with a new height and starts the next crossing,
 * which ends in Restart again. The loop stops when the host or the cloud is gone.
 */
#include "game/core/cloud_drift.h"

#include "engine/core/engine.h"
#include "engine/tween/object_tweens.h"

namespace {

constexpr float kFirstCrossingSecondsPerCloud = 10;
constexpr float kCrossingSeconds = 20;
constexpr float kHeightJitter = 0.5f;

}  // namespace

void CloudDrift::Start(engine::Component& host,
                       const std::vector<engine::Ref<engine::Object>>& clouds) const {
    engine::Ref<engine::Component> owner(&host);
    for (size_t i = 0; i < clouds.size(); ++i) {
        engine::Ref<engine::Object> cloud = clouds[i];
        if (!cloud)
            continue;
        // Later clouds cross more slowly the first time: the first takes 10 seconds, the third 30.
        // An empty entry still uses up its place in the count.
        const float seconds = kFirstCrossingSecondsPerCloud * static_cast<float>(i + 1);
        // The callback carries a copy of this CloudDrift, so the original need not outlive the
        // tweens.
        engine::tween::MoveX(host.GetEngine().Tweens(), *cloud, endX, seconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([drift = *this, owner, cloud] {
                if (owner && cloud)
                    drift.Restart(*owner, *cloud);
            });
    }
}

void CloudDrift::Restart(engine::Component& host, engine::Object& cloud) const {
    engine::Engine& engine = host.GetEngine();
    // The height varies around the fixed y, not the cloud's last height, so it never wanders more
    // than 0.5 away.
    cloud.SetPosition({startX, y + engine.RandomRange(-kHeightJitter, kHeightJitter), 0});
    engine::Ref<engine::Component> owner(&host);
    engine::Ref<engine::Object> target(&cloud);
    engine::tween::MoveX(engine.Tweens(), cloud, endX, kCrossingSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([drift = *this, owner, target] {
            if (owner && target)
                drift.Restart(*owner, *target);
        });
}
