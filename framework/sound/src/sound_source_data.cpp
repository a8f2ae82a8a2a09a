/*
 * Keeps the sound table's rows, indexes them by key and finds the clips of localised rows. Init
 * walks the list; for a localised row LoadFromBundleSound expands the file name into clip names
 * and asks LoadBundleClip for each, which goes to the installed provider or else to Resources. The
 * list owns the rows while the index holds bare pointers to them, so after rows are added or
 * removed Init must run before the next lookup.
 */
#include "framework/sound/sound_source_data.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace Norvu::Module::Sound {
namespace {

// A function-local static is built on first use, so a provider can be set even during static
// initialisation.
BundleClipProvider& Provider() {
    static BundleClipProvider provider;
    return provider;
}

AudioClip DefaultBundleClip(std::string_view name, ESoundType type) {
    if (!engine::Engine::HasCurrent()) return nullptr;
    auto* resources = engine::Engine::Current().FindService<engine::Resources>();
    if (resources == nullptr) return nullptr;
    return resources->Clip(ClipResourcePath(type, name), ClipKindFor(type));
}

// The limit counts names: "a1~1000" is accepted with exactly 1000, "a1~1001" is refused.
constexpr int kMaxRangeClips = 1000;

// Digits only: a sign or a space makes the range malformed.
bool ParseDecimal(std::string_view text, int& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // A number too large for int gives an error here, so such a range counts as malformed too.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void SetBundleClipProvider(BundleClipProvider provider) { Provider() = std::move(provider); }

AudioClip LoadBundleClip(std::string_view name, ESoundType type) {
    // A null from an installed provider is final; the default lookup is not tried after it.
    return Provider() ? Provider()(name, type) : DefaultBundleClip(name, type);
}

std::string ClipFolder(ESoundType type) { return "sound/" + std::string(ToString(type)) + "/"; }

std::string ClipResourcePath(ESoundType type, std::string_view name) { return ClipFolder(type) + std::string(name); }

std::optional<std::vector<std::string>> ExpandClipNames(std::string_view fileName) {
    const size_t tilde = fileName.find('~');
    if (tilde == std::string_view::npos) return std::vector<std::string>{std::string(fileName)};
    const std::string_view first = fileName.substr(0, tilde);
    std::string_view second = fileName.substr(tilde + 1);
    second = second.substr(0, second.find('~'));  // further pieces are ignored
    // The whole trailing run of digits is the first number, and its width the padding of every
    // name: "hit_01~03" is hit_01..hit_03, "x_10~12" is x_10..x_12.
    const size_t digitsAt = first.find_last_not_of("0123456789") + 1;
    // For "01~03" no non-digit is found, and npos + 1 wraps to 0, leaving an empty prefix and the
    // names 01, 02, 03. For "ab~3" no digits remain, and the parse below fails.
    const std::string_view firstDigits = first.substr(digitsAt);
    int start = 0;
    int end = 0;
    if (!ParseDecimal(firstDigits, start) || !ParseDecimal(second, end)) return std::nullopt;
    // Both numbers are non-negative here, so the subtraction cannot overflow.
    if (end - start >= kMaxRangeClips) return std::nullopt;  // a typo such as "a1~99999" would stall the rebuild
    const std::string_view prefix = first.substr(0, digitsAt);
    std::vector<std::string> names;
    for (int i = start; i <= end; ++i) {
        std::string number = std::to_string(i);
        // "hit_08~10" gives hit_08, hit_09, hit_10; a number already wider than the start is left
        // as it is.
        if (number.size() < firstDigits.size()) number.insert(0, firstDigits.size() - number.size(), '0');
        names.push_back(std::string(prefix) + number);
    }
    return names;
}

void SoundSourceData::Init() {
    soundDict_.clear();
    for (const auto& row : soundSourceList) {
        if (row == nullptr) continue;
        // Checked before the clips are loaded, so a skipped duplicate costs no load and keeps the
        // clips it had.
        if (soundDict_.contains(row->key)) {
            engine::LogError("중복키가 사용되었습니다. " + row->key);
            continue;
        }
        if (row->localize) LoadFromBundleSound(*row);
        soundDict_.emplace(row->key, row.get());
    }
}

const SoundSourceData::Dictionary& SoundSourceData::GetSoundSourcesDic() {
    // Only an empty index triggers a build; once filled it does not notice rows added later.
    if (soundDict_.empty()) Init();
    return soundDict_;
}

SoundSource* SoundSourceData::GetSoundSourceByKey(std::string_view key) {
    const Dictionary& dict = GetSoundSourcesDic();
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : it->second;
}

void SoundSourceData::LoadFromBundleSound(SoundSource& row) {
    // Cleared first, so a malformed range leaves the row without clips, and playing it gives an
    // empty record.
    row.clips.clear();
    const auto names = ExpandClipNames(row.fileName);
    if (!names) {
        engine::LogError("sound row '" + row.key + "': malformed clip range '" + row.fileName + "', no clips");
        return;
    }
    if (names->empty())
        engine::LogWarning("sound row '" + row.key + "': clip range '" + row.fileName + "' names no clip");
    for (const std::string& name : *names)
        if (AudioClip clip = LoadBundleClip(name, row.type)) row.clips.push_back(std::move(clip));
}

SoundSheet SoundSourceData::ToSoundSheet() const {
    SoundSheet sheet;
    for (const auto& row : soundSourceList) {
        if (row == nullptr) continue;
        // The values are matched to SoundSheetRow by position, so a change in its member order
        // must be repeated here.
        sheet.datas.push_back({row->category1, row->category2, std::string(ToString(row->type)), row->localize,
                               row->fileName, row->ext, row->delay, row->loop, row->interval, row->volume,
                               row->overlap, row->key});
    }
    return sheet;
}

void SoundSourceData::Add(std::shared_ptr<SoundSource> row) { soundSourceList.push_back(std::move(row)); }

void SoundSourceData::Clear() { soundSourceList.clear(); }

void SoundSourceData::PlayStateForEditor(SoundSource& row) {
    row.playing = true;
    auto it = std::find_if(soundSourceList.begin(), soundSourceList.end(),
                           [&](const auto& r) { return r.get() == &row; });
    // Moves the row to the front and keeps the order of the rest: a, b, c with c played becomes c,
    // a, b. The index points at rows, not positions, and stays valid, but among duplicate keys the
    // moved row wins at the next Init.
    if (it != soundSourceList.end()) std::rotate(soundSourceList.begin(), it, it + 1);
    std::ostringstream line;
    line << "<color=" << (row.HasClip() ? "green" : "red") << ">Play Sound.</color>  type:<b>" << ToString(row.type)
         << "</b> : key:<b>" << row.key << "</b>  fileName:<b>" << row.fileName << "</b>  ext:<b>" << row.ext
         << "</b>  delay:<b>" << row.delay << "</b>  interval:<b>" << row.interval << "</b> localize:<b>"
         << (row.localize ? "True" : "False") << "</b>  loop:<b>" << (row.loop ? "True" : "False")
         << "</b>  clipCount:<b>" << row.clips.size() << "</b>";
    engine::LogInfo(line.str());
}

// Clears the flags only; the order left by PlayStateForEditor remains.
void SoundSourceData::ResetPlayStateForEditor() {
    for (const auto& row : soundSourceList)
        if (row != nullptr) row->playing = false;
}

}  // namespace Norvu::Module::Sound
