// GLSL ES 3.00 source of the renderer's one program (text only; compiled in renderer.cpp). It draws
// everything of the 3D frame: meshes and their hulls, and, as meshes of the renderer's own, the sky,
// the blob shadows and the lines. On a software driver each further program would cost a link and
// a set of machine-code variants (time at start-up, memory for good); on a phone, a link each.
// Attribute locations: 0 position, 1 normal, 2 uv, 3 colour, 4-7 instance matrix, 8 instance tint,
// 9 hull normal (the normals of every vertex at one place averaged, so the hull has no cracks).
#pragma once

namespace engine::render::shaders {

inline constexpr const char* meshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
layout(location = 8) in vec4 aTint;
layout(location = 9) in vec3 aHullNormal;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec4 uColor;
uniform vec4 uGradTop;
uniform vec4 uGradBottom;
uniform vec3 uGrad;       // min y, max y, space (0 none, 1 object, 2 world)
uniform vec3 uToLight;    // world, unit
uniform vec3 uLightColor;
uniform vec3 uAmbTop;
uniform vec3 uAmbBottom;
uniform vec3 uRim;
uniform float uLit;
uniform float uUvShade;
uniform float uGloss;     // 0 matte .. 1 glossy toy plastic
uniform float uOutline;   // hull extrusion, world units; 0 for the mesh itself
uniform vec2 uFog;        // start, end
uniform vec2 uUvOffset;
uniform vec2 uUvScale;
uniform float uDepthBias; // clip-space depth pulled towards the eye (the shadows over the ground)
out vec4 vColor;
out vec2 vUv;
out float vFog;
void main() {
    mat4 m = mat4(aM0, aM1, aM2, aM3);
    vec4 wp = m * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(m) * aNormal);
    if (uOutline > 0.0) wp.xyz += normalize(mat3(m) * aHullNormal) * uOutline;
    gl_Position = uViewProj * wp;
    gl_Position.z -= uDepthBias * gl_Position.w;
    vec4 base = uColor;
    if (uGrad.z > 0.5) {
        float y = uGrad.z > 1.5 ? wp.y : aPos.y;
        float t = clamp((y - uGrad.x) / max(uGrad.y - uGrad.x, 1e-4), 0.0, 1.0);
        base = mix(uGradBottom, uGradTop, t);
    }
    base *= aColor * aTint;
    base.rgb *= mix(1.0, aUv.y, uUvShade);
    vec3 rgb = base.rgb;
    vec3 toEye = uCameraPos - wp.xyz;
    float eyeDistance = length(toEye);
    if (uLit > 0.5) {
        float diffuse = max(dot(n, uToLight), 0.0);
        vec3 ambient = mix(uAmbBottom, uAmbTop, n.y * 0.5 + 0.5);
        float edge = 1.0 - max(dot(n, toEye) / eyeDistance, 0.0);
        float rim = edge * edge * edge;  // not pow(): on software GL it costs a third of the frame
        vec3 light = ambient + uLightColor * diffuse;
        rgb = base.rgb * mix(light, vec3(1.0), uGloss * 0.8) + uRim * rim;
        if (uGloss > 0.0) {
            // A white highlight where the bevel turns towards the light, and a bright rim.
            vec3 halfway = normalize(uToLight + toEye / eyeDistance);
            float s = max(dot(n, halfway), 0.0);
            s *= s;
            s *= s;
            s *= s;
            s *= s;  // s^16, squared out: pow() is dear on software GL
            rgb += uGloss * (0.85 * s + 0.3 * rim) * vec3(1.0);
        }
    }
    vColor = vec4(rgb, base.a);
    vUv = aUv * uUvScale + uUvOffset;
    vFog = clamp((eyeDistance - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
}
)";

inline constexpr const char* meshFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
in float vFog;
uniform sampler2D uTex;
uniform float uUseTex;
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform float uAlphaCutoff;
out vec4 oColor;
void main() {
    vec4 c = vColor;
    if (uUseTex > 0.5) c *= texture(uTex, vUv);
    if (c.a < uAlphaCutoff) discard;
    c.rgb = mix(c.rgb + uEmission, uFogColor, vFog);
    oColor = c;
}
)";

}  // namespace engine::render::shaders
