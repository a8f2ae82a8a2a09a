/*
 * Passes drag events on to a scroll view and then to optional handlers, and keeps one rect's size
 * equal to another's on chosen axes.
 */
#include "shell/more_apps/scroll_event.h"

#include "shell/more_apps/follow_rect_transform_size.h"

namespace MoreApp {

void ScrollEvent::OnBeginDrag(const engine::PointerEventData& e) {
    if (auto* scroll = scrollBannerHorizontal.Get())
        scroll->OnBeginDrag(e);
    if (onBeginDrag)
        onBeginDrag();
}

void ScrollEvent::OnDrag(const engine::PointerEventData& e) {
    if (auto* scroll = scrollBannerHorizontal.Get())
        scroll->OnDrag(e);
    if (onDrag)
        onDrag();
}

void ScrollEvent::OnEndDrag(const engine::PointerEventData& e) {
    // The scroll goes first so that onEndDrag, where LoopBanner picks its page, sees the content
    // position after the scroll has handled the release.
    if (auto* scroll = scrollBannerHorizontal.Get())
        scroll->OnEndDrag(e);
    if (onEndDrag)
        onEndDrag();
}

void FollowRectTransformSize::OnCreate() {
    _myRectTransform = Owner().GetComponent<engine::RectTransform>();
}

void FollowRectTransformSize::OnFrame() {
    auto* mine = _myRectTransform.Get();
    auto* followed = target.Get();
    if (mine == nullptr || followed == nullptr)
        return;
    const engine::Vec2 own = mine->Size();
    const engine::Vec2 other = followed->Size();
    // An axis not followed keeps its size: own 1280x900 and target 1400x720 with width alone give
    // 1400x900.
    mine->SetSize({followWidth ? other.x : own.x, followHeight ? other.y : own.y});
}

}  // namespace MoreApp
