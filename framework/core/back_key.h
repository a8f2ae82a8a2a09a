#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/core/custom_ui_button.h"

namespace Norvu::Module::Core {

/// Lets the device back key complete the most recently enabled button that carries one.
/// The key is read once per frame: its release completes only the entry on top at that moment.
class BackKey : public engine::Component {
public:
    /// Pushes this object's button onto the shared stack.
    void AddBackKey();
    /// Removes the first occurrence of this object's button from the stack.
    void RemoveBackKey();

    /// The shared stack, top last (dead entries may remain until their disable).
    static const std::vector<engine::Ref<CustomUIButton>>& Stack() { return _backKeys; }

protected:
    void OnEnable() override { AddBackKey(); }
    void OnDisable() override { RemoveBackKey(); }
    void OnFrame() override;

private:
    static inline std::vector<engine::Ref<CustomUIButton>> _backKeys;
    engine::Ref<CustomUIButton> _backButton;
};

}  // namespace Norvu::Module::Core
