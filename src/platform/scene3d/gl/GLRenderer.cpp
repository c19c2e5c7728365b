/*
 * Draws a view of a scene into a given framebuffer with OpenGL 3.3 core. A frame gathers lights
 * and surfaces, picks the shadow light, groups surfaces into instanced batches, readies shader
 * variants and instance data, then draws the shadow map, opaque batches, background image and
 * transparent batches. Meshes, textures and opacity answers are cached between frames and stamped
 * with the frame number, by which evict drops old ones. The records of the bound program and
 * textures must be reset wherever other code binds its own. The renderer's context has to be
 * current throughout.
 */
#include "platform/scene3d/gl/GLRenderer.h"

#include "platform/foundation/Log.h"
#include "platform/scene3d/RenderBatches.h"
#include "platform/scene3d/gl/GLShaders.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace scene3d {
namespace {

constexpr int kShadowMapSize = 2048;
// Meshes and images unused for this many frames are released from the GPU.
constexpr int kCacheFrames = 120;

// Uploads use a unit of their own, so that making a texture never disturbs what a draw has bound.
enum TextureUnit { DiffuseUnit = 0, RoughnessUnit, MetalnessUnit, EmissionUnit, ShadowUnit, UploadUnit };

// GPU copy of a mesh: vertex buffer, index buffer and the vertex array that ties them together.
// The owner is a weak pointer, so the cache does not keep a mesh alive.
struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao{0};
    GLuint vbo{0};
    GLuint ebo{0};
    struct Element {
        GLsizeiptr offset; // bytes into the index buffer
        GLsizei count;
        GLenum mode;
    };
    // In the order of the mesh's elements, because a draw item's element number indexes this list.
    std::vector<Element> elements;
    std::uint64_t lastFrame{0};
};

struct GpuTexture {
    GLuint id{0};
    std::uint64_t lastFrame{0};
    // Wrap modes last set by bindChannel. They start at 0, which is neither GL_REPEAT nor
    // GL_CLAMP_TO_EDGE, so the first use as a material channel sets them.
    GLint wrapS{0};
    GLint wrapT{0};
};

// Where the vertex shader reads an instance's model matrix columns and normal matrix columns.
constexpr int kModelAttribute = 4;
// A 4x4 matrix takes four attribute slots, so the model columns fill 4 to 7 and the three normal
// columns 8 to 10.
constexpr int kNormalAttribute = 8;

// One compiled variant of the surface shader, with the locations of its uniforms.
struct SurfaceProgram {
    GLuint id{0};
    std::unordered_map<std::string, GLint> uniforms;
    // The frame whose view and lights it was last given; they are set once per frame and program.
    std::uint64_t frame{0};
};

// A null image counts as none. materialDefines and bindChannel share this test, so the variant
// compiled and the uniforms set for it agree.
bool textured(const MaterialProperty& p) {
    const QImage* image = p.image();
    return image && !image->isNull();
}

std::string define(const char* name, int value) {
    return std::string("#define ") + name + " " + std::to_string(value) + "\n";
}

// The text is shader source and also part of the key in surfacePrograms. Under the same light
// defines, materials that agree in these six switches share a program, and their other differences
// go in as uniforms.
std::string materialDefines(const Material& m) {
    return define("PHYSICALLY_BASED", m.lightingModel == LightingModel::PhysicallyBased ? 1 : 0) +
           define("DOUBLE_SIDED", m.doubleSided ? 1 : 0) + define("DIFFUSE_TEXTURED", textured(m.diffuse)) +
           define("ROUGHNESS_TEXTURED", textured(m.roughness)) +
           define("METALNESS_TEXTURED", textured(m.metalness)) +
           define("EMISSION_TEXTURED", textured(m.emission));
}

// Every pixel at full alpha: a surface showing it draws as opaque, whatever the image's format says.
bool isOpaque(const QImage& image) {
    if (!image.hasAlphaChannel())
        return true;
    // Converting to one layout lets the alpha be read through QRgb whatever the image's own format
    // is. The scan stops at the first row holding a pixel below 255.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (!std::all_of(line, line + argb.width(), [](QRgb c) { return qAlpha(c) == 255; }))
            return false;
    }
    return true;
}

} // namespace

// The GL objects and caches behind the renderer. Their names belong to the context that was
// current in initialize, and releaseResources gives them back.
struct GLRenderer::Impl {
    QOpenGLFunctions_3_3_Core* gl{nullptr};
    QOpenGLContext* context{nullptr};
    bool failed{false};
    GLuint shadowProgram{0};
    GLuint backgroundProgram{0};
    GLuint emptyVao{0};
    GLuint shadowFbo{0};
    GLuint shadowTexture{0};
    GLuint whiteTexture{0};
    GLuint instanceBuffer{0};
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    // Keyed by the image's cache key times two, plus one for the sRGB copy.
    std::unordered_map<qint64, GpuTexture> textures;
    // The texture bindChannel last bound to each unit, so that batches sharing a texture do not
    // bind it again.
    GLuint boundTextures[ShadowUnit + 1] = {};
    std::unordered_map<std::string, SurfaceProgram> surfacePrograms;
    // Points into surfacePrograms, whose elements stay in place when the map grows. Null means
    // that no surface program is known to be bound, so the next useSurfaceProgram binds one.
    SurfaceProgram* current{nullptr};
    struct ImageOpacity {
        bool opaque;
        std::uint64_t lastFrame;
    };
    std::unordered_map<qint64, ImageOpacity> opacities;
    // Raised at the start of a frame's work, so the first frame is 1 and the 0 in a new program
    // cannot match it.
    std::uint64_t frame{0};

    // What every surface program is given once per frame.
    Mat4 viewProjection;
    Mat4 shadowViewProjection;
    Vec3 eye;
    std::vector<LightInfo> lights;
    // Index into lights of the light that has the shadow map, negative when there is none.
    int shadowLight{-1};
    int shadowSamples{1};
    // Kept from frame to frame, so that a frame allocates none of its large lists.
    std::vector<DrawItem> items;
    std::vector<Instance> instances;

    // The steps of a frame.
    void gatherScene(const SceneView& view);
    void chooseShadow();
    std::string lightDefines(int lightMask) const;
    bool uploadBatches(FrameBatches& batches);
    void drawPasses(const SceneView& view, const FrameBatches& batches, QSize pixelSize,
                    unsigned framebuffer);

    bool initialize();
    GLuint compile(const char* vertex, const char* fragment, const char* name);
    GLint uniform(const char* name);
    bool imageIsOpaque(const QImage& image);
    bool buildSurfaceProgram(const std::string& defines);
    void useSurfaceProgram(const std::string& defines);
    void setFrameUniforms();
    GpuMesh& upload(const std::shared_ptr<const Mesh>& mesh);
    GLuint texture(const QImage& image, bool srgb);
    // Colour channels (diffuse, emission) are sRGB; scalar channels (roughness, metalness) are linear.
    void bindChannel(const char* name, const MaterialProperty& property, int unit, bool isColor);
    void evict();
    void drawBackground(const Scene& scene);
    void drawShadowMap(const std::vector<Batch>& batches);
    void bindInstances(const GpuMesh& g, const Batch& batch);
    void drawBatch(const Batch& batch);
    // The byte offset travels as a pointer, which is how GL takes it when the index buffer comes
    // from the vertex array.
    void draw(const GpuMesh::Element& e, GLsizei instances) {
        gl->glDrawElementsInstanced(e.mode, e.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(e.offset),
                                    instances);
    }
};

// Returns the linked program, or 0 after logging GL's message under the given name. Both stages
// are compiled before either result is tested, so errors in both reach the log in one run.
GLuint GLRenderer::Impl::compile(const char* vertex, const char* fragment, const char* name) {
    auto stage = [&](GLenum type, const char* source) -> GLuint {
        GLuint s = gl->glCreateShader(type);
        gl->glShaderSource(s, 1, &source, nullptr);
        gl->glCompileShader(s);
        GLint ok = 0;
        gl->glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            gl->glGetShaderInfoLog(s, sizeof log, nullptr, log);
            foundation::logLine(std::string("scene3d::GLRenderer: shader ") + name + " failed: " + log);
            gl->glDeleteShader(s);
            return 0;
        }
        return s;
    };
    const GLuint vs = stage(GL_VERTEX_SHADER, vertex);
    const GLuint fs = stage(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs)
        return 0;
    const GLuint program = gl->glCreateProgram();
    gl->glAttachShader(program, vs);
    gl->glAttachShader(program, fs);
    gl->glLinkProgram(program);
    // The shaders are still attached, so this only marks them; GL frees them together with the
    // program.
    gl->glDeleteShader(vs);
    gl->glDeleteShader(fs);
    GLint ok = 0;
    gl->glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl->glGetProgramInfoLog(program, sizeof log, nullptr, log);
        foundation::logLine(std::string("scene3d::GLRenderer: program ") + name + " failed to link: " + log);
        gl->glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Makes the objects that do not depend on the scene. render calls it every frame, and while the
// same context stays current the first test ends it at once.
bool GLRenderer::Impl::initialize() {
    if (gl && context == QOpenGLContext::currentContext())
        return true;
    if (failed)
        return false;
    context = QOpenGLContext::currentContext();
    gl = context ? QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context) : nullptr;
    // gl goes back to null, so releaseResources has nothing to do, and the remembered failure
    // keeps later frames from logging this line again.
    if (!gl || !gl->initializeOpenGLFunctions()) {
        foundation::logLine("scene3d::GLRenderer: no OpenGL 3.3 core context is current");
        failed = true;
        gl = nullptr;
        return false;
    }
    shadowProgram = compile(gl::kShadowVertexShader, gl::kShadowFragmentShader, "shadow");
    backgroundProgram = compile(gl::kBackgroundVertexShader, gl::kBackgroundFragmentShader, "background");
    if (!shadowProgram || !backgroundProgram) {
        failed = true;
        return false;
    }
    gl->glGenVertexArrays(1, &emptyVao);
    gl->glGenBuffers(1, &instanceBuffer);

    gl->glGenTextures(1, &shadowTexture);
    gl->glBindTexture(GL_TEXTURE_2D, shadowTexture);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, kShadowMapSize, kShadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow sampler returns the outcome of reference <= stored depth
    // instead of the depth itself: 1 where a point is no farther from the light than the nearest
    // surface drawn into the map, 0 behind it.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl->glGenFramebuffers(1, &shadowFbo);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // There is no colour attachment, so colour drawing and reading are turned off; OpenGL 3.3
    // would otherwise treat the framebuffer as incomplete.
    gl->glDrawBuffer(GL_NONE);
    gl->glReadBuffer(GL_NONE);

    const unsigned char white[4] = {255, 255, 255, 255};
    gl->glGenTextures(1, &whiteTexture);
    gl->glBindTexture(GL_TEXTURE_2D, whiteTexture);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return true;
}

// Looks in the current program, so useSurfaceProgram must have run first. A location of -1 is
// cached like any other: GL reports it for uniforms a variant does not use, and glUniform calls
// ignore it.
GLint GLRenderer::Impl::uniform(const char* name) {
    auto it = current->uniforms.find(name);
    if (it != current->uniforms.end())
        return it->second;
    const GLint location = gl->glGetUniformLocation(current->id, name);
    current->uniforms.emplace(name, location);
    return location;
}

// Scanning pixels is slow, so the answer is kept under the image's cache key. QImage changes that
// key when its pixels are modified, so an edited image is scanned again.
bool GLRenderer::Impl::imageIsOpaque(const QImage& image) {
    auto [it, added] = opacities.try_emplace(image.cacheKey(), ImageOpacity{false, frame});
    if (added)
        it->second.opaque = isOpaque(image);
    it->second.lastFrame = frame;
    return it->second.opaque;
}

bool GLRenderer::Impl::buildSurfaceProgram(const std::string& defines) {
    // A variant that failed stays in the map as 0, so that its reason is logged once.
    auto [it, added] = surfacePrograms.try_emplace(defines);
    if (added) {
        // GLSL wants the version line ahead of everything but comments and blanks, so the defines
        // are placed after it.
        const std::string fragment = "#version 330 core\n" + defines + gl::kSurfaceFragmentShader;
        it->second.id = compile(gl::kSurfaceVertexShader, fragment.c_str(), "surface");
    }
    return it->second.id != 0;
}

// The variant must already be built, since at() throws for an unknown key. Uniform values stay
// with their program while another is bound, so view and lights are sent once a frame even when
// batches alternate between programs.
void GLRenderer::Impl::useSurfaceProgram(const std::string& defines) {
    SurfaceProgram& program = surfacePrograms.at(defines);
    if (current != &program) {
        gl->glUseProgram(program.id);
        current = &program;
    }
    if (program.frame != frame) {
        program.frame = frame;
        // Comes after the bind above, because glUniform calls write to the program in use.
        setFrameUniforms();
    }
}

void GLRenderer::Impl::setFrameUniforms() {
    gl->glUniformMatrix4fv(uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    gl->glUniformMatrix4fv(uniform("uShadowViewProjection"), 1, GL_FALSE, shadowViewProjection.m.data());
    gl->glUniform3f(uniform("uEye"), eye.x, eye.y, eye.z);
    gl->glUniform1i(uniform("sDiffuse"), DiffuseUnit);
    gl->glUniform1i(uniform("sRoughness"), RoughnessUnit);
    gl->glUniform1i(uniform("sMetalness"), MetalnessUnit);
    gl->glUniform1i(uniform("sEmission"), EmissionUnit);
    gl->glUniform1i(uniform("sShadow"), ShadowUnit);
    // Slot i here and entry i of LIGHT_TYPES in lightDefines describe the same light, so both must
    // walk the list in the same order.
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const Light& l = *lights[i].light;
        const std::string idx = "[" + std::to_string(i) + "]";
        // Alpha scales the linear colour, so a light with alpha 0.5 is sent at half its values.
        const Vec3 color = linear(l.color) * static_cast<float>(l.color.a);
        gl->glUniform3f(uniform(("uLightColor" + idx).c_str()), color.x, color.y, color.z);
        gl->glUniform3f(uniform(("uLightPosition" + idx).c_str()), lights[i].position.x, lights[i].position.y,
                        lights[i].position.z);
        gl->glUniform3f(uniform(("uLightDirection" + idx).c_str()), lights[i].direction.x,
                        lights[i].direction.y, lights[i].direction.z);
        // The shadow uniforms have no index, so the one light with the shadow map fills them and
        // the others stop here.
        if (static_cast<int>(i) != shadowLight)
            continue;
        const Vec3 shadow = linear(l.shadowColor);
        gl->glUniform4f(uniform("uShadowColor"), shadow.x, shadow.y, shadow.z,
                        static_cast<float>(l.shadowColor.a));
        // The samples sit evenly on a circle of the light's shadow radius, in shadow map texels.
        const int n = std::clamp(l.shadowSampleCount, 1, gl::kMaxShadowSamples);
        // A single sample stays in the centre. With 4 samples and a radius of 4, spread is 4 /
        // 2048, about 0.002 in texture coordinates, and the offsets come out at about (spread, 0),
        // (0, spread), (-spread, 0) and (0, -spread).
        const float spread = n > 1 ? static_cast<float>(l.shadowRadius) / kShadowMapSize : 0.0f;
        std::vector<float> offsets;
        for (int s = 0; s < n; ++s) {
            const double a = 6.2831853 * s / n;
            offsets.push_back(static_cast<float>(std::cos(a)) * spread);
            offsets.push_back(static_cast<float>(std::sin(a)) * spread);
        }
        gl->glUniform2fv(uniform("uShadowOffset"), n, offsets.data());
    }
}

// Returns the GPU copy of a mesh, making it on first use. The copy is made once per mesh object,
// so later changes to its vertices in place would not show. Map elements do not move when others
// are added, so the reference holds until the entry is erased.
GpuMesh& GLRenderer::Impl::upload(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& g = meshes[mesh.get()];
    g.lastFrame = frame;
    // The key is a bare address, which a new mesh may receive after the old one is gone. The owner
    // then no longer locks to this mesh, and the stale buffers are replaced below.
    if (g.vao && g.owner.lock() == mesh)
        return g;
    if (g.vao) {
        gl->glDeleteVertexArrays(1, &g.vao);
        gl->glDeleteBuffers(1, &g.vbo);
        gl->glDeleteBuffers(1, &g.ebo);
        g = GpuMesh{};
        g.lastFrame = frame;
    }
    g.owner = mesh;
    std::vector<std::uint32_t> indices;
    for (const GeometryElement& e : mesh->elements) {
        // The elements share one index buffer, one after another: behind a first element of 6
        // indices the second starts at byte 6 * 4 = 24.
        g.elements.push_back({static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                              static_cast<GLsizei>(e.indices.size()),
                              static_cast<GLenum>(e.primitive == Primitive::TriangleStrip ? GL_TRIANGLE_STRIP
                                                                                          : GL_TRIANGLES)});
        indices.insert(indices.end(), e.indices.begin(), e.indices.end());
    }
    gl->glGenVertexArrays(1, &g.vao);
    gl->glBindVertexArray(g.vao);
    gl->glGenBuffers(1, &g.vbo);
    gl->glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                     mesh->vertices.data(), GL_STATIC_DRAW);
    gl->glGenBuffers(1, &g.ebo);
    // This binding is recorded in the bound vertex array, so binding g.vao for a draw brings the
    // index buffer with it.
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    gl->glEnableVertexAttribArray(0);
    gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl->glEnableVertexAttribArray(1);
    gl->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
    gl->glEnableVertexAttribArray(2);
    gl->glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, texcoord)));
    gl->glEnableVertexAttribArray(3);
    gl->glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, tangent)));
    // These slots advance once per instance, not per vertex. Their pointers are left to
    // bindInstances, because the place in the instance buffer differs from batch to batch.
    for (int a = kModelAttribute; a < kNormalAttribute + 3; ++a) {
        gl->glEnableVertexAttribArray(a);
        gl->glVertexAttribDivisor(a, 1);
    }
    gl->glBindVertexArray(0);
    return g;
}

// An image can serve both as colour and as plain numbers, and each use gets its own texture: cache
// key 7 gives entry 14 for the linear copy and 15 for the sRGB one.
GLuint GLRenderer::Impl::texture(const QImage& image, bool srgb) {
    GpuTexture& t = textures[image.cacheKey() * 2 + (srgb ? 1 : 0)];
    t.lastFrame = frame;
    if (t.id)
        return t.id;
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    gl->glActiveTexture(GL_TEXTURE0 + UploadUnit);
    gl->glGenTextures(1, &t.id);
    gl->glBindTexture(GL_TEXTURE_2D, t.id);
    // Rows of 4-byte pixels always end on a multiple of 4, so this alignment matches the image
    // without padding. A larger value left by another user of the context could skew rows of odd
    // width.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Row 0 of the image goes to t = 0, so texture coordinate (0, 0) is the image's top-left corner.
    gl->glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, rgba.width(), rgba.height(), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, rgba.constBits());
    // The minifying filter below reads mipmaps, and without them the texture would be incomplete.
    gl->glGenerateMipmap(GL_TEXTURE_2D);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return t.id;
}

// Sends one material channel to the current program, so it has to follow useSurfaceProgram. A
// channel without a texture needs just its colour, since its variant was compiled with the texture
// switch at 0.
void GLRenderer::Impl::bindChannel(const char* name, const MaterialProperty& property, int unit,
                                   bool isColor) {
    const std::string base(name);
    const foundation::Color c = property.color();
    const Vec3 rgb =
        isColor ? linear(c) : Vec3{static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
    gl->glUniform4f(uniform((base + ".color").c_str()), rgb.x, rgb.y, rgb.z, static_cast<float>(c.a));
    if (!textured(property))
        return;
    const QImage* image = property.image();
    gl->glUniformMatrix4fv(uniform((base + ".transform").c_str()), 1, GL_FALSE,
                           property.contentsTransform.m.data());
    const GLuint id = texture(*image, isColor);
    if (boundTextures[unit] != id) {
        gl->glActiveTexture(GL_TEXTURE0 + unit);
        gl->glBindTexture(GL_TEXTURE_2D, id);
        boundTextures[unit] = id;
    }
    GpuTexture& t = textures[image->cacheKey() * 2 + (isColor ? 1 : 0)];
    const GLint s = property.wrapS == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint w = property.wrapT == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Wrap modes belong to the texture object, not to the unit. The unit is made active again
    // because the bind above is skipped for a texture already in place, and another unit may be
    // active by then.
    if (t.wrapS != s || t.wrapT != w) {
        gl->glActiveTexture(GL_TEXTURE0 + unit);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, s);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
        t.wrapS = s;
        t.wrapT = w;
    }
}

// Frees what has gone out of use. A mesh last drawn in frame 10 goes in frame 131, when the gap of
// 121 exceeds 120, or earlier once nothing owns it any more.
void GLRenderer::Impl::evict() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.lastFrame > kCacheFrames || it->second.owner.expired()) {
            gl->glDeleteVertexArrays(1, &it->second.vao);
            gl->glDeleteBuffers(1, &it->second.vbo);
            gl->glDeleteBuffers(1, &it->second.ebo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    // Textures have no owner to watch, so age alone decides.
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastFrame > kCacheFrames) {
            gl->glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    // Opacity answers hold no GPU objects, but without this the map would grow with each new
    // image.
    std::erase_if(opacities,
                  [&](const auto& entry) { return frame - entry.second.lastFrame > kCacheFrames; });
}

// With no image there is nothing to draw, and the clear done in drawPasses remains as the
// background.
void GLRenderer::Impl::drawBackground(const Scene& scene) {
    const MaterialProperty& bg = scene.background();
    const QImage* image = bg.image();
    if (!image || image->isNull())
        return;
    // Drawn after the opaque surfaces at the far plane, so only the pixels they leave uncovered are shaded.
    gl->glEnable(GL_DEPTH_TEST);
    // The far plane has depth 1, the same as the cleared buffer, so equal depths must pass.
    // Setting it here also undoes the GL_ALWAYS a batch may have left.
    gl->glDepthFunc(GL_LEQUAL);
    gl->glDepthMask(GL_FALSE);
    gl->glDisable(GL_BLEND);
    gl->glUseProgram(backgroundProgram);
    // Uploaded without sRGB decoding, unlike diffuse and emission, so the shader reads the pixels
    // as stored.
    const GLuint id = texture(*image, false);
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glBindTexture(GL_TEXTURE_2D, id);
    auto wrap = [](WrapMode m) { return m == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; };
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(bg.wrapS));
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(bg.wrapT));
    gl->glUniform1i(gl->glGetUniformLocation(backgroundProgram, "sImage"), 0);
    gl->glUniformMatrix4fv(gl->glGetUniformLocation(backgroundProgram, "uTransform"), 1, GL_FALSE,
                           bg.contentsTransform.m.data());
    // The core profile cannot draw without a bound vertex array, so an empty one is used for these
    // four vertices without attributes.
    gl->glBindVertexArray(emptyVao);
    gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl->glBindVertexArray(0);
    gl->glDepthMask(GL_TRUE);
}

void GLRenderer::Impl::bindInstances(const GpuMesh& g, const Batch& batch) {
    gl->glBindVertexArray(g.vao);
    gl->glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(Instance);
    const std::size_t base = static_cast<std::size_t>(batch.firstInstance) * sizeof(Instance);
    for (int c = 0; c < 4; ++c)
        gl->glVertexAttribPointer(
            kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(Instance, model) + c * 4 * sizeof(float)));
    // Normal columns hold three floats and lie 12 bytes apart, against 16 for the model's columns.
    for (int c = 0; c < 3; ++c)
        gl->glVertexAttribPointer(
            kNormalAttribute + c, 3, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * 3 * sizeof(float)));
}

// Draws depth as seen from the shadow light, with the same mesh copies and instance buffer as the
// visible passes.
void GLRenderer::Impl::drawShadowMap(const std::vector<Batch>& batches) {
    gl->glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    gl->glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    gl->glClear(GL_DEPTH_BUFFER_BIT);
    gl->glEnable(GL_DEPTH_TEST);
    // Both sides are drawn, so a surface casts a shadow whichever way it faces.
    gl->glDisable(GL_CULL_FACE);
    gl->glUseProgram(shadowProgram);
    // The shadow program is bound now; with the old record kept, useSurfaceProgram could skip a
    // bind it needs.
    current = nullptr;
    gl->glUniformMatrix4fv(gl->glGetUniformLocation(shadowProgram, "uViewProjection"), 1, GL_FALSE,
                           shadowViewProjection.m.data());
    for (const Batch& batch : batches) {
        // The first item speaks for its whole batch: its flags, mesh and element apply to all the
        // instances.
        const DrawItem& item = *batch.items.front();
        if (!item.castsShadow || item.mesh->infinitePlane)
            continue;
        GpuMesh& g = upload(item.meshOwner);
        bindInstances(g, batch);
        draw(g.elements[item.element], static_cast<GLsizei>(batch.items.size()));
    }
    gl->glBindVertexArray(0);
}

// Draws a whole batch in one call, with mesh, material, ambient and alpha taken from its first
// item. upload may unbind the vertex array and bind other buffers, so it has to come before
// bindInstances.
void GLRenderer::Impl::drawBatch(const Batch& batch) {
    const DrawItem& item = *batch.items.front();
    GpuMesh& g = upload(item.meshOwner);
    const Material& m = *item.material;
    useSurfaceProgram(batch.program);
    bindChannel("uDiffuse", m.diffuse, DiffuseUnit, true);
    bindChannel("uRoughness", m.roughness, RoughnessUnit, false);
    bindChannel("uMetalness", m.metalness, MetalnessUnit, false);
    bindChannel("uEmission", m.emission, EmissionUnit, true);
    gl->glUniform3f(uniform("uAmbient"), item.ambient.x, item.ambient.y, item.ambient.z);
    const Vec3 specular = linear(m.specular.color());
    gl->glUniform3f(uniform("uSpecular"), specular.x, specular.y, specular.z);
    // Values below 1 are raised to 1, so a shininess of 0 is sent as 1.
    gl->glUniform1f(uniform("uShininess"), static_cast<float>(std::max(m.shininess, 1.0)));
    gl->glUniform1f(uniform("uAlpha"), item.alpha);
    if (m.doubleSided)
        gl->glDisable(GL_CULL_FACE);
    else
        gl->glEnable(GL_CULL_FACE);
    // GL_ALWAYS lets the surface cover whatever is already drawn. Culling and depth test are set
    // for every batch, because the one before may have chosen differently.
    gl->glDepthFunc(m.readsFromDepthBuffer ? GL_LEQUAL : GL_ALWAYS);
    bindInstances(g, batch);
    draw(g.elements[item.element], static_cast<GLsizei>(batch.items.size()));
}

// Takes the camera, lights and surfaces from the view. Lights come first because collectDrawItems
// needs them, and bit i of an item's light mask refers to entry i of this list. Without a scene
// the light list stays empty.
void GLRenderer::Impl::gatherScene(const SceneView& view) {
    const Mat4 viewMatrix = view.viewMatrix();
    viewProjection = view.projectionMatrix() * viewMatrix;
    // The fallback has to match the default camera of a view that has no point of view.
    eye = view.pointOfView() ? view.pointOfView()->worldTransform().translationPart() : Vec3{0, 0, 10};
    lights.clear();
    const auto& scene = view.scene();
    if (!scene)
        return;
    lights = gatherLights(scene->rootNode(), gl::kMaxLights);
    collectDrawItems(scene->rootNode(), lights, viewMatrix, items);
}

// Needs the finished light list. The result is an index into it, so the list must keep its order
// for the rest of the frame.
void GLRenderer::Impl::chooseShadow() {
    const ShadowCaster caster = chooseShadowCaster(lights, gl::kMaxShadowSamples);
    shadowLight = caster.light;
    shadowViewProjection = caster.viewProjection;
    shadowSamples = caster.samples;
}

// A light that does not reach the batch is listed as ambient (which the light loop skips), so that its
// variant leaves it out at compile time: a test of a mask uniform would be paid per pixel, by every pixel
// of the scene for every light any node of it has.
std::string GLRenderer::Impl::lightDefines(int lightMask) const {
    // For an ambient, an omni and a third light of another type, mask 3 (binary 011) gives 0, 1,
    // 0: the mask leaves the third out, where mask 7 would give 0, 1, 2.
    std::string lightTypes;
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const LightType type = lights[i].light->type;
        lightTypes += !(lightMask & (1 << i)) || type == LightType::Ambient ? "0, "
                      : type == LightType::Omni                             ? "1, "
                                                                            : "2, ";
    }
    // A batch the shadow light does not reach gets -1 even when the frame has a shadow map.
    const bool shadowed = shadowLight >= 0 && (lightMask & (1 << shadowLight));
    return define("LIGHT_COUNT", static_cast<int>(lights.size())) + "#define LIGHT_TYPES " + lightTypes +
           "\n" + define("SHADOW_LIGHT", shadowed ? shadowLight : -1) +
           define("SHADOW_SAMPLES", shadowSamples);
}

// Settles the shader variant of each batch before anything is drawn, so a variant that fails makes
// render return false with the target framebuffer untouched. The defines are stored in the batch
// as the key drawBatch looks up.
bool GLRenderer::Impl::uploadBatches(FrameBatches& batches) {
    for (auto* list : {&batches.opaque, &batches.transparent}) {
        for (Batch& batch : *list) {
            const DrawItem& item = *batch.items.front();
            batch.program = lightDefines(item.lightMask) + materialDefines(*item.material);
            if (!buildSurfaceProgram(batch.program))
                return false;
        }
    }
    // Fills the instance list, so it must come before the upload. One buffer then serves the
    // shadow map and both visible passes.
    layOutInstances(batches, instances);
    gl->glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    gl->glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                     instances.data(), GL_STREAM_DRAW);
    return true;
}

// The order matters: opaque batches fill the depth buffer, the background takes the pixels they
// leave, and transparent batches blend over both in list order.
void GLRenderer::Impl::drawPasses(const SceneView& view, const FrameBatches& batches, QSize pixelSize,
                                  unsigned framebuffer) {
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->glViewport(0, 0, pixelSize.width(), pixelSize.height());
    // Black serves a view without a scene and lies beneath a background image. A plain background
    // colour is used as it is, without conversion by linear.
    foundation::Color clear{0, 0, 0, 1};
    if (view.scene() && !view.scene()->background().hasImage())
        clear = view.scene()->background().color();
    gl->glClearColor(static_cast<float>(clear.r), static_cast<float>(clear.g), static_cast<float>(clear.b),
                     1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glCullFace(GL_BACK);
    gl->glFrontFace(GL_CCW);
    gl->glDisable(GL_BLEND);

    // Uploads, evict and other users of the context may have changed bindings since they were
    // recorded. GL gives no texture the name 0, so zeroes force a fresh bind.
    std::fill(std::begin(boundTextures), std::end(boundTextures), 0);
    gl->glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    gl->glBindTexture(GL_TEXTURE_2D, shadowTexture);
    boundTextures[ShadowUnit] = shadowTexture;
    for (const Batch& batch : batches.opaque)
        drawBatch(batch);
    if (view.scene()) {
        drawBackground(*view.scene());
        // The background binds its own program and a texture on unit 0, so both records are
        // dropped; if it drew nothing, the cost is a repeated bind.
        boundTextures[DiffuseUnit] = 0;
        current = nullptr;
    }
    gl->glEnable(GL_BLEND);
    // Alpha has its own factors to keep the target opaque: a surface of 0.25 over the cleared 1
    // gives 0.25 + 1 * 0.75 = 1.
    gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the opaque ones, but write no depth, so they
    // do not hide each other.
    gl->glDepthMask(GL_FALSE);
    for (const Batch& batch : batches.transparent)
        drawBatch(batch);
    // Depth clears obey this mask too, so it must be on again before the next frame.
    gl->glDepthMask(GL_TRUE);
    gl->glDisable(GL_BLEND);
    gl->glBindVertexArray(0);
}

GLRenderer::GLRenderer() : m_impl(std::make_unique<Impl>()) {}

// Makes no GL calls; the GPU objects are given back by releaseResources, which has to be called
// beforehand.
GLRenderer::~GLRenderer() = default;

// Returns true once the frame is drawn, false when OpenGL cannot be used or a shader variant does
// not build.
bool GLRenderer::render(const SceneView& view, QSize pixelSize, unsigned framebuffer) {
    Impl& r = *m_impl;
    if (!r.initialize())
        return false;
    // Advanced before the caches are used, because their lookups stamp entries with this number.
    ++r.frame;
    // Whoever shares the context may have changed the bound program since the last frame.
    r.current = nullptr;
    r.gatherScene(view);
    r.chooseShadow();
    // The callback goes through the cached answers, so an image is not scanned again every frame.
    FrameBatches batches =
        buildBatches(r.items, [&r](const QImage& image) { return r.imageIsOpaque(image); });
    if (!r.uploadBatches(batches))
        return false;
    // Has to follow uploadBatches, since the shadow map reads the same instance buffer.
    if (r.shadowLight >= 0) {
        r.drawShadowMap(batches.opaque);
        r.drawShadowMap(batches.transparent);
    }
    r.drawPasses(view, batches, pixelSize, framebuffer);
    // Their meshes are let go, so that those the scene dropped are released now.
    r.items.clear();
    r.evict();
    return true;
}

// Call it with the renderer's context current, because GL deletes names in whichever context is
// current. It does nothing when no GL functions are held, as before the first frame or on a second
// call.
void GLRenderer::releaseResources() {
    Impl& r = *m_impl;
    if (!r.gl)
        return;
    for (auto& [key, g] : r.meshes) {
        r.gl->glDeleteVertexArrays(1, &g.vao);
        r.gl->glDeleteBuffers(1, &g.vbo);
        r.gl->glDeleteBuffers(1, &g.ebo);
    }
    for (auto& [key, t] : r.textures)
        r.gl->glDeleteTextures(1, &t.id);
    // GL may hand deleted names out again, so the entries must go along with the objects.
    r.meshes.clear();
    r.textures.clear();
    r.gl->glDeleteTextures(1, &r.shadowTexture);
    r.gl->glDeleteTextures(1, &r.whiteTexture);
    r.gl->glDeleteFramebuffers(1, &r.shadowFbo);
    r.gl->glDeleteVertexArrays(1, &r.emptyVao);
    r.gl->glDeleteBuffers(1, &r.instanceBuffer);
    for (auto& [defines, program] : r.surfacePrograms)
        if (program.id)
            r.gl->glDeleteProgram(program.id);
    r.surfacePrograms.clear();
    // It pointed into the map just emptied.
    r.current = nullptr;
    r.gl->glDeleteProgram(r.shadowProgram);
    r.gl->glDeleteProgram(r.backgroundProgram);
    r.opacities.clear();
    // A null gl makes the next render run initialize in full and build everything anew.
    r.gl = nullptr;
    r.context = nullptr;
}

} // namespace scene3d
