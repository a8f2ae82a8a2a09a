/*
 * Checks how the hanging scene's baskets, clothes, hangers, effects and sun are wired and
 * describes each problem in a line of text. It changes nothing in the scene and goes on after a
 * problem, so one call can list several. An empty result means that none of these checks failed.
 */
#include <string>

#include "framework/input/user_input.h"
#include "game/rooms/bathroom/hanging_laundry.h"
#include "game/rooms/bathroom/hanging_scene.h"
#include "game/rooms/bathroom/hanging_sun.h"

namespace {

bool Listed(const std::vector<engine::Ref<Norvu::Module::Input::UserInput>>& inputs,
            const Norvu::Module::Input::UserInput* input) {
    for (const auto& entry : inputs)
        if (entry.Get() == input)
            return true;
    return false;
}

}  // namespace

std::vector<std::string> HangingScene::DataShortfalls() const {
    std::vector<std::string> lines;
    if (listBasket.empty())
        lines.push_back("listBasket has no baskets");
    // Counts only clothes that exist; missing ones and those of a missing basket are left out.
    // With 6 hangers and one of 6 clothes missing, both the missing entry and the count of 5 are
    // reported.
    size_t clothes = 0;
    for (size_t b = 0; b < listBasket.size(); ++b) {
        const auto& basket = listBasket[b];
        if (!basket) {
            lines.push_back("listBasket entry " + std::to_string(b) + " is missing");
            continue;
        }
        for (size_t c = 0; c < basket->listCloth.size(); ++c) {
            const HangingCloth* cloth = basket->listCloth[c].Get();
            const std::string name = "cloth " + std::to_string(c) + " of basket " + std::to_string(b);
            if (cloth == nullptr) {
                lines.push_back("listCloth: " + name + " is missing");
                continue;
            }
            ++clothes;
            if (!cloth->pivot || !cloth->pivot->GetComponent<CollisionObject>() ||
                !cloth->pivot->GetComponent<RenderingObject>())
                lines.push_back(name + " needs a pivot with a CollisionObject and a RenderingObject");
            const auto* input = cloth->Owner().GetComponent<Norvu::Module::Input::UserInput>();
            // Only the first cloth of a basket can be taken: it alone is in the inputs switched on.
            if (c == 0 && !Listed(inputs, input))
                lines.push_back("inputs must hold " + name);
            // A later cloth may have no input at all; if it has one, it must be off and unlisted.
            if (c > 0 && input != nullptr && (input->Enabled() || Listed(inputs, input)))
                lines.push_back(name + " must start with its input off and out of inputs");
        }
    }
    if (clothes != listHanger.size())
        lines.push_back("listBasket holds " + std::to_string(clothes) + " clothes for " +
                        std::to_string(listHanger.size()) + " hangers of listHanger");
    size_t effects = 0;
    for (const auto& particle : particles)
        effects += particle ? 1 : 0;
    // Both numbers must match: with three effects expected, three good entries and an empty fourth
    // are still reported, because the size is 4.
    if (effects != kParticles || particles.size() != kParticles)
        lines.push_back("particles has " + std::to_string(effects) + " effects of 3");
    // The sun is tested before its collider, and the collider before Enabled is asked, so a
    // missing one gives a line instead of a null access.
    if (!sun)
        lines.push_back("sun is missing");
    else if (!sun->_collider2D || sun->_collider2D->Enabled() || sun->Owner().Layer() != kSunLayer)
        lines.push_back("sun needs its collider off until the light is up, on layer 4");
    return lines;
}
