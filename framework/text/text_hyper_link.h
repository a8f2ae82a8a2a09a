#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/event_system.h"

namespace engine {
class UiText;
}

namespace Norvu::Module::Text {

/// On a rich-text label: a click on a <link="id"> opens that id in the in-app web view; a
/// click elsewhere does nothing.
class TextHyperLink final : public engine::Component, public engine::PointerClickHandler {
public:
    using LinkOpener = std::function<void(std::string_view id)>;

    /// Where tapped links go; the native bridge sets its OpenWebView. Empty: logged, nothing opens.
    static void SetLinkOpener(LinkOpener opener);

    /// Sets the label's text and lays it out now, so its links can be hit in this frame.
    void SetMessage(std::string message);
    /// The link id under a screen pixel (origin bottom-left), or empty.
    std::string LinkAtScreen(engine::Vec2 screenPx) const;

    void OnPointerClick(const engine::PointerEventData& e) override;

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<TextHyperLink>(*this);
    }

protected:
    void OnStart() override;

private:
    engine::UiText* Label() const;

    engine::Ref<engine::UiText> text_;
};

}  // namespace Norvu::Module::Text
