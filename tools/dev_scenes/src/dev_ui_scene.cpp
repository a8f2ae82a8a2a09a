/*
 * Fills a scene with the engine's UI widgets and operates them through a short script. Build
 * creates the widgets, connects their events to DevUiDriver::Report, and stores the script in the
 * driver. The driver animates a few images each frame and runs one script step every sixth frame,
 * mostly sending pointer positions through the event system so that widgets react as they would to
 * a real pointer. What they report ends up in the status line at the bottom.
 */
#include "tools/dev_scenes/dev_ui_scene.h"


#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/widgets.h"

namespace tools {
namespace {

using engine::Color;
using engine::Object;
using engine::RectTransform;
using engine::Rgba8;
using engine::Vec2;

// The border matters only to sliced images; the others leave it at its default.
engine::Sprite Generated(engine::Image image, engine::SpriteBorder border = {}) {
    auto texture = engine::Texture::Create(std::move(image));
    engine::Sprite sprite = engine::Sprite::FromTexture(texture);
    sprite.SetBorder(border);
    return sprite;
}

// The parity of the column plus the row of a square picks the colour. With 16 px squares, pixel
// (20, 0) is in square (1, 0), an odd sum, and gets the darker orange.
engine::Image Checker(int size, int cell) {
    engine::Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.At(x, y) = ((x / cell + y / cell) % 2 == 0) ? Rgba8{250, 200, 80, 255} : Rgba8{230, 110, 60, 255};
    return image;
}

// The whole image starts in the border colour and only the inside is painted over. For size 32 and
// border 8 the light part covers pixels 8 to 23 both ways.
engine::Image Frame(int size, int border) {
    engine::Image image(size, size, Rgba8{70, 90, 160, 255});
    for (int y = border; y < size - border; ++y)
        for (int x = border; x < size - border; ++x) image.At(x, y) = {235, 240, 255, 255};
    return image;
}

engine::Image Gradient(int width, int height) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.At(x, y) = {static_cast<uint8_t>(60 + 180 * x / width), 180, static_cast<uint8_t>(240 - 150 * x / width), 255};
    return image;
}

// For components on UI objects only, as the RectTransform is used without a test.
RectTransform& Place(engine::Component& c, Vec2 position) {
    auto* rt = c.Owner().GetComponent<RectTransform>();
    rt->SetAnchoredPosition(position);
    return *rt;
}

std::string Fixed(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
    return buffer;
}

// Animates the filled images and the faded group; plays the scripted demo, then follows the
// mouse of a visible window.
class DevUiDriver final : public engine::Component {
public:
    engine::Ref<engine::UiEventSystem> events;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::UiImage> fillH, fillV;
    engine::Ref<engine::CanvasGroup> fading;
    engine::Ref<engine::UiText> status;
    engine::Ref<engine::InputField> field;
    // The steps run in order, each receiving the driver. The gap between them gives widgets and
    // layout some frames to react, for example to open the dropdown's list before an option is
    // tapped.
    std::vector<std::function<void(DevUiDriver&)>> script;  // one step per 6 frames
    std::vector<std::string> lines;

    void Report(std::string line) {
        lines.push_back(std::move(line));
        // Keeps the latest three reports; the oldest leaves when a fourth arrives.
        if (lines.size() > 3) lines.erase(lines.begin());
        std::string text;
        for (const std::string& l : lines) text += (text.empty() ? "" : "   |   ") + l;
        // Reports made before the status text is assigned are still stored and appear with the
        // next one.
        if (status) status->SetText(text);
    }
    // Worked out when a step runs, not when the script is built, so it follows layout and
    // scrolling. The canvas must be assigned and the object must have a RectTransform.
    Vec2 ScreenOf(const Object& o) const {
        const auto* rt = o.GetComponent<RectTransform>();
        return canvas->WorldToScreen(engine::Vec3(rt->WorldRect().Center()));
    }
    // Press, movement and release all use the same pointer id, which ties them together as one
    // gesture.
    void Pointer(Vec2 screen, bool pressed) {
        if (events) events->Pointer(kScriptPointer, screen, pressed);
    }

protected:
    void OnFrame() override {
        const float t = static_cast<float>(GetEngine().Time().Time());
        // Swings over the full range from 0 to 1. The alpha below stays between 0.05 and 0.65, so
        // the group does not vanish completely.
        if (fillH) fillH->SetFillAmount(0.5f + 0.5f * std::sin(t * 1.3f));
        if (fillV) fillV->SetFillAmount(0.5f + 0.5f * std::cos(t * 0.9f));
        if (fading) fading->SetAlpha(0.35f + 0.3f * std::sin(t * 2.0f));
        ++frame_;
        // The first step runs on frame 6 and the last of the fifteen on frame 90. After that the
        // size test keeps the script from running again.
        if (frame_ % 6 == 0 && step_ < script.size()) {
            script[step_++](*this);
            // Withdraws the scripted pointer right after the last step, so it does not linger over
            // a widget.
            if (step_ == script.size() && events) events->PointerGone(kScriptPointer);
        }
    }

private:
    static constexpr int kScriptPointer = 100;

    int frame_ = 0;
    size_t step_ = 0;
};

// Reports which link of its text a click lands on.
class LinkReporter final : public engine::Component, public engine::PointerClickHandler {
public:
    engine::Ref<DevUiDriver> driver;
    // Needs a text on the same object and a canvas among its parents. The click comes in screen
    // coordinates, while the link lookup works in world space, so the canvas converts it first.
    void OnPointerClick(const engine::PointerEventData& e) override {
        auto* text = Owner().GetComponent<engine::UiText>();
        auto* canvas = Owner().GetComponentInParent<engine::Canvas>();
        if (text == nullptr || canvas == nullptr || !driver) return;
        const std::string_view link = text->LinkAtWorld(canvas->ScreenToWorld(e.position));
        // An empty result means the click hit the text but no link. The view is copied into a
        // string because the two cannot be joined directly.
        driver->Report(link.empty() ? std::string("text pressed outside the link") : "link \"" + std::string(link) + "\"");
    }
};

void Build(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.SetBackground({0.86f, 0.90f, 0.95f, 1});
    engine::Canvas& canvas = engine::CreateCanvas(engine, "Canvas");
    auto& events = engine::CreateEventSystem(engine);
    Object& root = canvas.Owner();
    auto& driver = scene.CreateObject("Driver").AddComponent<DevUiDriver>();
    // Both are needed by the script: the event system receives the pointer reports and the canvas
    // turns widget positions into screen points.
    driver.events = &events;
    driver.canvas = &canvas;

    auto& title = engine::CreateText(root, "Title", {1200, 50}, "<b>dev_ui</b>: every widget of engine/ui", 34);
    Place(title, {0, 320});

    // Left column: the interactive widgets.
    auto& button = engine::CreateButton(root, "Button", {260, 64}, "Press me");
    Place(button, {-470, 230});
    // The counter has to outlive Build, so the listener shares ownership of it. The increment
    // comes first, so the first click reports 1.
    auto count = std::make_shared<int>(0);
    button.OnClick().AddListener([&driver, count] { driver.Report("button clicked " + std::to_string(++*count)); }, &driver);

    auto& toggle = engine::CreateToggle(root, "Toggle", {260, 48}, "Sound on");
    Place(toggle, {-470, 165});
    toggle.OnValueChanged().AddListener([&driver](bool on) { driver.Report(std::string("toggle ") + (on ? "on" : "off")); }, &driver);

    auto& slider = engine::CreateSlider(root, "Slider", {260, 32});
    Place(slider, {-470, 110});
    slider.SetRange(0, 1);
    // Set after the range that contains it, and silently, so that building the scene does not
    // produce a report.
    slider.SetValueWithoutNotify(0.3f);
    slider.OnValueChanged().AddListener([&driver](float v) { driver.Report("slider " + Fixed(v)); }, &driver);

    auto& dropdown = engine::CreateDropdown(root, "Dropdown", {260, 52}, {"Living room", "Kitchen", "Bathroom", "Garden"});
    Place(dropdown, {-470, -150});
    dropdown.SetItemHeight(40);
    dropdown.OnValueChanged().AddListener([&driver, &dropdown](int v) {
        // The event carries an index, which is looked up in the dropdown's own options to report
        // the text.
        driver.Report("dropdown " + dropdown.Options()[static_cast<size_t>(v)]);
    }, &driver);

    auto& field = engine::CreateInputField(root, "Name", {260, 56}, "Your name (8 letters)");
    Place(field, {-470, 50});
    // The script's "Minji" has five letters and fits within the limit.
    field.SetCharacterLimit(8);
    field.OnValueChanged().AddListener([&driver](const std::string& t) { driver.Report("name \"" + t + "\""); }, &driver);
    driver.field = &field;

    auto& notes = engine::CreateInputField(root, "Notes", {260, 120}, "Notes, several lines", engine::InputLineType::MultiLine);
    Place(notes, {-470, -50});
    notes.SetTextWithoutNotify("First line\nsecond line");

    auto& off = engine::CreateButton(root, "Disabled", {260, 56}, "Not interactable");
    Place(off, {-80, -250});
    // Shows the disabled look; no listener is attached.
    off.SetInteractable(false);

    // Middle: a vertical list grown by its content, with a horizontal strip inside.
    auto& list = engine::CreateScrollView(root, "List", {340, 460}, {340, 100});
    Place(list, {-80, 30});
    // Vertical only, which leaves sideways movement to the strip inside.
    list.SetHorizontal(false);
    list.SetInertia(true);
    RectTransform& content = *list.Content();
    auto& column = content.Owner().AddComponent<engine::VerticalLayoutGroup>();
    column.padding = {10, 10, 10, 10};
    column.spacing = 8;
    // The column sets the children's sizes, so the height of a row comes from its LayoutElement
    // rather than from the size given at creation.
    column.controlWidth = column.controlHeight = column.expandWidth = true;
    // Replaces the initial content height of 100. The strip (90), twelve items (672), thirteen
    // gaps (104) and padding (20) already make 886 before the text, well above the 460 visible, so
    // the list scrolls.
    content.Owner().AddComponent<engine::ContentSizeFitter>().fitHeight = true;
    auto& strip = engine::CreateScrollView(content.Owner(), "Strip", {320, 90}, {900, 90});
    strip.Owner().AddComponent<engine::LayoutElement>().preferredHeight = 90;
    strip.SetVertical(false);
    // The strip covers part of the list, so drags on it are passed on; otherwise the list could
    // not be moved from there.
    strip.SetForwardDragsTo(&list);
    auto& cells = strip.Content()->Owner().AddComponent<engine::HorizontalLayoutGroup>();
    cells.spacing = 8;
    cells.padding = {8, 8, 8, 8};
    // Eight cells of 100, seven gaps and the padding take 872 of the 900 wide content, while about
    // 320 are visible.
    for (int i = 0; i < 8; ++i) {
        const float hue = static_cast<float>(i) / 8.0f;
        auto& cell = engine::CreateImage(strip.Content()->Owner(), "Cell " + std::to_string(i), {100, 74},
                                         Color{0.4f + 0.5f * hue, 0.8f - 0.4f * hue, 0.9f, 1});
        // Lets the pointer hit the cells, so the strip can be grabbed on them.
        cell.SetRaycastTarget(true);
    }
    for (int i = 1; i <= 12; ++i) {
        auto& item = engine::CreateButton(content.Owner(), "Item " + std::to_string(i), {300, 56}, "List item " + std::to_string(i));
        item.Owner().AddComponent<engine::LayoutElement>().preferredHeight = 56;
        // The number is captured by value, since the loop variable changes and is gone by the time
        // of a click.
        item.OnClick().AddListener([&driver, i] { driver.Report("item " + std::to_string(i)); }, &driver);
    }
    auto& wrapped = engine::CreateText(content.Owner(), "Wrapped", {300, 10},
                                       "A text whose height follows its length: the list grows with it and the scroll range with the list.",
                                       22);
    (void)wrapped;
    list.OnEndDragEvent().AddListener([&driver, &list](const engine::PointerEventData&) {
        driver.Report("list released at " + Fixed(list.VerticalNormalizedPosition()));
    }, &driver);

    // Right: pictures and layout.
    const engine::Sprite checker = Generated(Checker(64, 16));
    auto& simple = engine::CreateImage(root, "Simple", {96, 96}, Color::White());
    simple.SetSprite(checker);
    Place(simple, {200, 230});
    auto& sliced = engine::CreateImage(root, "Sliced", {220, 96}, Color::White());
    // The slicing border equals the painted one, so the frame keeps its 8 px edge while only the
    // middle stretches.
    sliced.SetSprite(Generated(Frame(32, 8), {8, 8, 8, 8}));
    sliced.SetType(engine::ImageType::Sliced);
    Place(sliced, {380, 230});
    auto& native = engine::CreateImage(root, "Native", {10, 10}, Color::White());
    native.SetSprite(Generated(Checker(48, 8)));
    // Takes the size from the sprite and therefore must follow SetSprite; the 10 by 10 given at
    // creation is only provisional.
    native.SetNativeSize();
    Place(native, {550, 230});

    auto& fillH = engine::CreateImage(root, "FillH", {300, 36}, Color::White());
    fillH.SetSprite(Generated(Gradient(128, 8)));
    fillH.SetType(engine::ImageType::Filled);
    Place(fillH, {290, 140});
    auto& fillV = engine::CreateImage(root, "FillV", {36, 120}, {0.3f, 0.7f, 0.4f, 1});
    fillV.SetType(engine::ImageType::Filled);
    // Only this bar changes the fill method. It has no sprite and shows plain colour, while the
    // driver moves both bars every frame.
    fillV.SetFillMethod(engine::FillMethod::Vertical);
    Place(fillV, {530, 110});
    driver.fillH = &fillH;
    driver.fillV = &fillV;

    auto& grid = engine::CreateImage(root, "Grid", {300, 150}, {1, 1, 1, 0.6f});
    Place(grid, {290, 0});
    auto& gridLayout = grid.Owner().AddComponent<engine::GridLayoutGroup>();
    // Overrides the 1 by 1 size of the images created below. Between the paddings 280 units
    // remain, exactly four columns: 4 * 64 + 3 * 8.
    gridLayout.cellSize = {64, 40};
    gridLayout.spacing = {8, 8};
    gridLayout.padding = {10, 10, 10, 10};
    for (int i = 0; i < 10; ++i)
        engine::CreateImage(grid.Owner(), "G" + std::to_string(i), {1, 1},
                            Color{0.9f - 0.07f * static_cast<float>(i), 0.5f, 0.3f + 0.06f * static_cast<float>(i), 1});

    auto& faded = engine::CreateImage(root, "Faded", {300, 60}, {0.2f, 0.2f, 0.5f, 1});
    Place(faded, {290, -110});
    // The group sits on the parent image, so its alpha fades the label inside as well.
    driver.fading = &faded.Owner().AddComponent<engine::CanvasGroup>();
    auto& fadedText = engine::CreateText(faded.Owner(), "Label", {280, 50}, "A fading canvas group", 26);
    // Changes a copy of the current style, so the font size given at creation is kept.
    fadedText.SetStyle([&] { engine::TextStyle s = fadedText.Style(); s.color = {1, 1, 1, 1}; s.vertical = engine::VerticalAlign::Middle; return s; }());

    auto& rich = engine::CreateText(root, "Rich", {320, 80},
                                    "Rich text: <color=#d03030>red</color>, <size=34>big</size>, <b>bold</b> and a <link=\"about\"><color=#2060e0>link</color></link>.",
                                    24);
    Place(rich, {290, -200});
    // Without this the pointer would pass through the text and LinkReporter would receive no
    // click.
    rich.SetRaycastTarget(true);
    auto& links = rich.Owner().AddComponent<LinkReporter>();
    links.driver = &driver;

    // Status line along the bottom.
    auto& status = engine::CreateText(root, "Status", {1200, 40}, "", 24);
    status.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    Place(status, {0, -325});
    driver.status = &status;

    // A second canvas sorted above the first: its badge covers the list's corner.
    engine::Canvas& top = engine::CreateCanvas(engine, "Top Canvas", 10);
    auto& badge = engine::CreateImage(top.Owner(), "Badge", {150, 44}, {0.95f, 0.35f, 0.45f, 1});
    Place(badge, {60, 260});
    // The badge lies over the list's corner at (90, 260) but lets the pointer through, so the list
    // beneath remains usable there.
    badge.SetRaycastTarget(false);
    auto& badgeText = engine::CreateText(badge.Owner(), "Label", {150, 44}, "on top", 24);
    badgeText.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);

    // The demo: each step is a real pointer report through the event system.
    using ObjectRef = engine::Ref<Object>;
    ObjectRef buttonObj = &button.Owner(), toggleObj = &toggle.Owner(), sliderObj = &slider.Owner();
    ObjectRef dropdownObj = &dropdown.Owner(), fieldObj = &field.Owner(), listObj = &list.Owner();
    ObjectRef richObj = &rich.Owner();
    // Builds a step that presses and releases at one spot within the same frame. The offset is
    // added after the conversion and so counts in screen pixels. If the object is gone, the step
    // does nothing.
    auto tap = [](ObjectRef o, Vec2 offset = {}) {
        return [o, offset](DevUiDriver& d) {
            if (!o) return;
            d.Pointer(d.ScreenOf(*o) + offset, true);
            d.Pointer(d.ScreenOf(*o) + offset, false);
        };
    };
    // Drags are spread over several steps: pressed reports at changing positions, then a release
    // where the last one was. The list is pulled from 150 below its centre to 40 above, 190 in
    // total. The order matters: the field is tapped before text is inserted, and the dropdown is
    // opened before an option is chosen.
    driver.script = {
        tap(buttonObj),
        tap(toggleObj),
        [sliderObj](DevUiDriver& d) { d.Pointer(d.ScreenOf(*sliderObj) + Vec2{-100, 0}, true); },
        [sliderObj](DevUiDriver& d) { d.Pointer(d.ScreenOf(*sliderObj) + Vec2{60, 0}, true); },
        [sliderObj](DevUiDriver& d) { d.Pointer(d.ScreenOf(*sliderObj) + Vec2{60, 0}, false); },
        tap(fieldObj),
        [](DevUiDriver& d) { d.field->InsertText("Minji"); },
        [listObj](DevUiDriver& d) { d.Pointer(d.ScreenOf(*listObj) + Vec2{0, -150}, true); },
        [listObj](DevUiDriver& d) { d.Pointer(d.ScreenOf(*listObj) + Vec2{0, -60}, true); },
        [listObj](DevUiDriver& d) { d.Pointer(d.ScreenOf(*listObj) + Vec2{0, 40}, true); },
        [listObj](DevUiDriver& d) { d.Pointer(d.ScreenOf(*listObj) + Vec2{0, 40}, false); },
        tap(dropdownObj),
        [dropdownObj](DevUiDriver& d) {
            if (!dropdownObj) return;
            // The third option of the open list.
            auto* dd = dropdownObj->GetComponent<engine::Dropdown>();
            // The list is null while the dropdown is closed, and the count makes sure that index 2
            // exists. If either fails, the step passes without a tap.
            if (dd->List() != nullptr && dd->List()->ChildCount() > 2) {
                Object* item = dd->List()->Child(2);
                // Aims at the item's current place, which is known only once the list is open.
                d.Pointer(d.ScreenOf(*item), true);
                d.Pointer(d.ScreenOf(*item), false);
            }
        },
        tap(richObj, {-72, -24}),
        tap(dropdownObj),  // left open for a person (and the screenshot) to see
    };
}

}  // namespace

void RegisterDevUiScene(engine::Engine& engine) { engine.RegisterScene("dev_ui", Build); }

}  // namespace tools
