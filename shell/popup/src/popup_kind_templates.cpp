/*
 * Registers the builders for eight popup kinds under their resource paths, the keys by which
 * PopupManager later checks for and instantiates them.
 */
#include "shell/popup/popup_kind_templates.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/engine.h"
#include "shell/popup/src/kind_templates.h"

namespace Norvu::Module::Popup {

void RegisterPopupKindTemplates(engine::Engine& engine) {
    const std::pair<std::string_view, engine::TemplateBuilder> templates[] = {
        {"PopupResources/Prefabs/Advertisement", Templates::BuildAdvertisement},
        {"PopupResources/Prefabs/Affiliate", Templates::BuildAffiliate},
        {"PopupResources/Prefabs/ReviewStar", Templates::BuildReviewStar},
        {"PopupResources/Prefabs/ReviewInput", Templates::BuildReviewInput},
        {"PopupResources/Prefabs/Kidslock", Templates::BuildKidslock},
        {"PopupResources/Prefabs/Setting", Templates::BuildSetting},
        {"PopupResources/Prefabs/Home", Templates::BuildHome},
        {"PopupResources/Prefabs/Image4Button", Templates::BuildImage4Button},
    };
    for (const auto& [path, builder] : templates)
        if (!engine.HasTemplate(path)) engine.RegisterTemplate(std::string(path), builder);
}

}  // namespace Norvu::Module::Popup
