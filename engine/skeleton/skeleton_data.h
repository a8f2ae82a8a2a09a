#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Resources;

/// How a timeline moves from one key to the next (the earlier key's curve).
struct Curve {
    enum class Kind : unsigned char { Linear, Stepped, EaseIn, EaseOut, EaseInOut, OutBack, Bezier };
    Kind kind = Kind::Linear;
    float x1 = 0, y1 = 0, x2 = 1, y2 = 1;  ///< Bezier control points, as in CSS

    /// Progress 0..1 (OutBack and some Beziers overshoot) at time fraction `t` in 0..1.
    float Value(float t) const;
};

/// Immutable description of a skeleton: bones, slots, attachments (pictures), skins and
/// animations. Shared by every component using it.
///
/// File format (JSON, one object; every key optional except where noted). Units are world
/// units, y up, degrees counter-clockwise; the object's origin is the root bone's origin.
///
///     {
///       "name": "tulip",
///       "size": [1.4, 1.9],                  // the whole picture's size; legacy drawing only
///       "picture": "path/whole",              // legacy: drawn only when there are no attachments
///       "bones": [                            // parents before children; no "parent": a root
///         {"name": "root"},
///         {"name": "stem", "parent": "root", "x": 0, "y": 0.1, "rotation": 0, "scaleX": 1, "scaleY": 1}
///       ],
///       "slots": [                            // draw order, back to front
///         {"name": "stem", "bone": "stem", "attachment": "stem", "color": "#ffffffff"},
///         {"name": "hat", "bone": "stem", "attachment": null, "color": [1, 1, 1, 1]}
///       ],
///       "attachments": {                      // pictures by attachment name
///         "stem": {"picture": "path/stem", "size": [0.2, 1.2], "x": 0, "y": 0, "rotation": 0,
///                  "pivot": [0.5, 0]}         // the picture's point at (x, y); default [0.5, 0.5]
///       },
///       "skins": [
///         {"name": "default"},
///         {"name": "red", "attachments": {"hat": "hat_red"},      // slot -> attachment (null: none)
///          "pictures": {"hat_red": {"picture": "path/hat_red", "size": [0.5, 0.3]}}},
///         {"name": "winter", "picture": "path/whole_winter"}      // legacy whole-picture skin
///       ],
///       "animations": [                       // name and duration are required
///         {"name": "grow", "duration": 2.0,
///          "bones": {"stem": {
///            "translate": [{"time": 0, "x": 0, "y": -0.5, "curve": "easeOut"}, {"time": 1, "x": 0, "y": 0}],
///            "rotate": [{"time": 0, "angle": -10}, {"time": 0.5, "angle": 10, "curve": [0.4, 0, 0.2, 1]}],
///            "scale": [{"time": 0, "x": 0, "y": 0}, {"time": 1.2, "x": 1, "y": 1}]}},
///          "slots": {"hat": {
///            "color": [{"time": 0, "color": "#ffffff00"}, {"time": 0.4, "color": "#ffffffff"}],
///            "attachment": [{"time": 0, "name": "hat_red"}, {"time": 1.5, "name": null}]}},
///          "events": [{"name": "step", "time": 0.5, "int": 1, "float": 0.5, "string": "left"}],
///          "picture": "path/whole_grown"}     // legacy: replaces the whole picture while on track 0
///       ]
///     }
///
/// Translate keys add to the set-up position, rotate keys to the set-up rotation, scale keys
/// multiply the set-up scale, colour keys multiply the slot's colour. Curves: "linear" (default),
/// "stepped", "easeIn", "easeOut", "easeInOut", "outBack" or [x1, y1, x2, y2]; attachment keys
/// are stepped. Keys are sorted by time (stably). Colours are [r, g, b, a] in 0..1 or "#rrggbb" /
/// "#rrggbbaa". An attachment of null or "" means none. Event times are clamped to the duration.
/// Data with no attachments at all (neither "attachments" nor a skin's "pictures") is legacy:
/// its whole picture is drawn instead of parts. Parts data without bones gets a bone "root".
struct SkeletonData {
    struct EventKey {
        std::string name;
        float time = 0;  ///< seconds from the animation's start
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };
    /// One key of a number timeline: translate (x, y), rotate (angle), scale (x, y), colour (r, g, b, a).
    struct Key {
        float time = 0;
        float value[4] = {0, 0, 0, 0};
        Curve curve;
    };
    struct AttachmentKey {
        float time = 0;
        std::string attachment;  ///< empty: none
    };
    struct BoneTimeline {
        int bone = 0;
        std::vector<Key> translate, rotate, scale;
    };
    struct SlotTimeline {
        int slot = 0;
        std::vector<Key> color;
        std::vector<AttachmentKey> attachment;
    };
    struct Animation {
        std::string name;
        float duration = 0;            ///< seconds; 0 is a one-frame pose
        std::vector<EventKey> events;  ///< sorted by time (stable for equal times)
        std::string picturePath;       ///< legacy: empty is the skin's or the data's picture
        std::vector<BoneTimeline> bones;
        std::vector<SlotTimeline> slots;
    };
    struct Bone {
        std::string name;
        int parent = -1;  ///< index into bones, always lower than this bone's; -1: a root
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };
    struct Slot {
        std::string name;
        std::string attachment;  ///< empty: none
        Color color = Color::White();
        int bone = 0;  ///< index into bones (legacy data has none)
    };
    /// A picture placed in its bone's space.
    struct Attachment {
        std::string picture;     ///< path under the data root, no extension
        Vec2 size{1, 1};         ///< world units
        Vec2 offset;             ///< in the bone's space
        float rotation = 0;      ///< degrees, in the bone's space
        Vec2 pivot{0.5f, 0.5f};  ///< the picture's point at `offset`: (0, 0) bottom-left, (1, 1) top-right
    };
    using Attachments = std::map<std::string, Attachment, std::less<>>;
    struct Skin {
        struct Override {
            std::string slot;
            std::string attachment;  ///< empty: none
        };
        std::string name;
        std::vector<Override> attachments;
        Attachments pictures;     ///< attachments defined or redefined by this skin
        std::string picturePath;  ///< legacy: empty is the data's picture
    };

    std::string name;
    std::string picturePath;  ///< legacy: empty draws a generated placeholder
    Vec2 size{1, 1};          ///< world units
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    Attachments attachments;
    std::vector<Skin> skins;
    std::vector<Animation> animations;

    /// False for legacy data, drawn as one whole picture.
    bool HasParts() const;
    /// Null when no animation has that name.
    const Animation* FindAnimation(std::string_view animationName) const;
    /// Index into slots, or -1.
    int FindSlot(std::string_view slotName) const;
    /// Index into bones, or -1.
    int FindBone(std::string_view boneName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    /// The attachment a name means under a skin (its pictures first, then the data's); null if none.
    const Attachment* FindAttachment(const Skin* skin, std::string_view attachmentName) const;

    /// The stand-in for a missing or unreadable file: one looping-friendly "idle" of 1 s.
    static std::shared_ptr<const SkeletonData> Default();
};

/// Parses the format above. Problems that spoil the whole file (not JSON, not an object)
/// return null; bad entries (unknown parent, bone or slot, a bone before its parent, repeated
/// names, keys that are not objects, non-finite numbers, unknown curves) are skipped. Every
/// problem is appended to `problems` when given.
std::shared_ptr<const SkeletonData> ParseSkeletonData(std::string_view json,
                                                      std::vector<std::string>* problems = nullptr);

/// Loads a data file through Resources::Text (cached by data root and path; main thread). A
/// missing or unreadable file yields SkeletonData::Default(); problems are logged once per path.
std::shared_ptr<const SkeletonData> LoadSkeletonData(Resources& resources, std::string_view path);

/// Forgets cached data files, so the next load reads them again (tests, live editing).
void ClearSkeletonDataCache();

}  // namespace engine
