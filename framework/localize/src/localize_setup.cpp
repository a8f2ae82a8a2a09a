/*
 * Applies the localised font, text and pictures to an object's components when it is created. The
 * values are looked up once and are not refreshed, so the pack and its string table must be loaded
 * before such objects are created.
 */
#include "framework/localize/localize_setup.h"

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "framework/localize/localize_resource_manager.h"

namespace Norvu::Module::Localize {

void LocalizeSetupText::OnCreate() {
    auto* text = Owner().GetComponent<engine::UiText>();
    if (text == nullptr) return;
    LocalizeResourceManager& manager = LocalizeResourceManager::Instance();
    if (manager.GetTextFontChange())
        if (auto font = manager.SetTextFont(text->Style().font)) {
            // Works on a copy of the style so that everything except the font stays as it was set.
            engine::TextStyle style = text->Style();
            style.font = *font;
            text->SetStyle(style);
        }
    // An unknown key gives an empty text, which replaces whatever the object showed before.
    text->SetText(manager.GetStringByKey(key));
}

void LocalizeSetupSprite::OnCreate() {
    // An object may have either component or both; a missing picture sets an empty sprite in place
    // of the old one.
    LocalizeResourceManager& manager = LocalizeResourceManager::Instance();
    if (auto* renderer = Owner().GetComponent<engine::SpriteRenderer>())
        renderer->SetSprite(manager.GetSpriteByName(imgName).value_or(engine::Sprite()));
    if (auto* image = Owner().GetComponent<engine::UiImage>())
        image->SetSprite(manager.GetSpriteByName(imgName).value_or(engine::Sprite()));
}

}  // namespace Norvu::Module::Localize
