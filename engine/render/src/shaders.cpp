/*
 * Holds the GLSL for sprites: the vertex stage takes positions already in world space and also
 * passes them on unprojected, because the fragment stage places its spotlight hole in world units.
 */
#include "engine/render/src/shaders.h"

namespace engine::detail {

const char* const kSpriteVertexShader = R"(#version 330 core
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec2 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 0.0, 1.0);
}
)";

// In spotlight mode m is 0.5 at the centre and reaches 0 or 1 half of uSpotScale away. Without a
// mask the hole is fully open to 0.8 of that radius, then fades; at 0.9 smoothstep gives 0.5, so
// alpha is halved. The mask lookup flips m.y because v runs downward.
const char* const kSpriteFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vWorld;
uniform sampler2D uTex;
uniform sampler2D uSpotMask;
uniform int uShading;
uniform vec4 uTint;
uniform vec3 uLight;
uniform vec2 uSpotCenter;
uniform vec2 uSpotScale;
uniform int uSpotHasMask;
uniform float uCutoff;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor * uTint;
    if (uShading == 1) {
        c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    } else if (uShading == 2) {
        c.rgb *= uLight;
    } else if (uShading == 3) {
        vec2 m = (vWorld - uSpotCenter) / uSpotScale + 0.5;
        float hole;
        if (uSpotHasMask == 1) {
            bool inside = all(greaterThanEqual(m, vec2(0.0))) && all(lessThanEqual(m, vec2(1.0)));
            hole = inside ? texture(uSpotMask, vec2(m.x, 1.0 - m.y)).a : 0.0;
        } else {
            hole = 1.0 - smoothstep(0.8, 1.0, length((m - 0.5) * 2.0));
        }
        c.a *= 1.0 - hole;
    } else if (uShading == 4) {
        if (c.a <= uCutoff) discard;
    }
    fragColor = c;
}
)";

}  // namespace engine::detail
