#pragma once

namespace engine {
class Engine;
}

namespace Norvu::Module::Popup {

/// Registers the popup canvas, the toast and the message popups (SimpleOneButton, Exception,
/// PrivacyPolicy) under their resource paths; paths that already have a builder keep it.
void RegisterPopupTemplates(engine::Engine& engine);

}  // namespace Norvu::Module::Popup
