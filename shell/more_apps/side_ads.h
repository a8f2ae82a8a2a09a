#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "services/server/server_records.h"

namespace MoreApp {

class ImageUrlButton;
class MoreAppPage;

/// The home screen's promotion column: the more-apps button, the video button and the app
/// icon slots, each switched on by the service's init record.
class SideAds : public engine::Component {
public:
    engine::Ref<MoreAppPage> moreAppPage;
    engine::Ref<engine::Button> moreApp;
    engine::Ref<ImageUrlButton> youtube;
    std::vector<engine::Ref<ImageUrlButton>> apps;

    void Init(const std::optional<Norvu::Module::Server::UseMores>& useMores,
              const std::optional<Norvu::Module::Server::Youtube>& youtubeData,
              const std::vector<Norvu::Module::Server::App>& appDatas);
    void OnButtonYoutube();

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<SideAds>(*this);
    }

private:
    std::string _youtubeLink;
};

}  // namespace MoreApp
