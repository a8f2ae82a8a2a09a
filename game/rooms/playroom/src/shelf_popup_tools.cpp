/*
 * Lets the child repair the duck with a spray and the book with glue. Dragging draws on the
 * surface the tool points to, and a stroke that Draw accepts starts a puff of animation and sound.
 * Activating a tool also starts a loop that asks from time to time whether the surface is
 * finished; if so, the tool is switched off and the surface runs its closing routine. The glue
 * then slides out and closes its popup itself, while the spray waits to be moved out by the duck
 * popup.
 */
#include "game/rooms/playroom/shelf_popup_tools.h"

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/sound/sound_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/core/sketch_book_object.h"
#include "game/rooms/playroom/kids_shelf_duck.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "game/rooms/playroom/shelf_popup.h"

namespace tw = engine::tween;
using Norvu::Module::Sound::SoundManager;

void ShelfRepairTool::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
}

void ShelfRepairTool::Activate() {
    CommonControlObject::Activate();
    StartRoutine(CCheck());
}

engine::Tween ShelfRepairTool::MoveIn() {
    // Looked up here too, so the slide works even if the popup asks for it before StartAdditional
    // has run. Without the component an empty sequence is returned, which the caller can still
    // join.
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
    return _inOut ? _inOut->MoveIn(kSlideSeconds) : tw::Sequence(GetEngine().Tweens());
}

engine::Tween ShelfRepairTool::SlideOut(const char* sound) {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    // Copied into a string because the callback plays it later, when the passed pointer need not
    // be valid any more.
    const std::string key = sound;
    seq.AppendCallback([key] { GameSounds::RowSound(key); });
    // Back to where it waited off screen: the child may have left it anywhere over the popup,
    // and a slide by the in-distance from there can stop inside the view.
    if (_inOut)
        seq.Append(tw::Move(GetEngine().Tweens(), Owner(), _inOut->_posOrg, kSlideSeconds)
                       .SetEase(engine::Ease::InBack));
    return seq;
}

void ShelfRepairTool::FirstPress() {
    if (!_isFirst)
        return;
    _isFirst = false;
    if (KidsShelfScene* scene = KidsShelfScene::Instance(); scene && scene->tamiHand)
        scene->tamiHand->MoveOut();
}

// Polls at a fixed interval instead of testing on every drag. It ends when CheckClear reports
// success or the tool is gone, so one activation leads to at most one finish.
engine::Routine ShelfRepairTool::CCheck() {
    engine::Ref<ShelfRepairTool> self(this);
    for (;;) {
        co_await engine::WaitSeconds(kCheckSeconds);
        if (!self || self->CheckClear())
            co_return;
    }
}

// Plays one puff and blocks others until it is over. Drags arrive much faster than the animation
// ends, and those that find busy set return at once. The strings are taken by value because the
// routine outlives the call that started it.
engine::Routine ShelfRepairTool::CPuff(std::string animation, std::string sound, bool& busy,
                                       std::function<void(bool)> during) {
    if (busy)
        co_return;
    engine::Ref<ShelfRepairTool> self(this);
    busy = true;
    if (_rendering)
        _rendering->SetAnimation(animation, false, false, 0);
    SoundManager::Instance().PlayEffectByKey(sound, 1, false, 0);
    if (during)
        during(true);
    // Read after SetAnimation, so the wait matches the puff. Without a renderer it is zero.
    co_await engine::WaitSeconds(_rendering ? _rendering->GetAnimationEnd() : 0);
    // `busy` and `during` belong to the tool: touched only while it lives.
    if (!self)
        co_return;
    if (self->_rendering)
        self->_rendering->SetAnimation("idle", true, false, 0);
    if (during)
        during(false);
    busy = false;
}

// The spray

void KidsShelfSpray::OnPressedAdditional() {
    if (KidsShelfScene* scene = KidsShelfScene::Instance())
        scene->KillNonTouchSequence();
    if (duck)
        duck->DrawStart(Owner().Position(), offset);
    GameSounds::RowSound("playroom_3_spray_select");
    FirstPress();
}

void KidsShelfSpray::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    if (duck && duck->Draw(Owner().Position(), offset))
        StartRoutine(CPuff("spray", "playroom_3_spray", _isSpraying, {}));
}

void KidsShelfSpray::OnReleasedAdditional() {
    if (_rendering)
        _rendering->SetAnimation("idle", true, false, 0);
    GameSounds::StopRowSound("playroom_3_spray_disappear");
    if (KidsShelfScene* scene = KidsShelfScene::Instance())
        scene->SetNonTouchSequence();
}

// The spray is switched off first, so no stroke can be added while the duck changes. The closing
// routine runs on the duck, not on the spray.
bool KidsShelfSpray::CheckClear() {
    if (!duck || !duck->IsClear())
        return false;
    GameSounds::StopRowSound("playroom_3_spray_disappear");
    Inactivate(true);
    duck->StartRoutine(duck->CChangeRest());
    return true;
}

engine::Tween KidsShelfSpray::MoveOut() {
    return SlideOut("playroom_3_spray_disappear");
}

// The glue

void KidsShelfGlue::StartAdditional() {
    ShelfRepairTool::StartAdditional();
    // Saves the tilt given at build time, for example -25 degrees. A press turns the tube upright
    // and a release restores this value.
    _rotation = Owner().Rotation();
}

void KidsShelfGlue::SetRate(size_t system, float rate) {
    if (system < particles.size())
        activity_kit::SetRate(particles[system], rate);
}

void KidsShelfGlue::OnPressedAdditional() {
    if (sketch)
        sketch->DrawStart(Owner().Position(), offset);
    GameSounds::RowSound("playroom_4_bond_select");
    FirstPress();
    Owner().SetRotation(engine::Quat::Identity());
    if (KidsShelfScene* scene = KidsShelfScene::Instance())
        scene->KillNonTouchSequence();
    GameSounds::RowSound("playroom_4_particle_02");
    SetRate(0, kHeldRate);
}

void KidsShelfGlue::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    // The lambda captures this, which holds because CPuff calls it before its wait and afterwards
    // only if the tool still exists.
    if (sketch && sketch->Draw(Owner().Position(), offset))
        StartRoutine(
            CPuff("glue", "playroom_4_bond", _isGlue, [this](bool on) { SetRate(1, on ? kGlueRate : 0); }));
}

void KidsShelfGlue::OnReleasedAdditional() {
    if (KidsShelfScene* scene = KidsShelfScene::Instance())
        scene->SetNonTouchSequence();
    Owner().SetRotation(_rotation);
    if (_rendering)
        _rendering->SetAnimation("idle", true, false, 0);
    GameSounds::StopRowSound("playroom_4_bond_disappear");
    GameSounds::StopRowSound("playroom_4_particle_02");
    // Both flows stop here, even in the middle of a puff, so no drops fall from a tube that has
    // been let go.
    SetRate(0, 0);
    SetRate(1, 0);
}

bool KidsShelfGlue::CheckClear() {
    if (!sketch || !sketch->IsClear())
        return false;
    Inactivate(true);
    engine::Ref<KidsShelfGlue> self(this);
    // The callback runs when the sketch's routine invokes it, so the glue is tested again. The
    // tube slides out first, then the rip and the glue picture fade together, and the popup closes
    // last so that the mended page is seen before it shrinks.
    sketch->StartRoutine(sketch->CChangeRest([self] {
        if (!self)
            return;
        engine::TweenManager& m = self->GetEngine().Tweens();
        engine::Tween seq = tw::Sequence(m).Append(self->MoveOut());
        engine::Tween fades = tw::Sequence(m);
        if (self->spriteRip)
            fades.Join(tw::FadeSprite(m, *self->spriteRip, 0, kTearFadeSeconds));
        if (self->sketch && self->sketch->sketchRenderer)
            fades.Join(tw::FadeSprite(m, *self->sketch->sketchRenderer, 0, kTearFadeSeconds));
        seq.Append(fades);
        seq.AppendCallback([] {
            if (KidsShelfScene* scene = KidsShelfScene::Instance(); scene && scene->popupBook)
                scene->popupBook->Close();
        });
    }));
    return true;
}

engine::Tween KidsShelfGlue::MoveOut() {
    return SlideOut("playroom_4_bond_disappear");
}
