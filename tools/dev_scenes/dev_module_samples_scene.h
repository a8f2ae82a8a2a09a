#pragma once

namespace engine {
class Engine;
}

namespace tools {

/// The modules' sample scenes, by their own names:
/// "BackKeySampleScene": three test popups hidden at start; each plain open button shows the popup
/// of its index, the release of each popup's close button (a CustomUIButton with a BackKey) hides it,
/// and the back key completes the close button of the popup shown last (written on the status line).
/// "SampleScene": a box and a polygon target dragged inside a movable boundary; a press colours the
/// target green, a release blue; presses, releases, drags and the pointer position are logged.
void RegisterDevModuleSamplesScene(engine::Engine& engine);

}  // namespace tools
