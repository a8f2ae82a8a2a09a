#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "framework/core/custom_ui_button.h"
#include "services/server/server_records.h"

namespace MoreApp {

class DotNavigation;
class LoopBanner;
class MoreAppList;

/// The full-screen page of the maker's other apps: the banner carousel with its dots, the app
/// list paged from the service as the child scrolls, a footer at the end, the maker's logo.
/// Inactive until the first answer of an opening arrives.
class MoreAppPage : public engine::Component {
public:
    engine::Ref<LoopBanner> loopBanner;
    engine::Ref<DotNavigation> dotNavigation;
    engine::Ref<MoreAppList> appList;
    engine::Ref<engine::Object> footer;
    engine::Ref<Norvu::Module::Core::CustomUIButton> closeButton;
    engine::Ref<engine::Button> norvuLogo;
    engine::Ref<engine::ScrollView> rootScroll;

    /// Content left below the view under which the next page is asked for.
    float REQUEST_ADD_MOREAPP_DISTANCE = 1400;
    int REQUEST_APP_COUNT = 20;

    /// Asks for the first page (ignored while that request runs), then shows the page.
    void Open();
    void OnButtonClose();
    void OnButtonLogo();
    void OnRootScrollValueChanged(engine::Vec2 position);
    void OnChangeTopBannerPage(int page);

    bool WaitingForFirstPage() const { return _waitInitResponse; }
    bool WaitingForNextPage() const { return _waitMoreResponse; }

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<MoreAppPage>(*this);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const std::shared_ptr<Norvu::Module::Server::MoreAppResponse>& response);
    void ShowBanners(bool on);
    void RequestNextPage(const std::string& lastKey);

    bool _waitInitResponse = false;
    bool _waitMoreResponse = false;
    engine::ListenerId closeListener_ = 0;
    engine::ListenerId logoListener_ = 0;
    engine::ListenerId scrollListener_ = 0;
};

}  // namespace MoreApp
