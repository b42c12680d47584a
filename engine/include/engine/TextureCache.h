#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "engine/Image.h"
#include "engine/Texture.h"

namespace engine {

// Pictures by name, looked up through FileUtils and kept until purged. A missing or broken
// picture gives null and one log line naming it.
//
// Asynchronous loads read and decode on one loader thread; their completions run on the
// engine thread inside Director::drawFrame, in the order the loads were asked for, with the
// texture or null. Each completion runs exactly once, also for a missing file. Where async
// work runs inline (asyncRunsInline()) there is no loader thread: addImageAsync decodes at
// once, and the completion still runs in the next processCompletions().
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    [[nodiscard]] RefPtr<Texture> addImage(std::string_view name);
    // For pictures the player must see: addImage's texture, or, when the picture is missing or
    // does not decode (with addImage's log line), missingPicture(). Never null.
    [[nodiscard]] RefPtr<Texture> addImageOrStandIn(std::string_view name);
    // The "missing picture" stand-in: a checkerboard of loud magenta and black squares, so a
    // fault shows on screen. Made on first use and kept for the cache's lifetime (it is no
    // named picture: size() and removeAll() leave it alone).
    [[nodiscard]] RefPtr<Texture> missingPicture();
    static constexpr int kMissingPictureSide = 32;
    static constexpr int kMissingPictureSquare = 8;
    using Completion = std::function<void(Texture*)>;
    void addImageAsync(std::string_view name, Completion completion);
    // Runs the completions of finished loads (engine thread).
    void processCompletions();
    [[nodiscard]] std::size_t pendingLoads() const;
    // Blocks until every asked-for load is decoded (for tests and tools); completions still
    // run in the next processCompletions().
    void waitForLoads();

    [[nodiscard]] Texture* textureForName(std::string_view name) const;
    void removeTexture(Texture* texture);
    // Drops textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAll();
    [[nodiscard]] std::size_t size() const { return m_textures.size(); }

private:
    struct Job {
        std::string name;
        std::string path;  // empty when not found
        Completion completion;
        std::optional<Image> image;
        bool done = false;
    };
    [[nodiscard]] RefPtr<Texture> textureFromImage(const std::string& path, std::optional<Image> image,
                                                   std::string_view name);
    void loaderLoop();

    std::unordered_map<std::string, RefPtr<Texture>> m_textures;  // by full path
    RefPtr<Texture> m_missingPicture;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_doneSignal;
    std::deque<std::shared_ptr<Job>> m_jobs;  // in order asked; front may be done
    std::size_t m_nextToDecode = 0;
    bool m_stopping = false;
    std::thread m_loader;  // not started when async work runs inline
};

}  // namespace engine
