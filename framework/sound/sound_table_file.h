#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/resources.h"
#include "framework/sound/sound_source_data.h"

namespace Norvu::Module::Sound {

/// Resource path of the game's one sound table.
inline constexpr std::string_view kSoundTablePath = "sound/ScriptableObject/cleanup";

/// Reads a sound table from its JSON text ({"soundSourceList":[rows]}; each row the SoundSource
/// fields by name with "type" as the channel name and "clips" a list of clip resource paths,
/// resolved through `resources`). A bad row is logged and skipped; bad text gives an empty table.
std::shared_ptr<SoundSourceData> ParseSoundSourceData(std::string_view json, engine::Resources& resources,
                                                      std::string_view origin = kSoundTablePath);
/// The JSON text ParseSoundSourceData reads, one row per line, each clip as the resource path it
/// was loaded for; numbers in their shortest form, so a table read and written again is unchanged.
std::string SoundSourceDataToJson(const SoundSourceData& table);
/// A fresh table read from a resource path (a missing file: logged, an empty table).
/// The index is not built; installing the table builds it.
std::shared_ptr<SoundSourceData> LoadSoundSourceData(engine::Resources& resources,
                                                     std::string_view path = kSoundTablePath);

}  // namespace Norvu::Module::Sound
