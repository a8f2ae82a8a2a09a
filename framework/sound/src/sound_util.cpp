/*
 * Finds a sound row by key in one table or across several, where the key must be held by exactly
 * one table.
 */
#include "framework/sound/sound_util.h"

#include "engine/core/log.h"

namespace Norvu::Module::Sound {

SoundSource* Util::GetSoundSourceNull(SoundSourceData* table, std::string_view key) {
    return table == nullptr ? nullptr : table->GetSoundSourceByKey(key);
}

SoundSource* Util::GetSoundSourceNull(const std::vector<SoundSourceData*>& tables, std::string_view key) {
    SoundSource* found = nullptr;
    int holders = 0;
    // Runs through all tables even after a hit, because a second holder makes the key ambiguous.
    // With the key in two of three tables, the log shows 3 and 2 and the result is null.
    for (SoundSourceData* table : tables) {
        if (SoundSource* row = GetSoundSourceNull(table, key)) {
            found = row;
            ++holders;
        }
    }
    if (holders == 1) return found;
    if (holders > 1) {
        engine::LogError("duplicated key (SoundSourceDataCount :: " + std::to_string(tables.size()) +
                         " key count :: " + std::to_string(holders) + ")");
    } else {
        engine::LogError(std::string(key) + " :: not exist key");
    }
    return nullptr;
}

}  // namespace Norvu::Module::Sound
