#pragma once

#include <string>

#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "scene/GameLevelScene.h"
#include "scene/MapDelegate.h"
#include "shell/ShellTestSupport.h"

namespace maptest {

// A game driven to the level map with the player's progress set first.
class MapTest : public shelltest::ShellTest {
protected:
    // Opens levels 2 to `maxLevel` on the title, so that the map is built with them.
    void toMapWithMaxLevel(int maxLevel) {
        start();
        toTitle();
        for (int level = 2; level <= maxLevel; ++level) DataHandle::getInstance()->unlock(level);
        play("tap touchPlayBtn\nuntil scene GameLevelLayer");
    }
    static GameLevelLayer* map() { return GameLevelLayer::getInstance(); }
    static MapDelegate* content() { return MapDelegate::getInstance(); }
    static LevelHitNode* button(int level) { return content()->getLevelBtn(level); }
    // The centre of a level's pad on the screen.
    static engine::Vec2 padCentre(int level) {
        engine::Sprite* pad = button(level)->getLevelSp();
        const engine::Size size = pad->contentSize();
        return pad->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Whether a sprite shows the picture `name` (the texture's key ends with it).
    static bool shows(const engine::Sprite* sprite, std::string_view name) {
        if (!sprite || !sprite->texture()) return false;
        const std::string& key = sprite->texture()->key();
        return key.size() >= name.size() && key.compare(key.size() - name.size(), name.size(), name) == 0;
    }
    // The first node below `root` (depth first) bound to the member `name`.
    static engine::Node* member(engine::Node* root, std::string_view name) {
        if (root->memberName() == name) return root;
        for (const auto& child : root->children()) {
            if (engine::Node* found = member(child.get(), name)) return found;
        }
        return nullptr;
    }
    static float offsetY() { return map()->getMapScrollView()->contentOffset().y; }
    [[nodiscard]] int startDialogLevel() const {
        NewLevelNode* dialog = map()->getStartLevelNode();
        return dialog && dialog->getIsShow() ? dialog->getLevel() : 0;
    }
};

}  // namespace maptest
