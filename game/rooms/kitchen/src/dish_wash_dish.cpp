/*
 * Tracks how far one dish is from clean and washes away what is left on it. Contacts change the
 * state: a bubble is marked done the first time it is hit, and dirt struck by the pressed sponge
 * takes itself off the dish's list. The dish polls both lists in a routine and tells the scene
 * once nothing remains; the scene later calls back to fade out bubbles and stain during the rinse.
 */
#include "game/rooms/kitchen/dish_wash_dish.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tween/builders.h"
#include "game/core/game_sounds.h"
#include "game/rooms/kitchen/dish_wash_scene.h"
#include "game/rooms/kitchen/dish_wash_sponge.h"

std::string BubbleHide::GetAssetName(int index) {
    return "game02_kitchen/source/export/dishwash_k_bubble_" + std::to_string(index) + "_SkeletonData";
}

void BubbleHide::StartAdditional() {
    if (!animationBubble)
        return;
    animationBubble->SetDataPath(GetAssetName(GetEngine().RandomRange(0, kSkeletonKinds)));
    animationBubble->Owner().SetActive(false);
}

void BubbleHide::DealCollision() {
    // Later hits on an uncovered bubble must not replay the sound or restart its animation.
    if (isDone)
        return;
    GameSounds::RowSound(kUncoverSound);
    isDone = true;
    if (collider2D)
        collider2D->SetEnabled(false);
    if (animationBubble) {
        animationBubble->Owner().SetActive(true);
        animationBubble->SetAnimation(0, "appear", false);
        animationBubble->AddAnimation(0, "idle", true);
    }
}

// Null bubbles count as done, and a dish with neither dirt nor bubbles is clean at once. The
// painted stain is not consulted, so the dish can pass with part of it still showing.
bool DishWashing::IsClean() const {
    if (!listDirt.empty())
        return false;
    return std::all_of(listBubbleHide.begin(), listBubbleHide.end(),
                       [](const engine::Ref<BubbleHide>& bubble) { return !bubble || bubble->isDone; });
}

void DishWashing::RemoveDirt(const DishWashDirt& dirt) {
    // Empty references go too, since a single leftover entry would keep IsClean false forever.
    std::erase_if(listDirt,
                  [&dirt](const engine::Ref<DishWashDirt>& entry) { return !entry || entry.Get() == &dirt; });
}

void DishWashing::StartAdditional() {
    StartRoutine(CCheckDone());
}

engine::Routine DishWashing::CCheckDone() {
    co_await engine::WaitSeconds(kCheckSeconds);
    while (!IsClean())
        co_await engine::WaitSeconds(kCheckSeconds);
    if (DishWashScene* scene = DishWashScene::Instance())
        scene->BubbleDone();
}

void DishWashing::WashBubble() {
    if (animWash) {
        animWash->Owner().SetActive(true);
        animWash->SetAnimation(0, "wash", true);
    }
    StartRoutine(CWashBubble());
}

engine::Routine DishWashing::CWashBubble() {
    float alpha = 1;
    engine::Engine& engine = GetEngine();
    for (;;) {
        // Falls from 1 by the frame's share of kFadeSeconds. It may end below 0, so the colours
        // clamp it, and the loop stops only after that last transparent frame is set.
        alpha -= engine.Time().DeltaTime() / kFadeSeconds;
        for (const auto& bubble : listBubbleHide) {
            if (!bubble)
                continue;
            engine::Object& object = bubble->Owner();
            object.SetPosition(object.Position() - engine::Vec3{0, engine.RandomRange(0.01f, 0.02f), 0});
            if (bubble->animationBubble)
                if (auto* renderer =
                        bubble->animationBubble->Owner().GetComponent<engine::SkeletonRenderer>())
                    renderer->color.a = std::max(alpha, 0.0f);
        }
        for (const auto& stain : listStain)
            if (stain)
                stain->SetColor({1, 1, 1, std::max(alpha, 0.0f)});
        if (alpha < 0)
            break;
        co_await engine::NextFrame();
    }
    for (const auto& bubble : listBubbleHide)
        if (bubble)
            bubble->Owner().SetActive(false);
}

// Checked on every contact step, so a sponge already resting on the dirt works as soon as it is
// pressed. The collider doubles as the "not yet flicked" flag.
void DishWashDirt::OnContactStay(const engine::Contact2D& contact) {
    if (!_boxCollider || !_boxCollider->Enabled() || !contact.otherObject)
        return;
    if (contact.otherObject->Layer() != kSpongeLayer)
        return;
    const Sponge* sponge = contact.otherObject->GetComponent<Sponge>();
    if (sponge == nullptr || !sponge->IsPressed())
        return;
    FlyOff();
}

// Needs a live _boxCollider, which OnContactStay has checked. The dirt leaves the dish's list now,
// so the dish can finish while the piece is still falling for kLifeAfterFlick.
void DishWashDirt::FlyOff() {
    _boxCollider->SetEnabled(false);
    GameSounds::Effect(kFlySound);
    engine::Engine& engine = GetEngine();
    if (_rigid) {
        _rigid->SetConstraints(engine::RigidbodyConstraints2D::None);
        _rigid->SetGravityScale(1);
        _rigid->SetVelocity({engine.RandomRange(-kSideSpeed, kSideSpeed), kUpSpeed});
    }
    if (dish)
        dish->RemoveDirt(*this);
    engine.Destroy(&Owner(), kLifeAfterFlick);
}
