// The sound table (data/sound/ScriptableObject/cleanup.json), read as SoundManager reads it:
// parsed against Resources, then indexed by key (localised rows expand their clip ranges).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "framework/sound/sound_source_data.h"
#include "framework/sound/sound_table_file.h"
#include "fuzz/fuzz_support.h"

using lumeko::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // One engine and an empty data root for the process (every clip is a generated stand-in, as
    // on a device missing the files); the clip cache is emptied now and then to bound memory.
    static engine::Engine engine;
    static auto& resources =
        engine.SetService(std::make_unique<engine::Resources>(lumeko::fuzz::ScratchFolder()));
    static int runs = 0;
    if (++runs % 256 == 0)
        resources.ClearCache();
    const auto table = Norvu::Module::Sound::ParseSoundSourceData(text, resources);
    table->Init();
    for (const auto& row : table->soundSourceList) {
        Require(row != nullptr, "no empty rows");
        for (const auto& clip : row->clips)
            Require(clip != nullptr, "no empty clips");
        const auto* indexed = table->GetSoundSourceByKey(row->key);
        Require(indexed != nullptr && indexed->key == row->key, "every key is indexed");
    }
    Require(table->ToSoundSheet().datas.size() == table->soundSourceList.size(), "one sheet row per row");
    (void)Norvu::Module::Sound::ToJson(table->ToSoundSheet());
    return 0;
}
