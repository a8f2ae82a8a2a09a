#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/audio_clip.h"

namespace Norvu::Module::Sound {

using AudioClip = std::shared_ptr<const engine::AudioClipData>;

/// The channel of a row.
enum class ESoundType : int32_t { Bgm = 0, Narration = 1, Effect = 2, UI = 3 };

/// "Bgm", "Narration", "Effect", "UI"; "" for any other value.
std::string_view ToString(ESoundType type);
/// The channel of that exact name (case-sensitive), or none.
std::optional<ESoundType> ParseSoundType(std::string_view name);
/// The kind of generated stand-in a clip of that channel gets when it is not on disk.
engine::ClipKind ClipKindFor(ESoundType type);

/// One row of the sound table. Every field starts zero, false or empty.
struct SoundSource {
    std::string category1;
    std::string category2;
    ESoundType type = ESoundType::Bgm;
    bool localize = false;
    std::string fileName;  ///< clip name, or for a localised row a numbered range such as "hello_1~3"
    std::string ext;
    float delay = 0;       ///< seconds; used by the facade's Play and before the first interval repeat
    bool loop = false;
    float interval = 0;    ///< seconds between interval repeats; 0 or less: a plain loop
    float volume = 0;
    int32_t overlap = 0;   ///< facade effects: negative no limit, n > 0 at most n alive, 0 refused
    std::string key;
    std::vector<AudioClip> clips;  ///< candidates, one chosen at random per play; never null entries
    int32_t idx = 0;       ///< spreadsheet row number; no run-time use
    bool playing = false;  ///< editor preview flag

    bool HasClip() const { return !clips.empty(); }
};

/// One exchange row of the spreadsheet; clips, idx and playing are not exchanged.
struct SoundSheetRow {
    std::string category1;
    std::string category2;
    std::string type;
    bool localize = false;
    std::string file_name;
    std::string ext;
    float delay = 0;
    bool loop = false;
    float interval = 0;
    float volume = 0;
    int32_t overlap = 0;
    std::string key;
};

/// The whole table as exchanged with the spreadsheet.
struct SoundSheet {
    std::vector<SoundSheetRow> datas;
};

/// JSON text of a sheet: {"datas":[...]} with the row members in declared order.
std::string ToJson(const SoundSheet& sheet);

enum class EAudioState : int32_t { Playing = 0, Pause = 1 };

/// The play record of one sound; every play call returns a copy. All zero when nothing played.
struct SourceData {
    std::string key;
    ESoundType eType = ESoundType::Bgm;
    EAudioState eState = EAudioState::Playing;
    float length = 0;  ///< the chosen clip's length in seconds, without the delay
    std::string filename;
    float delay = 0;
};

}  // namespace Norvu::Module::Sound
