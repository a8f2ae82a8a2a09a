/*
 * Puts pictures fetched through WebTextureCache onto UI images and binds a button's click. Both
 * functions start a request and finish in a callback that holds an engine::Ref, so an object
 * destroyed in the meantime is skipped.
 */
#include "shell/more_apps/image_url_button.h"

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/selectable.h"
#include "services/image_cache/web_texture_cache.h"

namespace MoreApp {

using Norvu::Module::WebTextureCache;

void ImageUrlButton::Init(const std::string& imgUrl, std::function<void()> onInit,
                          std::function<void()> onClick) {
    if (auto* button = Owner().GetComponent<engine::Button>()) {
        // Init can run again on the same button; without this the earlier click handler would fire
        // beside the new one.
        button->OnClick().RemoveAllListeners();
        if (onClick)
            button->OnClick().AddListener(std::move(onClick));
    }
    engine::Ref<ImageUrlButton> self(this);
    WebTextureCache::Instance().GetTexture(
        imgUrl,
        [self, onInit = std::move(onInit)](bool /*usedCache*/, std::shared_ptr<engine::Texture> texture) {
            auto* button = self.Get();
            if (button == nullptr)
                return;
            if (texture != nullptr) {
                if (auto* target = button->image.Get())
                    target->SetSprite(engine::Sprite::FromTexture(texture));
            }
            // onInit also runs when the texture is null, with the old sprite left in place.
            if (onInit)
                onInit();
        });
}

void ShowRemotePicture(engine::UiImage* image, const std::string& url) {
    engine::Ref<engine::UiImage> target(image);
    WebTextureCache::Instance().GetSprite(url, [target](std::optional<engine::Sprite> sprite) {
        auto* alive = target.Get();
        if (alive != nullptr && sprite)
            alive->SetSprite(std::move(*sprite));
    });
}

}  // namespace MoreApp
