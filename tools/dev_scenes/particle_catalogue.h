#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widgets.h"

namespace engine {
class Engine;
}

namespace tools {

/// Shared values of the particle catalogue.
struct Constants {
    enum class EParticleKind { Mini = 0, Full = 1, Water = 2, ETC = 3 };

    static constexpr int PPU = 100;
    static constexpr int DEFAULT_SCREEN_WIDTH = 1280;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 720;
    /// How each mini effect is tuned, in the order of the mini templates (rich text).
    static const std::array<std::string, 12> MINI_INFO;
    /// How each full-screen effect is tuned, in the order of the full templates (rich text).
    static const std::array<std::string, 5> FULL_IFNO;
};

/// The catalogue's templates, one list per kind.
class ParticleTemplates : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> mini, full, water, study;

    /// The list of `kind`; null for a value that is no kind.
    const std::vector<engine::Ref<engine::Object>>* GetParticleTemplates(Constants::EParticleKind kind) const;
};

/// The play panel: shows one instance of a template, stopped, and plays it on request.
class UIParticleController : public engine::Component {
public:
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Toggle> toggleLooping;
    engine::Ref<engine::Object> _particleObj;

    /// Replaces the instance with a stopped copy of `templ` at the origin; none: nothing.
    void MakeParticle(engine::Object* templ);
    /// Restarts the instance's systems (a follow or tail effect from its start) and its sound.
    void PlayParticle();

protected:
    void OnCreate() override;
};

/// The kind and template dropdowns with the notes on the chosen template.
class UISelectorController : public engine::Component {
public:
    engine::Ref<engine::Button> btnLink;
    engine::Ref<engine::UiText> txtInfo;
    engine::Ref<engine::Dropdown> dropdownParent;
    engine::Ref<engine::Dropdown> dropdownChild;
    engine::Ref<ParticleTemplates> templates;
    engine::Ref<UIParticleController> objUISelector;
    /// The effects guide document the link button opens; empty: the button only logs.
    std::string guideUrl;
    std::vector<std::string> arrStrParent{"--종류 선택--", "미니 파티클", "전체 파티클", "물 효과 파티클",
                                          "스터디 파티클"};
    int _indexParent = 0;
    int _indexChild = 0;

    /// Shows the kind dropdown with the five labels, entry 0 chosen.
    void SetMainDropDown();
    /// Fills the template dropdown for kind entry `index` (0: hidden and empty).
    void SetSubDropDown(int index);
    /// The template chosen now (showing its note), or null.
    engine::Object* GetParticleObject();

protected:
    void OnStart() override;

private:
    std::vector<engine::Ref<engine::Object>> mini_, full_, water_, study_;
};

/// Eleven fixed effects, one shown at a time.
class ParticleController : public engine::Component {
public:
    std::array<engine::Ref<engine::Object>, 11> objParticles;

    void Reset();
    void StartSplash() { Show(0); }
    void StartTwinkle() { Show(1); }
    void StartSpin() { Show(2); }
    void StartBurst() { Show(3); }
    void StartTouch() { Show(4); }
    void StartSteam() { Show(5); }
    void StartFlyUp() { Show(6); }
    void StartFlyDown() { Show(7); }
    void StartTrail() { Show(8); }
    void StartFollow() { Show(9); }
    void StartPattern() { Show(10); }

protected:
    void OnStart() override { Reset(); }

private:
    void Show(int index);
};

/// "dev_particles": the particle catalogue (kind and template dropdowns, notes, play button,
/// loop toggle, guide link) beside the panel of eleven fixed effects. The guide's address is
/// the app setting `particle_guide_url`.
void RegisterDevParticlesScene(engine::Engine& engine);

}  // namespace tools
