// The saved progress: DataMNG reads "GameData" from the preference store on its first use. The
// first byte picks how the value is stored (text, integer, float: a damaged store can hold any).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/preference_store.h"
#include "fuzz/fuzz_support.h"
#include "game/core/data_mng.h"

namespace {

using lumeko::fuzz::Require;

template <class T>
T Number(std::span<const uint8_t> bytes) {
    T value{};
    std::memcpy(&value, bytes.data(), std::min(sizeof value, bytes.size()));
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto input = lumeko::fuzz::Select(data, size);
    engine::Engine engine;
    auto& store = engine.SetService(
        std::make_unique<engine::PreferenceStore>(lumeko::fuzz::ScratchFolder() / "prefs.db"));
    store.DeleteAll();
    switch (input.selector % 3) {
        case 0:
            store.SetString(DataMNG::kPreferenceKey, input.Text());
            break;
        case 1:
            store.SetInt(DataMNG::kPreferenceKey, Number<int>(input.bytes));
            break;
        default:
            store.SetFloat(DataMNG::kPreferenceKey, Number<float>(input.bytes));
            break;
    }

    DataMNG& state = DataMNG::Instance();
    // Whatever was stored, the state in use writes a document that reads back to itself.
    const std::string saved = state.ToJson();
    DataMNG reread;
    Require(DataMNG::FromJson(saved, reread), "the saved document reads back");
    Require(reread.ToJson() == saved, "the saved document reads back unchanged");
    if (store.HasKey(DataMNG::kUnreadableLastKey))
        Require(saved == DataMNG().ToJson(), "an unreadable document leaves the defaults in use");
    DataMNG::SaveData();
    Require(store.GetString(DataMNG::kPreferenceKey) == saved, "the save writes the state");
    return 0;
}
