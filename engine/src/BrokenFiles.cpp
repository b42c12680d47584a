/*
 * Counts the uses of each distinct report and logs it once, when it is new. While the batch depth
 * is above 0, new reports wait in m_unlogged; the Batch that brings it back to 0 logs them, with
 * the counts reached by then.
 */
#include "engine/BrokenFiles.h"

#include "engine/Log.h"

namespace engine {

BrokenFiles& BrokenFiles::instance() {
    static BrokenFiles files;
    return files;
}

void BrokenFiles::fellBack(std::string report) {
    const auto [entry, first] = m_uses.try_emplace(std::move(report), 0);
    ++entry->second;
    if (!first) return;
    m_unlogged.push_back(entry->first);
    if (m_batchDepth == 0) logNew();
}

void BrokenFiles::clear() {
    // Forgetting the counts makes a repeated report new again.
    m_uses.clear();
    m_unlogged.clear();
}

BrokenFiles::Batch::~Batch() {
    BrokenFiles& files = instance();
    if (--files.m_batchDepth == 0) files.logNew();
}

void BrokenFiles::logNew() {
    for (const std::string& report : m_unlogged) {
        const int count = m_uses[report];
        if (count == 1) {
            log::error("%s", report.c_str());
        } else {
            log::error("%s (%d uses fell back)", report.c_str(), count);
        }
    }
    m_unlogged.clear();
}

}  // namespace engine
