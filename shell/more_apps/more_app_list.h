#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "services/server/server_records.h"

namespace MoreApp {

/// The app list of the more-apps page: one entry per promoted app, page after page.
class MoreAppList : public engine::Component {
public:
    /// Hidden entry inside the list's container; each entry is a copy (a Button, a UiImage and
    /// a UiText somewhere inside).
    engine::Ref<engine::RectTransform> appTemplate;
    std::vector<engine::Ref<engine::RectTransform>> appList;

    void Init(const std::vector<Norvu::Module::Server::App>& apps);
    /// Appends the page's apps that promote another app, by `view_order` ascending (ties keep
    /// their order in the page).
    void AddApps(const std::vector<Norvu::Module::Server::App>& apps);
    void Clear();

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<MoreAppList>(*this);
    }

private:
    engine::RectTransform* CreateApp(const Norvu::Module::Server::App& app);

    engine::Ref<engine::Object> _content;
};

}  // namespace MoreApp
