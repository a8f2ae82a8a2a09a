#include "shell/popup/popup_kind_templates.h"

#include "engine/core/engine.h"
#include "shell/popup/src/kind_templates.h"

namespace Norvu::Module::Popup {

void RegisterPopupKindTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("PopupResources/Prefabs/Advertisement", Templates::BuildAdvertisement);
    engine.RegisterTemplate("PopupResources/Prefabs/Affiliate", Templates::BuildAffiliate);
    engine.RegisterTemplate("PopupResources/Prefabs/ReviewStar", Templates::BuildReviewStar);
    engine.RegisterTemplate("PopupResources/Prefabs/ReviewInput", Templates::BuildReviewInput);
    engine.RegisterTemplate("PopupResources/Prefabs/Kidslock", Templates::BuildKidslock);
    engine.RegisterTemplate("PopupResources/Prefabs/Setting", Templates::BuildSetting);
    engine.RegisterTemplate("PopupResources/Prefabs/Home", Templates::BuildHome);
    engine.RegisterTemplate("PopupResources/Prefabs/Image4Button", Templates::BuildImage4Button);
}

}  // namespace Norvu::Module::Popup
