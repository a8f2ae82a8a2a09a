/*
 * Opens and closes the two repair popups, one for the duck and one for the book. Both share a
 * zoom-in that ends by bringing in and activating the right tool, and a zoom-out that ends by
 * handing control back to the shelf scene. The subclasses choose the sounds and the tool, and what
 * happens before the popup shrinks. The sequence in progress is kept in running_ and also returned
 * to the caller.
 */
#include "game/rooms/playroom/shelf_popup.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "game/rooms/playroom/shelf_popup_tools.h"

namespace tw = engine::tween;
using engine::Vec3;

// The root's active flag is the whole state. It is set as opening begins and cleared after the
// shrink has finished, so a popup in mid-animation counts as open.
bool KidsShelfPopup::IsOpen() const {
    return Owner().ActiveSelf();
}

engine::Tween KidsShelfPopup::OpenWith(engine::SpriteRenderer* bg, const std::string& openKey,
                                       const std::string& appearKey, bool duckTool) {
    engine::TweenManager& m = GetEngine().Tweens();
    // Shrunk before it is activated, so the panel cannot flash up at full size before the zoom
    // starts.
    Owner().SetLocalScale({0, 0, 1});
    Owner().SetActive(true);
    if (bg != nullptr)
        bg->Owner().SetActive(true);
    running_ = tw::Sequence(m);
    // The key is copied into the callback because the parameter refers to a temporary string in
    // Open, which is gone when the sequence runs.
    running_.AppendCallback([openKey] { GameSounds::Effect(openKey); });
    running_.Append(tw::Scale(m, Owner(), Vec3{1, 1, 1}, kScaleSeconds).SetEase(engine::Ease::OutBack));
    if (bg != nullptr)
        running_.Join(tw::FadeSprite(m, *bg, kBackgroundAlpha, kScaleSeconds));
    // Rests for as long as the zoom took, so the tool starts to slide at twice kScaleSeconds.
    running_.AppendInterval(kScaleSeconds);
    running_.AppendCallback([appearKey] { GameSounds::RowSound(appearKey); });
    KidsShelfScene* scene = KidsShelfScene::Instance();
    ShelfRepairTool* tool = nullptr;
    if (scene != nullptr)
        tool = duckTool ? static_cast<ShelfRepairTool*>(scene->spray.Get()) : scene->glue.Get();
    // Tool and hand slide in together. The tool is activated after this sequence, so a drag does
    // not compete with the slide.
    engine::Tween slide = tw::Sequence(m);
    if (tool != nullptr)
        slide.Join(tool->MoveIn());
    if (scene != nullptr && scene->tamiHand)
        slide.Join(scene->tamiHand->MoveIn(ShelfRepairTool::kSlideSeconds));
    running_.Append(slide);
    engine::Ref<ShelfRepairTool> toolRef(tool);
    running_.AppendCallback([toolRef] {
        if (toolRef)
            toolRef->Activate();
        if (KidsShelfScene* s = KidsShelfScene::Instance())
            s->SetNonTouchSequence();
    });
    return running_;
}

void KidsShelfPopup::AppendScaleOut(engine::Tween& seq, engine::SpriteRenderer* bg,
                                    const std::string& closeKey) {
    engine::TweenManager& m = GetEngine().Tweens();
    seq.AppendCallback([closeKey] { GameSounds::Effect(closeKey); });
    seq.Append(tw::Scale(m, Owner(), Vec3{0, 0, 1}, kScaleSeconds).SetEase(engine::Ease::InBack));
    if (bg != nullptr)
        seq.Join(tw::FadeSprite(m, *bg, 0, kScaleSeconds));
    engine::Ref<KidsShelfPopup> self(this);
    engine::Ref<engine::SpriteRenderer> bgRef(bg);
    // The popup is hidden before CheckDone runs, so the scene already sees IsOpen as false.
    seq.AppendCallback([self, bgRef] {
        if (self)
            self->Owner().SetActive(false);
        if (bgRef)
            bgRef->Owner().SetActive(false);
        if (KidsShelfScene* scene = KidsShelfScene::Instance()) {
            scene->CheckDone();
            scene->SetNonTouchSequence();
            scene->SetActivateAllBin(true);
        }
    });
}

// Called from callbacks that capture nothing, so it has to stay static and reach the particles
// through the scene instance. Without a third particle entry just the sound plays.
void KidsShelfPopup::RepairBurst() {
    if (KidsShelfScene* scene = KidsShelfScene::Instance();
        scene && scene->particles.size() > 2 && scene->particles[2])
        scene->PutParticle(2, scene->particles[2]->Position());
    GameSounds::RowSound("playroom_3_particle_03");
}

engine::Tween KidsShelfPopupDuck::Open() {
    if (KidsShelfScene* scene = KidsShelfScene::Instance()) {
        scene->KillNonTouchSequence();
        // The bins stay off while the duck popup is up; the last callback of AppendScaleOut turns
        // them on again.
        scene->SetActivateAllBin(false);
    }
    return OpenWith(bg.Get(), "playroom_3_pop_open", "playroom_3_spray_appear", true);
}

engine::Tween KidsShelfPopupDuck::Close() {
    KidsShelfScene* scene = KidsShelfScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    engine::TweenManager& m = GetEngine().Tweens();
    running_ = tw::Sequence(m).AppendInterval(kCloseWait);
    engine::Ref<KidsShelfSpray> spray = scene != nullptr ? scene->spray : engine::Ref<KidsShelfSpray>();
    running_.AppendCallback([spray] {
        if (spray)
            spray->MoveOut();
    });
    // MoveOut runs as a tween of its own and is not part of this sequence, so its slide time has
    // to be waited out here, plus a short pause before the burst.
    running_.AppendInterval(ShelfRepairTool::kSlideSeconds + kCloseWait);
    running_.AppendCallback([] { RepairBurst(); });
    running_.AppendInterval(kBurstWait);
    AppendScaleOut(running_, bg.Get(), "playroom_3_pop_close");
    return running_;
}

engine::Tween KidsShelfPopupBook::Open() {
    if (KidsShelfScene* scene = KidsShelfScene::Instance())
        scene->KillNonTouchSequence();
    return OpenWith(_bg.Get(), "playroom_4_pop_open", "playroom_4_bond_appear", false);
}

// There is no tool slide here, unlike for the duck: the glue has already left the screen when its
// finishing sequence calls this.
engine::Tween KidsShelfPopupBook::Close() {
    engine::TweenManager& m = GetEngine().Tweens();
    running_ = tw::Sequence(m);
    running_.AppendCallback([] {
        if (KidsShelfScene* scene = KidsShelfScene::Instance())
            scene->KillNonTouchSequence();
        RepairBurst();
    });
    running_.AppendInterval(kBurstWait);
    AppendScaleOut(running_, _bg.Get(), "playroom_4_pop_close");
    return running_;
}
