#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

class CottonBasket;
class Needle;

/// The enlarged view of the torn seat that scales open over the sofa: it holds the cotton
/// basket (the Cotton step) and the needle (the Needle step), and shows the repaired seat when
/// it closes.
class PopupSofa : public engine::Component {
public:
    static constexpr const char* kCleanSeatPath = "game01_livingroom/source/02_sofa/sofa_c_sofa_clean";
    static constexpr float kBackgroundAlpha = 0.35f;
    /// Where objectPop settles inside the popup as it opens.
    static constexpr engine::Vec3 kPopOpenLocal{4.2f, 2.6f, 0};

    engine::Ref<engine::SpriteRenderer> rendererBg;
    engine::Ref<CottonBasket> cottonBasket;
    engine::Ref<engine::SpriteRenderer> rendererSofa;
    engine::Ref<engine::Object> objectPop;
    engine::Ref<Needle> needle;

    /// Scales the popup open, dims the scene, brings the basket in and puts the needle in
    /// place; the caller appends what follows the opening.
    engine::Tween Open();
    /// Sends the basket away and then shows the needle; the sequence plays on its own.
    engine::Tween SetNeedleState();
    /// The repaired seat, the threads fade, the sewing effect, and the popup closes.
    engine::Tween Close();
};
