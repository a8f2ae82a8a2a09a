#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

/// Base of every game scene controller: blocks touch at the start, installs the sound table,
/// starts the music, opens the screen (a 1 s fade-in, or 2 s behind the loading screen) and
/// then frees touch; owns the idle hint, the back and skip buttons and the step counter.
/// Overrides of BeforeFade and AfterFade call the base first.
class SceneMNG : public engine::Component {
public:
    static constexpr const char* kSoundTablePath = "sound/ScriptableObject/cleanup";
    static constexpr float kLoadingWaitSeconds = 2;
    static constexpr float kFadeInSeconds = 1;
    static constexpr float kNonTouchSeconds = 4;

    int nStep = 0;
    /// The armed idle hint (none when not armed).
    engine::Tween nonTouchSequence;
    /// Sound-table key of the scene's music.
    std::string bgmKey;

    /// Set-up before the screen opens: loader idle, sound table installed, music when no
    /// loading screen is up, then NoLoadingScreenAdditional.
    virtual void BeforeFade();
    /// Runs at the end of BeforeFade only when no loading screen is up.
    virtual void NoLoadingScreenAdditional() {}
    /// The screen is open: music unless it plays, then touch is freed.
    virtual void AfterFade();
    /// Logs the active scene, stops the hint, STAGE_CLEAR = false, back load of `scene`.
    virtual void OnBackButtonPressed(const std::string& scene);
    /// Stops the hint, STAGE_CLEAR = true, forward load of `scene`.
    virtual void SkipScene(const std::string& scene);
    /// Rewinds and kills the armed hint (its object back at rest, no callback); none: nothing.
    virtual void KillNonTouchSequence();
    /// Kills the hint, then arms a new one that waits 4 s; overrides append to nonTouchSequence.
    virtual void SetNonTouchSequence();
    /// A callback that arms the hint again while the scene lives: appended last to a hint, it
    /// repeats the hint while the child waits.
    std::function<void()> HintAgain();
    /// nStep = step, then the hint is killed.
    virtual void SetStep(int step);

    /// Plays the sound-table row "eff_ui".
    void PlayUISound();

    /// Whether the loading screen is up (its object active and enabled).
    static bool IsLoadingScreenUp();

protected:
    /// The scene start; not for subclasses to replace.
    void OnStart() final;
};

/// A static Instance for a scene's controller: found in the loaded scenes on first use and kept
/// as a weak handle, so it is searched again once its scene is gone. Null when there is none.
template <class T>
class SceneInstance {
public:
    static T* Instance() {
        if (!cache_ && engine::Engine::HasCurrent()) cache_ = engine::Engine::Current().FindFirst<T>(true);
        return cache_.Get();
    }

private:
    static inline engine::Ref<T> cache_;
};
