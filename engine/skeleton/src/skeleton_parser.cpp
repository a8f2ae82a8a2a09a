/*
 * Turns skeleton JSON into SkeletonData and collects readable messages about what is wrong with
 * it. ParseSkeletonData drives one Parser through bones, shared attachments, slots, skins and
 * animations in that order, because later sections look up names that earlier ones stored.
 * Parents, slot bones and timelines end up as indices into the finished vectors. A bad entry is
 * reported and either skipped or given fallback values, so one mistake does not lose the rest;
 * only text that is not a JSON object gives null.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/skeleton/skeleton_data.h"

namespace engine {

namespace {

using Json = nlohmann::json;

struct CurveName {
    std::string_view name;
    Curve::Kind kind;
};
constexpr CurveName kCurves[] = {{"linear", Curve::Kind::Linear},       {"stepped", Curve::Kind::Stepped},
                                 {"easeIn", Curve::Kind::EaseIn},       {"easeOut", Curve::Kind::EaseOut},
                                 {"easeInOut", Curve::Kind::EaseInOut}, {"outBack", Curve::Kind::OutBack}};

// Reads one file. Every problem is counted, so an entry can be dropped when reading it raised one.
struct Parser {
    // May be null: messages are then lost, but count still rises, so dropping bad keys works the
    // same.
    std::vector<std::string>* problems;
    // Rises with each problem and never falls; Keys compares it before and after reading a key.
    int count = 0;

    void Problem(std::string text) {
        ++count;
        if (problems != nullptr)
            problems->push_back(std::move(text));
    }

    // A missing or null value is a quiet empty string, while a wrong type is reported and also
    // gives an empty one. Callers therefore test for empty to find out whether a name was given.
    std::string String(const Json& object, const char* key, std::string_view where) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null())
            return {};
        if (it->is_string())
            return it->get<std::string>();
        Problem(std::string(where) + ": \"" + key + "\" is not a string");
        return {};
    }

    // A missing key gives the fallback quietly; null or another type is reported, unlike in
    // String.
    float Number(const Json& object, const char* key, float fallback, std::string_view where) {
        auto it = object.find(key);
        if (it == object.end())
            return fallback;
        if (it->is_number()) {
            const double v = it->get<double>();
            // The bound keeps the value well inside the range of float, about 3.4e38, so the cast
            // cannot overflow to infinity.
            if (std::isfinite(v) && std::fabs(v) < 1e30)
                return static_cast<float>(v);
        }
        Problem(std::string(where) + ": \"" + key + "\" is not a finite number");
        return fallback;
    }

    // A whole number that fits an int; anything else is a problem and 0.
    int Integer(const Json& object, const char* key, std::string_view where) {
        auto it = object.find(key);
        if (it == object.end())
            return 0;
        if (it->is_number()) {
            const double v = it->get<double>();
            // The range is tested before the cast because converting an out-of-range double to int
            // is undefined. A fraction is cut toward zero: 2.9 becomes 2 and -2.9 becomes -2.
            if (std::isfinite(v) && v >= std::numeric_limits<int>::min() &&
                v <= std::numeric_limits<int>::max())
                return static_cast<int>(v);
        }
        Problem(std::string(where) + ": \"" + key + "\" is not a number that fits an int");
        return 0;
    }

    // [a, b] of finite numbers; `positive` also refuses zero and below.
    Vec2 Pair(const Json& object, const char* key, Vec2 fallback, bool positive, std::string_view where) {
        auto it = object.find(key);
        if (it == object.end())
            return fallback;
        auto ok = [&](const Json& v) {
            return v.is_number() && std::isfinite(v.get<double>()) && (!positive || v.get<double>() > 0);
        };
        if (it->is_array() && it->size() == 2 && ok((*it)[0]) && ok((*it)[1]))
            return {(*it)[0].get<float>(), (*it)[1].get<float>()};
        Problem(std::string(where) + ": \"" + key + "\" is not [a, b] with " +
                (positive ? "positive" : "finite") + " numbers");
        return fallback;
    }

    // Accepts three or four numbers, or a hex string; without an alpha the colour is opaque.
    // Numbers are kept as given, without clamping to 0 to 1. Anything else is reported and becomes
    // white, and inside a colour key that report makes Keys drop the key.
    Color ColorOf(const Json& value, std::string_view where) {
        if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
            std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); })) {
            Color c{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), 1.0f};
            if (value.size() == 4)
                c.a = value[3].get<float>();
            if (std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a))
                return c;
        }
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            // strtol would stop quietly at a bad digit and return what it had read, so the digits
            // are checked first. The size test comes before begin() + 1, which would be past the
            // end for an empty string.
            const bool hexDigits = text.size() > 1 && std::all_of(text.begin() + 1, text.end(), [](char ch) {
                                       return std::isxdigit(static_cast<unsigned char>(ch)) != 0;
                                   });
            if (text[0] == '#' && hexDigits && (text.size() == 7 || text.size() == 9)) {
                auto byte = [&](size_t at) {
                    return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
                };
                // The offsets skip the '#': "#ff8000" reads ff, 80 and 00, giving 1, 128 / 255
                // (about 0.502) and 0, with alpha 1.
                return {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.0f};
            }
        }
        Problem(std::string(where) + ": colour is neither [r, g, b, a] nor \"#rrggbb[aa]\"");
        return Color::White();
    }

    // Null means absent or of the wrong type, and only the second is reported, so callers can
    // simply return. The pointer refers into root and lives no longer than it.
    const Json* Array(const Json& root, const char* key, std::string_view where = "") {
        auto it = root.find(key);
        if (it == root.end())
            return nullptr;
        if (it->is_array())
            return &*it;
        Problem((where.empty() ? "" : std::string(where) + ": ") + "\"" + key + "\" is not an array");
        return nullptr;
    }

    const Json* Object(const Json& root, const char* key, std::string_view where = "") {
        auto it = root.find(key);
        if (it == root.end())
            return nullptr;
        if (it->is_object())
            return &*it;
        Problem((where.empty() ? "" : std::string(where) + ": ") + "\"" + key + "\" is not an object");
        return nullptr;
    }

    // True when the key has a usable curve or none at all, in which case curve keeps its initial
    // value. After false, curve may already hold the refused numbers, so the caller must discard
    // the key.
    bool CurveOf(const Json& key, Curve& curve, std::string_view where) {
        auto it = key.find("curve");
        if (it == key.end() || it->is_null())
            return true;
        if (it->is_string()) {
            for (const CurveName& c : kCurves)
                if (c.name == it->get<std::string>()) {
                    curve.kind = c.kind;
                    return true;
                }
        } else if (it->is_array() && it->size() == 4 &&
                   std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); })) {
            curve = {Curve::Kind::Bezier, (*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                     (*it)[3].get<float>()};
            const bool finite = std::isfinite(curve.y1) && std::isfinite(curve.y2);
            // x1 and x2 must lie within 0 to 1 so that x never turns back and Curve::Value can
            // solve for it. y1 and y2 may go outside that range, which lets the eased value
            // overshoot. The range tests also refuse a non-finite x, so only the y values need
            // isfinite.
            if (finite && curve.x1 >= 0 && curve.x1 <= 1 && curve.x2 >= 0 && curve.x2 <= 1)
                return true;
        }
        Problem(std::string(where) + ": unknown curve " + it->dump());
        return false;
    }

    // Calls read(entry, name, where) for each object of the array root[key] whose "name" is
    // present and not `taken`; the others are reported and skipped.
    template <typename Taken, typename Read>
    void NamedEntries(const Json& root, const char* key, const char* kind, Taken taken, Read read) {
        const Json* list = Array(root, key);
        if (list == nullptr)
            return;
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string where = std::string(kind) + " " + std::to_string(i);
            if (!entry.is_object()) {
                Problem(where + " is not an object");
                continue;
            }
            std::string name = String(entry, "name", where);
            // The first stored entry with a name wins. taken looks only at stored entries, so a
            // name whose entry was dropped can be used again further down.
            if (name.empty() || taken(name)) {
                Problem(where + ": missing or repeated name");
                continue;
            }
            read(entry, std::move(name), where);
        }
    }

    void Bones(const Json& root, SkeletonData& data) {
        auto taken = [&](const std::string& name) { return data.FindBone(name) >= 0; };
        NamedEntries(root, "bones", "bone", taken,
                     [&](const Json& entry, std::string name, const std::string& where) {
                         SkeletonData::Bone bone;
                         bone.name = std::move(name);
                         if (const std::string parent = String(entry, "parent", where); !parent.empty()) {
                             // Only bones already stored can be found, so a parent's index is
                             // lower than its child's, and a loop or a bone that is its own parent
                             // cannot arise. With hip then leg listed, leg gets parent 0; listed
                             // the other way round, leg is dropped and hip stays. Children of a
                             // dropped bone are dropped as well.
                             bone.parent = data.FindBone(parent);
                             if (bone.parent < 0) {
                                 Problem("bone " + bone.name + ": parent \"" + parent +
                                         "\" is unknown or listed after it");
                                 return;
                             }
                         }
                         // A bad number here is reported, but the bone stays with the fallback;
                         // dropping it would also lose its children and timelines.
                         bone.x = Number(entry, "x", 0, where);
                         bone.y = Number(entry, "y", 0, where);
                         bone.rotation = Number(entry, "rotation", 0, where);
                         bone.scaleX = Number(entry, "scaleX", 1, where);
                         bone.scaleY = Number(entry, "scaleY", 1, where);
                         data.bones.push_back(std::move(bone));
                     });
    }

    // Fills both the shared attachments and a skin's own pictures. An entry without a picture is
    // skipped, while a bad size, offset, rotation or pivot is reported and only falls back to its
    // default.
    void AttachmentsOf(const Json& map, SkeletonData::Attachments& out, std::string_view owner) {
        for (const auto& [name, entry] : map.items()) {
            const std::string where = std::string(owner) + " attachment " + name;
            if (!entry.is_object()) {
                Problem(where + " is not an object");
                continue;
            }
            SkeletonData::Attachment a;
            a.picture = String(entry, "picture", where);
            if (a.picture.empty()) {
                Problem(where + ": no picture");
                continue;
            }
            a.size = Pair(entry, "size", a.size, true, where);
            a.offset = {Number(entry, "x", 0, where), Number(entry, "y", 0, where)};
            a.rotation = Number(entry, "rotation", 0, where);
            a.pivot = Pair(entry, "pivot", a.pivot, false, where);
            out.insert_or_assign(name, std::move(a));
        }
    }

    void Slots(const Json& root, SkeletonData& data) {
        auto taken = [&](const std::string& name) { return data.FindSlot(name) >= 0; };
        NamedEntries(root, "slots", "slot", taken,
                     [&](const Json& entry, std::string name, const std::string& where) {
                         SkeletonData::Slot slot;
                         slot.name = std::move(name);
                         if (const std::string bone = String(entry, "bone", where); !bone.empty()) {
                             // The index refers to the stored bones, not to positions in the JSON
                             // array, which differ once a bone has been dropped.
                             slot.bone = data.FindBone(bone);
                             if (slot.bone < 0) {
                                 Problem("slot " + slot.name + ": unknown bone \"" + bone + "\"");
                                 return;
                             }
                         }
                         // Kept as a name and not looked up here, so a name without a matching
                         // attachment raises no problem.
                         slot.attachment = String(entry, "attachment", where);
                         if (auto it = entry.find("color"); it != entry.end())
                             slot.color = ColorOf(*it, where);
                         data.slots.push_back(std::move(slot));
                     });
    }

    void Skins(const Json& root, SkeletonData& data) {
        auto taken = [&](const std::string& name) { return data.FindSkin(name) != nullptr; };
        NamedEntries(
            root, "skins", "skin", taken, [&](const Json& entry, std::string name, const std::string& where) {
                SkeletonData::Skin skin;
                skin.name = std::move(name);
                if (const Json* map = Object(entry, "attachments", "skin " + skin.name)) {
                    for (const auto& [slotName, attachment] : map->items()) {
                        // Slots must have been read before this, or each slot named here would be
                        // refused as unknown.
                        if (data.FindSlot(slotName) < 0 ||
                            !(attachment.is_string() || attachment.is_null())) {
                            Problem("skin " + skin.name + ": bad attachment for slot \"" + slotName + "\"");
                            continue;
                        }
                        skin.attachments.push_back(
                            {slotName, attachment.is_string() ? attachment.get<std::string>() : ""});
                    }
                }
                if (const Json* pictures = Object(entry, "pictures", "skin " + skin.name))
                    AttachmentsOf(*pictures, skin.pictures, "skin " + skin.name);
                skin.picturePath = String(entry, "picture", where);
                data.skins.push_back(std::move(skin));
            });
    }

    // Keys of one timeline, each read by `read` (false: the key is dropped), sorted stably.
    template <typename KeyT, typename Read>
    void Keys(const Json& list, std::vector<KeyT>& out, const std::string& where, Read read) {
        if (!list.is_array()) {
            Problem(where + " is not an array of keys");
            return;
        }
        for (const Json& k : list) {
            if (!k.is_object()) {
                Problem(where + ": a key is not an object");
                continue;
            }
            // Reading a field may return a fallback after reporting it; comparing the count
            // catches that, so the key is dropped instead of animating toward a made-up value.
            const int before = count;
            KeyT key;
            // A negative time becomes 0 without a report, and a missing one is 0. Nothing here
            // limits a key to the animation's duration.
            key.time = std::max(0.0f, Number(k, "time", 0, where));
            if (read(k, key) && count == before)
                out.push_back(std::move(key));
        }
        // Stable, so keys with the same time keep their file order: times 0.5, 0, 0.5 become 0,
        // then the first 0.5, then the second.
        std::stable_sort(out.begin(), out.end(),
                         [](const KeyT& a, const KeyT& b) { return a.time < b.time; });
    }

    void NumberKeys(const Json& list, std::vector<SkeletonData::Key>& out, const std::string& where,
                    std::initializer_list<const char*> fields, float fallback) {
        // The order of fields decides the place in value: {"x", "y"} puts x in value[0] and y in
        // value[1]. A field left out takes the fallback, so a scale key with only x = 2 stores 2
        // and 1.
        Keys(list, out, where, [&](const Json& k, SkeletonData::Key& key) {
            int i = 0;
            for (const char* field : fields)
                key.value[i++] = Number(k, field, fallback, where);
            return CurveOf(k, key.curve, where);
        });
    }

    void BoneTimelines(const Json& entry, const SkeletonData& data, SkeletonData::Animation& animation) {
        const std::string owner = "animation " + animation.name;
        const Json* bones = Object(entry, "bones", owner);
        if (bones == nullptr)
            return;
        for (const auto& [name, timelines] : bones->items()) {
            SkeletonData::BoneTimeline t;
            t.bone = data.FindBone(name);
            if (t.bone < 0 || !timelines.is_object()) {
                Problem(owner + ": unknown bone \"" + name + "\" or its timelines are not an object");
                continue;
            }
            const std::string where = owner + " bone " + name;
            for (const auto& [kind, keys] : timelines.items()) {
                if (kind == "translate") {
                    NumberKeys(keys, t.translate, where + " translate", {"x", "y"}, 0);
                } else if (kind == "rotate") {
                    NumberKeys(keys, t.rotate, where + " rotate", {"angle"}, 0);
                } else if (kind == "scale") {
                    NumberKeys(keys, t.scale, where + " scale", {"x", "y"}, 1);
                } else {
                    Problem(where + ": unknown timeline \"" + kind + "\"");
                }
            }
            animation.bones.push_back(std::move(t));
        }
    }

    void SlotTimelines(const Json& entry, const SkeletonData& data, SkeletonData::Animation& animation) {
        const std::string owner = "animation " + animation.name;
        const Json* slots = Object(entry, "slots", owner);
        if (slots == nullptr)
            return;
        for (const auto& [name, timelines] : slots->items()) {
            SkeletonData::SlotTimeline t;
            t.slot = data.FindSlot(name);
            if (t.slot < 0 || !timelines.is_object()) {
                Problem(owner + ": unknown slot \"" + name + "\" or its timelines are not an object");
                continue;
            }
            const std::string where = owner + " slot " + name;
            for (const auto& [kind, keys] : timelines.items()) {
                if (kind == "color") {
                    Keys(keys, t.color, where + " color", [&](const Json& k, SkeletonData::Key& key) {
                        auto it = k.find("color");
                        // A key without a colour counts as white, which leaves the slot's own
                        // colour unchanged when multiplied.
                        const Color c = it != k.end() ? ColorOf(*it, where) : Color::White();
                        key.value[0] = c.r;
                        key.value[1] = c.g;
                        key.value[2] = c.b;
                        key.value[3] = c.a;
                        return CurveOf(k, key.curve, where);
                    });
                } else if (kind == "attachment") {
                    Keys(keys, t.attachment, where + " attachment",
                         [&](const Json& k, SkeletonData::AttachmentKey& key) {
                             key.attachment = String(k, "name", where);
                             // Attachment keys have no curve to read. Returning true does not keep
                             // a key whose name has the wrong type, because Keys also checks the
                             // count.
                             return true;
                         });
                } else {
                    Problem(where + ": unknown timeline \"" + kind + "\"");
                }
            }
            // Keyed colours multiply the slot's: a slot see-through in the set-up pose stays so.
            const bool liftsAlpha = std::any_of(t.color.begin(), t.color.end(),
                                                [](const SkeletonData::Key& k) { return k.value[3] > 0; });
            // t.slot is not negative here, so the index is valid. The timeline is kept after the
            // report, which only warns that a set-up alpha of 0 times a keyed alpha of 1 is still
            // 0.
            if (liftsAlpha && data.slots[static_cast<size_t>(t.slot)].color.a <= 0)
                Problem(where +
                        ": the colour keys cannot show a slot whose set-up colour is see-through "
                        "(hide it by no set-up attachment instead)");
            animation.slots.push_back(std::move(t));
        }
    }

    void Events(const Json& entry, SkeletonData::Animation& animation) {
        const std::string where = "animation " + animation.name;
        const Json* events = Array(entry, "events", where);
        if (events == nullptr)
            return;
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
            // Clamped so that an event lies within the animation: with a duration of 1, a time of
            // 1.5 becomes 1. std::clamp needs a lower bound not above the upper one, so duration
            // must already be known to be 0 or more.
            key.time = std::clamp(Number(e, "time", 0, where), 0.0f, animation.duration);
            // Unlike a key, an event with a bad number is reported but kept, with 0 in its place.
            key.intValue = Integer(e, "int", where);
            key.floatValue = Number(e, "float", 0, where);
            key.stringValue = String(e, "string", where);
            animation.events.push_back(std::move(key));
        }
        std::stable_sort(animation.events.begin(), animation.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }

    void Animations(const Json& root, SkeletonData& data) {
        auto taken = [&](const std::string& name) { return data.FindAnimation(name) != nullptr; };
        NamedEntries(root, "animations", "animation", taken,
                     [&](const Json& entry, std::string name, const std::string& where) {
                         SkeletonData::Animation animation;
                         animation.name = std::move(name);
                         // -1 stands for a missing or unreadable duration, so both are dropped by
                         // the test below; a duration of 0 is accepted.
                         animation.duration = Number(entry, "duration", -1, where);
                         if (animation.duration < 0) {
                             Problem("animation " + animation.name + ": missing or negative duration");
                             return;
                         }
                         Events(entry, animation);
                         BoneTimelines(entry, data, animation);
                         SlotTimelines(entry, data, animation);
                         animation.picturePath = String(entry, "picture", where);
                         data.animations.push_back(std::move(animation));
                     });
    }
};

}  // namespace

// Returns null only when the text is not valid JSON or not an object at the top; otherwise the
// data may be partial, with the gaps described in problems. Messages are appended, so the vector
// is not cleared first, and a null problems is allowed.
std::shared_ptr<const SkeletonData> ParseSkeletonData(std::string_view json,
                                                      std::vector<std::string>* problems) {
    Parser parser{problems};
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
    data->size = parser.Pair(root, "size", data->size, true, "skeleton");
    parser.Bones(root, *data);
    if (const Json* attachments = parser.Object(root, "attachments"))
        parser.AttachmentsOf(*attachments, data->attachments, "skeleton");
    parser.Slots(root, *data);
    parser.Skins(root, *data);
    // Slots and skins are read before a missing root is known to be needed: slots without a
    // bone point at bone 0, which parts data then gets.
    if (data->bones.empty() && data->HasParts())
        data->bones.push_back({"root"});
    // Comes last because timelines look up bones and slots. Running after the root bone is added
    // lets an animation key "root" in a file with parts that lists no bones.
    parser.Animations(root, *data);
    return data;
}

}  // namespace engine
