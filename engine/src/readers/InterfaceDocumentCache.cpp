/*
 * Keeps parsed interface documents by full path, so a file that is opened again or included in
 * several places is parsed once, and two names for the same file share one entry. Failures are not
 * stored, so the next request tries again.
 */
#include "engine/InterfaceDocumentCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

InterfaceDocumentCache& InterfaceDocumentCache::instance() {
    static InterfaceDocumentCache cache;
    return cache;
}

std::shared_ptr<const InterfaceDocument> InterfaceDocumentCache::document(std::string_view name,
                                                                          std::string& error) {
    const std::string path = FileUtils::instance().fullPathFor(name);
    if (path.empty()) {
        error = "file not found: " + std::string(name);
        return nullptr;
    }
    if (auto found = m_documents.find(path); found != m_documents.end()) return found->second;
    InterfaceDocumentResult result = readInterfaceDocumentFile(path);
    if (!result.document) {
        error = result.error;
        return nullptr;
    }
    const std::string shown(name);
    // Warnings are logged on this first load only; a document found in the map is returned without
    // repeating them.
    for (const std::string& warning : result.warnings)
        log::warning("%s: %s", shown.c_str(), warning.c_str());
    m_documents.emplace(path, result.document);
    return result.document;
}

}  // namespace engine
