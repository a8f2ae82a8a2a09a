/*
 * Passes one engine through a fixed run of register functions. The popup templates come first,
 * then the start-up, home, hub and sticker book scenes, and after them the activities. There are
 * no conditions and no state is kept here, so the same calls are made for each engine passed in.
 */
#include "shell/content/product_content.h"

#include "game/house/house_hub_scenes.h"
#include "game/house/room_hub_scenes.h"
#include "game/house/sticker_book_scenes.h"
#include "game/rooms/bathroom/bathtub_scene.h"
#include "game/rooms/bathroom/hanging_scene.h"
#include "game/rooms/bathroom/laundry_scene.h"
#include "game/rooms/bathroom/toilet_scene.h"
#include "game/rooms/bedroom/bed_cover_scene.h"
#include "game/rooms/bedroom/bed_dirt_scene.h"
#include "game/rooms/bedroom/bed_trash_scene.h"
#include "game/rooms/bedroom/closet_scene.h"
#include "game/rooms/bedroom/iron_scene.h"
#include "game/rooms/bedroom/makeup_scene.h"
#include "game/rooms/garden/pool_scene.h"
#include "game/rooms/kitchen/dish_wash_scene.h"
#include "game/rooms/kitchen/fridge_scene.h"
#include "game/rooms/kitchen/shelf_scene.h"
#include "game/rooms/kitchen/sterilizer_scene.h"
#include "game/rooms/kitchen/table_scene.h"
#include "game/rooms/living/frame_scene.h"
#include "game/rooms/living/pot_scene.h"
#include "game/playground/playground_scenes.h"
#include "game/rooms/living/sofa_scene.h"
#include "game/rooms/playroom/rug_scene.h"
#include "game/rooms/playroom/tent_scene.h"
#include "game/rooms/playroom/board_scene.h"
#include "shell/home/home_scenes.h"
#include "game/rooms/bedroom/bed_cover_scene.h"
#include "game/rooms/bedroom/bed_dirt_scene.h"
#include "game/rooms/bedroom/bed_trash_scene.h"
#include "game/rooms/garden/dog_in_scene.h"
#include "game/rooms/garden/dog_out_scene.h"
#include "game/rooms/garden/tree_scene.h"
#include "game/rooms/playroom/box_scene.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "shell/popup/popup_kind_templates.h"
#include "shell/popup/popup_templates.h"
#include "shell/startup/startup_scenes.h"

// A new scene needs a call here as well as its include above, since the include alone makes no
// call. The engine is only borrowed: this function does not store it.
void RegisterProductContent(engine::Engine& engine) {
    // These two are qualified because they live in Norvu::Module::Popup, while this function is in
    // the global namespace.
    Norvu::Module::Popup::RegisterPopupTemplates(engine);
    Norvu::Module::Popup::RegisterPopupKindTemplates(engine);
    RegisterStartupScenes(engine);
    RegisterHomeScene(engine);
    RegisterHouseHubScenes(engine);
    RegisterRoomHubScenes(engine);
    RegisterStickerBookScenes(engine);
    // The calls from here on are not sorted by room: the playground sits between the sofa and pot
    // scenes of the living room, and the fridge and toilet come between bedroom scenes. Look for a
    // scene by its name, not by its neighbours.
    RegisterSofaScene(engine);
    RegisterPlaygroundScenes(engine);
    RegisterPotScenes(engine);
    RegisterFrameScene(engine);
    RegisterDishWashScene(engine);
    RegisterSterilizerScene(engine);
    RegisterShelfScene(engine);
    RegisterBathtubScene(engine);
    RegisterLaundryScene(engine);
    RegisterHangingScene(engine);
    RegisterTableScene(engine);
    RegisterMakeupScene(engine);
    RegisterFridgeScene(engine);
    RegisterToiletScene(engine);
    RegisterBedTrashScene(engine);
    RegisterBedDirtScene(engine);
    RegisterBedCoverScene(engine);
    RegisterIronScene(engine);
    RegisterClosetScene(engine);
    RegisterRugScene(engine);
    RegisterTentScene(engine);
    RegisterDogInScene(engine);
    RegisterDogOutScene(engine);
    RegisterTreeScene(engine);
    RegisterBoardScene(engine);
    RegisterBoxScene(engine);
    RegisterKidsShelfScenes(engine);
    RegisterPoolScene(engine);
}
