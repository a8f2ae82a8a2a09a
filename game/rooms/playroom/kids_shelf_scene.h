#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class InOutObject;
class KidsShelfBin;
class KidsShelfGlue;
class KidsShelfObject;
class KidsShelfPopupBook;
class KidsShelfPopupDuck;
class KidsShelfSpray;

/// The toy shelf ("kidsShelf") and the book shelf ("kidsBookShelf"), the playroom tidying's
/// second and third scenes: a basket hands out its five objects in the order they went into the
/// toy box; the child drags each onto a free spot; the rubber duck and the torn book are
/// repaired in a popup first. The toy shelf loads the book shelf, which hands the cleared
/// activity to the playroom hub.
class KidsShelfScene : public SceneMNG {
public:
    static constexpr const char* kToySceneName = "kidsShelf";
    static constexpr const char* kBookSceneName = "kidsBookShelf";
    static constexpr const char* kHubScene = "kids_contents";
    static constexpr int kSceneIndex = 12;
    static constexpr int kObjects = 10;
    static constexpr int kPerBasket = 5;
    /// The places of the two objects that need repair.
    static constexpr int kDuckPlace = 0;
    static constexpr int kTornBookPlace = 9;
    static constexpr int kParticles = 3;
    static constexpr float kLeaveWait = 0.5f;
    static constexpr float kPraiseSeconds = 3;
    static constexpr float kPopupDelay = 0.5f;
    static constexpr const char* kCleanDuckPath = "game05_playroom/source/03_shelf/shelf_b_toy_duck";
    static constexpr const char* kMendedBookPath = "game05_playroom/source/03_shelf/shelf_b_book_princess";

    /// All ten objects: 0..4 the toys (0 the rubber duck), 5..9 the books (9 the torn book).
    std::vector<engine::Ref<KidsShelfObject>> listObject;
    /// The toy basket, then the book basket.
    std::vector<engine::Ref<KidsShelfBin>> listBin;
    engine::Ref<KidsShelfPopupDuck> popupDuck;
    engine::Ref<KidsShelfPopupBook> popupBook;
    /// The guide hand that comes in with a repair tool and leaves at its first press.
    engine::Ref<InOutObject> tamiHand;
    engine::Ref<KidsShelfSpray> spray;
    engine::Ref<KidsShelfGlue> glue;
    /// false: the toy shelf; true: the book shelf.
    bool isBook = false;
    /// [0] a landing, [1] the finish, [2] a repair done.
    std::vector<engine::Ref<engine::Object>> particles;
    /// The shelf spots (for the builder's checks).
    std::vector<engine::Ref<engine::Object>> listSpot;

    /// The scene's one controller; searched again once its scene is gone.
    static KidsShelfScene* Instance() { return SceneInstance<KidsShelfScene>::Instance(); }

    /// Base, then every object numbered by its place.
    void BeforeFade() override;
    /// Base, both baskets filled in the saved order, step 1.
    void AfterFade() override;
    /// The play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// The book shelf records its index like its normal end; then the base.
    void SkipScene(const std::string& scene) override;
    /// Base wait, then (step 1) the open popup's tool or the basket pulses, re-armed.
    void SetNonTouchSequence() override;
    /// 1 the basket comes in; 2 (toys) on to the book shelf; 3 (books) the activity ends.
    void SetStep(int step) override;

    /// Step 1 ends when the scene's basket is empty; else the hint re-arms.
    void CheckDone();
    /// The basket of the scene's mode (none when not authored).
    KidsShelfBin* GetBin() const;
    /// Both baskets' inputs on or off.
    void SetActivateAllBin(bool on);
    /// Every placed object hops once where it rests.
    void JumpAll();
    /// A copy of particle template `index` at `position`; none without the template.
    void PutParticle(size_t index, engine::Vec3 position);
    /// The toy and book orders from the saved list; the default order when it is not two
    /// permutations of 0..4 and 5..9 (logged).
    static std::vector<int> SavedOrder(const std::vector<int>& saved);
    /// The authored lists the scene relies on, one line for each that falls short.
    std::vector<std::string> DataShortfalls() const;
    /// The running step sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween stepSequence_;
};

/// Registers "kidsShelf" and "kidsBookShelf" and their authored layouts.
void RegisterKidsShelfScenes(engine::Engine& engine);
