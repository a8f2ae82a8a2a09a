#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// Writes every pointer event it hears as "<event> <object name>".
class EventLog final : public engine::Component, public engine::PointerEnterHandler, public engine::PointerExitHandler,
                       public engine::PointerDownHandler, public engine::PointerUpHandler,
                       public engine::PointerClickHandler, public engine::BeginDragHandler,
                       public engine::DragHandler, public engine::EndDragHandler {
public:
    explicit EventLog(std::shared_ptr<std::vector<std::string>> lines) : lines_(std::move(lines)) {}
    void OnPointerEnter(const engine::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { Add("exit"); }
    void OnPointerDown(const engine::PointerEventData&) override { Add("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { Add("up"); }
    void OnPointerClick(const engine::PointerEventData& e) override { Add("click"); lastClick = e; }
    void OnBeginDrag(const engine::PointerEventData&) override { Add("begindrag"); }
    void OnDrag(const engine::PointerEventData&) override { Add("drag"); }
    void OnEndDrag(const engine::PointerEventData&) override { Add("enddrag"); }
    engine::PointerEventData lastClick;

private:
    void Add(const char* what) { lines_->push_back(std::string(what) + " " + Owner().Name()); }
    std::shared_ptr<std::vector<std::string>> lines_;
};

/// A headless engine with one overlay canvas at the reference size (one canvas unit is one
/// screen pixel, the canvas centre at screen (640, 360)) and an event system.
class UiFixture : public ::testing::Test {
protected:
    static constexpr engine::Vec2 kCentre{640, 360};

    void SetUp() override {
        canvas_ = &engine::CreateCanvas(*engine_, "Canvas");
        events_ = &engine::CreateEventSystem(*engine_);
        engine_.Step();
    }
    engine::Object& Root() { return canvas_->Owner(); }
    /// A raycast-target image of that size at that position from the canvas centre.
    engine::UiImage& Box(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                         engine::Object* parent = nullptr) {
        auto& image = engine::CreateImage(parent ? *parent : Root(), name, size, engine::Color::White());
        image.Rect()->SetAnchoredPosition(position);
        return image;
    }
    EventLog& Log(engine::Object& object) { return object.AddComponent<EventLog>(lines_); }
    /// Screen point of a canvas position.
    static engine::Vec2 At(engine::Vec2 canvasPos) { return kCentre + canvasPos; }
    void Press(engine::Vec2 canvasPos) { events_->Pointer(0, At(canvasPos), true); }
    void Move(engine::Vec2 canvasPos) { events_->Pointer(0, At(canvasPos), true); }
    void Release(engine::Vec2 canvasPos) { events_->Pointer(0, At(canvasPos), false); }
    /// Press, release at the same point.
    void Tap(engine::Vec2 canvasPos) {
        Press(canvasPos);
        Release(canvasPos);
    }
    std::vector<std::string> TakeLines() {
        std::vector<std::string> out = *lines_;
        lines_->clear();
        return out;
    }

    TestEngine engine_;
    engine::Canvas* canvas_ = nullptr;
    engine::UiEventSystem* events_ = nullptr;
    std::shared_ptr<std::vector<std::string>> lines_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace lumeko::testing
