/*
 * Loads pictures by name and keeps one shared texture per resolved path, either at once through
 * addImage or in the background through addImageAsync. A background request becomes a job in a
 * queue: loaderLoop decodes it, then processCompletions makes the texture and calls back in
 * request order. The mutex guards the queue and its decode position. The texture map is used
 * without it, so the methods that touch the map belong on one thread.
 */
#include "engine/TextureCache.h"

#include "engine/BrokenFiles.h"
#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include <cstdint>

#include "engine/InlineAsync.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Runs on the loader thread as well as on callers' threads, so it touches no cache state.
std::optional<Image> decodeFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    auto bytes = FileUtils::instance().readBytes(path);
    ImageCodec* codec = ImageCodec::installed();
    if (!bytes || !codec) return std::nullopt;
    return codec->decode(*bytes);
}

// Magenta and black: colours no picture of the game relies on, so the stand-in is seen.
constexpr std::uint8_t kStandInLight[4] = {255, 0, 255, 255};
constexpr std::uint8_t kStandInDark[4] = {0, 0, 0, 255};

Image checkerboard(int side, int square) {
    Image image;
    image.width = side;
    image.height = side;
    image.rgba.reserve(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Integer division finds the square a pixel is in, and the parity of the sum picks its
            // colour. With squares of 8, pixel (8, 0) gives 1 + 0 and is dark, while (8, 8) gives
            // 1 + 1 and is light.
            const std::uint8_t* colour = ((x / square + y / square) % 2 == 0) ? kStandInLight : kStandInDark;
            image.rgba.insert(image.rgba.end(), colour, colour + 4);
        }
    return image;
}

}  // namespace

TextureCache::TextureCache() {
    // With no thread started, m_loader stays unjoinable, which is how addImageAsync knows to
    // decode by itself.
    if (!asyncRunsInline()) m_loader = std::thread([this] { loaderLoop(); });
}

TextureCache::~TextureCache() {
    {
        // The flag changes under the lock so that the loader cannot miss the wake-up between
        // testing its condition and going to sleep. A decode under way finishes before the join;
        // jobs still queued are dropped without their completions.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_loader.joinable()) m_loader.join();
}

RefPtr<Texture> TextureCache::textureFromImage(const std::string& path, std::optional<Image> image,
                                               std::string_view name) {
    if (path.empty()) {
        BrokenFiles::instance().fellBack("missing picture: " + std::string(name));
        return nullptr;
    }
    // Must come before the image check: a job queued for a cached picture carries no image. It
    // also lets two jobs for the same path share the texture made by the first.
    if (auto it = m_textures.find(path); it != m_textures.end()) return it->second;
    if (!image || image->empty()) {
        BrokenFiles::instance().fellBack("cannot decode picture: " + path);
        return nullptr;
    }
    RefPtr<Texture> texture = Texture::create(std::move(*image), path);
    // The path is captured by value, so the source works even after the cache is gone.
    texture->setSource([path] { return decodeFile(path); });
    m_textures.emplace(path, texture);
    return texture;
}

RefPtr<Texture> TextureCache::addImage(std::string_view name) {
    std::string path = FileUtils::instance().fullPathFor(name);
    if (!path.empty())
        if (auto it = m_textures.find(path); it != m_textures.end()) return it->second;
    return textureFromImage(path, path.empty() ? std::nullopt : decodeFile(path), name);
}

RefPtr<Texture> TextureCache::addImageOrStandIn(std::string_view name) {
    RefPtr<Texture> texture = addImage(name);
    return texture ? texture : missingPicture();
}

RefPtr<Texture> TextureCache::missingPicture() {
    // Made on first use and kept outside m_textures, so the remove methods leave it alone.
    if (!m_missingPicture) {
        m_missingPicture = Texture::create(checkerboard(kMissingPictureSide, kMissingPictureSquare), "missing picture");
        m_missingPicture->setSource([] { return checkerboard(kMissingPictureSide, kMissingPictureSquare); });
    }
    return m_missingPicture;
}

void TextureCache::addImageAsync(std::string_view name, Completion completion) {
    auto job = std::make_shared<Job>();
    job->name = name;
    job->path = FileUtils::instance().fullPathFor(name);
    job->completion = std::move(completion);
    // Already cached or missing: nothing to decode, the completion still waits for a frame.
    if (job->path.empty() || m_textures.count(job->path)) job->done = true;
    // Without the loader thread the decode happens now; the completion still waits for a frame.
    if (!job->done && !m_loader.joinable()) {
        job->image = decodeFile(job->path);
        job->done = true;
    }
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void TextureCache::loaderLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_nextToDecode < m_jobs.size(); });
        if (m_stopping) return;
        // m_nextToDecode is a position in m_jobs, advanced here even for jobs that arrived already
        // done.
        std::shared_ptr<Job> job = m_jobs[m_nextToDecode++];
        if (job->done) continue;
        std::string path = job->path;
        // Decoding without the lock lets other threads queue and collect jobs meanwhile. The
        // shared pointer keeps the job alive.
        lock.unlock();
        std::optional<Image> image = decodeFile(path);
        lock.lock();
        job->image = std::move(image);
        job->done = true;
        m_doneSignal.notify_all();
    }
}

void TextureCache::processCompletions() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard lock(m_mutex);
            // Looks at the front job alone, so a later one that is ready waits for those before
            // it.
            if (m_jobs.empty() || !m_jobs.front()->done) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Popping the front shifts the remaining jobs down by one, so position 3 becomes 2 and
            // still names the same job. It is 0 when the front job arrived done and the loader had
            // not reached it.
            if (m_nextToDecode > 0) --m_nextToDecode;
        }
        // Runs unlocked because the completion may call addImageAsync, which takes the mutex. A
        // failed load passes null to the completion.
        RefPtr<Texture> texture = textureFromImage(job->path, std::move(job->image), job->name);
        if (job->completion) job->completion(texture.get());
    }
}

std::size_t TextureCache::pendingLoads() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.size();
}

// Waits for decoding alone; the completions still need processCompletions.
void TextureCache::waitForLoads() {
    std::unique_lock lock(m_mutex);
    m_doneSignal.wait(lock, [this] {
        for (const auto& job : m_jobs)
            if (!job->done) return false;
        return true;
    });
}

Texture* TextureCache::textureForName(std::string_view name) const {
    std::string path = FileUtils::instance().fullPathFor(name);
    auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    std::erase_if(m_textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 means the map holds the last reference.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAll() { m_textures.clear(); }

}  // namespace engine
