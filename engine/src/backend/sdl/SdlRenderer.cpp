#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {
namespace {

// SDL destroys a renderer's textures with the renderer: a handle whose renderer is gone owns
// nothing any more.
class SdlTextureHandle final : public TextureHandle {
public:
    SdlTextureHandle(SDL_Texture* texture, std::weak_ptr<const bool> renderer)
        : texture(texture), renderer(std::move(renderer)) {}
    ~SdlTextureHandle() override {
        if (!renderer.expired()) SDL_DestroyTexture(texture);
    }
    // Owner equality, without touching the reference counts.
    [[nodiscard]] bool madeBy(const std::shared_ptr<const bool>& life) const {
        return !renderer.owner_before(life) && !life.owner_before(renderer);
    }
    SDL_Texture* texture;
    std::weak_ptr<const bool> renderer;
};

bool allOpaque(std::span<const Vertex> vertices) {
    return std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.a == 255; });
}

// Alpha blending of an opaque source gives the source itself: draw it without blending.
SDL_BlendMode sdlBlend(const Texture* texture, std::span<const Vertex> vertices, BlendMode blend) {
    if (blend == BlendMode::Additive) return SDL_BLENDMODE_ADD;
    const bool opaquePicture = !texture || texture->coverage() == Coverage::Opaque;
    return opaquePicture && allOpaque(vertices) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, bool keepInStep)
    : m_window(window), m_renderer(renderer), m_life(std::make_shared<bool>(true)), m_keepInStep(keepInStep) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, bool keepInStep) {
    SDL_Renderer* renderer = makeSdlRenderer(window);
    if (!renderer) return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(window, renderer, keepInStep));
}

SDL_Renderer* SdlRenderer::makeSdlRenderer(SDL_Window* window) {
    // No vsync: the frame loop paces itself. Waiting for the present as well would make a frame
    // that misses a refresh wait for the next one, halving the rate.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_RendererInfo info;
    if (!renderer) {
        log::error("cannot create a renderer: %s", SDL_GetError());
    } else if (SDL_GetRendererInfo(renderer, &info) == 0) {
        log::info("renderer: %s", info.name);
    }
    return renderer;
}

SdlRenderer::~SdlRenderer() {
    m_life.reset();
    SDL_DestroyRenderer(m_renderer);
}

bool SdlRenderer::recreate() {
    m_vertices.clear();
    m_indices.clear();
    m_life.reset();
    SDL_DestroyRenderer(m_renderer);
    m_renderer = makeSdlRenderer(m_window);
    if (!m_renderer) return false;
    m_life = std::make_shared<bool>(true);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    log::info("drawing surface made again");
    return true;
}

void SdlRenderer::updateScale() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    Size design = Director::instance().designSize();
    m_scaleX = static_cast<float>(w) / design.width;
    m_scaleY = static_cast<float>(h) / design.height;
    m_pixelHeight = static_cast<float>(h);
}

void SdlRenderer::beginFrame(Color4B clear) {
    m_vertices.clear();
    m_indices.clear();
    updateScale();
    m_clip.reset();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_renderer);
}

SDL_Texture* SdlRenderer::upload(Texture& texture) {
    // Every handle is this renderer's kind; one made by another renderer, or by this one before
    // a recreate(), is stale.
    if (auto* handle = static_cast<SdlTextureHandle*>(texture.handle()); handle && handle->madeBy(m_life))
        return handle->texture;
    if (!texture.restoreImage()) return nullptr;
    const Image& image = texture.image();
    SDL_Texture* sdl = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         image.width, image.height);
    if (!sdl) {
        log::error("cannot upload picture %s: %s", texture.key().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(sdl, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    texture.setHandle(std::make_unique<SdlTextureHandle>(sdl, m_life));
    texture.releaseImage();
    return sdl;
}

void SdlRenderer::submitTriangles(Texture* texture, std::span<const Vertex> vertices,
                                  std::span<const int> indices, BlendMode blend) {
    SDL_Texture* sdl = texture ? upload(*texture) : nullptr;
    if (texture && !sdl) return;
    const SDL_BlendMode mode = sdlBlend(texture, vertices, blend);
    if (!m_indices.empty() && (sdl != m_batchTexture || mode != m_batchBlend)) flush();
    m_batchTexture = sdl;
    m_batchBlend = mode;
    const int base = static_cast<int>(m_vertices.size());
    for (const Vertex& v : vertices) {
        m_vertices.push_back(SDL_Vertex{{v.position.x * m_scaleX, m_pixelHeight - v.position.y * m_scaleY},
                                        {v.color.r, v.color.g, v.color.b, v.color.a},
                                        {v.texCoord.x, v.texCoord.y}});
    }
    for (int index : indices) m_indices.push_back(base + index);
}

void SdlRenderer::flush() {
    if (m_indices.empty()) {
        m_vertices.clear();
        return;
    }
    // SDL records the blend mode with the queued call, so setting it per batch is enough.
    if (m_batchTexture) {
        SDL_SetTextureBlendMode(m_batchTexture, m_batchBlend);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, m_batchBlend);
    }
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    m_vertices.clear();
    m_indices.clear();
}

void SdlRenderer::setClipRect(const std::optional<Rect>& designRect) {
    flush();
    m_clip = designRect;
    if (!designRect) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const Rect& r = *designRect;
    int x0 = static_cast<int>(std::lround(r.minX() * m_scaleX));
    int x1 = static_cast<int>(std::lround(r.maxX() * m_scaleX));
    int y0 = static_cast<int>(std::lround(m_pixelHeight - r.maxY() * m_scaleY));
    int y1 = static_cast<int>(std::lround(m_pixelHeight - r.minY() * m_scaleY));
    // SDL treats an empty clip rectangle as "no clipping": keep at least nothing visible.
    SDL_Rect pixels{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (pixels.w == 0 || pixels.h == 0) pixels = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(m_renderer, &pixels);
}

void SdlRenderer::endFrame() {
    flush();
    if (m_keepInStep) waitForRasteriser();
    SDL_RenderPresent(m_renderer);
}

void SdlRenderer::waitForRasteriser() {
    // Reading a pixel back cannot finish before every queued draw has: one pixel is the
    // cheapest such wait that SDL offers on every renderer.
    SDL_Rect pixel{0, 0, 1, 1};
    std::uint8_t rgba[4];
    SDL_RenderReadPixels(m_renderer, &pixel, SDL_PIXELFORMAT_RGBA32, rgba, 4);
}

std::optional<Image> SdlRenderer::readPixels() {
    flush();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    SDL_Rect* clip = nullptr;
    SDL_RenderSetClipRect(m_renderer, clip);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
        log::error("cannot read the frame's pixels: %s", SDL_GetError());
        return std::nullopt;
    }
    setClipRect(m_clip);
    return image;
}

}  // namespace engine
