#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"

namespace MoreApp {

/// A button (the engine Button of the same object) whose picture comes from a URL.
class ImageUrlButton : public engine::Component {
public:
    engine::Ref<engine::UiImage> image;

    /// Replaces the button's click listeners by `onClick` (when given), then fetches `imgUrl`
    /// through the picture cache: a texture becomes the image's sprite (the whole texture,
    /// centred); `onInit` (when given) runs after the answer, with or without a texture.
    void Init(const std::string& imgUrl, std::function<void()> onInit, std::function<void()> onClick);

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<ImageUrlButton>(*this);
    }
};

/// Sets `image`'s sprite from the picture at `url` when it arrives, unless `image` is gone by
/// then; a failed download leaves the image without a sprite (its plain colour).
void ShowRemotePicture(engine::UiImage* image, const std::string& url);

}  // namespace MoreApp
