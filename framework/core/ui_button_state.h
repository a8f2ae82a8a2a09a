#pragma once

#include "engine/core/component.h"
#include "engine/ui/event_system.h"

namespace Norvu::Module::Core {

/// Receives the pointer enter, exit, down and up of its own UI element; all four do nothing here.
class UIButtonState : public engine::Component,
                      public engine::PointerEnterHandler,
                      public engine::PointerExitHandler,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler {
public:
    void OnPointerEnter(const engine::PointerEventData&) override {}
    void OnPointerExit(const engine::PointerEventData&) override {}
    void OnPointerDown(const engine::PointerEventData&) override {}
    void OnPointerUp(const engine::PointerEventData&) override {}
};

}  // namespace Norvu::Module::Core
