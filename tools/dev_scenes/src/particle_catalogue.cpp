/*
 * Drives a screen for browsing particle effects: one dropdown picks a category, a second picks a
 * template in it, and a panel clones that template and plays it on request. UISelectorController
 * copies the template lists at start and keeps the two chosen indexes. A choice in the second
 * dropdown goes through GetParticleObject, which also sets the info text, and on to
 * UIParticleController::MakeParticle. The panel holds one instance at a time, and the play button
 * and looping toggle act on it. Option 0 means nothing is chosen, so templates count from 1.
 */
#include "tools/dev_scenes/particle_catalogue.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/application.h"
#include "game/core/small_effects.h"

namespace tools {
namespace {

std::vector<engine::ParticleSystem*> Systems(engine::Object& instance) {
    return instance.GetComponentsInChildren<engine::ParticleSystem>(true);
}

void ShowObject(engine::Component* c, bool shown) {
    if (c != nullptr) c->Owner().SetActive(shown);
}

}  // namespace

// The result points at a list inside this object, so it must not be kept longer than the object
// itself. A value outside the four kinds gives null.
const std::vector<engine::Ref<engine::Object>>* ParticleTemplates::GetParticleTemplates(
    Constants::EParticleKind kind) const {
    switch (kind) {
        case Constants::EParticleKind::Mini: return &mini;
        case Constants::EParticleKind::Full: return &full;
        case Constants::EParticleKind::Water: return &water;
        case Constants::EParticleKind::ETC: return &study;
    }
    return nullptr;
}

// At creation, not at start: the selector hides this panel in its first step, and a template
// may be chosen before a start hook of the hidden panel would run.
void UIParticleController::OnCreate() {
    if (btnPlay) {
        // There is nothing to play yet; MakeParticle enables both controls once an instance
        // exists.
        btnPlay->SetInteractable(false);
        btnPlay->OnClick().AddListener([this] { PlayParticle(); });
    }
    if (toggleLooping) {
        toggleLooping->SetInteractable(false);
        toggleLooping->OnValueChanged().AddListener([this](bool looping) {
            // Looping is written to the systems first, then the effect is played again so that it
            // runs with the new setting.
            if (_particleObj)
                for (engine::ParticleSystem* system : Systems(*_particleObj)) system->looping = looping;
            PlayParticle();
        });
    }
}

void UIParticleController::MakeParticle(engine::Object* templ) {
    // A null template, as GetParticleObject gives for option 0, leaves the current instance on
    // show.
    if (templ == nullptr) return;
    if (_particleObj) GetEngine().Destroy(_particleObj.Get());
    engine::Object& instance = templ->Clone();
    // PlayParticle chooses its branch by searching this name, so the clone has to carry the
    // template's name.
    instance.SetName(templ->Name());
    instance.SetPosition({0, 0, 0});
    instance.SetEuler({0, 0, 0});
    instance.SetActive(true);
    _particleObj = &instance;
    if (btnPlay) btnPlay->SetInteractable(true);
    if (toggleLooping) toggleLooping->SetInteractable(true);
    const std::vector<engine::ParticleSystem*> systems = Systems(instance);
    // The first system stands for the whole effect here. If setting the toggle runs its listener,
    // that listener already finds the new instance, and the stop below still leaves the systems
    // stopped.
    if (toggleLooping && !systems.empty()) toggleLooping->SetIsOn(systems.front()->looping);
    // A new template always shows stopped; the play button starts it.
    for (engine::ParticleSystem* system : Systems(instance)) system->Stop(engine::ParticleStopMode::Clear);
}

void UIParticleController::PlayParticle() {
    if (!_particleObj) return;
    engine::Object& instance = *_particleObj;
    const std::string& name = instance.Name();
    const std::vector<engine::ParticleSystem*> systems = Systems(instance);
    // The search is case-sensitive and tries "follow" first, so a name holding both words takes
    // that branch. The systems are played after any of the branches, but only the last one clears
    // running systems first, so that they start again from empty.
    if (name.find("follow") != std::string::npos) {
        if (auto* follow = instance.GetComponent<FollowEffect>()) follow->PlayEffect();
    } else if (name.find("tail") != std::string::npos) {
        if (auto* tail = instance.GetComponent<TailEffect>()) tail->PlayEffect();
    } else {
        for (engine::ParticleSystem* system : systems)
            if (system->IsPlaying()) system->Stop(engine::ParticleStopMode::Clear);
    }
    for (engine::ParticleSystem* system : systems) system->Play();
    if (auto* sound = instance.GetComponent<engine::AudioSource>()) {
        sound->Stop();
        sound->Play();
    }
}

void UISelectorController::OnStart() {
    ShowObject(dropdownParent.Get(), false);
    ShowObject(dropdownChild.Get(), false);
    ShowObject(objUISelector.Get(), false);
    if (templates) {
        // These are copies taken once, so a template added to the source lists later does not
        // appear in the dropdowns.
        mini_ = templates->mini;
        full_ = templates->full;
        water_ = templates->water;
        study_ = templates->study;
    }
    SetMainDropDown();
    if (dropdownParent)
        dropdownParent->OnValueChanged().AddListener([this](int k) {
            _indexParent = k;
            SetSubDropDown(k);
        });
    if (dropdownChild)
        dropdownChild->OnValueChanged().AddListener([this](int c) {
            // The index is stored before the call because GetParticleObject takes no arguments and
            // reads both stored indexes.
            _indexChild = c;
            if (objUISelector) objUISelector->MakeParticle(GetParticleObject());
        });
    if (btnLink)
        btnLink->OnClick().AddListener([this] {
            auto* application = GetEngine().FindService<engine::Application>();
            if (guideUrl.empty() || application == nullptr) {
                engine::LogWarning("particle catalogue: no guide address (setting particle_guide_url)");
                return;
            }
            application->OpenUrl(guideUrl);
        });
}

void UISelectorController::SetMainDropDown() {
    if (!dropdownParent) return;
    ShowObject(dropdownParent.Get(), true);
    dropdownParent->ClearOptions();
    dropdownParent->AddOptions(arrStrParent);
    dropdownParent->SetValueWithoutNotify(0);
    dropdownParent->RefreshShownValue();
}

void UISelectorController::SetSubDropDown(int index) {
    if (!dropdownChild) return;
    ShowObject(dropdownChild.Get(), index != 0);
    dropdownChild->ClearOptions();
    // The null in slot 0 lines the array up with the dropdown index, so 2 gives full_. The range
    // check below keeps slot 0 from being dereferenced.
    const std::vector<engine::Ref<engine::Object>>* lists[] = {nullptr, &mini_, &full_, &water_, &study_};
    if (index >= 1 && index <= 4)
        for (const auto& templ : *lists[index])
            if (templ) dropdownChild->AddOption(templ->Name());
    ShowObject(objUISelector.Get(), index != 0);
    // Inserted after the templates, this pushes them down by one: the first template becomes
    // option 1, which is why GetParticleObject subtracts one.
    dropdownChild->InsertOption(0, arrStrParent[0]);
    // Back to "choose": the instance on show stays until another template is chosen.
    dropdownChild->SetValueWithoutNotify(0);
    // The silent change above does not run the listener that stores the index, so it is reset by
    // hand.
    _indexChild = 0;
    dropdownChild->RefreshShownValue();
}

engine::Object* UISelectorController::GetParticleObject() {
    const auto setInfo = [this](const std::string& text) {
        if (txtInfo) txtInfo->SetText(text);
    };
    const int c = _indexChild;
    if (c == 0) {
        setInfo("");
        return nullptr;
    }
    const auto pick = [c](const std::vector<engine::Ref<engine::Object>>& list) -> engine::Object* {
        return c - 1 < static_cast<int>(list.size()) ? list[c - 1].Get() : nullptr;
    };
    // With parent 1 and child 3, text and template both come from position 2: the FOLLOW note and
    // mini_[2]. A list longer than its notes still yields a template, with an empty text.
    switch (_indexParent) {
        case 1:
            setInfo(c - 1 < static_cast<int>(Constants::MINI_INFO.size()) ? Constants::MINI_INFO[c - 1] : "");
            return pick(mini_);
        case 2:
            setInfo(c - 1 < static_cast<int>(Constants::FULL_IFNO.size()) ? Constants::FULL_IFNO[c - 1] : "");
            return pick(full_);
        case 3: setInfo(""); return pick(water_);
        case 4: setInfo(""); return pick(study_);
        default: setInfo(""); return nullptr;
    }
}

void ParticleController::Reset() {
    for (const auto& effect : objParticles)
        if (effect) effect->SetActive(false);
}

void ParticleController::Show(int index) {
    // Hiding the others first leaves just the chosen effect active. The index is not checked, so
    // callers must keep it inside objParticles; an empty slot shows nothing.
    Reset();
    if (objParticles[index]) objParticles[index]->SetActive(true);
}

}  // namespace tools
