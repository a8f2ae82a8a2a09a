#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace Norvu::Module::Localize {

/// Localises the UI text on its object when the object is created: replacement font when the
/// language needs one, then the text of `key`.
class LocalizeSetupText final : public engine::Component {
public:
    std::string key;

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<LocalizeSetupText>(*this);
    }

protected:
    void OnCreate() override;
};

/// Sets the pack's picture `imgName` on the sprite renderer and the UI image of its object when
/// the object is created.
class LocalizeSetupSprite final : public engine::Component {
public:
    std::string imgName;

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<LocalizeSetupSprite>(*this);
    }

protected:
    void OnCreate() override;
};

}  // namespace Norvu::Module::Localize
