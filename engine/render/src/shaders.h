#pragma once

namespace engine::detail {

/// GLSL 3.30 core, using only what GLSL ES 3.00 also has.
extern const char* const kSpriteVertexShader;
/// uShading: 0 default, 1 grey, 2 lit, 3 spotlight, 4 stencil shape (discards below uCutoff).
extern const char* const kSpriteFragmentShader;

}  // namespace engine::detail
