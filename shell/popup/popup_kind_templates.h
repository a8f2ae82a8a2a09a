#pragma once

namespace engine {
class Engine;
}

namespace Norvu::Module::Popup {

/// Registers the templates "PopupResources/Prefabs/Advertisement", ".../Affiliate",
/// ".../ReviewStar", ".../ReviewInput", ".../Kidslock", ".../Setting", ".../Home" and
/// ".../Image4Button" with the engine; paths that already have a builder keep it.
void RegisterPopupKindTemplates(engine::Engine& engine);

}  // namespace Norvu::Module::Popup
