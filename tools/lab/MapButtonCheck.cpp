/*
 * Collects the level numbers of the buttons in the level map's interface tree once, at
 * construction, and then answers each check() from that set or from the stored read error.
 */
#include "MapButtonCheck.h"

#include "engine/InterfaceDocumentCache.h"
#include "scene/MapDelegate.h"

namespace {

// The levels whose buttons the map binds, as MapDelegate reads their member names.
void collectButtons(const engine::InterfaceNode& node, std::set<int>& buttons) {
    // A result of 0 means the member is not a level button.
    if (const int level = MapDelegate::levelOfButtonName(node.member)) buttons.insert(level);
    for (const engine::InterfaceNode& child : node.children) collectButtons(child, buttons);
}

}  // namespace

MapButtonCheck::MapButtonCheck() {
    std::string error;
    const auto document = engine::InterfaceDocumentCache::instance().document(MapDelegate::kFile, error);
    if (!document) {
        // Must not stay empty after a failed read, since check() takes an empty m_error to mean
        // the buttons were collected.
        m_error = error.empty() ? "cannot be read" : error;
        return;
    }
    collectButtons(document->root, m_buttons);
}

void MapButtonCheck::check(int level, LevelFaults& faults) const {
    const std::string where = std::string("level map \"") + MapDelegate::kFile + "\"";
    if (!m_error.empty()) {
        faults.push_back({level, where, m_error});
    } else if (!m_buttons.contains(level)) {
        faults.push_back({level, where, "no button \"level" + std::to_string(level) + "\""});
    }
}
