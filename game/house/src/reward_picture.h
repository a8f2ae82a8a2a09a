#pragma once

#include <string>

#include "engine/assets/resources.h"
#include "engine/render/sprite.h"

/// The picture at a resource path as a sprite at 100 pixels per unit, centre pivot; `size`
/// shapes vector and generated pictures. Invalid for an empty path or without resources.
engine::Sprite RewardPicture(const std::string& path, engine::PictureSize size = {});
