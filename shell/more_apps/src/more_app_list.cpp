/*
 * Fills a grid with one entry per promoted app, cloned from a template. Init hides the template
 * and takes its parent as the container, after which AddApps can be called for each further batch;
 * without that container CreateApp returns null and nothing is added. Clear destroys the entries
 * but keeps template and container.
 */
#include "shell/more_apps/more_app_list.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/more_apps/image_url_button.h"
#include "shell/more_apps/promotion.h"
#include "shell/popup/plain_text.h"

namespace MoreApp {

using Norvu::Module::Server::App;

void MoreAppList::Init(const std::vector<App>& apps) {
    if (auto* prototype = appTemplate.Get()) {
        prototype->Owner().SetActive(false);
        _content = prototype->Owner().Parent();
    }
    AddApps(apps);
}

void MoreAppList::AddApps(const std::vector<App>& apps) {
    // Sorting covers this batch alone: a second batch holding order 2 lands after a first one
    // holding 1 and 5.
    std::vector<App> shown = OtherApps(apps);
    // A stable sort: entries of equal order keep the service's order.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const App& a, const App& b) { return a.view_order < b.view_order; });
    for (const App& app : shown) {
        if (engine::RectTransform* entry = CreateApp(app))
            appList.emplace_back(entry);
    }
}

engine::RectTransform* MoreAppList::CreateApp(const App& app) {
    auto* prototype = appTemplate.Get();
    auto* content = _content.Get();
    if (prototype == nullptr || content == nullptr)
        return nullptr;
    engine::Object& entry = prototype->Owner().Clone(content);
    // The copy comes from a template that Init switched off, so it has to be switched on here.
    entry.SetActive(true);
    entry.SetName(app.package_name);
    if (auto* button = entry.GetComponentInChildren<engine::Button>(true)) {
        // The package is copied into the handler, since app refers to a list that is gone by the
        // time of a click.
        button->OnClick().AddListener(
            [package = app.package_name] { OpenPromotedApp(package, "moreapp_list", kList); });
    }
    if (auto* image = entry.GetComponentInChildren<engine::UiImage>(true))
        ShowRemotePicture(image, app.img_url);
    if (auto* text = entry.GetComponentInChildren<engine::UiText>(true))
        text->SetText(Norvu::Module::Popup::PlainText(app.ad_name));
    return entry.GetComponent<engine::RectTransform>();
}

void MoreAppList::Clear() {
    for (auto& entry : appList) {
        if (auto* alive = entry.Get())
            GetEngine().Destroy(&alive->Owner());
    }
    appList.clear();
}

}  // namespace MoreApp
