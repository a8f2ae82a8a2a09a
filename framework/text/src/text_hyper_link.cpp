/*
 * Turns a click on a label into a call to one opener shared by the whole process. The screen
 * position is converted to world space by the label's canvas, the label reports the link there,
 * and its id goes to the opener.
 */
#include "framework/text/text_hyper_link.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Norvu::Module::Text {

namespace {

TextHyperLink::LinkOpener& Opener() {
    // Built on first use, so an opener can be set even during another file's static
    // initialisation.
    static TextHyperLink::LinkOpener opener;
    return opener;
}

}  // namespace

void TextHyperLink::SetLinkOpener(LinkOpener opener) { Opener() = std::move(opener); }

void TextHyperLink::OnStart() { text_ = Owner().GetComponent<engine::UiText>(); }

engine::UiText* TextHyperLink::Label() const {
    // Until OnStart has filled text_, the label is looked up on the owner at each call.
    if (text_) return text_.Get();
    return Owner().GetComponent<engine::UiText>();
}

void TextHyperLink::SetMessage(std::string message) {
    engine::UiText* label = Label();
    if (label == nullptr) return;
    label->SetText(std::move(message));
    (void)label->Layout();
}

std::string TextHyperLink::LinkAtScreen(engine::Vec2 screenPx) const {
    engine::UiText* label = Label();
    if (label == nullptr) return {};
    engine::Canvas* canvas = label->GetCanvas();
    if (canvas == nullptr) return {};
    return std::string(label->LinkAtWorld(canvas->ScreenToWorld(screenPx)));
}

void TextHyperLink::OnPointerClick(const engine::PointerEventData& e) {
    const std::string id = LinkAtScreen(e.position);
    if (id.empty()) return;
    if (!Opener()) {
        engine::LogWarning("TextHyperLink: nothing opens links; not opening " + id);
        return;
    }
    Opener()(id);
}

}  // namespace Norvu::Module::Text
