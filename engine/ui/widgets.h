#pragma once

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"

namespace engine {

class Engine;

/// Ready-made widgets with plain-colour parts, the way screens and tests build them. Each
/// returns its main component; its element is placed at the parent's centre with `size`.
Canvas& CreateCanvas(Engine& engine, std::string name, int sortingOrder = 0);
/// An event system object for the scene (without one nothing is hit).
UiEventSystem& CreateEventSystem(Engine& engine);
UiImage& CreateImage(Object& parent, std::string name, Vec2 size, Color color);
UiText& CreateText(Object& parent, std::string name, Vec2 size, std::string text, int sizePx = 28);
/// A background image, a label child ("Label").
Button& CreateButton(Object& parent, std::string name, Vec2 size, std::string label);
/// A box ("Background") with a check ("Checkmark") and a label ("Label") to its right.
Toggle& CreateToggle(Object& parent, std::string name, Vec2 size, std::string label);
/// A track, a fill ("Fill") and a handle ("Handle").
Slider& CreateSlider(Object& parent, std::string name, Vec2 size);
/// A box with a text ("Text") and a placeholder ("Placeholder").
InputField& CreateInputField(Object& parent, std::string name, Vec2 size, std::string placeholder,
                             InputLineType lineType = InputLineType::SingleLine);
/// A caption box ("Label") listing `options`.
Dropdown& CreateDropdown(Object& parent, std::string name, Vec2 size, const std::vector<std::string>& options);
/// A masked viewport ("Viewport") with a content element ("Content", anchored at the top-left)
/// of `contentSize`.
ScrollView& CreateScrollView(Object& parent, std::string name, Vec2 size, Vec2 contentSize);

}  // namespace engine
