#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/sound/sound_types.h"

namespace Norvu::Module::Sound {

/// Answers a clip name of the language pack with its clip, or null when the pack has none.
using BundleClipProvider = std::function<AudioClip(std::string_view name, ESoundType type)>;

/// Sets where localised rows take their clips from (the localisation manager sets the pack's
/// lookup); an empty function restores the default: the Resources clip of the name in the
/// channel's clip folder (see ClipResourcePath).
void SetBundleClipProvider(BundleClipProvider provider);
/// The clip of `name` from the current provider, or null.
AudioClip LoadBundleClip(std::string_view name, ESoundType type);

/// Resource folder of a channel's clips: "sound/Bgm/", "sound/Narration/", "sound/Effect/", "sound/UI/".
std::string ClipFolder(ESoundType type);
/// ClipFolder(type) + name.
std::string ClipResourcePath(ESoundType type, std::string_view name);

/// Clip names a file name stands for: the name itself, or for "prefixS~E" (S the trailing digits
/// before the tilde) the prefix followed by S, S+1 ... E, each zero-padded to the width of S
/// ("hit_01~03": hit_01 ... hit_03, "x_9~11": x_9 ... x_11); an end below the start gives none.
/// Malformed ranges ("~3", "x5~2x", "ab~3") give nullopt.
std::optional<std::vector<std::string>> ExpandClipNames(std::string_view fileName);

/// The sound table asset: rows in spreadsheet order and an index by key built at run time.
/// Rows are shared by reference: pointers handed out stay valid while the table lives.
class SoundSourceData {
public:
    using Dictionary = std::map<std::string, SoundSource*, std::less<>>;

    /// Rows as stored; Add and Clear edit it, PlayStateForEditor reorders it.
    std::vector<std::shared_ptr<SoundSource>> soundSourceList;

    /// Rebuilds the index: first row of a key wins, later ones are logged and skipped;
    /// localised rows reload their clips first.
    void Init();
    /// The index; built first when empty.
    const Dictionary& GetSoundSourcesDic();
    /// The row of `key`, or null; logs nothing.
    SoundSource* GetSoundSourceByKey(std::string_view key);
    /// Replaces the row's clips with those of the language pack named by its fileName.
    static void LoadFromBundleSound(SoundSource& row);
    /// One exchange row per row, in list order.
    SoundSheet ToSoundSheet() const;
    /// Appends (the index is not touched).
    void Add(std::shared_ptr<SoundSource> row);
    /// Empties the list (the index is not touched).
    void Clear();
    /// Called by the sync tool after a refill; nothing to do at run time.
    void Save() {}
    /// Marks the row playing, moves it to the front and logs its settings.
    void PlayStateForEditor(SoundSource& row);
    void ResetPlayStateForEditor();

private:
    Dictionary soundDict_;
};

}  // namespace Norvu::Module::Sound
