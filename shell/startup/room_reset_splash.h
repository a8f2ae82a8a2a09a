#pragma once

#include <memory>

#include "engine/core/component.h"

/// Makes all six rooms dirty again when its scene starts; stickers, decorations, tutorials and
/// every other saved value stay. Carried by no product scene: the rooms' progress must last.
class SplashScene final : public engine::Component {
public:
    static constexpr int kRoomCount = 6;

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<SplashScene>(*this);
    }

protected:
    void OnStart() override;
};
