#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace engine {

// What a renderer made of a texture on the graphics side; destroyed with the texture.
class TextureHandle {
public:
    virtual ~TextureHandle() = default;
};

// How much of a picture shows: found once from its pixels, when it is decoded or made, so
// renderers can skip a picture that shows nothing and draw an opaque one without blending.
enum class Coverage { Transparent, Opaque, Mixed };

// A picture in memory. The pixels stay until a renderer uploads them (headless runs never
// do); the size stays valid for the texture's whole life.
class Texture : public Ref {
public:
    static RefPtr<Texture> create(Image image, std::string key = {});

    [[nodiscard]] int pixelsWide() const { return m_width; }
    [[nodiscard]] int pixelsHigh() const { return m_height; }
    [[nodiscard]] Size contentSize() const {
        return {static_cast<float>(m_width), static_cast<float>(m_height)};
    }
    // Transparent when every alpha is 0, Opaque when every alpha is 255; an empty picture is
    // Mixed (nothing is known of it).
    [[nodiscard]] Coverage coverage() const { return m_coverage; }
    // The cache key (full path) of a texture from a file; empty for generated ones.
    [[nodiscard]] const std::string& key() const { return m_key; }

    // For renderers: the pixels until released, and the uploaded handle.
    [[nodiscard]] const Image& image() const { return m_image; }
    void releaseImage() { m_image = Image{}; }
    [[nodiscard]] TextureHandle* handle() const { return m_handle.get(); }
    void setHandle(std::unique_ptr<TextureHandle> handle) { m_handle = std::move(handle); }

private:
    Texture(Image image, std::string key);

    int m_width = 0;
    int m_height = 0;
    Coverage m_coverage = Coverage::Mixed;
    std::string m_key;
    Image m_image;
    std::unique_ptr<TextureHandle> m_handle;
};

}  // namespace engine
