/*
 * Evaluates easing curves and answers name lookups over parsed skeleton data. Curve::Value maps
 * progress between 0 and 1 to an eased value; for a Bezier it first solves x for the curve
 * parameter, then reads y there. The Find methods scan or search the containers in the data, and
 * the indices or pointers they return refer to that data, so they hold only while it stays
 * unchanged.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// x(u) or y(u) of a CSS-style Bezier from (0, 0) to (1, 1).
float BezierAt(float p1, float p2, float u) {
    const float v = 1 - u;
    return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
}

// Derivative of BezierAt with respect to u, used as the divisor of the Newton step.
float BezierSlope(float p1, float p2, float u) {
    const float v = 1 - u;
    return 3 * v * v * p1 + 6 * v * u * (p2 - p1) + 3 * u * u * (1 - p2);
}

// The curve parameter whose x is `x`: Newton steps, falling back to bisection where the slope is flat.
float BezierParameter(float x1, float x2, float x) {
    float u = x;
    for (int i = 0; i < 6; ++i) {
        const float error = BezierAt(x1, x2, u) - x;
        const float slope = BezierSlope(x1, x2, u);
        if (std::fabs(error) < 1e-6f)
            return u;
        if (std::fabs(slope) < 1e-4f)
            break;
        u = std::clamp(u - error / slope, 0.0f, 1.0f);
    }
    // Bisection needs x(u) to rise without turning back, which holds for x1 and x2 within 0 to 1.
    // It restarts at x because an unfinished Newton run may have left u far from the answer.
    float lo = 0, hi = 1;
    u = x;
    for (int i = 0; i < 40 && hi - lo > 1e-7f; ++i) {
        if (BezierAt(x1, x2, u) < x) {
            lo = u;
        } else {
            hi = u;
        }
        u = (lo + hi) * 0.5f;
    }
    return u;
}

}  // namespace

float Curve::Value(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            return t < 1 ? 0.0f : 1.0f;
        case Kind::EaseIn:
            return t * t;
        case Kind::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case Kind::EaseInOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        // Starts at 0 and ends at 1 but passes above 1 on the way: t = 0.5 gives u = -0.5 and 1 -
        // 0.338 + 0.425, about 1.088.
        case Kind::OutBack: {
            constexpr float s = 1.70158f;  // about a 10% overshoot
            const float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Kind::Bezier:
            return BezierAt(y1, y2, BezierParameter(x1, x2, t));
    }
    return t;
}

bool SkeletonData::HasParts() const {
    return !attachments.empty() ||
           std::any_of(skins.begin(), skins.end(), [](const Skin& s) { return !s.pictures.empty(); });
}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName)
            return &a;
    return nullptr;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName)
            return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName)
            return static_cast<int>(i);
    return -1;
}

const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    for (const Skin& s : skins)
        if (s.name == skinName)
            return &s;
    return nullptr;
}

const SkeletonData::Attachment* SkeletonData::FindAttachment(const Skin* skin,
                                                             std::string_view attachmentName) const {
    if (attachmentName.empty())
        return nullptr;
    // The skin's own picture wins over the shared attachment of the same name; a null skin, or one
    // without that name, falls through to the shared map.
    if (skin != nullptr)
        if (auto it = skin->pictures.find(attachmentName); it != skin->pictures.end())
            return &it->second;
    auto it = attachments.find(attachmentName);
    return it != attachments.end() ? &it->second : nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::Default() {
    // Built once on the first call and then shared by all callers, so it must stay const.
    static const std::shared_ptr<const SkeletonData> fallback = [] {
        auto data = std::make_shared<SkeletonData>();
        data->name = "default";
        data->animations.push_back({"idle", 1.0f, {}});
        return data;
    }();
    return fallback;
}

}  // namespace engine
