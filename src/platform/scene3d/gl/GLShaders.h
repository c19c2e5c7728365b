#pragma once

// Shader sources of the GL renderer.
namespace scene3d::gl {

inline constexpr int kMaxLights = 8;
inline constexpr int kMaxShadowSamples = 16;

inline constexpr const char* kSurfaceVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexcoord;
// Per instance: the world matrix (columns) and the normal matrix (columns).
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vTexcoord;
out vec3 vShadowPosition;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vTexcoord = aTexcoord;
    // The shadow projection is orthographic (w = 1), so its texture coordinates interpolate linearly.
    vShadowPosition = (uShadowViewProjection * world).xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// Compiled once per combination of the defines below, so that a fragment runs only the work its material
// and the scene's lights need: on a software rasteriser every branch on a uniform, every loop of unknown
// length and every lookup into a uniform array by a varying index is paid per pixel.
//   PHYSICALLY_BASED, DOUBLE_SIDED; DIFFUSE_TEXTURED, ROUGHNESS_TEXTURED, METALNESS_TEXTURED,
//   EMISSION_TEXTURED; LIGHT_COUNT with LIGHT_TYPES (1 omni, 2 directional, one per light; 0 for an ambient
//   light or one that does not reach the surface);
//   SHADOW_LIGHT (-1 for none) with SHADOW_SAMPLES.
// Colours arrive linear: uniforms are converted on the CPU, diffuse and emission images are sRGB textures.
// Ambient light comes pre-summed per draw.
// A light's colour is the light a surface facing it receives, so a matte white surface facing a white light
// reads white in both models: the physically based diffuse term carries no 1/pi, and its specular lobe is
// scaled by pi to keep the same energy.
inline constexpr const char* kSurfaceFragmentShader = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vTexcoord;
in vec3 vShadowPosition;
out vec4 fragColor;

struct Channel {
    vec4 color;
    mat4 transform;
};
uniform Channel uDiffuse;
uniform Channel uRoughness;
uniform Channel uMetalness;
uniform Channel uEmission;
uniform sampler2D sDiffuse;
uniform sampler2D sRoughness;
uniform sampler2D sMetalness;
uniform sampler2D sEmission;
uniform sampler2DShadow sShadow;

uniform vec3 uSpecular;
uniform float uShininess;
uniform float uAlpha;
uniform vec3 uEye;
uniform vec3 uAmbient;

uniform vec3 uLightColor[8];
uniform vec3 uLightPosition[8];
uniform vec3 uLightDirection[8];
uniform vec4 uShadowColor;
uniform vec2 uShadowOffset[16];

const float PI = 3.14159265358979;
const int kLightType[LIGHT_COUNT + 1] = int[](LIGHT_TYPES 0);

#define SAMPLE(c, s, textured) ((textured) != 0 ? texture(s, (c.transform * vec4(vTexcoord, 0.0, 1.0)).xy) : c.color)

// x^(1/2.2) on [0, 1] to within 0.16/255, from two square roots and a polynomial in x^(1/4): the pow it
// stands for costs a logarithm and an exponential per channel on a software rasteriser. Above 1 the target
// saturates anyway.
vec3 gammaEncode(vec3 c) {
    vec3 u = sqrt(sqrt(clamp(c, 0.0, 1.0)));
    return u * (0.03829708 + u * (1.23756942 + u * (-0.47937157 + u * (0.27536521 + u * -0.07186013))));
}

float shadowFactor() {
    vec3 p = vShadowPosition;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0)
        return 1.0;
    float lit = 0.0;
    for (int i = 0; i < SHADOW_SAMPLES; ++i)
        lit += texture(sShadow, vec3(p.xy + uShadowOffset[i], p.z - 0.002));
    return lit / float(SHADOW_SAMPLES);
}

void main() {
    vec3 n = normalize(vNormal);
#if DOUBLE_SIDED
    if (!gl_FrontFacing)
        n = -n;
#endif
    vec3 v = normalize(uEye - vWorldPosition);
    vec4 diffuseSample = SAMPLE(uDiffuse, sDiffuse, DIFFUSE_TEXTURED);
    vec3 albedo = diffuseSample.rgb;
    vec3 color = SAMPLE(uEmission, sEmission, EMISSION_TEXTURED).rgb;
#if PHYSICALLY_BASED
    float roughness = clamp(SAMPLE(uRoughness, sRoughness, ROUGHNESS_TEXTURED).r, 0.04, 1.0);
    float metalness = clamp(SAMPLE(uMetalness, sMetalness, METALNESS_TEXTURED).r, 0.0, 1.0);
    vec3 f0 = mix(vec3(0.04), albedo, metalness);
    color += uAmbient * (albedo * (1.0 - metalness) + f0 * 0.25);
    float r2 = roughness * roughness;
    float a2 = r2 * r2;
    float k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
    float nv = max(dot(n, v), 1e-4);
    float geometryV = nv / (nv * (1.0 - k) + k);
    vec3 diffuseWeight = (1.0 - metalness) * albedo;
#else
    color += uAmbient * albedo;
#endif
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        if (kLightType[i] == 0)
            continue;
        vec3 l = kLightType[i] == 1 ? normalize(uLightPosition[i] - vWorldPosition) : -uLightDirection[i];
        float nl = dot(n, l);
        if (nl <= 0.0)
            continue;
        vec3 radiance = uLightColor[i];
        if (i == SHADOW_LIGHT)
            radiance *= mix(vec3(1.0), uShadowColor.rgb, uShadowColor.a * (1.0 - shadowFactor()));
        vec3 h = normalize(l + v);
        float nh = max(dot(n, h), 0.0);
#if PHYSICALLY_BASED
        float vh = 1.0 - max(dot(h, v), 0.0);
        float vh2 = vh * vh;
        vec3 f = f0 + (1.0 - f0) * (vh2 * vh2 * vh);
        float d = nh * nh * (a2 - 1.0) + 1.0;
        float distribution = a2 / max(PI * d * d, 1e-6);
        float geometry = geometryV * (nl / (nl * (1.0 - k) + k));
        vec3 specular = distribution * geometry * f / (4.0 * nv * nl + 1e-4);
        color += ((vec3(1.0) - f) * diffuseWeight + specular * PI) * radiance * nl;
#else
        color += (albedo * nl + uSpecular * pow(nh, uShininess)) * radiance;
#endif
    }
    fragColor = vec4(gammaEncode(color), diffuseSample.a * uAlpha);
}
)";

// Draws the shadow map.
inline constexpr const char* kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kShadowFragmentShader = R"(#version 330 core
void main() {}
)";

inline constexpr const char* kBackgroundVertexShader = R"(#version 330 core
out vec2 vTexcoord;
void main() {
    vec2 corners[4] = vec2[](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
    vec2 p = corners[gl_VertexID];
    vTexcoord = vec2((p.x + 1.0) / 2.0, (1.0 - p.y) / 2.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kBackgroundFragmentShader = R"(#version 330 core
in vec2 vTexcoord;
out vec4 fragColor;
uniform sampler2D sImage;
uniform mat4 uTransform;
void main() {
    vec2 uv = (uTransform * vec4(vTexcoord, 0.0, 1.0)).xy;
    fragColor = vec4(texture(sImage, uv).rgb, 1.0);
}
)";

} // namespace scene3d::gl
