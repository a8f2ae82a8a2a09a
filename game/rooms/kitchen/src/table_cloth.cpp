/*
 * Runs the towel's two wipes, the squeezing between them and the crumbs it sweeps away. While the
 * towel is held, OnFrame draws on the stain and CCheckClear polls the remaining share, moving the
 * scene from Cloth1 to Wash; AfterSqueeze counts the squeezes and moves it on to Cloth2, and the
 * second wipe ends by setting _isStainClear. The state lives in TableScene, and press, drag and
 * release read it anew, so the same gesture is a stroke or a squeeze depending on it. A crumb
 * pushes itself away on contact, while the towel uses contacts to show dirt on itself.
 */
#include "game/rooms/kitchen/table_cloth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/user_input.h"
#include "framework/sound/sound_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_masks.h"
#include "game/rooms/kitchen/table_scene.h"

namespace tw = engine::tween;
using State = TableScene::State;
using Norvu::Module::Sound::SoundManager;

namespace {

constexpr const char* kWipeSound = "kitchen_3_towel";
constexpr const char* kCleanSound = "kitchen_3_towel_clean";

// With no scene the answer is TableObject, a state that matches none of the Wash, Cloth1 or Cloth2
// tests in these handlers.
State SceneState() {
    TableScene* scene = TableScene::Instance();
    return scene != nullptr ? scene->state : State::TableObject;
}

}  // namespace

void TableCloth::StartAdditional() {
    CommonControlObject::StartAdditional();
    StartRoutine(CCheckClear());
    anim = Owner().GetComponent<engine::SkeletonAnimation>();
    listSlotName = {"dirt_green", "dirt_corn", "dirt_noodle", "dirt_meat"};
    _inOut = Owner().GetComponent<InOutObject>();
    // Has to come after anim and listSlotName are set: without the skeleton it returns at once,
    // and with an empty list it has no slots to go through.
    DetachDirt();
}

void TableCloth::PressScale() {
    if (isBiggerOnClick)
        tw::Scale(GetEngine().Tweens(), Owner(), engine::Vec3{1.1f, 1.1f, 1}, 0.2f);
}

void TableCloth::OnPressedAdditional() {
    TableScene* scene = TableScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    // In Wash a press is one squeeze, not a stroke, so it returns before DrawStart. AfterSqueeze
    // runs once the animation has played out; without a skeleton length stays 0 and the squeeze is
    // still counted.
    if (SceneState() == State::Wash) {
        Inactivate(true);
        GameSounds::Effect("kitchen_3_towel_weave");
        float length = 0;
        if (anim) {
            anim->SetAnimation(0, "squeeze", false);
            length = anim->CurrentDuration();
        }
        engine::Ref<TableCloth> self(this);
        tw::DelayedCall(GetEngine().Tweens(), length, [self] {
            if (self)
                self->AfterSqueeze();
        });
        return;
    }
    if (_isFirstPress) {
        _isFirstPress = false;
        // The towel is built as a child of the hand, so it is taken over before the hand starts
        // its way down.
        if (scene != nullptr)
            scene->TakeTowelFromHand();
        if (scene != nullptr && scene->objectTamiHand)
            tw::MoveY(GetEngine().Tweens(), *scene->objectTamiHand, -9.5f, CommonOwn::VERTICAL_MOVE_TIME)
                .SetEase(engine::Ease::InBack);
    }
    if (tableStain)
        tableStain->DrawStart(Owner().Position(), offset);
}

void TableCloth::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    const State st = SceneState();
    if (st == State::Wash) {
        Owner().SetPosition(posWash);
        return;
    }
    // A long drag calls this again and again; leaving while "move" is playing keeps the sound and
    // the animation from restarting each time.
    if (anim && anim->CurrentAnimationName() == "move")
        return;
    if (st == State::Cloth1)
        SoundManager::Instance().PlayEffectByKey(kWipeSound, -1, true, 0);
    else if (st == State::Cloth2)
        SoundManager::Instance().PlayEffectByKey(kCleanSound, -1, true, 0);
    if (anim)
        anim->SetAnimation(0, "move", true);
}

void TableCloth::OnReleasedAdditional() {
    if (TableScene* scene = TableScene::Instance())
        scene->SetNonTouchSequence();
    // Leaves before idle_01 is set, which would otherwise cut off the squeeze animation started by
    // the press.
    if (SceneState() == State::Wash)
        return;
    StopWipeSounds();
    if (anim)
        anim->SetAnimation(0, "idle_01", true);
}

void TableCloth::StopWipeSounds() {
    GameSounds::StopEffect(kWipeSound);
    GameSounds::StopEffect(kCleanSound);
}

void TableCloth::OnFrame() {
    if (isPressed && tableStain && tableStain->Draw(Owner().Position(), offset))
        StartRoutine(ClothEffect());
}

// Keeps the wipe particles flowing for kEmissionSeconds after the last effective stroke. Every
// such stroke starts this routine, but _clothEffect is shared: if time was still left, an earlier
// run is counting it down, so the new one only refills the timer and ends. Just one run therefore
// switches the emission on and off.
engine::Routine TableCloth::ClothEffect() {
    const float before = _clothEffect;
    _clothEffect = kEmissionSeconds;
    if (before > 0)
        co_return;
    SetClothEmission(kEmissionRate);
    for (;;) {
        co_await engine::NextFrame();
        _clothEffect -= GetEngine().Time().DeltaTime();
        if (_clothEffect <= 0)
            break;
    }
    _clothEffect = 0;
    SetClothEmission(0);
}

void TableCloth::SetClothEmission(float value) {
    activity_kit::SetRate(particle, value);
}

// Polls every kCheckSeconds, and the rate falls as the stain is wiped. In Wash neither branch
// applies, so the loop idles until the second wipe; it ends only after that wipe is finished.
engine::Routine TableCloth::CCheckClear() {
    for (;;) {
        co_await engine::WaitSeconds(kCheckSeconds);
        TableScene* scene = TableScene::Instance();
        if (scene == nullptr || !tableStain)
            continue;
        const float rate = tableStain->GetClearRate();
        if (scene->state == State::Cloth1 && rate < kFirstWipeRate) {
            Inactivate(true);
            scene->SetState(State::Wash);
        } else if (scene->state == State::Cloth2 && rate <= kSecondWipeRate) {
            // Crumbs the child never reached go with the stain, so the table always finishes.
            for (const auto& crumb : scene->listObstacle)
                if (crumb && !crumb->isClear)
                    crumb->PushAwayFrom(Owner().Position());
            Inactivate(true);
            tableStain->ClearAll();
            scene->_isStainClear = true;
            co_return;
        }
    }
}

// Waits half a second, then either allows the next squeeze or, once kSqueezes is reached, plays
// idle_03 and opens the second wipe. Input is not turned back on here after the last squeeze.
void TableCloth::AfterSqueeze() {
    ++_countWash;
    engine::Ref<TableCloth> self(this);
    tw::DelayedCall(GetEngine().Tweens(), 0.5f, [self] {
        if (!self)
            return;
        if (self->_countWash < kSqueezes) {
            self->EnableUserInput();
            return;
        }
        float length = 0;
        if (self->anim) {
            self->anim->SetTimeScale(1);
            self->anim->SetAnimation(0, "idle_03", false);
            length = self->anim->CurrentDuration();
        }
        tw::DelayedCall(self->GetEngine().Tweens(), length, [] {
            if (TableScene* scene = TableScene::Instance())
                scene->SetState(State::Cloth2);
        });
    });
}

void TableCloth::FinishCloth(engine::Vec3 pos) {
    posWash = pos;
    if (anim)
        anim->SetAnimation(0, "idle_01", true);
}

void TableCloth::EnableUserInput() {
    if (userInput)
        userInput->SetEnabled(true);
}

void TableCloth::SetIdle01() {
    if (anim)
        anim->SetAnimation(0, "idle_01", false);
    EnableUserInput();
}

void TableCloth::DetachDirt() {
    if (!anim)
        return;
    for (const std::string& slot : listSlotName)
        anim->SetAttachment(slot, "");
}

engine::Tween TableCloth::Hide() {
    // An empty sequence stands in for the missing slide, so the caller gets a tween either way.
    if (!_inOut)
        return tw::Sequence(GetEngine().Tweens());
    return _inOut->MoveOut();
}

void TableCloth::Touched(const engine::Contact2D& contact) {
    if (SceneState() != State::Cloth1 || !contact.otherObject)
        return;
    const std::string& name = contact.otherObject->Name();
    if (std::find(listObstacleName.begin(), listObstacleName.end(), name) != listObstacleName.end())
        return;
    // The number of names already seen picks the next slot, whatever the crumb's kind: the third
    // distinct crumb has n = 2 and shows dirt_noodle. From the fifth on, names are still recorded
    // but no slot is left.
    const size_t n = listObstacleName.size();
    if (n < listSlotName.size() && anim)
        anim->SetAttachment(listSlotName[n], listSlotName[n]);
    listObstacleName.push_back(name);
}

void TableObstacle::OnStart() {
    _renderer = Owner().GetComponent<engine::SpriteRenderer>();
    _boxCollider = Owner().GetComponent<engine::BoxCollider2D>();
    _rigid = Owner().GetComponent<engine::Rigidbody2D>();
}

engine::Vec3 TableObstacle::PushDirection(engine::Vec3 from, engine::Vec3 crumb) {
    const engine::Vec2 d = crumb.XY() - from.XY();
    const float length = d.Length();
    // Nearly equal positions would divide by almost zero, so they take the default direction.
    // Otherwise the result has length 1: a crumb 3 right and 4 up of the towel gives (0.6, 0.8).
    if (!(length > 1e-4f))
        return kDefaultPush;
    return {d.x / length, d.y / length, 0};
}

void TableObstacle::PushAwayFrom(engine::Vec3 from) {
    if (isClear)
        return;
    // Set before anything else so that a further contact, or the final sweep in CCheckClear,
    // cannot push the same crumb twice.
    isClear = true;
    if (_boxCollider)
        _boxCollider->SetEnabled(false);
    GameSounds::Effect("kitchen_3_table_dirty");
    const engine::Vec3 to = Owner().Position() + PushDirection(from, Owner().Position());
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Tween seq = tw::Sequence(m).Append(tw::Move(m, Owner(), to, kPushSeconds));
    if (_renderer)
        seq.Join(engine::tween::FadeSprite(m, *_renderer, 0, kPushSeconds));
}

void TableObstacle::Touched(const engine::Contact2D& contact) {
    if (isClear || !contact.otherObject || contact.otherLayer != TableCloth::kLayer)
        return;
    auto* towel = contact.otherObject->GetComponent<TableCloth>();
    if (towel == nullptr || !towel->isPressed)
        return;
    TableScene* scene = TableScene::Instance();
    const engine::Vec3 from =
        scene != nullptr && scene->cloth ? scene->cloth->Owner().Position() : towel->Owner().Position();
    PushAwayFrom(from);
}
