#pragma once

#include "engine/core/scene.h"

namespace Norvu::Module::CommonScene {

/// The consent scene "2.PrivacyPolicy": the panel (hidden until opened) and its controller.
void BuildPrivacyPolicyScene(engine::Scene& scene);

}  // namespace Norvu::Module::CommonScene
