#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

/// How the clouds of a sky cross it, right to left, for as long as their scene lives: cloud i
/// first drifts from where it stands to `endX` in 10 x (i + 1) s; every later crossing starts
/// at `startX`, at `y` plus up to half a unit either way, and takes 20 s.
struct CloudDrift {
    float startX = 9.5f;
    float endX = -9;
    float y = 0;

    /// The first crossing of every cloud, each followed by the next ones.
    void Start(engine::Component& host, const std::vector<engine::Ref<engine::Object>>& clouds) const;
    /// One crossing from the start side, then the next one.
    void Restart(engine::Component& host, engine::Object& cloud) const;
};
