/*
 * Builds the six room hub scenes in code and registers them with the engine by name. Each builder
 * creates the background and hub through NewHub, adds three activity buttons, hangs the dirty and
 * clean props on those buttons, stores the props in the hub's fields and finishes with
 * CommonParts, which supplies the shared parts and the room character. The order of the
 * ActivityButton calls matters, because the hub classes identify activities by button number. The
 * props are only placed and wired here; choosing their dirty or clean look is left to the hub's
 * SetScenery.
 */
#include "game/house/room_hub_scenes.h"

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/house/room_hubs.h"
#include "game/house/src/room_hub_authoring.h"

namespace {

using namespace room_hub_authoring;
using engine::Vec3;

constexpr const char* kMusic = "bgm_contents";
// Shared by the props on the buttons; the garden clouds use -50 and so are drawn behind them.
constexpr int kOrderProp = 10;
// Stored in each button as its particleOffset. The garden hub adds to it, while the bathroom,
// bedroom and playroom hubs use a fixed offset of their own, so a change here does not move their
// click particles.
constexpr Vec3 kParticleOffset{0, 0.3f, -1};

// Common start of each builder. Hub must be a component type with a bgmKey field, and the returned
// reference points at the component living on the "SceneMNG" object.
template <class Hub>
Hub& NewHub(engine::Scene& scene, const std::string& folder) {
    // The picture path depends on the scene's name: in the kitchen folder a scene named
    // "kitchen_contents" gives "game02_kitchen/source/00_contents/kitchen_contents_bg". Renaming a
    // scene therefore also changes the background it looks for.
    RoomBackground(scene, folder + scene.Name() + "_bg");
    auto& hub = scene.CreateObject("SceneMNG").AddComponent<Hub>();
    hub.bgmKey = kMusic;
    return hub;
}

// Gives the object to use as parent for a button's props, so their positions are relative to the
// button and they move with it.
engine::Object& Owner(InteractiveObject& button) {
    return button.Owner();
}

void BuildLiving(engine::Scene& scene) {
    const std::string f = "game01_livingroom/source/00_contents/";
    auto& hub = NewHub<LivingContents>(scene, f);
    // The braces fill ButtonData by position: object name, place, touch size, scene to open, icon
    // path, icon place, particle offset. The two name strings are easy to swap, since both are
    // plain text.
    auto& pots = ActivityButton(scene, hub,
                                {"ButtonPot",
                                 {-4.6f, -1.6f, 0},
                                 {3, 2.2f},
                                 "pot",
                                 f + "living_contents_icon_pot",
                                 {0, 1.3f, 0},
                                 kParticleOffset});
    // Both pots begin with the data of kind 0 and stand 0.75 to either side of the button's
    // centre. The hub keeps the SkeletonAnimation itself, so it is fetched from the object behind
    // the RenderingObject that Skeleton returns.
    hub.animationPotLeft =
        Skeleton(scene, &Owner(pots), "PotLeft", LivingContents::GetAssetName(0), {-0.75f, -1, 0}, kOrderProp)
            .Owner()
            .GetComponent<engine::SkeletonAnimation>();
    hub.animationPotRight =
        Skeleton(scene, &Owner(pots), "PotRight", LivingContents::GetAssetName(0), {0.75f, -1, 0}, kOrderProp)
            .Owner()
            .GetComponent<engine::SkeletonAnimation>();
    // Loaded in order of kind, so the position in the list equals the number given to
    // GetAssetName. Without a Resources service the list stays empty.
    if (auto* resources = scene.GetEngine().FindService<engine::Resources>())
        for (int kind = 0; kind < 3; ++kind)
            hub.listAssetFlower.push_back(
                engine::LoadSkeletonData(*resources, LivingContents::GetAssetName(kind)));
    auto& sofa = ActivityButton(scene, hub,
                                {"ButtonSofa",
                                 {-0.6f, -1.8f, 0},
                                 {4, 2.2f},
                                 "sofa",
                                 f + "living_contents_icon_sofa",
                                 {0, 1.5f, 0},
                                 kParticleOffset});
    // Entry 0 of the pair is the dirty picture and entry 1 the clean one. This hub keeps them in
    // two separate fields, so swapping the indices would show the wrong state.
    DirtyCleanPair sofaPair =
        PairObjects(scene, Owner(sofa), f + "living_contents_sofa", {4, 2.2f}, {}, kOrderProp);
    hub.objDirtySofa = sofaPair[0];
    hub.objCleanSofa = sofaPair[1];
    auto& frame = ActivityButton(scene, hub,
                                 {"ButtonFrame",
                                  {2.6f, 1.3f, 0},
                                  {1.8f, 1.5f},
                                  "frame",
                                  f + "living_contents_icon_frame",
                                  {0, 1.25f, 0},
                                  kParticleOffset});
    // The skeleton sits 0.75 below the button's centre, half of the 1.5 touch height. Most
    // skeleton props follow this rule, so a changed touch height usually calls for a new offset
    // too.
    hub.animationFrame = Skeleton(scene, &Owner(frame), "Frame", f + "living_contents_frame_SkeletonData",
                                  {0, -0.75f, 0}, kOrderProp)
                             .Owner()
                             .GetComponent<engine::SkeletonAnimation>();
    // CommonParts returns the room character as a reference; the hub stores its address and does
    // not own it.
    hub.grandParents = &CommonParts(scene, hub, "elmivasti", {4.7f, -3.5f, 0});
}

void BuildKitchen(engine::Scene& scene) {
    const std::string f = "game02_kitchen/source/00_contents/";
    auto& hub = NewHub<KitchenContents>(scene, f);
    // One button covers two props, the sink and the shelf above it. Its icon is placed 1.9 to the
    // right, beyond half the touch width of 1.7, whereas the other buttons carry theirs straight
    // above the centre.
    auto& dishes = ActivityButton(scene, hub,
                                  {"ButtonDish",
                                   {-3.8f, -1.6f, 0},
                                   {3.4f, 3.2f},
                                   "dishWash",
                                   f + "kitchen_contents_icon_dish",
                                   {1.9f, 0.4f, 0},
                                   kParticleOffset});
    // Relative to the button at y = -1.6, the sink's origin lands at -3.5 and the shelf pair at
    // -0.5. KitchenContents switches both by the same shelf flag.
    hub.renderingSink = &Skeleton(scene, &Owner(dishes), "Sink", f + "kitchen_contents_sink_SkeletonData",
                                  {0, -1.9f, 0}, kOrderProp);
    hub.listObjectShelf = PairObjects(scene, Owner(dishes), f + "kitchen_contents_shelf", {2.8f, 1.2f},
                                      {0, 1.1f, 0}, kOrderProp);
    auto& table = ActivityButton(scene, hub,
                                 {"ButtonTable",
                                  {0.6f, -2.0f, 0},
                                  {3.2f, 2},
                                  "table",
                                  f + "kitchen_contents_icon_table",
                                  {0, 1.4f, 0},
                                  kParticleOffset});
    // Picture size equals touch size and the local position is zero, so the picture and the touch
    // area share the same dimensions. Resize them together.
    hub.listObjectTable =
        PairObjects(scene, Owner(table), f + "kitchen_contents_table", {3.2f, 2}, {}, kOrderProp);
    auto& fridge = ActivityButton(scene, hub,
                                  {"ButtonFridge",
                                   {3.1f, -1.0f, 0},
                                   {2, 3.5f},
                                   "fridge",
                                   f + "kitchen_contents_icon_fridge",
                                   {0, 2.3f, 0},
                                   kParticleOffset});
    // Lowered by 1.75, half of the 3.5 touch height. The hub keeps the RenderingObject here
    // because SetCleanLoop needs its Init and SetAnimation.
    hub.renderingFridge = &Skeleton(scene, &Owner(fridge), "Fridge",
                                    f + "kitchen_contents_fridge_SkeletonData", {0, -1.75f, 0}, kOrderProp);
    hub.pim = &CommonParts(scene, hub, "pim", {5.2f, -3.5f, 0});
}

void BuildBathroom(engine::Scene& scene) {
    const std::string f = "game03_bathroom/source/00_contents/";
    auto& hub = NewHub<BathroomContents>(scene, f);
    // The scene name "toilet" is also compared as text in BathroomContents::ClickParticleOffset; a
    // new name here without one there would drop the extra 0.5 of height.
    auto& toilet = ActivityButton(scene, hub,
                                  {"ButtonToilet",
                                   {-4.6f, -1.9f, 0},
                                   {2, 2.1f},
                                   "toilet",
                                   f + "bathroom_contents_icon_toilet",
                                   {0, 1.6f, 0},
                                   kParticleOffset});
    // Stored as a bare SkeletonAnimation, as is the bathtub, because SetTrackLoop plays "dirty" or
    // "clean" directly on its track 0. The skeleton data needs animations with exactly those
    // names.
    hub.animToilet = Skeleton(scene, &Owner(toilet), "Toilet", f + "bathroom_contents_toilet_SkeletonData",
                              {0, -1.05f, 0}, kOrderProp)
                         .Owner()
                         .GetComponent<engine::SkeletonAnimation>();
    auto& tub = ActivityButton(scene, hub,
                               {"ButtonBathtub",
                                {-0.6f, -1.9f, 0},
                                {4, 2},
                                "bathtub",
                                f + "bathroom_contents_icon_bathtub",
                                {0, 1.5f, 0},
                                kParticleOffset});
    hub.animBathtub = Skeleton(scene, &Owner(tub), "Bathtub", f + "bathroom_contents_bathtub_SkeletonData",
                               {0, -1, 0}, kOrderProp)
                          .Owner()
                          .GetComponent<engine::SkeletonAnimation>();
    auto& laundry = ActivityButton(scene, hub,
                                   {"ButtonLaundry",
                                    {3.0f, -1.6f, 0},
                                    {2.2f, 2.5f},
                                    "laundry",
                                    f + "bathroom_contents_icon_laundry",
                                    {0, 1.7f, 0},
                                    kParticleOffset});
    // The whole pair is stored, dirty first, as SetPair expects.
    hub.listLaundry =
        PairObjects(scene, Owner(laundry), f + "bathroom_contents_laundry", {2.2f, 2.5f}, {}, kOrderProp);
    hub.tavik = &CommonParts(scene, hub, "tavik", {5.2f, -3.5f, 0});
}

void BuildBedroom(engine::Scene& scene) {
    const std::string f = "game04_bedroom/source/00_contents/";
    auto& hub = NewHub<BedRoomContents>(scene, f);
    // "makeup" is matched as text by BedRoomContents::ClickParticleOffset, which lowers the
    // particles for this button.
    auto& makeup = ActivityButton(scene, hub,
                                  {"ButtonMakeup",
                                   {-4.6f, -1.7f, 0},
                                   {2.4f, 2.2f},
                                   "makeup",
                                   f + "bed_contents_icon_makeup",
                                   {0, 1.6f, 0},
                                   kParticleOffset});
    hub.listObjectMakeup =
        PairObjects(scene, Owner(makeup), f + "bed_contents_makeup", {2.4f, 2.2f}, {}, kOrderProp);
    // The scene opened is "bed_trash", although the object, pictures and done flag speak only of
    // the bed. The same happens with the closet, which opens "iron".
    auto& bed = ActivityButton(scene, hub,
                               {"ButtonBed",
                                {-0.6f, -2.0f, 0},
                                {4.5f, 2.3f},
                                "bed_trash",
                                f + "bed_contents_icon_bed",
                                {0, 1.6f, 0},
                                kParticleOffset});
    hub.listObjectBed = PairObjects(scene, Owner(bed), f + "bed_contents_bed", {4.5f, 2.3f}, {}, kOrderProp);
    auto& closet = ActivityButton(scene, hub,
                                  {"ButtonCloset",
                                   {3.2f, -0.9f, 0},
                                   {2.4f, 3.4f},
                                   "iron",
                                   f + "bed_contents_icon_closet",
                                   {0, 2.1f, 0},
                                   kParticleOffset});
    // Third pair of the room, tied to button 2 and thus to the closet flag.
    hub.listObjectCloset =
        PairObjects(scene, Owner(closet), f + "bed_contents_closet", {2.4f, 3.4f}, {}, kOrderProp);
    hub.reeta = &CommonParts(scene, hub, "reeta", {5.3f, -3.5f, 0});
}

void BuildPlayroom(engine::Scene& scene) {
    const std::string f = "game05_playroom/source/00_contents/";
    auto& hub = NewHub<KidsContents>(scene, f);
    // Called box in the button and scene names but shelf in the pictures and hub field. It is
    // button 0, whose state comes from isCleanKidsShelf.
    auto& shelf = ActivityButton(scene, hub,
                                 {"ButtonBox",
                                  {-4.4f, -1.2f, 0},
                                  {3, 2.7f},
                                  "box",
                                  f + "kids_contents_icon_box",
                                  {0, 1.8f, 0},
                                  kParticleOffset});
    hub.listObjectShelf =
        PairObjects(scene, Owner(shelf), f + "kids_contents_shelf", {3, 2.7f}, {}, kOrderProp);
    auto& rug = ActivityButton(scene, hub,
                               {"ButtonRug",
                                {-0.4f, -2.0f, 0},
                                {3.4f, 2.5f},
                                "rug",
                                f + "kids_contents_icon_rug",
                                {0, 1.7f, 0},
                                kParticleOffset});
    // The tent is the rug button's prop: its skin shows the design chosen in the rug activity, and
    // its origin is 1.25 down, half of the 2.5 touch height.
    hub.renderingTent = &Skeleton(scene, &Owner(rug), "Tent", f + "kids_contents_tent_SkeletonData",
                                  {0, -1.25f, 0}, kOrderProp);
    // "board", like "rug" and "box", is compared as text in KidsContents::ClickParticleOffset, so
    // these scene names must stay in step with that method.
    auto& board = ActivityButton(scene, hub,
                                 {"ButtonBoard",
                                  {3.0f, -0.4f, 0},
                                  {3.2f, 2.8f},
                                  "board",
                                  f + "kids_contents_icon_board",
                                  {0, 1.8f, 0},
                                  kParticleOffset});
    hub.listObjectBoard =
        PairObjects(scene, Owner(board), f + "kids_contents_board", {3.2f, 2.8f}, {}, kOrderProp);
    hub.nusi = &CommonParts(scene, hub, "nusi", {5.3f, -3.5f, 0});
}

void BuildGarden(engine::Scene& scene) {
    const std::string f = "game06_garden/source/00_contents/";
    auto& hub = NewHub<GardenContents>(scene, f);
    // Starting places only. The clouds hang from the scene root, not from a button, and the hub
    // takes over their movement once BeforeFade starts the drift.
    const Vec3 cloudPlaces[] = {{-2, 3.2f, 0}, {2.5f, 3.6f, 0}, {6, 3.0f, 0}};
    for (int i = 0; i < 3; ++i)
        hub.listCloud.emplace_back(&SpriteObject(scene, nullptr, "Cloud" + std::to_string(i),
                                                 f + "garden_contents_cloud", {2.4f, 1.1f}, cloudPlaces[i],
                                                 -50));
    // Must stay the first button: GardenContents treats 0 as the tree, 1 as the dog house and 2 as
    // the pool, and the fountain is switched on by number 2.
    auto& tree = ActivityButton(scene, hub,
                                {"ButtonTree",
                                 {-4.4f, -1.4f, 0},
                                 {2.8f, 3.5f},
                                 "tree",
                                 f + "garden_contents_icon_tree",
                                 {0, 2.3f, 0},
                                 kParticleOffset});
    hub.renderingTree = &Skeleton(scene, &Owner(tree), "Tree", f + "garden_contents_tree_SkeletonData",
                                  {0, -1.75f, 0}, kOrderProp);
    auto& dog = ActivityButton(scene, hub,
                               {"ButtonDog",
                                {-0.6f, -1.7f, 0},
                                {3, 2.8f},
                                "dogIn",
                                f + "garden_contents_icon_dog",
                                {0, 1.8f, 0},
                                kParticleOffset});
    // This skeleton's animations are played with the prefix "01_garden_contents/", for example
    // "01_garden_contents/clean", unlike the pool's, which use the bare names.
    hub.renderingHouse = &Skeleton(scene, &Owner(dog), "DogHouse",
                                   f + "garden_contents_doghouse_SkeletonData", {0, -1.4f, 0}, kOrderProp);
    auto& pool = ActivityButton(scene, hub,
                                {"ButtonPool",
                                 {3.2f, -2.6f, 0},
                                 {4.2f, 1.8f},
                                 "pool",
                                 f + "garden_contents_icon_pool",
                                 {0, 1.3f, 0},
                                 kParticleOffset});
    hub.renderingPool = &Skeleton(scene, &Owner(pool), "Pool", f + "garden_contents_pool_SkeletonData",
                                  {0, -0.9f, 0}, kOrderProp);
    // Reuses the star burst as a base, with a count of 0 so that no stars come from the burst
    // itself. It starts switched off, and GardenContents::OnButtonDone activates it when the pool
    // is done. As a root object it has its own world position, 0.1 above the pool button's, and
    // has to be moved separately if the pool moves.
    engine::Object& fountain =
        Burst(scene, nullptr, "ParticleFountain", {3.2f, -2.5f, 0}, {0.6f, 0.85f, 1, 1}, 0, 4);
    if (auto* water = fountain.GetComponent<engine::ParticleSystem>()) {
        // Turns the one-shot effect into a steady flow: looping keeps it running and 25 particles
        // are emitted each second. Gravity pulls them back down after they leave a narrow cone at
        // the start speed of 4.
        water->looping = true;
        water->rateOverTime = 25;
        water->gravityModifier = 0.6f;
        water->shape.type = engine::ParticleShapeType::Cone;
        water->shape.radius = 0.1f;
        water->shape.angle = 15;
    }
    hub.objParticleFountain = &fountain;
    hub.ruvo = &CommonParts(scene, hub, "ruvo", {5.55f, -3.5f, 0});
}

}  // namespace

// Only hands over the builder functions; none of them runs here. Each scene name is also the
// prefix of the picture names in that room's folder, for example "bed_contents" for the bedroom
// and "kids_contents" for the playroom, which is what the background path in NewHub relies on.
void RegisterRoomHubScenes(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene("living_contents", BuildLiving);
    engine.RegisterScene("kitchen_contents", BuildKitchen);
    engine.RegisterScene("bathroom_contents", BuildBathroom);
    engine.RegisterScene("bed_contents", BuildBedroom);
    engine.RegisterScene("kids_contents", BuildPlayroom);
    engine.RegisterScene("garden_contents", BuildGarden);
}
