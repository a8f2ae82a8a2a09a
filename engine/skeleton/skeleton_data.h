#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Resources;

/// Immutable description of a skeleton: its animations (names, lengths, event keys), skins
/// and slots, and the placeholder picture drawn for it. Shared by every component using it.
///
/// File format (JSON, one object; every key optional except where noted):
///
///     {
///       "name": "mop",
///       "picture": "pictures/characters/mop.png",    // placeholder picture path
///       "size": [1.6, 2.0],                          // picture size in world units
///       "slots": [                                   // draw order, back to front
///         {"name": "body", "attachment": "body", "color": [1, 1, 1, 1]},
///         {"name": "hat", "attachment": null, "color": "#ffcc00ff"}
///       ],
///       "skins": [                                   // attachments override slot defaults
///         {"name": "default"},
///         {"name": "red", "attachments": {"hat": "hat_red"}},
///         {"name": "winter", "picture": "pictures/characters/mop_winter"}
///       ],
///       "animations": [                              // name and duration are required
///         {"name": "idle", "duration": 1.0},
///         {"name": "wave", "duration": 1.5, "events": [
///           {"name": "step", "time": 0.5, "int": 1, "float": 0.5, "string": "left"}
///         ]}
///       ]
///     }
///
/// Colours are [r, g, b, a] in 0..1 or "#rrggbb" / "#rrggbbaa". An attachment of null or ""
/// means none. Event times are clamped to the animation's duration. A skin's or an animation's
/// "picture" replaces the data's picture while it is current (the track-0 animation's first).
struct SkeletonData {
    struct EventKey {
        std::string name;
        float time = 0;  ///< seconds from the animation's start
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
    };
    struct Animation {
        std::string name;
        float duration = 0;             ///< seconds; 0 is a one-frame pose
        std::vector<EventKey> events;   ///< sorted by time (stable for equal times)
        std::string picturePath;        ///< empty: the skin's or the data's picture
    };
    struct Slot {
        std::string name;
        std::string attachment;  ///< empty: none
        Color color = Color::White();
    };
    struct Skin {
        struct Override {
            std::string slot;
            std::string attachment;  ///< empty: none
        };
        std::string name;
        std::vector<Override> attachments;
        std::string picturePath;  ///< empty: the data's picture
    };

    std::string name;
    std::string picturePath;  ///< empty: the renderer draws a generated placeholder
    Vec2 size{1, 1};          ///< world units
    std::vector<Slot> slots;
    std::vector<Skin> skins;
    std::vector<Animation> animations;

    /// Null when no animation has that name.
    const Animation* FindAnimation(std::string_view animationName) const;
    /// Index into slots, or -1.
    int FindSlot(std::string_view slotName) const;
    const Skin* FindSkin(std::string_view skinName) const;

    /// The stand-in for a missing or unreadable file: one looping-friendly "idle" of 1 s.
    static std::shared_ptr<const SkeletonData> Default();
};

/// Parses the format above. Problems that spoil the whole file (not JSON, not an object)
/// return null; bad entries are skipped. Every problem is appended to `problems` when given.
std::shared_ptr<const SkeletonData> ParseSkeletonData(std::string_view json, std::vector<std::string>* problems = nullptr);

/// Loads a data file through Resources::Text (cached by data root and path; main thread). A
/// missing or unreadable file yields SkeletonData::Default(); problems are logged once per path.
std::shared_ptr<const SkeletonData> LoadSkeletonData(Resources& resources, std::string_view path);

/// Forgets cached data files, so the next load reads them again (tests, live editing).
void ClearSkeletonDataCache();

}  // namespace engine
