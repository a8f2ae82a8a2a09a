/*
 * Turns table rows into playing sounds and removes them when they end. Every sound is a child
 * object of its channel's root, carrying an AudioSource and a SourceObject, and those children are
 * the only list of what is live. Plays by key find the row, pass through the channel's method and
 * meet in PlayOn; stops and the reaping in OnFrame meet in DestroySound. That pair keeps
 * effectOverlapCountDic_ in step with the live effects, so sounds should be created and destroyed
 * nowhere else. OnCreate must have built the roots, and a table must be installed, before a key
 * can play.
 */
#include "framework/sound/sound_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/assets/resources.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_table_file.h"
#include "framework/sound/sound_util.h"

namespace Norvu::Module::Sound {
namespace {

constexpr ESoundType kChannels[] = {ESoundType::Bgm, ESoundType::Narration, ESoundType::Effect, ESoundType::UI};

// The format must contain both {0} and {1}: if either were absent, find would give npos and
// replace would throw.
std::string RootName(ESoundType type, int count) {
    std::string name(SoundManager::_SOUND_ROOT_TYPE_NAME_FORMAT);
    name.replace(name.find("{0}"), 3, ToString(type));
    name.replace(name.find("{1}"), 3, std::to_string(count));
    return name;
}

std::string UpperName(ESoundType type) {
    std::string name(ToString(type));
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The bare clip name: resources name clips by their whole path.
std::string ClipName(const AudioClip& clip) {
    const std::string& path = clip->name;
    const size_t slash = path.rfind('/');
    // "sound/Bgm/title" gives "title"; a name without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void SoundManager::OnCreate() {
    PersistentSingleton::OnCreate();
    // The base class may have destroyed this object during its own OnCreate; it then gets neither
    // extension nor roots.
    if (IsDestroyed()) return;
    engine::Object& extensionObject = Owner().CreateChild("Extension");
    extension_ = &extensionObject.AddComponent<Extension>();
    for (ESoundType type : kChannels) roots_[Index(type)] = &Owner().CreateChild(RootName(type, 0));
}

Extension& SoundManager::GetExtension() const {
    ENGINE_ASSERT(extension_);
    return *extension_.Get();
}

engine::Object* SoundManager::Root(ESoundType type) const { return roots_[Index(type)].Get(); }

// Replaces the table and rebuilds its index. Row pointers taken from the old table are valid only
// as long as someone else still owns it. Null is accepted and leaves the manager without a table.
void SoundManager::InitSoundSourceData(std::shared_ptr<SoundSourceData> table) {
    soundSourceData_ = std::move(table);
    if (soundSourceData_ != nullptr) soundSourceData_->Init();
}

void SoundManager::LoadAndInitSoundSourceData(std::string_view resourcePath) {
    auto* resources = GetEngine().FindService<engine::Resources>();
    if (resources == nullptr) {
        engine::LogError("no Resources service to read the sound table " + std::string(resourcePath));
        // An empty table takes the place of the previous one, so old keys do not stay playable
        // after a failed load.
        InitSoundSourceData(std::make_shared<SoundSourceData>());
        return;
    }
    InitSoundSourceData(LoadSoundSourceData(*resources, resourcePath));
}

SoundSource* SoundManager::GetSoundSourceByKey(std::string_view key) const {
    return Util::GetSoundSourceNull(soundSourceData_.get(), key);
}

// Returns the first live match in child order, even if several sounds share the key. Destroyed
// children stay under the root until the end-of-frame flush, so they have to be skipped here.
SourceObject* SoundManager::GetSoundSourceByKey(const engine::Object* root, std::string_view key) const {
    if (root == nullptr) return nullptr;
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::Object* child = root->Child(i);
        if (child == nullptr || child->IsDestroyed()) continue;
        auto* sound = child->GetComponent<SourceObject>();
        if (sound != nullptr && sound->sourceData.key == key) return sound;
    }
    return nullptr;
}

SourceObject* SoundManager::GetBGMByKey(std::string_view key) const {
    return GetSoundSourceByKey(Root(ESoundType::Bgm), key);
}
SourceObject* SoundManager::GetNarrationByKey(std::string_view key) const {
    return GetSoundSourceByKey(Root(ESoundType::Narration), key);
}
SourceObject* SoundManager::GetEffectByKey(std::string_view key) const {
    return GetSoundSourceByKey(Root(ESoundType::Effect), key);
}
SourceObject* SoundManager::GetUIByKey(std::string_view key) const {
    return GetSoundSourceByKey(Root(ESoundType::UI), key);
}

namespace {
float LengthOf(const SourceObject* sound) {
    return sound != nullptr ? sound->sourceData.length : 0.0f;
}
}  // namespace

// Reads the record of a live sound, not the table, so the result is 0 when the effect is not
// playing.
float SoundManager::GetEffectLength(std::string_view key) const {
    return LengthOf(GetEffectByKey(key));
}
float SoundManager::GetNarrationLength(std::string_view key) const {
    return LengthOf(GetNarrationByKey(key));
}

// Unlike the plain lookup this one logs a missing row, so the play methods need only test for
// null.
SoundSource* SoundManager::FindForPlay(std::string_view key) const {
    if (soundSourceData_ == nullptr)
        engine::LogError("_soundSourceDatas is null. 먼저 InitSoundSourceData를 호출하세요.");
    SoundSource* row = GetSoundSourceByKey(key);
    if (row == nullptr) {
        engine::LogError("SoundSource is null. 사운드를 찾을 수 없습니다. : " + std::string(key));
        engine::LogInfo("길이가 0인 SourceData를 반환합니다.");
    }
    return row;
}

SourceData SoundManager::PlayBGMByKey(std::string_view key, float delay, Callback endCallback) {
    SoundSource* row = FindForPlay(key);
    return row == nullptr ? SourceData{} : PlayBGM(*row, delay, std::move(endCallback));
}

SourceData SoundManager::PlayNarrationByKey(std::string_view key, float delay, Callback endCallback) {
    SoundSource* row = FindForPlay(key);
    return row == nullptr ? SourceData{} : PlayNarration(*row, delay, std::move(endCallback));
}

SourceData SoundManager::PlayUIByKey(std::string_view key, float delay, Callback endCallback) {
    SoundSource* row = FindForPlay(key);
    return row == nullptr ? SourceData{} : PlayUI(*row, delay, std::move(endCallback));
}

SourceData SoundManager::PlayEffectByKey(std::string_view key, int allowOverlapCount, bool loop, float delay,
                                         Callback endCallback) {
    SoundSource* row = FindForPlay(key);
    return row == nullptr ? SourceData{} : PlayEffect(*row, allowOverlapCount, loop, delay, std::move(endCallback));
}

SourceData SoundManager::PlayBGM(const SoundSource& row, float delay, Callback endCallback) {
    // The track loops whatever the row's loop field says. OnFrame does not treat a looping source
    // as finished, so the end callback does not run for it.
    return PlayOn(ESoundType::Bgm, row, true, delay, std::move(endCallback));
}

SourceData SoundManager::PlayNarration(const SoundSource& row, float delay, Callback endCallback) {
    return PlayOn(ESoundType::Narration, row, false, delay, std::move(endCallback));
}

SourceData SoundManager::PlayUI(const SoundSource& row, float delay, Callback endCallback) {
    return PlayOn(ESoundType::UI, row, false, delay, std::move(endCallback));
}

SourceData SoundManager::PlayEffect(const SoundSource& row, int allowOverlapCount, bool loop, float delay,
                                    Callback endCallback) {
    // A row without clips is refused silently, before the overlap argument is checked.
    if (!row.HasClip()) return {};
    if (allowOverlapCount == 0) {
        engine::LogError("allowOverlapPlay : Please enter a value other than zero : 0");
        return {};
    }
    // With a limit of 2, a third play of the key is refused while two are live. A negative count
    // skips the test.
    if (allowOverlapCount > 0 && EffectOverlapCount(row.key) >= allowOverlapCount) return {};
    return PlayOn(ESoundType::Effect, row, loop, delay, std::move(endCallback));
}

// The one place where a sound is created. All the checks come before CreateChild, so a refused
// play leaves no object behind and changes no count.
SourceData SoundManager::PlayOn(ESoundType channel, const SoundSource& row, bool loop, float delay,
                                Callback endCallback) {
    const AudioClip* chosen = Util::SelectRandom(row.clips);
    if (chosen == nullptr || *chosen == nullptr) return {};
    engine::Object* root = Root(channel);
    if (root == nullptr) return {};
    engine::Object& object =
        root->CreateChild("[" + UpperName(channel) + "] " + std::to_string(root->ChildCount()) + " : " + row.key);
    auto& source = object.AddComponent<engine::AudioSource>();
    auto& sound = object.AddComponent<SourceObject>();
    sound.sourceData = {row.key, channel, EAudioState::Playing, (*chosen)->LengthSeconds(), ClipName(*chosen), delay};
    sound.OnEndCallback = std::move(endCallback);
    // Must match the decrement in DestroySound, which uses the same key and also counts effects
    // only.
    if (channel == ESoundType::Effect) ++effectOverlapCountDic_[row.key];
    // Channel volume 0.5 and row volume 0.8 give 0.4. The product is taken once, at the start of
    // the sound.
    PlayClip(source, *chosen, mute_[Index(channel)], loop, delay, ChannelVolume(channel) * row.volume);
    return sound.sourceData;
}

void SoundManager::PlayClip(engine::AudioSource& source, const AudioClip& clip, bool mute, bool loop, float delay,
                            float volume) {
    source.SetClip(clip);
    source.SetLoop(loop);
    source.SetVolume(volume);
    source.SetMute(mute);
    // When a condition fails the sound is still started, at volume 0, so its record, length and
    // end callback work as for an audible one. This must follow the SetVolume above, which would
    // otherwise undo it.
    if (!CanPlayCustomCondition()) {
        engine::LogInfo("SoundManager => 사운드 출력조건이 맞지 않아 사운드가 출력되지 않습니다.");
        source.SetVolume(0);
    }
    source.PlayDelayed(delay);
}

int SoundManager::EffectOverlapCount(std::string_view key) const {
    auto it = effectOverlapCountDic_.find(key);
    return it == effectOverlapCountDic_.end() ? 0 : it->second;
}

// Stops the sound and queues its object for destruction, without running the end callback.
void SoundManager::DestroySound(SourceObject& sound) {
    engine::Object& object = sound.Owner();
    // Makes a second call in the same frame harmless; without it the overlap count would drop
    // twice for one sound.
    if (object.IsDestroyed()) return;
    if (sound.sourceData.eType == ESoundType::Effect) {
        auto it = effectOverlapCountDic_.find(sound.sourceData.key);
        // The entry goes when the count reaches zero, so the map holds only keys with live
        // effects.
        if (it != effectOverlapCountDic_.end() && --it->second <= 0) effectOverlapCountDic_.erase(it);
    }
    // The voice would only stop at the end-of-frame flush; a stop is heard at once.
    if (auto* source = object.GetComponent<engine::AudioSource>()) source->Stop();
    GetEngine().Destroy(&object);
}

// Returns a separate list, so callers may destroy the sounds while walking it. The raw pointers
// are for use at once, not for keeping across frames.
std::vector<SourceObject*> SoundManager::LiveSounds(ESoundType type) const {
    std::vector<SourceObject*> out;
    const engine::Object* root = Root(type);
    if (root == nullptr) return out;
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::Object* child = root->Child(i);
        if (child == nullptr || child->IsDestroyed()) continue;
        if (auto* sound = child->GetComponent<SourceObject>()) out.push_back(sound);
    }
    return out;
}

void SoundManager::StopSoundByKey(engine::Object* root, std::string_view key) {
    if (root == nullptr) return;
    // Stops every sound with this key, not just the first. Matches are gathered before any is
    // destroyed, so the walk over the children is not disturbed.
    std::vector<engine::Ref<SourceObject>> matches;
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::Object* child = root->Child(i);
        if (child == nullptr || child->IsDestroyed()) continue;
        auto* sound = child->GetComponent<SourceObject>();
        if (sound != nullptr && sound->sourceData.key == key) matches.emplace_back(sound);
    }
    for (auto& ref : matches)
        if (SourceObject* sound = ref.Get()) DestroySound(*sound);
}

void SoundManager::StopBgmByKey(std::string_view key) { StopSoundByKey(Root(ESoundType::Bgm), key); }
void SoundManager::StopNarrByKey(std::string_view key) { StopSoundByKey(Root(ESoundType::Narration), key); }
void SoundManager::StopEffectByKey(std::string_view key) { StopSoundByKey(Root(ESoundType::Effect), key); }
void SoundManager::StopUIByKey(std::string_view key) { StopSoundByKey(Root(ESoundType::UI), key); }

void SoundManager::StopAllOn(ESoundType type) {
    for (SourceObject* sound : LiveSounds(type)) DestroySound(*sound);
}

void SoundManager::StopAllBgm() { StopAllOn(ESoundType::Bgm); }
void SoundManager::StopAllNarr() { StopAllOn(ESoundType::Narration); }
void SoundManager::StopAllEffect() { StopAllOn(ESoundType::Effect); }
void SoundManager::StopAllUI() { StopAllOn(ESoundType::UI); }

void SoundManager::StopAll() {
    for (ESoundType type : kChannels) StopAllOn(type);
}

// Shows the number of live sounds in each root's name; objects waiting for the flush are not
// counted.
void SoundManager::RenameRoots() {
    for (ESoundType type : kChannels)
        if (engine::Object* root = Root(type)) root->SetName(RootName(type, static_cast<int>(LiveSounds(type).size())));
}

// Reaps ended sounds once per frame. Sounds started by an end callback are not in the snapshot and
// are first looked at in the next frame.
void SoundManager::OnFrame() {
    RenameRoots();
    // A snapshot: end callbacks may start or stop sounds while the reap walks the list.
    std::vector<engine::Ref<SourceObject>> snapshot;
    for (ESoundType type : kChannels)
        for (SourceObject* sound : LiveSounds(type)) snapshot.emplace_back(sound);
    for (auto& ref : snapshot) {
        SourceObject* sound = ref.Get();
        // An earlier callback in this same pass may have stopped this sound.
        if (sound == nullptr || sound->Owner().IsDestroyed()) continue;
        auto* source = sound->Owner().GetComponent<engine::AudioSource>();
        const bool finished = source == nullptr || (!source->IsPlaying() && !source->Loop());
        // The recorded state tells a pause from an end, so a paused sound is kept even if its
        // source does not report playing.
        if (!finished || sound->sourceData.eState == EAudioState::Pause) continue;
        if (sound->OnEndCallback) {
            auto callback = sound->OnEndCallback;  // a copy: the callback may stop this very sound
            // The sound is still live while its callback runs, so it still counts towards the
            // overlap limit: replaying an effect with limit 1 from its own callback is refused.
            callback();
        }
        // The reference is resolved again because the callback may have removed the sound.
        if (SourceObject* still = ref.Get()) DestroySound(*still);
    }
}

}  // namespace Norvu::Module::Sound
