// The string tables: the language pack's XML table (XmlManager, pugixml), XML record lists read
// from element attributes, and the built-in default texts (JSON). The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/system_language.h"
#include "framework/text/default_text.h"
#include "framework/text/xml_manager.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace Norvu::Module::Text;
using lumeko::fuzz::Require;

// Stores the attributes unparsed, so no field conversion of its own can affect what the two record
// readers are compared on.
struct AttributeRecord final : IXmlReadableData {
    XmlAttributes attributes;
    void Initialize(const XmlAttributes& read) override { attributes = read; }
};

void StringTable(std::string_view text) {
    // The seeded entry reveals a reader that adds to the table without clearing it. The read's
    // result is not consulted, so the entry must be gone after a failed read too, unless the text
    // itself contains "stale".
    std::map<std::string, std::string, std::less<>> table{{"stale", "entry"}};
    XmlManager::ReadXmlToDicString(text, table);
    Require(!table.contains("stale") || text.find("stale") != std::string_view::npos,
            "a read replaces the old table");
}

void Records(std::string_view text) {
    std::vector<AttributeRecord> list;
    std::map<std::string, AttributeRecord, std::less<>> byName;
    const bool listed = XmlManager::ReadXmlToList(text, list);
    const bool named = XmlManager::ReadXmlToDic(text, byName);
    Require(listed == named, "both record readers agree on the document");
    // Names can repeat in the list but not in the map: three elements, two of them sharing a name,
    // can give 3 and 2.
    Require(byName.size() <= list.size(), "one named record per element at most");
}

void DefaultTexts(std::string_view text) {
    const auto texts = DefaultText::Parse(text);
    if (!texts)
        return;
    for (const auto language : {engine::SystemLanguage::English, engine::SystemLanguage::Korean,
                                engine::SystemLanguage::Arabic, engine::SystemLanguage::Unknown}) {
        // No entry at all is accepted too. Asking for Korean may give the Korean or the English
        // entry, but not the Arabic one.
        if (const LocalData* local = texts->GetLocalData(language))
            Require(local->key == language || local->key == engine::SystemLanguage::English,
                    "a language falls back to English only");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto input = lumeko::fuzz::Select(data, size);
    // The remainder gives every selector a reader: 4 leaves 1, the record lists, and 5 leaves 2,
    // the default texts.
    switch (input.selector % 3) {
        case 0:
            StringTable(input.Text());
            break;
        case 1:
            Records(input.Text());
            break;
        default:
            DefaultTexts(input.Text());
            break;
    }
    return 0;
}
