#include "MapButtonCheck.h"

#include <charconv>
#include <string_view>

#include "engine/InterfaceDocumentCache.h"
#include "scene/MapDelegate.h"

namespace {

constexpr std::string_view kPrefix = "level";

void collectButtons(const engine::InterfaceNode& node, std::set<int>& buttons) {
    const std::string_view member = node.member;
    if (member.starts_with(kPrefix)) {
        const std::string_view digits = member.substr(kPrefix.size());
        int level = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
        if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) buttons.insert(level);
    }
    for (const engine::InterfaceNode& child : node.children) collectButtons(child, buttons);
}

}  // namespace

MapButtonCheck::MapButtonCheck() {
    std::string error;
    const auto document = engine::InterfaceDocumentCache::instance().document(MapDelegate::kFile, error);
    if (!document) {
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
