#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "services/server/server_records.h"

namespace MoreApp {

class ScrollEvent;

/// The page a content position shows: -x / distance rounded to the nearest integer, halves away
/// from zero; unbounded (the carousel never wraps its content back).
int NakedPageIndex(float contentX, float bannerDistance);
/// The banner a naked page index shows: its non-negative remainder by `contentCount`.
int PageIndex(int nakedPage, int contentCount);

/// The endless banner carousel at the top of the more-apps page. The child drags it sideways;
/// released, it glides to the nearest banner. It never re-creates banners: crossing half a
/// banner moves one existing banner from one end of the row to the other.
class LoopBanner : public engine::Component {
public:
    engine::Ref<engine::ScrollView> targetScroll;
    engine::Ref<ScrollEvent> scrollEvent;
    /// Hidden; each banner is a copy (a Button, a UiText and a UiImage somewhere inside).
    engine::Ref<engine::RectTransform> bannerTemplate;
    /// Left to right.
    std::vector<engine::Ref<engine::RectTransform>> bannerList;
    std::function<void(int page)> onChangePage;
    int currentPage = 0;
    int nakedPage = 0;

    float BANNER_WIDTH = 744;
    float BANNER_SPACE = 38;
    /// Below this distance the glide snaps onto its banner.
    float MARGIN_OF_ERROR = 4;

    /// Builds the banners of every record that promotes another app.
    void Init(const std::vector<Norvu::Module::Server::Banner>& bannerDatas);
    /// Destroys the banners and puts the content back at the start.
    void Clear();
    void OnBeginDrag();
    void OnEndDrag();

    /// Distinct banners shown.
    int ContentCount() const { return _contentCount; }

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<LoopBanner>(*this);
    }

protected:
    void OnFrame() override;

private:
    engine::RectTransform* CreateBanner(const Norvu::Module::Server::Banner& data);
    void MoveLastToFront();
    void MoveFirstToLast();
    void OnClickBanner(const std::string& packageName);

    engine::Ref<engine::RectTransform> _content;
    float _bannerDistance = 0;
    float _shiftTriggerPositionX = 0;
    float _prevShiftDistance = 0;
    bool _isDraging = false;
    int _contentCount = 0;
    int _autoMoveToPage = 0;
};

/// The page dots under the carousel: one toggle per banner, the current one on.
class DotNavigation : public engine::Component {
public:
    /// Hidden; each dot is a copy under the template's parent (a Toggle somewhere inside).
    engine::Ref<engine::Object> dotTemplate;

    void Init(int count);
    void On(int idx);
    void Clear();
    int DotCount() const { return static_cast<int>(_toggleList.size()); }

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<DotNavigation>(*this);
    }

private:
    std::vector<engine::Ref<engine::Toggle>> _toggleList;
};

}  // namespace MoreApp
