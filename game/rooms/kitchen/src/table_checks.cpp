/*
 * Verifies a freshly built table scene by comparing the references held in TableScene with one
 * another: dishes against outlines, dishes against inputs, and the towel against the input list
 * and its stain. Each mismatch is logged and added to the returned list, so one call gathers every
 * finding instead of stopping at the first. Two findings about the towel's input are also repaired
 * on the spot, so the call can change the scene and belongs after the builder has filled it.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/input/user_input.h"
#include "game/core/paint_masks.h"
#include "game/rooms/kitchen/table_cloth.h"
#include "game/rooms/kitchen/table_dish.h"
#include "game/rooms/kitchen/table_scene.h"

using Norvu::Module::Input::UserInput;
using Type = TableObject::ObjectType;

namespace {

const char* ListName(Type type) {
    switch (type) {
        case Type::Plate:
            return "listDotLinePlate";
        case Type::Spoon:
            return "listDotLineSpoon";
        case Type::Cup:
            return "listDotLineCup";
        case Type::Bowl:
            return "listDotLineBowl";
    }
    return "listDotLine";
}

}  // namespace

std::vector<std::string> CheckTableScene(TableScene& scene) {
    std::vector<std::string> problems;
    // The line is logged before it is moved into the list; in the other order the log would read a
    // moved-from string.
    auto report = [&problems](std::string line) {
        engine::LogError("TableScene: " + line);
        problems.push_back(std::move(line));
    };
    const int want = TableScene::kDishes;

    std::vector<TableObject*> dishes;
    // Empty references and objects without a TableObject are left out, which makes the two sizes
    // differ in the test below. The later checks then work on live dishes only.
    for (const auto& object : scene.listTransformTableObject)
        if (auto* dish = object ? object->GetComponent<TableObject>() : nullptr)
            dishes.push_back(dish);
    if (static_cast<int>(dishes.size()) != want || scene.listTransformTableObject.size() != dishes.size())
        report("listTransformTableObject holds " + std::to_string(dishes.size()) + " dishes, not " +
               std::to_string(want));

    if (scene.tray) {
        std::array<int, 4> perKind{};
        // Counted per kind because the tray picks an outline by the dish's kind. With three plates
        // and two live plate outlines, alive is 2 against 3 and the plates are reported, even if
        // the spoons have an outline to spare.
        for (TableObject* dish : dishes)
            ++perKind[static_cast<size_t>(dish->type)];
        for (Type type : {Type::Plate, Type::Spoon, Type::Cup, Type::Bowl}) {
            const auto& lines = scene.tray->DotLines(type);
            const int alive =
                static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l; }));
            if (alive < perKind[static_cast<size_t>(type)])
                report(std::string(ListName(type)) + " has " + std::to_string(alive) + " of the " +
                       std::to_string(perKind[static_cast<size_t>(type)]) + " outlines its dishes need");
        }
    } else {
        report("tray is missing");
    }

    // Only the first ten inputs are switched on: a dish outside them could never be carried.
    const size_t listed = std::min(scene.inputs.size(), static_cast<size_t>(want));
    for (TableObject* dish : dishes) {
        auto* input = dish->Owner().GetComponent<UserInput>();
        const auto end = scene.inputs.begin() + static_cast<long>(listed);
        if (std::find(scene.inputs.begin(), end, engine::Ref<UserInput>(input)) == end)
            report("inputs lacks the input of " + dish->Owner().Name() + " among its first " +
                   std::to_string(want));
    }

    if (!scene.cloth) {
        report("cloth is missing");
    } else if (auto* towel = scene.cloth->Owner().GetComponent<UserInput>()) {
        auto& inputs = scene.inputs;
        if (std::find(inputs.begin(), inputs.end(), engine::Ref<UserInput>(towel)) != inputs.end()) {
            report("inputs holds the towel's input, which must stay on for the first wipe");
            inputs.erase(std::remove(inputs.begin(), inputs.end(), engine::Ref<UserInput>(towel)),
                         inputs.end());
        }
        if (!towel->Enabled()) {
            report("the towel's touch input starts off; the first wipe needs it on");
            towel->SetEnabled(true);
        }
        TableStain* stain = scene.cloth->tableStain.Get();
        const float divisor = stain != nullptr ? stain->clearRateDivisor.value_or(0) : 0;
        // Written as a negation so that a NaN share fails as well; an unset divisor arrives here
        // as 0 and fails the same way.
        if (!(divisor > 0 && divisor <= 1))
            report("the stain's opaque share is " + std::to_string(divisor) +
                   ": the first wipe could not be measured");
    }

    if (std::any_of(scene.listObstacle.begin(), scene.listObstacle.end(), [](const auto& c) { return !c; }))
        report("listObstacle has an empty entry");
    return problems;
}
