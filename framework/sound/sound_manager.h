#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/core/singleton.h"
#include "framework/sound/source_object.h"
#include "framework/sound/sound_source_data.h"

namespace engine {
class AudioSource;
}

namespace Norvu::Module::Sound {

class Extension;

/// Plays the rows of the installed sound table on four channels. Every playing sound is a
/// child object of its channel root with an AudioSource and a SourceObject; each frame the
/// manager runs the end callback of every finished sound and destroys it.
class SoundManager final : public Core::PersistentSingleton<SoundManager> {
public:
    static constexpr std::string_view kObjectName = "SoundManager";
    static constexpr std::string_view _SOUND_ROOT_TYPE_NAME_FORMAT =
        "===[{0}]({1})==========================================";
    using Callback = std::function<void()>;
    using ConditionId = int;

    /// Channel volumes (default 1), applied to sounds started later.
    float BgmVolume = 1;
    float NarrationVolume = 1;
    float EffectVolume = 1;
    float UIVolume = 1;

    /// The facade on the child object "Extension".
    Extension& GetExtension() const;

    // Installation and lookup
    /// Installs the table (the manager shares it) and rebuilds its index; null uninstalls.
    void InitSoundSourceData(std::shared_ptr<SoundSourceData> table);
    /// Reads the table at `resourcePath` through the engine's Resources service and installs it;
    /// without the service: logged, an empty table.
    void LoadAndInitSoundSourceData(std::string_view resourcePath = "sound/ScriptableObject/cleanup");
    SoundSourceData* InstalledTable() const { return soundSourceData_.get(); }
    /// The installed table's row of `key`, or null.
    SoundSource* GetSoundSourceByKey(std::string_view key) const;
    /// The first live sound under `root` (child order) playing `key`, or null.
    SourceObject* GetSoundSourceByKey(const engine::Object* root, std::string_view key) const;
    SourceObject* GetBGMByKey(std::string_view key) const;
    SourceObject* GetNarrationByKey(std::string_view key) const;
    SourceObject* GetEffectByKey(std::string_view key) const;
    SourceObject* GetUIByKey(std::string_view key) const;
    /// Clip length in seconds of the key's first live effect (narration); 0 when none is live
    /// (missing key, row without clips, refused play), so a step timed on it never waits.
    float GetEffectLength(std::string_view key) const;
    float GetNarrationLength(std::string_view key) const;
    /// The channel's root object.
    engine::Object* Root(ESoundType type) const;

    // Playing by key: the row's clips and volume; delay, loop and overlap from the arguments.
    // No table or no row: two log lines and the empty record.
    SourceData PlayBGMByKey(std::string_view key, float delay = 0, Callback endCallback = {});
    SourceData PlayNarrationByKey(std::string_view key, float delay = 0, Callback endCallback = {});
    SourceData PlayUIByKey(std::string_view key, float delay = 0, Callback endCallback = {});
    /// allowOverlapCount: negative no limit, n > 0 nothing while n of the key are alive, 0 refused (logged).
    SourceData PlayEffectByKey(std::string_view key, int allowOverlapCount, bool loop, float delay,
                               Callback endCallback = {});
    // Playing a given row; a row without clips plays nothing and logs nothing.
    SourceData PlayBGM(const SoundSource& row, float delay = 0, Callback endCallback = {});
    SourceData PlayNarration(const SoundSource& row, float delay = 0, Callback endCallback = {});
    SourceData PlayUI(const SoundSource& row, float delay = 0, Callback endCallback = {});
    SourceData PlayEffect(const SoundSource& row, int allowOverlapCount, bool loop, float delay,
                          Callback endCallback = {});

    // Stopping: stopped sounds are destroyed without their end callback.
    void StopBgmByKey(std::string_view key);
    void StopNarrByKey(std::string_view key);
    void StopEffectByKey(std::string_view key);
    void StopUIByKey(std::string_view key);
    void StopSoundByKey(engine::Object* root, std::string_view key);
    void StopAllBgm();
    void StopAllNarr();
    void StopAllEffect();
    void StopAllUI();
    /// Bgm, Narration, Effect, UI in this order.
    void StopAll();

    // Channel controls. Mute also applies to later sounds of the channel; pause only to live ones.
    void MuteOnAllBgm() { SetMute(ESoundType::Bgm, true); }
    void MuteOnAllNarr() { SetMute(ESoundType::Narration, true); }
    void MuteOnAllEffect() { SetMute(ESoundType::Effect, true); }
    void MuteOnAllUI() { SetMute(ESoundType::UI, true); }
    void MuteOffAllBgm() { SetMute(ESoundType::Bgm, false); }
    void MuteOffAllNarr() { SetMute(ESoundType::Narration, false); }
    void MuteOffAllEffect() { SetMute(ESoundType::Effect, false); }
    void MuteOffAllUI() { SetMute(ESoundType::UI, false); }
    void MuteOnAll();
    void MuteOffAll();
    bool IsMuted(ESoundType type) const { return mute_[Index(type)]; }
    void PauseAllBgm() { SetPaused(ESoundType::Bgm, true); }
    void PauseAllNarr() { SetPaused(ESoundType::Narration, true); }
    void PauseAllEffect() { SetPaused(ESoundType::Effect, true); }
    void PauseAllUI() { SetPaused(ESoundType::UI, true); }
    void ResumeAllBgm() { SetPaused(ESoundType::Bgm, false); }
    void ResumeAllNarr() { SetPaused(ESoundType::Narration, false); }
    void ResumeAllEffect() { SetPaused(ESoundType::Effect, false); }
    void ResumeAllUI() { SetPaused(ESoundType::UI, false); }
    void PauseAll();
    void ResumeAll();
    /// Each given value replaces that channel's volume for later sounds.
    void SetDefaultVolume(std::optional<float> bgm, std::optional<float> narr = {}, std::optional<float> effect = {},
                          std::optional<float> ui = {});
    /// Each given value becomes the volume of every live sound of that channel.
    void ChangeVolume(std::optional<float> bgm, std::optional<float> narr = {}, std::optional<float> effect = {},
                      std::optional<float> ui = {});
    /// Adds a play condition; the id removes it again.
    ConditionId AddPlayCustomCondition(std::function<bool()> condition);
    void RemovePlayCustomCondition(ConditionId id);
    /// True without conditions; else false at the first one (in order added) that is false.
    bool CanPlayCustomCondition() const;

    /// Live effect sounds of `key` (0 when none).
    int EffectOverlapCount(std::string_view key) const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    static size_t Index(ESoundType type) { return static_cast<size_t>(type); }
    SourceData PlayOn(ESoundType channel, const SoundSource& row, bool loop, float delay, Callback endCallback);
    SoundSource* FindForPlay(std::string_view key) const;
    void PlayClip(engine::AudioSource& source, const AudioClip& clip, bool mute, bool loop, float delay, float volume);
    void DestroySound(SourceObject& sound);
    void StopAllOn(ESoundType type);
    void SetMute(ESoundType type, bool mute);
    void SetPaused(ESoundType type, bool paused);
    float& ChannelVolume(ESoundType type);
    std::vector<SourceObject*> LiveSounds(ESoundType type) const;
    void RenameRoots();

    engine::Ref<Extension> extension_;
    bool mute_[4] = {false, false, false, false};
    std::vector<std::pair<ConditionId, std::function<bool()>>> playableConditionFunc_;
    ConditionId nextConditionId_ = 1;
    engine::Ref<engine::Object> roots_[4];
    std::map<std::string, int, std::less<>> effectOverlapCountDic_;
    std::shared_ptr<SoundSourceData> soundSourceData_;
};

}  // namespace Norvu::Module::Sound
