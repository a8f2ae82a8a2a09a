#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_pose.h"

namespace engine {

class SkeletonAnimation;
struct SkeletonData;

/// Draws the SkeletonAnimation of the same object in its current pose: each slot, in draw
/// order, as its attachment's picture (through the Resources service, rasterised at size x 100
/// px and shared by every skeleton drawing that path at that size; a generated stand-in without
/// the service or the file) coloured by `color` x the slot's colour x the animations' colour
/// key; alpha 0 is not drawn. Legacy data (no attachments) draws its whole picture at the
/// data's size, bottom centre on the object, still, tinted by the first slot: the current
/// skin's or track-0 animation's picture replaces the data's. Sorting, masks and materials are
/// the Renderer's, as for sprites.
class SkeletonRenderer : public Renderer {
public:
    SkeletonRenderer() = default;

    /// Multiplies every slot's colour.
    Color color = Color::White();

    /// The union of the drawn quads (legacy: the whole picture's rectangle); empty (zero size
    /// at the object) when nothing is drawn.
    Rect WorldBounds() const override;
    void Submit(DrawList& list) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override {
        return std::make_unique<SkeletonRenderer>(*this);
    }

private:
    const SkeletonAnimation* Skeleton() const;
    /// Calls `quad(texture, corners, colour)` for each drawn quad, corners in local space.
    template <typename Quad>
    void ForEachQuad(const SkeletonAnimation& skeleton, Quad&& quad) const;
    const Texture* LegacyPicture(const SkeletonAnimation& skeleton) const;
    const Texture* AttachmentPicture(const SkeletonData::Attachment& attachment) const;

    // Textures resolved at the first draw of each picture (Submit is const), per data set.
    mutable std::shared_ptr<const SkeletonData> texturesFor_;
    mutable std::unordered_map<const SkeletonData::Attachment*, std::shared_ptr<Texture>> textures_;
    mutable std::shared_ptr<Texture> legacyTexture_;
    mutable std::string legacyPath_;
};

}  // namespace engine
