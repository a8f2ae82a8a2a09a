#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

struct Parser {
    std::vector<std::string>* problems;

    void Problem(std::string text) const {
        if (problems != nullptr) problems->push_back(std::move(text));
    }

    std::string String(const Json& object, const char* key, std::string_view where) const {
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return {};
        if (it->is_string()) return it->get<std::string>();
        Problem(std::string(where) + ": \"" + key + "\" is not a string");
        return {};
    }

    float Number(const Json& object, const char* key, float fallback, std::string_view where) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (it->is_number()) {
            const double v = it->get<double>();
            if (std::isfinite(v)) return static_cast<float>(v);
        }
        Problem(std::string(where) + ": \"" + key + "\" is not a finite number");
        return fallback;
    }

    Color ColorOf(const Json& value, std::string_view where) const {
        if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
            std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); })) {
            Color c{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), 1.0f};
            if (value.size() == 4) c.a = value[3].get<float>();
            return c;
        }
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            const bool hexDigits = text.size() > 1 &&
                std::all_of(text.begin() + 1, text.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; });
            if (text[0] == '#' && hexDigits && (text.size() == 7 || text.size() == 9)) {
                auto byte = [&](size_t at) { return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
                return {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.0f};
            }
        }
        Problem(std::string(where) + ": colour is neither [r, g, b, a] nor \"#rrggbb[aa]\"");
        return Color::White();
    }

    const Json* Array(const Json& root, const char* key) const {
        auto it = root.find(key);
        if (it == root.end()) return nullptr;
        if (it->is_array()) return &*it;
        Problem(std::string("\"") + key + "\" is not an array");
        return nullptr;
    }

    void Slots(const Json& root, SkeletonData& data) const {
        const Json* slots = Array(root, "slots");
        if (slots == nullptr) return;
        for (const Json& entry : *slots) {
            const std::string where = "slot " + std::to_string(data.slots.size());
            if (!entry.is_object()) {
                Problem(where + " is not an object");
                continue;
            }
            SkeletonData::Slot slot;
            slot.name = String(entry, "name", where);
            if (slot.name.empty() || data.FindSlot(slot.name) >= 0) {
                Problem(where + ": missing or repeated name");
                continue;
            }
            slot.attachment = String(entry, "attachment", where);
            if (auto it = entry.find("color"); it != entry.end()) slot.color = ColorOf(*it, where);
            data.slots.push_back(std::move(slot));
        }
    }

    void Skins(const Json& root, SkeletonData& data) const {
        const Json* skins = Array(root, "skins");
        if (skins == nullptr) return;
        for (const Json& entry : *skins) {
            const std::string where = "skin " + std::to_string(data.skins.size());
            if (!entry.is_object()) {
                Problem(where + " is not an object");
                continue;
            }
            SkeletonData::Skin skin;
            skin.name = String(entry, "name", where);
            if (skin.name.empty() || data.FindSkin(skin.name) != nullptr) {
                Problem(where + ": missing or repeated name");
                continue;
            }
            if (auto it = entry.find("attachments"); it != entry.end()) {
                if (!it->is_object()) {
                    Problem("skin " + skin.name + ": \"attachments\" is not an object");
                } else {
                    for (const auto& [slotName, attachment] : it->items()) {
                        if (data.FindSlot(slotName) < 0 || !(attachment.is_string() || attachment.is_null())) {
                            Problem("skin " + skin.name + ": bad attachment for slot \"" + slotName + "\"");
                            continue;
                        }
                        skin.attachments.push_back({slotName, attachment.is_string() ? attachment.get<std::string>() : ""});
                    }
                }
            }
            skin.picturePath = String(entry, "picture", where);
            data.skins.push_back(std::move(skin));
        }
    }

    void Events(const Json& entry, SkeletonData::Animation& animation) const {
        const Json* events = Array(entry, "events");
        if (events == nullptr) return;
        const std::string where = "animation " + animation.name;
        for (const Json& e : *events) {
            if (!e.is_object()) {
                Problem(where + ": an event is not an object");
                continue;
            }
            SkeletonData::EventKey key;
            key.name = String(e, "name", where);
            if (key.name.empty()) {
                Problem(where + ": an event has no name");
                continue;
            }
            key.time = std::clamp(Number(e, "time", 0, where), 0.0f, animation.duration);
            key.intValue = static_cast<int>(Number(e, "int", 0, where));
            key.floatValue = Number(e, "float", 0, where);
            key.stringValue = String(e, "string", where);
            animation.events.push_back(std::move(key));
        }
        std::stable_sort(animation.events.begin(), animation.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }

    void Animations(const Json& root, SkeletonData& data) const {
        const Json* animations = Array(root, "animations");
        if (animations == nullptr) return;
        for (const Json& entry : *animations) {
            const std::string where = "animation " + std::to_string(data.animations.size());
            if (!entry.is_object()) {
                Problem(where + " is not an object");
                continue;
            }
            SkeletonData::Animation animation;
            animation.name = String(entry, "name", where);
            if (animation.name.empty() || data.FindAnimation(animation.name) != nullptr) {
                Problem(where + ": missing or repeated name");
                continue;
            }
            animation.duration = Number(entry, "duration", -1, where);
            if (animation.duration < 0) {
                Problem("animation " + animation.name + ": missing or negative duration");
                continue;
            }
            Events(entry, animation);
            animation.picturePath = String(entry, "picture", where);
            data.animations.push_back(std::move(animation));
        }
    }
};

}  // namespace

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    for (const Skin& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Default() {
    static const std::shared_ptr<const SkeletonData> fallback = [] {
        auto data = std::make_shared<SkeletonData>();
        data->name = "default";
        data->animations.push_back({"idle", 1.0f, {}});
        return data;
    }();
    return fallback;
}

std::shared_ptr<const SkeletonData> ParseSkeletonData(std::string_view json, std::vector<std::string>* problems) {
    const Parser parser{problems};
    const Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        parser.Problem("not valid JSON");
        return nullptr;
    }
    if (!root.is_object()) {
        parser.Problem("the top level is not an object");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = parser.String(root, "name", "skeleton");
    data->picturePath = parser.String(root, "picture", "skeleton");
    if (auto it = root.find("size"); it != root.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number() &&
            (*it)[0].get<float>() > 0 && (*it)[1].get<float>() > 0) {
            data->size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        } else {
            parser.Problem("\"size\" is not [width, height] with positive numbers");
        }
    }
    parser.Slots(root, *data);
    parser.Skins(root, *data);
    parser.Animations(root, *data);
    return data;
}

}  // namespace engine
