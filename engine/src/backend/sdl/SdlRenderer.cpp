/*
 * Draws frames by keeping the last picture in a target texture and redrawing only the areas that
 * changed. Triangles are first recorded in a draw list; ending the frame or reading its pixels
 * compares that list with the one shown before, turns the differences into pixel rectangles, and
 * draws every command that touches them, batched by texture, blend mode and clip. Ending the frame
 * then copies to the back buffer what it lacks and presents it. Without a target texture, each
 * frame is drawn in full, straight to the screen. A shared token tells texture handles whether
 * their SDL renderer still lives.
 */
#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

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
        // Two pointers share an owner when neither orders before the other. This holds for expired
        // ones too: the weak pointer keeps the old control block allocated, so a newer token
        // cannot take its address and pass for the old one.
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
    // Without a texture only the vertex colours count. A single vertex with alpha below 255 brings
    // blending back for the whole command.
    const bool opaquePicture = !texture || texture->coverage() == Coverage::Opaque;
    return opaquePicture && allOpaque(vertices) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

struct PixelDifference {
    std::size_t count = 0;
    int x = 0, y = 0;  // the first pixel that differs
};

// Images of different sizes count as differing in all of a's pixels, from (0, 0). Otherwise pixels
// are compared as four bytes each: with width 10, byte offset 100 is pixel 25, at x 5 and y 2.
PixelDifference compare(const Image& a, const Image& b) {
    PixelDifference difference;
    if (a.width != b.width || a.height != b.height) return {static_cast<std::size_t>(a.width) * a.height, 0, 0};
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        if (std::memcmp(&a.rgba[i], &b.rgba[i], 4) == 0) continue;
        if (difference.count++ == 0) {
            difference.x = static_cast<int>(i / 4 % static_cast<std::size_t>(a.width));
            difference.y = static_cast<int>(i / 4 / static_cast<std::size_t>(a.width));
        }
    }
    return difference;
}

}  // namespace

// Takes over `renderer`, which the destructor and recreate() destroy; the window is not destroyed
// here. The value in m_life is never read: only its lifetime matters, to the texture handles.
SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, bool keepInStep)
    : m_window(window),
      m_renderer(renderer),
      m_life(std::make_shared<bool>(true)),
      m_keepInStep(keepInStep),
      m_check(std::getenv("ENGINE_REDRAW_CHECK") != nullptr),
      m_backBuffer(EglBackBuffer::forCurrentSurface()) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    if (m_check) log::info("redraw check: every frame is compared with a full redraw");
}

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, bool keepInStep) {
    SDL_Renderer* renderer = makeSdlRenderer(window);
    if (!renderer) return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(window, renderer, keepInStep));
}

SDL_Renderer* SdlRenderer::makeSdlRenderer(SDL_Window* window) {
    // No vsync: the frame loop paces itself. Waiting for the present as well would make a frame
    // that misses a refresh wait for the next one, halving the rate.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // The software renderer steps in when no accelerated one with render targets can be made, so
    // null means that both attempts failed.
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
    // Handles may be destroyed after this body, for instance with the members that still hold
    // textures. The token must be gone by then, or they would destroy textures that SDL has
    // already freed with the renderer.
    m_life.reset();
    SDL_DestroyRenderer(m_renderer);
}

// Replaces the SDL renderer while this object and its window stay. Textures need no visit: their
// handles no longer match the new token, so upload() makes them again when they are next drawn. On
// failure m_renderer is left null and m_life empty.
bool SdlRenderer::recreate() {
    m_vertices.clear();
    m_indices.clear();
    // The targets die with the renderer; the next frame is drawn in full on new ones.
    m_target = m_checkTarget = nullptr;
    // A size of zero differs from the real output size, which makes prepareTarget() create the
    // targets again.
    m_targetWidth = m_targetHeight = 0;
    m_shownValid = false;
    // These rectangles describe what the old back buffers lacked and mean nothing for the new
    // ones.
    m_unpresented.clear();
    for (std::vector<PixelRect>& rects : m_presented) rects.clear();
    m_life.reset();
    SDL_DestroyRenderer(m_renderer);
    m_renderer = makeSdlRenderer(m_window);
    if (!m_renderer) return false;
    m_life = std::make_shared<bool>(true);
    m_backBuffer = EglBackBuffer::forCurrentSurface();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    log::info("drawing surface made again");
    return true;
}

// Prepares recording only; nothing is drawn before drawChanges(). The mapping holds output pixels
// per design unit: a 1920 x 1080 output with a 960 x 540 design gives 2 on both axes. The design
// size is a divisor, so it must not be zero.
void SdlRenderer::startFrame(const FrameInfo& frame) {
    m_frame.clear();
    m_clip.reset();
    m_clearColor = frame.clearColor;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    const Size design = frame.designSize;
    m_mapping = {static_cast<float>(w) / design.width, static_cast<float>(h) / design.height, w, h};
}

void SdlRenderer::submitTriangles(Texture* texture, std::span<const Vertex> vertices,
                                  std::span<const int> indices, BlendMode blend) {
    // The clip in force now is stored with the command, so changing m_clip later does not affect
    // it.
    m_frame.add(texture, vertices, indices, blend, m_clip);
}

// Returns false, without presenting, when the picture is unchanged and no repeat was asked for;
// the screen then keeps what it shows. The order matters: the copy, the check and the wait all
// work on the back buffer, whose contents can no longer be relied on after the present.
bool SdlRenderer::endFrame() {
    drawChanges();
    if (!m_targetChanged && !m_presentAgain) return false;
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // Without a target, drawChanges() has already drawn into the back buffer and there is nothing
    // to copy.
    if (m_target) copyToScreen();
    if (m_check && m_target) checkScreen();
    if (m_keepInStep) waitForRasteriser();
    SDL_RenderPresent(m_renderer);
    m_targetChanged = m_presentAgain = false;
    return true;
}

// Draws the changes recorded so far and reads the result. m_targetChanged and m_unpresented stay
// set, so a following endFrame() still presents them, although its own drawChanges() compares with
// the picture already updated here. Without a target, the read comes from the back buffer.
std::optional<Image> SdlRenderer::readPixels() {
    drawChanges();
    std::optional<Image> image = readTarget(m_target);
    SDL_SetRenderTarget(m_renderer, nullptr);
    return image;
}

SDL_Texture* SdlRenderer::upload(Texture& texture) {
    // Every handle is this renderer's kind; one made by another renderer, or by this one before
    // a recreate(), is stale.
    if (auto* handle = static_cast<SdlTextureHandle*>(texture.handle()); handle && handle->madeBy(m_life))
        return handle->texture;
    // An earlier upload released the pixels, so a texture with a stale handle needs them back
    // before it can be uploaded again.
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
    // `image` refers to the texture's own pixels, so this must come after its last use.
    texture.releaseImage();
    return sdl;
}

PixelRect SdlRenderer::outputRect() const {
    return {0, 0, m_mapping.width, m_mapping.height};
}

// Design y grows upwards and pixel rows grow downwards, so maxY gives the top edge. With height
// 1080 and scale 2, y from 100 to 200 becomes rows 680 to 880. Edges are rounded, not widened, so
// two clips that share an edge meet without gap or overlap.
PixelRect SdlRenderer::clipPixels(const Rect& r) const {
    const float height = static_cast<float>(m_mapping.height);
    return {static_cast<int>(std::lround(r.minX() * m_mapping.scaleX)),
            static_cast<int>(std::lround(height - r.maxY() * m_mapping.scaleY)),
            static_cast<int>(std::lround(r.maxX() * m_mapping.scaleX)),
            static_cast<int>(std::lround(height - r.minY() * m_mapping.scaleY))};
}

PixelRect SdlRenderer::pixelBounds(const Rect& box, const std::optional<Rect>& clip) const {
    // Every pixel whose centre a triangle covers lies within its corners' box; one pixel more on
    // each side allows for the rasteriser's snapping of corners to its sub-pixel grid.
    const PixelRect output = outputRect();
    // Clamps while still in float, because converting a float outside int's range is undefined.
    // The limits reach one pixel past the output, and the last intersection cuts that off.
    auto pixel = [](float v, int low, int high) {
        return static_cast<int>(std::clamp(v, static_cast<float>(low), static_cast<float>(high)));
    };
    const float height = static_cast<float>(m_mapping.height);
    const float top = height - box.maxY() * m_mapping.scaleY;
    const float bottom = height - box.minY() * m_mapping.scaleY;
    // At scale 1, a box from x 10.2 to 20.6 gives 9 to 22: floor and ceil give 10 and 21, then one
    // pixel more on each side.
    PixelRect pixels{pixel(std::floor(box.minX() * m_mapping.scaleX) - 1, -1, output.x1),
                     pixel(std::floor(top) - 1, -1, output.y1),
                     pixel(std::ceil(box.maxX() * m_mapping.scaleX) + 1, -1, output.x1 + 1),
                     pixel(std::ceil(bottom) + 1, -1, output.y1 + 1)};
    if (clip) pixels = pixels.intersection(clipPixels(*clip));
    return pixels.intersection(output);
}

void SdlRenderer::addDamage(DamageRegion& region, const DrawList& list, const DrawCommand& command) const {
    // A draw of many triangles (particles) damages each one's box, not the box of them all.
    const std::span<const int> indices = list.indices(command);
    // Up to two triangles, such as a quad, are covered by the command's own bounds, which saves
    // the walk over its vertices.
    if (indices.size() <= 6) {
        region.add(pixelBounds(command.bounds, command.clip));
        return;
    }
    const std::span<const Vertex> vertices = list.vertices(command);
    // Indices count from the command's first vertex, not from the start of the list.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = vertices[static_cast<std::size_t>(indices[i])].position;
        const Vec2 b = vertices[static_cast<std::size_t>(indices[i + 1])].position;
        const Vec2 c = vertices[static_cast<std::size_t>(indices[i + 2])].position;
        const float minX = std::min({a.x, b.x, c.x}), minY = std::min({a.y, b.y, c.y});
        const Rect box{minX, minY, std::max({a.x, b.x, c.x}) - minX, std::max({a.y, b.y, c.y}) - minY};
        region.add(pixelBounds(box, command.clip));
    }
}

SDL_Texture* SdlRenderer::makeTarget() const {
    SDL_Texture* target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            m_targetWidth, m_targetHeight);
    if (!target) return nullptr;
    // A copy must replace the pixels beneath, alpha included, not blend with them. Source and
    // destination rectangles are equal, so nearest sampling carries each pixel over unchanged.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
    return target;
}

void SdlRenderer::prepareTarget() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    // The size is stored even when no target can be made, so the attempt and its warning come once
    // per output size, not every frame.
    if (w == m_targetWidth && h == m_targetHeight) return;
    if (m_target) SDL_DestroyTexture(m_target);
    if (m_checkTarget) SDL_DestroyTexture(m_checkTarget);
    m_targetWidth = w;
    m_targetHeight = h;
    m_target = makeTarget();
    if (!m_target) log::warning("no render target (%s): every frame is drawn in full", SDL_GetError());
    m_checkTarget = m_check && m_target ? makeTarget() : nullptr;
    // New targets hold no picture yet, so damage() must ask for the whole output.
    m_shownValid = false;
}

DamageRegion SdlRenderer::damage() const {
    DamageRegion region(outputRect());
    // A new clear colour or mapping changes pixels without any command having changed, so
    // comparing the lists would miss it.
    if (!m_target || !m_shownValid || m_clearColor != m_shownClear || !(m_mapping == m_shownMapping)) {
        region.addAll();
        return region;
    }
    const DrawList::Changes changes = m_frame.changesSince(m_shown);
    for (std::uint32_t i : changes.drawn) addDamage(region, m_frame, m_frame[i]);
    // What left the frame damages the place it had in m_shown, so that whatever lay beneath is
    // drawn again. Using the current mapping for old commands is right only because the test above
    // found both mappings equal.
    for (std::uint32_t j : changes.gone) addDamage(region, m_shown, m_shown[j]);
    return region;
}

// Brings the picture up to date with m_frame, then remembers that frame as shown. Calling it again
// without new commands should find nothing to draw.
void SdlRenderer::drawChanges() {
    prepareTarget();
    const DamageRegion region = damage();
    if (!region.empty()) {
        // A null target makes SDL draw to the screen itself. m_shownValid then stays false below,
        // so the next frame is drawn in full again.
        SDL_SetRenderTarget(m_renderer, m_target);
        for (const PixelRect& area : region.rects()) drawArea(area);
        SDL_SetRenderTarget(m_renderer, nullptr);
        // Areas are added, not replaced, because readPixels() may have drawn some since the last
        // present.
        if (m_target) m_unpresented.insert(m_unpresented.end(), region.rects().begin(), region.rects().end());
        m_targetChanged = true;
    }
    if (m_check && m_checkTarget) checkAgainstFullRedraw();
    m_shown = m_frame;
    m_shownClear = m_clearColor;
    m_shownMapping = m_mapping;
    m_shownValid = m_target != nullptr;
}

void SdlRenderer::drawArea(const PixelRect& area) {
    // SDL_RenderClear ignores the clip rectangle: fill the area with the clear colour instead.
    const SDL_Rect rect{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
    SDL_RenderSetClipRect(m_renderer, &rect);
    // The clear colour has to replace the old pixels, even when its alpha is below 255.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
    SDL_RenderFillRect(m_renderer, &rect);
    // Matches the clip rectangle just set, since addToBatch() changes SDL's clip only when the
    // scissor differs from this field.
    m_batchScissor = area;
    // Every command is tried in the order it was submitted, so whatever overlaps inside the area
    // is stacked as in a full redraw.
    for (const DrawCommand& command : m_frame.commands()) {
        PixelRect scissor = area;
        if (command.clip) scissor = scissor.intersection(clipPixels(*command.clip));
        if (scissor.intersects(pixelBounds(command.bounds, command.clip))) addToBatch(command, scissor);
    }
    // The last batch is still waiting and must go out before its clip rectangle is removed.
    flush();
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

// Appends a command to the waiting batch as long as texture, blend mode and scissor stay the same,
// so many commands can share one SDL call. A command whose texture cannot be uploaded is left out
// and the others go on.
void SdlRenderer::addToBatch(const DrawCommand& command, const PixelRect& scissor) {
    Texture* texture = command.texture.get();
    SDL_Texture* sdl = texture ? upload(*texture) : nullptr;
    if (texture && !sdl) return;
    const std::span<const Vertex> vertices = m_frame.vertices(command);
    const SDL_BlendMode mode = sdlBlend(texture, vertices, command.blend);
    // Waiting triangles belong to the old state, so they are drawn before the clip rectangle or
    // the batch fields change.
    if (!m_indices.empty() && (sdl != m_batchTexture || mode != m_batchBlend || scissor != m_batchScissor)) flush();
    if (scissor != m_batchScissor) {
        const SDL_Rect rect{scissor.x0, scissor.y0, scissor.x1 - scissor.x0, scissor.y1 - scissor.y0};
        SDL_RenderSetClipRect(m_renderer, &rect);
        m_batchScissor = scissor;
    }
    m_batchTexture = sdl;
    m_batchBlend = mode;
    // Shifts the command's own indices to its place in the batch: after a first command of 4
    // vertices, index 2 of the second becomes 6.
    const int base = static_cast<int>(m_vertices.size());
    const float height = static_cast<float>(m_mapping.height);
    for (const Vertex& v : vertices) {
        m_vertices.push_back(SDL_Vertex{{v.position.x * m_mapping.scaleX, height - v.position.y * m_mapping.scaleY},
                                        {v.color.r, v.color.g, v.color.b, v.color.a},
                                        {v.texCoord.x, v.texCoord.y}});
    }
    for (int index : m_frame.indices(command)) m_indices.push_back(base + index);
}

void SdlRenderer::flush() {
    // Vertices left without indices are dropped, so the next batch counts from 0 again.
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

// Draws the whole frame into a second target and compares it with the picture built up from
// changes. If either read fails, no difference is reported.
void SdlRenderer::checkAgainstFullRedraw() {
    SDL_SetRenderTarget(m_renderer, m_checkTarget);
    drawArea(outputRect());
    const std::optional<Image> full = readTarget(m_checkTarget);
    const std::optional<Image> kept = readTarget(m_target);
    const PixelDifference difference = full && kept ? compare(*full, *kept) : PixelDifference{};
    if (difference.count > 0) {
        log::error("redraw check: frame %llu differs from a full redraw in %zu pixels, the first at (%d, %d)",
                   static_cast<unsigned long long>(frame().number), difference.count,
                   difference.x, difference.y);
        // The screen gets the right picture, and the next frames are checked on their own.
        SDL_SetRenderTarget(m_renderer, m_target);
        SDL_RenderCopy(m_renderer, m_checkTarget, nullptr, nullptr);
        // The repair touched the whole picture, so all of it has to reach the screen, not only the
        // areas that changed in this frame.
        m_unpresented.push_back(outputRect());
        m_targetChanged = true;
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
}

void SdlRenderer::copyToScreen() {
    // The back buffer holds the frame presented `age` presents ago: it lacks what was drawn since.
    const int age = m_presentAgain ? 0 : m_backBuffer.age();
    DamageRegion copy(outputRect());
    // An age below 1 means that the contents are unknown. An age of n needs the unpresented areas
    // and those of the last n - 1 presents, so kPresentsKept lists reach back to an age of
    // kPresentsKept + 1.
    if (age < 1 || age > static_cast<int>(kPresentsKept) + 1) {
        copy.addAll();
    } else {
        for (const PixelRect& r : m_unpresented) copy.add(r);
        // m_presented[0] belongs to the latest present. Age 1 needs none of these lists; age 3
        // needs entries 0 and 1.
        for (int i = 0; i + 1 < age; ++i)
            for (const PixelRect& r : m_presented[static_cast<std::size_t>(i)]) copy.add(r);
    }
    for (const PixelRect& r : copy.rects()) {
        const SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        SDL_RenderCopy(m_renderer, m_target, &rect, &rect);
    }
    // Moves every list one place back and the oldest to the front, where it is overwritten: A, B,
    // C becomes C, A, B, and then the new list replaces C.
    std::rotate(m_presented.rbegin(), m_presented.rbegin() + 1, m_presented.rend());
    m_presented[0] = std::move(m_unpresented);
    // A moved-from vector may hold anything, so it is emptied explicitly.
    m_unpresented.clear();
}

// Compares the back buffer with the picture, which shows whether copyToScreen() left out an area
// that the buffer lacked. It only logs, and a failed read counts as no difference.
void SdlRenderer::checkScreen() {
    const std::optional<Image> screen = readTarget(nullptr);
    const std::optional<Image> picture = readTarget(m_target);
    // The last read left m_target bound, while the wait and the present that follow work on the
    // screen.
    SDL_SetRenderTarget(m_renderer, nullptr);
    const PixelDifference difference = screen && picture ? compare(*screen, *picture) : PixelDifference{};
    if (difference.count > 0) {
        log::error("redraw check: frame %llu presents a screen that differs from its picture in %zu pixels, the "
                   "first at (%d, %d)",
                   static_cast<unsigned long long>(frame().number), difference.count,
                   difference.x, difference.y);
    }
}

// Reads a whole target, or the screen when it is null. It leaves that target bound and the clip
// rectangle off, so the callers bind what they need next.
std::optional<Image> SdlRenderer::readTarget(SDL_Texture* target) {
    SDL_SetRenderTarget(m_renderer, target);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    int w = 0, h = 0;
    if (target) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    }
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    // Asking for RGBA32 gives the same byte order whatever format the target has, so compare() can
    // work on raw bytes.
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
        log::error("cannot read the frame's pixels: %s", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

void SdlRenderer::waitForRasteriser() {
    // Reading a pixel back cannot finish before every queued draw has: one pixel is the
    // cheapest such wait that SDL offers on every renderer.
    SDL_Rect pixel{0, 0, 1, 1};
    std::uint8_t rgba[4];
    // The pixel itself is thrown away. The read uses the bound target, which endFrame() has set to
    // the screen.
    SDL_RenderReadPixels(m_renderer, &pixel, SDL_PIXELFORMAT_RGBA32, rgba, 4);
}

}  // namespace engine
