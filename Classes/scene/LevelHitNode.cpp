/*
 * Draws one level's button from the stored progress and turns a tap on it into a call to the map
 * layer. Loading comes first: assignMember fills the label, pad and stars, and onNodeLoaded finds
 * the light ring. setLevelId must follow, since it picks the pictures and, on its first call, adds
 * the touch listener to the pad. The three touch handlers share m_IsPressed and m_TouchTravel:
 * began sets them, moved can withdraw the press, and ended restores the pictures and opens the
 * start dialog if the press still stands.
 */
#include "scene/LevelHitNode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataHandle.h"
#include "engine/Director.h"
#include "engine/MemberBinding.h"
#include "engine/ScrollView.h"
#include "scene/GameLevelScene.h"

using engine::RefPtr;

namespace {

// The pictures this file's sprites switch between come from the director's cache.
engine::TextureCache& hitNodePictures() {
    return engine::Director::instance().textureCache();
}

}  // namespace

RefPtr<LevelHitNode> LevelHitNode::create() { return RefPtr<LevelHitNode>(new LevelHitNode()); }

LevelHitNode::LevelHitNode() {
    // The keys 1 to 3 exist from the start with null sprites, so the loops over m_Stars test each
    // sprite before using it.
    for (int star = 1; star <= 3; ++star) m_Stars[star] = nullptr;
}

const engine::MemberTable<LevelHitNode>& LevelHitNode::members() {
    static constexpr engine::MemberRow<LevelHitNode> kRows[] = {
        engine::member<&LevelHitNode::m_LevelLa>("m_LevelLa"),
        engine::member<&LevelHitNode::m_LevelSp>("m_LevelSp"),
        engine::numbered<&LevelHitNode::m_Stars>("star", 3),
    };
    static constexpr engine::MemberTable<LevelHitNode> kTable{kFile, kRows};
    return kTable;
}

bool LevelHitNode::assignMember(engine::Ref* target, std::string_view name, engine::Node* node) {
    // Names meant for another target are refused with false, without looking at the table.
    return target == this && members().bind(*this, name, node);
}

void LevelHitNode::onNodeLoaded(engine::Node* node, engine::NodeLoader*) {
    // Calls about other nodes are ignored, so the ring is looked up once the button itself is
    // loaded.
    if (node != this) return;
    m_LightQuan = childByTag(kLightRingTag);
    if (m_LightQuan) m_LightQuan->setVisible(false);
}

void LevelHitNode::setLevelId(int level) {
    // Level 0 means not yet bound. Later calls redraw the button for the new level and leave the
    // listener in place.
    const bool first = m_Level == 0;
    m_Level = level;
    DataHandle* data = DataHandle::getInstance();
    const bool boss = data->getLevelInfo(level).bossType != 0;
    m_NormalPicture = boss ? kBossNormalPicture : kNormalPicture;
    m_PressedPicture = boss ? kBossPressedPicture : kPressedPicture;
    if (m_LevelLa) m_LevelLa->setString(std::to_string(level));
    // Results above 3 count as 3. A result of 2 shows stars 1 and 2 and hides star 3.
    const int stars = std::min(data->getLevelData(level).result, 3);
    for (auto& [index, star] : m_Stars) {
        if (star) star->setVisible(index <= stars);
    }
    const bool open = data->isLevelUnlock(level);
    if (m_LevelSp) {
        m_LevelSp->setTexture(hitNodePictures(),
                              open ? m_NormalPicture : std::string(kLockedPicture));
        m_LevelSp->setName("level" + std::to_string(level));
    }
    if (m_LevelLa) m_LevelLa->setVisible(open);
    if (first) addTouchListener();
}

void LevelHitNode::setLightQuanVisible(bool visible) {
    if (m_LightQuan) m_LightQuan->setVisible(visible);
}

void LevelHitNode::hideLevelLockState() {
    // Changes the look alone: the stored progress stays as it is, touches still go by
    // isLevelUnlock, and another setLevelId draws the real state again.
    for (auto& [index, star] : m_Stars) {
        if (star) star->setVisible(false);
    }
    if (m_LevelSp) m_LevelSp->setTexture(hitNodePictures(), kLockedPicture);
    if (m_LevelLa) m_LevelLa->setVisible(false);
}

void LevelHitNode::addTouchListener() {
    // One listener per button, and the pad must be bound first because the listener is attached to
    // it.
    if (m_Listener || !m_LevelSp) return;
    m_Listener = engine::TouchListener::create();
    m_Listener->setSwallowTouches(false);
    m_Listener->onTouchBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    m_Listener->onTouchMoved = [this](engine::Touch& touch) { onTouchMoved(touch); };
    m_Listener->onTouchEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
    m_Listener->onTouchCancelled = [this](engine::Touch& touch) { onTouchEnded(touch); };
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(m_Listener, m_LevelSp.get());
}

bool LevelHitNode::onTouchBegan(engine::Touch& touch) {
    // Returning false drops the whole touch, so a locked level gets no moved or ended calls and
    // keeps its locked picture.
    if (!m_LevelSp || !DataHandle::getInstance()->isLevelUnlock(m_Level)) return false;
    // Tested in the pad's own space, so the map's scrolling and scale need no separate handling.
    // The edges count as inside.
    const engine::Vec2 local = m_LevelSp->convertToNodeSpace(touch.location);
    const engine::Size size = m_LevelSp->contentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) return false;
    // A pad scrolled out of the map's window still has its place in the scene, so the point must
    // also lie within the window.
    if (!isInVisibleArea(touch.location)) return false;
    m_LevelSp->setTexture(hitNodePictures(), m_PressedPicture);
    showStars(kStarPressedPicture);
    m_IsPressed = true;
    m_TouchTravel = 0;
    return true;
}

// The travel is summed over the whole touch: a slow drag of many short moves is a scroll too.
void LevelHitNode::onTouchMoved(engine::Touch& touch) {
    const engine::Vec2 step{touch.location.x - touch.previousLocation.x, touch.location.y - touch.previousLocation.y};
    m_TouchTravel += std::hypot(step.x, step.y);
    // Once withdrawn, the press does not come back, even if the finger returns. Four moves of 3
    // units add up to 12, above the limit of 10, though each is small. The pressed pictures stay
    // until the touch ends.
    if (m_TouchTravel > kMoveLimit) m_IsPressed = false;
}

void LevelHitNode::onTouchEnded(engine::Touch&) {
    // The pictures go back before the tap is judged, so that a touch that became a scroll restores
    // them too.
    if (m_LevelSp) m_LevelSp->setTexture(hitNodePictures(), m_NormalPicture);
    showStars(kStarPicture);
    // Read before the flag is cleared on the next line. The lock is asked again, as at the start
    // of the touch.
    const bool tapped = m_IsPressed && DataHandle::getInstance()->isLevelUnlock(m_Level);
    m_IsPressed = false;
    if (!tapped) return;
    if (GameLevelLayer* layer = GameLevelLayer::getInstance()) layer->addStartLevelNode(m_Level);
}

bool LevelHitNode::isInVisibleArea(engine::Vec2 worldPoint) const {
    // Climbs from the button's parent; the nearest scroll view decides, and any further out are
    // not asked.
    for (const engine::Node* node = parent(); node; node = node->parent()) {
        if (const auto* view = dynamic_cast<const engine::ScrollView*>(node)) {
            const engine::Vec2 local = view->convertToNodeSpace(worldPoint);
            const engine::Size size = view->viewSize();
            return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
        }
    }
    return true;
}

void LevelHitNode::showStars(const char* picture) {
    for (auto& [index, star] : m_Stars) {
        if (star) star->setTexture(hitNodePictures(), picture);
    }
}
