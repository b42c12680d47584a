#pragma once

#include <functional>
#include <memory>
#include <optional>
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
// do), and after that only when nothing could make them again; the size stays valid for the
// texture's whole life.
class Texture : public Ref {
public:
    // Makes the pixels again (the file decoded, the text rendered) for a renderer that lost its
    // copy: a phone drops every texture with its drawing surface. Null result: they cannot be.
    using Source = std::function<std::optional<Image>()>;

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

    // Where the pixels come from again; without one they are kept in memory after upload.
    void setSource(Source source) { m_source = std::move(source); }

    // For renderers: the pixels until released, and the uploaded handle.
    [[nodiscard]] const Image& image() const { return m_image; }
    // Drops the pixels once uploaded, unless no source could make them again.
    void releaseImage() {
        if (m_source) m_image = Image{};
    }
    // Makes released pixels again from the source; false when there are none to upload.
    bool restoreImage();
    [[nodiscard]] TextureHandle* handle() const { return m_handle.get(); }
    void setHandle(std::unique_ptr<TextureHandle> handle) { m_handle = std::move(handle); }

private:
    Texture(Image image, std::string key);

    int m_width = 0;
    int m_height = 0;
    Coverage m_coverage = Coverage::Mixed;
    std::string m_key;
    Image m_image;
    Source m_source;
    std::unique_ptr<TextureHandle> m_handle;
};

}  // namespace engine
