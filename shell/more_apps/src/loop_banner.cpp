/*
 * Runs an endless banner carousel and the row of dots that marks its page. LoopBanner::Init lays
 * copies of a template side by side, and OnFrame then recycles them from one end of bannerList to
 * the other as the content moves, eases the content to a page when no drag is on, and reports page
 * changes through onChangePage. Init appends to bannerList, so Clear has to run before a second
 * Init.
 */
#include "shell/more_apps/loop_banner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "services/analytics/analytics_manager.h"
#include "shell/more_apps/image_url_button.h"
#include "shell/more_apps/promotion.h"
#include "shell/more_apps/scroll_event.h"
#include "shell/popup/plain_text.h"

namespace MoreApp {

using Norvu::Module::Server::Banner;

// Gives the nearest page without wrapping; moving the content left raises it. Half a distance is
// added away from zero before truncation, so with a distance of 100, x = -160 gives 210 / 100 = 2
// and x = 160 gives -210 / 100 = -2.
int NakedPageIndex(float contentX, float bannerDistance) {
    if (contentX == 0 || bannerDistance <= 0)
        return 0;
    const float half = bannerDistance * 0.5f;
    const float page =
        contentX < 0 ? (half - contentX) / bannerDistance : (-half - contentX) / bannerDistance;
    return static_cast<int>(page);  // truncation toward zero
}

// Wraps a page into 0..contentCount - 1. C++ keeps the sign of a negative remainder, so enough
// whole rounds are added first: page -4 of 3 gives wraps 2, and (-4 + 6) % 3 = 2.
int PageIndex(int nakedPage, int contentCount) {
    if (contentCount <= 0)
        return 0;
    const int wraps = std::abs(nakedPage) / contentCount + 1;
    return (nakedPage + contentCount * wraps) % contentCount;
}

void LoopBanner::Init(const std::vector<Banner>& bannerDatas) {
    const std::vector<Banner> shown = OtherApps(bannerDatas);
    _contentCount = static_cast<int>(shown.size());
    _bannerDistance = BANNER_WIDTH + BANNER_SPACE;
    _shiftTriggerPositionX = _bannerDistance * 0.5f;
    auto* scroll = targetScroll.Get();
    _content = scroll != nullptr ? scroll->Content() : nullptr;
    if (auto* banner = bannerTemplate.Get())
        banner->Owner().SetActive(false);
    if (_contentCount == 0)
        return;

    // Two banners are laid out twice so one can always wait beyond each edge.
    const int objects = _contentCount == 2 ? 4 : _contentCount;
    for (int i = 0; i < objects; ++i) {
        engine::RectTransform* banner = CreateBanner(shown[static_cast<size_t>(i % _contentCount)]);
        if (banner == nullptr)
            return;
        banner->SetAnchoredPosition({_bannerDistance * static_cast<float>(i), 0});
        bannerList.emplace_back(banner);
    }
    if (objects == 1) {
        if (scroll != nullptr)
            scroll->SetHorizontal(false);
        // MoveLastToFront below shifts this banner one distance left, so starting at one distance
        // leaves the lone banner at 0.
        bannerList.front()->SetAnchoredPosition({_bannerDistance, 0});
    }
    // Three banners at 0, 1 and 2 distances become -1, 0 and 1, so the first view already has a
    // neighbour on the left.
    MoveLastToFront();

    if (auto* forwarder = scrollEvent.Get()) {
        engine::Ref<LoopBanner> self(this);
        forwarder->onBeginDrag = [self] {
            if (auto* banner = self.Get())
                banner->OnBeginDrag();
        };
        forwarder->onEndDrag = [self] {
            if (auto* banner = self.Get())
                banner->OnEndDrag();
        };
    }
}

engine::RectTransform* LoopBanner::CreateBanner(const Banner& data) {
    auto* prototype = bannerTemplate.Get();
    auto* content = _content.Get();
    if (prototype == nullptr || content == nullptr)
        return nullptr;
    engine::Object& banner = prototype->Owner().Clone(&content->Owner());
    banner.SetActive(true);
    banner.SetName(data.package_name);
    if (auto* button = banner.GetComponentInChildren<engine::Button>(true)) {
        engine::Ref<LoopBanner> self(this);
        button->OnClick().AddListener([self, package = data.package_name] {
            if (auto* carousel = self.Get())
                carousel->OnClickBanner(package);
        });
    }
    if (auto* text = banner.GetComponentInChildren<engine::UiText>(true))
        text->SetText(Norvu::Module::Popup::PlainText(data.img_text));
    if (auto* image = banner.GetComponentInChildren<engine::UiImage>(true))
        ShowRemotePicture(image, data.img_url);
    return banner.GetComponent<engine::RectTransform>();
}

void LoopBanner::MoveLastToFront() {
    if (bannerList.empty())
        return;
    engine::Ref<engine::RectTransform> last = bannerList.back();
    const engine::Vec2 firstPosition = bannerList.front()->AnchoredPosition();
    bannerList.pop_back();
    bannerList.insert(bannerList.begin(), last);
    // Index 0 is left to the template, which BuildCarousel creates first under the content.
    last->Owner().SetSiblingIndex(1);
    last->SetAnchoredPosition(firstPosition - engine::Vec2{_bannerDistance, 0});
}

void LoopBanner::MoveFirstToLast() {
    if (bannerList.empty())
        return;
    engine::Ref<engine::RectTransform> first = bannerList.front();
    const engine::Vec2 lastPosition = bannerList.back()->AnchoredPosition();
    bannerList.erase(bannerList.begin());
    bannerList.push_back(first);
    first->Owner().SetSiblingIndex(static_cast<int>(bannerList.size()) - 1);
    first->SetAnchoredPosition(lastPosition + engine::Vec2{_bannerDistance, 0});
}

void LoopBanner::OnFrame() {
    auto* content = _content.Get();
    if (content == nullptr || bannerList.size() < 2)
        return;

    const float x = content->AnchoredPosition().x;
    // _prevShiftDistance offsets x by the shifts already made, so each further banner distance
    // triggers one move. With a distance of 100, x = -60 moves the first banner to the end and
    // sets the offset to 100; the next such move waits for x = -150.
    if (x + _prevShiftDistance >= _shiftTriggerPositionX) {
        MoveLastToFront();
        _prevShiftDistance -= _bannerDistance;
    } else if (x + _prevShiftDistance <= -_shiftTriggerPositionX) {
        MoveFirstToLast();
        _prevShiftDistance += _bannerDistance;
    }

    if (!_isDraging) {
        // The page is unwrapped here, so after a full round the content stays far out instead of
        // running back to the start: page 2 at a distance of 100 means x = -200.
        const engine::Vec2 target{-_bannerDistance * static_cast<float>(_autoMoveToPage), 0};
        const engine::Vec2 position = content->AnchoredPosition();
        const engine::Vec2 offset = target - position;
        if (std::sqrt(offset.x * offset.x + offset.y * offset.y) < MARGIN_OF_ERROR) {
            content->SetAnchoredPosition(target);
        } else {
            // Covers a share of the remaining way: a delta of 0.02 gives a fifth. The cap at 1
            // stops a long frame from overshooting.
            const float t = std::min(1.0f, GetEngine().Time().DeltaTime() * 10.0f);
            content->SetAnchoredPosition(position + offset * t);
        }
    }

    nakedPage = NakedPageIndex(content->AnchoredPosition().x, _bannerDistance);
    // Wraps by _contentCount, not by the number of objects, so two banners laid out as four still
    // report pages 0 and 1.
    const int page = PageIndex(nakedPage, _contentCount);
    if (page != currentPage) {
        currentPage = page;
        if (onChangePage)
            onChangePage(page);
    }
}

void LoopBanner::OnBeginDrag() {
    _isDraging = true;
}

void LoopBanner::OnEndDrag() {
    _isDraging = false;
    // Picks the page nearest to the release point; OnFrame then eases to it.
    if (auto* content = _content.Get())
        _autoMoveToPage = NakedPageIndex(content->AnchoredPosition().x, _bannerDistance);
}

void LoopBanner::OnClickBanner(const std::string& packageName) {
    OpenPromotedApp(packageName, "moreapp_banner", kBanner);
}

void LoopBanner::Clear() {
    for (auto& banner : bannerList) {
        if (auto* alive = banner.Get())
            GetEngine().Destroy(&alive->Owner());
    }
    bannerList.clear();
    // Init lays banners out from x = 0, so a shift, page or content position left from the last
    // run would misplace the new set.
    _prevShiftDistance = 0;
    _autoMoveToPage = 0;
    if (auto* content = _content.Get())
        content->SetAnchoredPosition({0, 0});
}

namespace {

// A copied toggle still points at the template's check mark; this finds the copy's own one at
// the same place below the copy (null when the mark lies outside the template).
engine::Graphic* OwnCheckGraphic(const engine::Object& prototype, engine::Object& copy,
                                 const engine::Toggle& toggle) {
    engine::Graphic* mark = toggle.CheckGraphic();
    if (mark == nullptr)
        return nullptr;
    // Builds the mark's path below the template, such as "On" for a direct child of that name; an
    // empty path means the mark sits on the template itself.
    std::string path;
    for (const engine::Object* o = &mark->Owner(); o != &prototype; o = o->Parent()) {
        if (o == nullptr)
            return nullptr;
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    }
    engine::Object* own = path.empty() ? &copy : copy.Find(path);
    return own != nullptr ? own->GetComponent<engine::Graphic>() : nullptr;
}

}  // namespace

void DotNavigation::Init(int count) {
    auto* prototype = dotTemplate.Get();
    if (prototype == nullptr)
        return;
    prototype->SetActive(false);
    _toggleList.clear();
    for (int i = 0; i < count; ++i) {
        engine::Object& dot = prototype->Clone(prototype->Parent());
        dot.SetActive(true);
        auto* toggle = dot.GetComponentInChildren<engine::Toggle>(true);
        if (toggle != nullptr)
            toggle->SetCheckGraphic(OwnCheckGraphic(*prototype, dot, *toggle));
        // A null toggle is stored too, so list indices keep matching page numbers.
        _toggleList.emplace_back(toggle);
    }
    On(0);
}

// An index outside the list turns every dot off.
void DotNavigation::On(int idx) {
    for (size_t i = 0; i < _toggleList.size(); ++i) {
        if (auto* toggle = _toggleList[i].Get())
            toggle->SetIsOn(static_cast<int>(i) == idx);
    }
}

void DotNavigation::Clear() {
    for (auto& toggle : _toggleList) {
        if (auto* alive = toggle.Get())
            GetEngine().Destroy(&alive->Owner());
    }
    _toggleList.clear();
}

}  // namespace MoreApp
