#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"

namespace MoreApp {

/// Keeps this element's width and/or height equal to another element's, every frame (the
/// page's rows follow the width of the screen).
class FollowRectTransformSize : public engine::Component {
public:
    engine::Ref<engine::RectTransform> target;
    bool followWidth = true;
    bool followHeight = true;

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<FollowRectTransformSize>(*this);
    }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::RectTransform> _myRectTransform;
};

}  // namespace MoreApp
