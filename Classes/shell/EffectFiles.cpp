/*
 * Turns effect files into node trees and picture names into textures, with a cache for each.
 * load() takes the parsed document from documentFor() and builds new nodes from it, so callers
 * never share a tree. The timeline functions work on the player found on a loaded root.
 * clearCaches() empties both caches and raises the generation number, by which callers notice that
 * their own pictures are out of date.
 */
#include "shell/EffectFiles.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/BitmapFontLabel.h"
#include "engine/Director.h"
#include "engine/InterfaceDocument.h"
#include "engine/InterfaceReader.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/TimelineManager.h"

using engine::Node;
using engine::RefPtr;

namespace {

// Effect files are read and parsed once; each load builds a fresh tree from the document.
// A file that failed is remembered as null, so it logs once.
using DocumentCache = std::unordered_map<std::string, std::shared_ptr<const engine::InterfaceDocument>>;

DocumentCache& documents() {
    static DocumentCache cache;
    return cache;
}

// Pictures by name. Texture lookups go through the file system; the board asks for the same
// few pictures for every new piece.
std::unordered_map<std::string, RefPtr<engine::Texture>>& pictures() {
    static std::unordered_map<std::string, RefPtr<engine::Texture>> cache;
    return cache;
}

// The pointer belongs to the cache and is good until clearCaches(), so use it at once and don't
// store it.
const engine::InterfaceDocument* documentFor(std::string_view file) {
    DocumentCache& cache = documents();
    const std::string key(file);
    auto found = cache.find(key);
    if (found == cache.end()) {
        engine::InterfaceDocumentResult result = engine::readInterfaceDocumentFile(file);
        if (!result.document) {
            engine::log::error("effect file \"%s\": %s; nothing is shown", key.c_str(), result.error.c_str());
        }
        for (const std::string& warning : result.warnings) {
            engine::log::warning("effect file \"%s\": %s", key.c_str(), warning.c_str());
        }
        // A failed read is stored too, as null: later requests find the entry and return null
        // without reading or logging again. Only clearCaches() gives the file another try.
        found = cache.emplace(key, std::move(result.document)).first;
    }
    return found->second.get();
}

}  // namespace

RefPtr<Node> EffectFiles::load(std::string_view file, engine::Ref* owner) {
    const engine::InterfaceDocument* document = documentFor(file);
    if (!document) return nullptr;
    // The reader lives for this one call; the cached document is const and serves the next load
    // unchanged.
    engine::InterfaceReader reader(engine::Director::instance().services().loadContext());
    return reader.readNodeGraph(*document, owner, file);
}

RefPtr<engine::Texture> EffectFiles::picture(std::string_view name) {
    auto& cache = pictures();
    const std::string key(name);
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    RefPtr<engine::Texture> texture = engine::Director::instance().textureCache().addImage(name);
    // Unlike a failed document, a missing picture is not remembered, so the next request asks the
    // texture cache again.
    if (texture) cache.emplace(key, texture);
    return texture;
}

RefPtr<engine::Texture> EffectFiles::pictureOrStandIn(std::string_view name) {
    RefPtr<engine::Texture> texture = picture(name);
    return texture ? texture : engine::Director::instance().textureCache().missingPicture();
}

namespace {
std::uint64_t g_pictureGeneration = 1;
}

void EffectFiles::clearCaches() {
    documents().clear();
    pictures().clear();
    // A caller that noted 1 when it took its pictures now reads 2 and knows to take them again.
    ++g_pictureGeneration;
}

std::uint64_t EffectFiles::pictureGeneration() { return g_pictureGeneration; }

engine::Ref* EffectFiles::timelinePlayer(const Node* root) { return engine::TimelineManager::of(root); }

void EffectFiles::runTimeline(engine::Ref* player, std::string_view name) {
    // The cast gives null both for a null player and for a Ref of another kind, so either does
    // nothing.
    if (auto* timelines = dynamic_cast<engine::TimelineManager*>(player)) timelines->runTimeline(name);
}

float EffectFiles::timelineDuration(engine::Ref* player, std::string_view name) {
    auto* timelines = dynamic_cast<engine::TimelineManager*>(player);
    return timelines ? timelines->durationOf(name) : 0.0f;
}

std::string EffectFiles::runningTimeline(engine::Ref* player) {
    auto* timelines = dynamic_cast<engine::TimelineManager*>(player);
    return timelines ? timelines->runningTimeline() : std::string{};
}

void EffectFiles::setText(Node* label, std::string_view text) {
    if (auto* bitmap = dynamic_cast<engine::BitmapFontLabel*>(label)) {
        // A text equal to the shown one is not set again, so callers may write on every refresh.
        if (bitmap->string() != text) bitmap->setString(text);
    } else if (auto* ttf = dynamic_cast<engine::Label*>(label)) {
        if (ttf->string() != text) ttf->setString(text);
    }
}
