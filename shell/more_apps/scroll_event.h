#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_view.h"

namespace MoreApp {

/// Sits on the banner area inside the page's vertical list: hands each drag to the horizontal
/// banner scroll view first, then runs its own action (the carousel installs its begin and end
/// actions here).
class ScrollEvent : public engine::Component,
                    public engine::BeginDragHandler,
                    public engine::DragHandler,
                    public engine::EndDragHandler {
public:
    engine::Ref<engine::ScrollView> scrollBannerHorizontal;
    std::function<void()> onBeginDrag;
    std::function<void()> onDrag;
    std::function<void()> onEndDrag;

    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;
    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<ScrollEvent>(*this);
    }
};

}  // namespace MoreApp
