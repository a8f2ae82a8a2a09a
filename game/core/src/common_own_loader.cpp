/*
 * Decides how one scene gives way to the next, and carries it out. LoadScene turns the two scene
 * names into types, picks a transition from them, and either fades to white before loading or
 * loads at once behind a loading screen. SCENE_LOADING guards the whole change: it is set at the
 * start, cleared in the transition's callback, and makes further requests return at once. The
 * stage flags in DataMNG are updated on the way, for the next scene to read.
 */
#include <array>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "framework/screen_effect/fade.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/screen_effect/screen_extension.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "services/analytics/ads_controller.h"

namespace {

using Norvu::Module::ScreenEffect::ScreenEffectManager;
using Norvu::Module::Sound::SoundManager;

struct IndexedScene {
    std::string_view name;
    int index;
};

// Looked up by exact name. Values above 99 matter to LoadScene, which drops the stage-clear flag
// when such a scene is left. The -2 entry stays distinct from -1, the answer for an unlisted name.
constexpr std::array<IndexedScene, 26> kSceneIndex = {{
    {"sun", 0},
    {"sofa", 1},
    {"frame", 2},
    {"shelf", 3},
    {"table", 4},
    {"fridge", 5},
    {"toilet", 6},
    {"bathtub", 7},
    {"hanging", 8},
    {"makeup", 9},
    {"bed_cover", 10},
    {"closet", 11},
    {"kidsBookShelf", 12},
    {"tent", 13},
    {"board", 14},
    {"tree", 15},
    {"dogOut", 16},
    {"pool", 17},
    {"contents_select", 100},
    {"living_contents", 101},
    {"kitchen_contents", 102},
    {"bathroom_contents", 103},
    {"bed_contents", 104},
    {"kids_contents", 105},
    {"garden_contents", 106},
    {"intro", -2},
}};

enum class Transition { LoadingScreen0, LoadingScreen1, WhiteFade };

// Going from living_contents (1) to sofa (0) gives LoadingScreen0, and from sofa (0) to
// living_contents (1) LoadingScreen1. Other pairs, such as 1 to 2, fade to white.
Transition ChooseTransition(int typeLeft, int typeNew) {
    if (typeLeft == 1 && typeNew == 0)
        return Transition::LoadingScreen0;
    if (typeLeft == 0 && (typeNew == 1 || typeNew == 2))
        return Transition::LoadingScreen1;
    return Transition::WhiteFade;
}

}  // namespace

// Type 2 is for three fixed names, 1 for names containing "_contents", 0 for the rest. The back
// flag turns that last 0 into 1, so stepping back from sofa to living_contents compares 1 with 1
// and gets the white fade.
int CommonOwn::GetSceneType(std::string_view sceneName, bool back) {
    if (sceneName == "contents_select" || sceneName == "reward" || sceneName == "intro")
        return 2;
    if (sceneName.find("_contents") != std::string_view::npos)
        return 1;
    return back ? 1 : 0;
}

int CommonOwn::GetSceneIndex(std::string_view sceneName) {
    for (const IndexedScene& scene : kSceneIndex)
        if (scene.name == sceneName)
            return scene.index;
    return -1;
}

void CommonOwn::LoadScene(const std::string& sceneName, bool back) {
    // A second request during a change is dropped, not queued.
    if (SCENE_LOADING)
        return;
    engine::Engine& engine = engine::Engine::Current();
    if (!engine.HasScene(sceneName)) {
        // A scene that is not there (a typo in scene data, an activity not built) must not leave
        // the child behind a blocked screen: a button that blocked touch to leave gets it back.
        engine::LogError("LoadScene: no scene named " + sceneName);
        ScreenEffectManager::Instance().SetTouchable(false);
        return;
    }
    SCENE_LOADING = true;
    ++SCENE_LOADS_BEGUN;
    SCENE_LOADING_TARGET = sceneName;
    // Tweens of the scene being left stop here, before their objects go away.
    engine.Tweens().KillAll();

    // Read before any load begins, while the active scene is still the one being left.
    const std::string left = engine.ActiveSceneName();
    const int typeLeft = GetSceneType(left, back);
    const int typeNew = GetSceneType(sceneName, false);
    DataMNG::STAGE_FROM = GetSceneIndex(left);

    ScreenEffectManager& effects = ScreenEffectManager::Instance();
    SoundManager& sound = SoundManager::Instance();
    // The loading screen of the change before may still be waiting to go: it goes now, or its
    // hide would free touch in the middle of this change.
    effects.GetExtension().FinishPendingHides();
    // True blocks touch in this call, the reverse of the false that gives it back above.
    effects.SetTouchable(true);
    sound.StopAllEffect();
    sound.StopAllNarr();
    // Leaving a type 2 scene or one indexed above 99 drops the clear flag, while leaving sofa (1)
    // keeps it. Reloading the same scene leaves it alone.
    if (left != sceneName && (typeLeft == 2 || DataMNG::STAGE_FROM > 99))
        DataMNG::STAGE_CLEAR = false;

    const Transition transition = ChooseTransition(typeLeft, typeNew);
    if (transition == Transition::WhiteFade) {
        auto& fade = effects.GetFade();
        fade.SetColor(engine::Color::White());
        // The load waits until the screen is white. The flag is cleared just before, and the name
        // is captured by copy because the caller's string may be gone by then.
        fade.Change(1, 1, engine::Ease::Linear, [sceneName] {
            SCENE_LOADING = false;
            engine::Engine::Current().LoadScene(sceneName);
        });
        return;
    }
    // Music stops and banners hide only behind a loading screen; the white fade leaves both as
    // they are.
    sound.StopAllBgm();
    Norvu::Module::Analytics::AdsController::HideBannerAds();
    // The callback hides the sprite and ends the change, while the load below starts without
    // waiting for it.
    effects.GetExtension().ShowLoadingSprite(4, transition == Transition::LoadingScreen0 ? 0 : 1, [] {
        ScreenEffectManager::Instance().GetExtension().HideLoadingSprite(2);
        SCENE_LOADING = false;
    });
    engine.LoadScene(sceneName);
}
