#pragma once

// Shader sources of the GL renderer.
namespace scene3d::gl {

inline constexpr int kMaxLights = 8;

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
out vec4 vShadowPosition;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vTexcoord = aTexcoord;
    vShadowPosition = uShadowViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Colours arrive linear: uniforms are converted on the CPU, diffuse and emission images are sRGB textures.
// Ambient light comes pre-summed per draw; the loop sees only omni (1) and directional (2) lights.
inline constexpr const char* kSurfaceFragmentShader = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vTexcoord;
in vec4 vShadowPosition;
out vec4 fragColor;

struct Channel {
    vec4 color;
    bool textured;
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
uniform bool uPhysicallyBased;
uniform bool uDoubleSided;
uniform float uAlpha;
uniform vec3 uEye;
uniform vec3 uAmbient;

uniform int uLightCount;
uniform int uLightMask;
uniform int uLightType[8];
uniform vec3 uLightColor[8];
uniform vec3 uLightPosition[8];
uniform vec3 uLightDirection[8];
uniform int uShadowLight;
uniform vec4 uShadowColor;
uniform int uShadowSamples;
uniform float uShadowSpread;

const float PI = 3.14159265358979;

vec4 sampleChannel(Channel c, sampler2D s) {
    if (!c.textured)
        return c.color;
    vec2 uv = (c.transform * vec4(vTexcoord, 0.0, 1.0)).xy;
    return texture(s, uv);
}

float shadowFactor() {
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0)
        return 1.0;
    float lit = 0.0;
    int n = max(uShadowSamples, 1);
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853 * float(i) / float(n);
        vec2 o = n > 1 ? vec2(cos(a), sin(a)) * uShadowSpread : vec2(0.0);
        lit += texture(sShadow, vec3(p.xy + o, p.z - 0.002));
    }
    return lit / float(n);
}

void main() {
    vec3 n = normalize(vNormal);
    if (uDoubleSided && !gl_FrontFacing)
        n = -n;
    vec3 v = normalize(uEye - vWorldPosition);
    vec4 diffuseSample = sampleChannel(uDiffuse, sDiffuse);
    vec3 albedo = diffuseSample.rgb;
    vec3 color = sampleChannel(uEmission, sEmission).rgb;
    float roughness = 1.0;
    float metalness = 0.0;
    vec3 f0 = vec3(0.04);
    if (uPhysicallyBased) {
        roughness = clamp(sampleChannel(uRoughness, sRoughness).r, 0.04, 1.0);
        metalness = clamp(sampleChannel(uMetalness, sMetalness).r, 0.0, 1.0);
        f0 = mix(vec3(0.04), albedo, metalness);
        color += uAmbient * (albedo * (1.0 - metalness) + f0 * 0.25);
    } else {
        color += uAmbient * albedo;
    }
    float a2 = roughness * roughness * roughness * roughness;
    float k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
    float nv = max(dot(n, v), 1e-4);
    for (int i = 0; i < uLightCount; ++i) {
        if ((uLightMask & (1 << i)) == 0)
            continue;
        vec3 l = uLightType[i] == 1 ? normalize(uLightPosition[i] - vWorldPosition) : -uLightDirection[i];
        float nl = dot(n, l);
        if (nl <= 0.0)
            continue;
        vec3 radiance = uLightColor[i];
        if (i == uShadowLight)
            radiance *= mix(vec3(1.0), uShadowColor.rgb, uShadowColor.a * (1.0 - shadowFactor()));
        vec3 h = normalize(l + v);
        float nh = max(dot(n, h), 0.0);
        if (uPhysicallyBased) {
            vec3 f = f0 + (1.0 - f0) * pow(1.0 - max(dot(h, v), 0.0), 5.0);
            float d = nh * nh * (a2 - 1.0) + 1.0;
            float distribution = a2 / max(PI * d * d, 1e-6);
            float geometry = (nv / (nv * (1.0 - k) + k)) * (nl / (nl * (1.0 - k) + k));
            vec3 specular = distribution * geometry * f / (4.0 * nv * nl + 1e-4);
            color += ((vec3(1.0) - f) * (1.0 - metalness) * albedo + specular * PI * 0.25) * radiance * nl;
        } else {
            color += (albedo * nl + uSpecular * pow(nh, max(uShininess, 1.0))) * radiance;
        }
    }
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), diffuseSample.a * uAlpha);
}
)";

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
