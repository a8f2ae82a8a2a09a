#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/interactive_object.h"
#include "game/core/rendering_object.h"
#include "game/house/contents_character.h"
#include "game/house/room_hub.h"
#include "game/house/room_hubs.h"
#include "game/house/sticker_getting_panel.h"

// Building blocks of the room hub scenes: each places one authored part and wires it to the hub.
namespace room_hub_authoring {

/// Folder of the pictures and skeletons every hub shares.
inline constexpr const char* kCommonFolder = "03_contents/source/common/";

/// A sprite of the picture at `path`, drawn at `size` world units (rasterised at 100 px a unit).
engine::SpriteRenderer& Sprite(engine::Object& object, const std::string& path, engine::Vec2 size, int order);
/// A new object at `local` under `parent` (null: the scene root) with that sprite.
engine::Object& SpriteObject(engine::Scene& scene, engine::Object* parent, const std::string& name,
                             const std::string& path, engine::Vec2 size, engine::Vec3 local, int order);
/// A dirty/clean pair of pictures "<base>_dirty" and "<base>_clean" under `parent`.
DirtyCleanPair PairObjects(engine::Scene& scene, engine::Object& parent, const std::string& base, engine::Vec2 size,
                           engine::Vec3 local, int order);
/// A skeleton drawn from the data at `dataPath`, wrapped in a RenderingObject.
RenderingObject& Skeleton(engine::Scene& scene, engine::Object* parent, const std::string& name,
                          const std::string& dataPath, engine::Vec3 local, int order);
/// A one-shot burst of stars, switched off until the hub shows it.
engine::Object& Burst(engine::Scene& scene, engine::Object* parent, const std::string& name, engine::Vec3 local,
                      engine::Color colour, int count, float speed);

/// The camera (screen fitting included) and the room picture behind everything.
void RoomBackground(engine::Scene& scene, const std::string& picturePath);

/// What a hub's activity button is made of (scene data).
struct ButtonData {
    const char* name;
    engine::Vec3 position;
    engine::Vec2 touchSize;
    const char* sceneName;
    std::string iconPath;
    engine::Vec3 iconLocal;
    engine::Vec3 particleOffset;
};
/// An activity button with its icon, added to the hub's buttons, icons and inputs.
InteractiveObject& ActivityButton(engine::Scene& scene, RoomHub& hub, const ButtonData& data);

/// The sticker box of a scene, off until a sticker is awarded: the sticker flies into
/// `stickerBook`, and `mask` is moved out of the way while the box shows.
StickerGettingPanel& StickerPanel(engine::Scene& scene, engine::Object& stickerBook, engine::Object& mask);

/// The parts every hub has: back button, sticker-book button, sticker box, the lead character,
/// the click, clear and room-wide particles, and the room character at `characterPosition`.
/// Returns the room character for the hub's own field.
ContentsCharacter& CommonParts(engine::Scene& scene, RoomHub& hub, const std::string& characterName,
                               engine::Vec3 characterPosition);

}  // namespace room_hub_authoring
