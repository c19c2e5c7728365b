#pragma once

#include "platform/foundation/Color.h"
#include "platform/scene3d/Math.h"

#include <QImage>
#include <memory>
#include <string>
#include <variant>

// How a surface looks, as plain data the renderer reads. Shared between geometries by pointer: changing a
// material changes every geometry that holds it.
namespace scene3d {

enum class WrapMode { Clamp, Repeat };

// One channel of a material (diffuse, roughness, ...): a colour or an image. An image is sampled with
// texture coordinates run through `contentsTransform` (a 4x4 on (u, v, 0, 1), (0, 0) at the image's top
// left). Scalar channels (roughness, metalness) read the red component.
struct MaterialProperty {
    std::variant<foundation::Color, QImage> contents{foundation::Color{1, 1, 1, 1}};
    Mat4 contentsTransform{};
    WrapMode wrapS{WrapMode::Clamp};
    WrapMode wrapT{WrapMode::Clamp};

    bool hasImage() const { return std::holds_alternative<QImage>(contents); }
    const QImage* image() const { return std::get_if<QImage>(&contents); }
    foundation::Color color() const {
        const auto* c = std::get_if<foundation::Color>(&contents);
        return c ? *c : foundation::Color{1, 1, 1, 1};
    }
    static MaterialProperty white(double level, double alpha = 1.0) {
        return {foundation::Color{level, level, level, alpha}};
    }
};

enum class LightingModel { Blinn, PhysicallyBased };

struct Material {
    std::string name;
    MaterialProperty diffuse{};
    // No highlight unless a material asks for one: a floor or a marker that names no specular colour is
    // matte.
    MaterialProperty specular{foundation::Color{0, 0, 0, 1}};
    MaterialProperty roughness{foundation::Color{0.5, 0.5, 0.5, 1}};
    MaterialProperty metalness{foundation::Color{0, 0, 0, 1}};
    MaterialProperty emission{foundation::Color{0, 0, 0, 1}};
    double shininess{1.0};
    // 1 draws the surface opaque (unless its diffuse carries alpha), 0 makes it invisible.
    double transparency{1.0};
    bool doubleSided{false};
    // False draws the surface over everything drawn before it, whatever stands in front (feedback marks).
    bool readsFromDepthBuffer{true};
    // The ambient channel takes the diffuse value; the renderer always lights ambient with diffuse, so
    // this is kept for callers that read it back.
    bool locksAmbientWithDiffuse{true};
    LightingModel lightingModel{LightingModel::Blinn};

    static std::shared_ptr<Material> make() { return std::make_shared<Material>(); }
};

} // namespace scene3d
