#pragma once

#include <map>
#include <string>

#include "engine/Label.h"
#include "engine/MemberAssigner.h"
#include "engine/MemberBinding.h"
#include "engine/Node.h"
#include "engine/NodeLoadListener.h"
#include "engine/SelectorResolver.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

// One level's button on the map, the root of "ccbi/levelHitNode.ccbi": the pad picture, the
// level number, up to three stars and a light ring (child tag 777) shown where the avatar
// stands. A tap on an open level opens its start dialog on the map.
//
// The touch listener sits on the pad sprite and never swallows, so the map keeps scrolling
// under the finger. A touch opens the dialog only when it began inside the pad and inside
// the map's visible area and the finger travelled at most kMoveLimit in total.
class LevelHitNode : public engine::Node,
                     public engine::MemberAssigner,
                     public engine::SelectorResolver,
                     public engine::NodeLoadListener {
public:
    static constexpr const char* kFile = "ccbi/levelHitNode.ccbi";
    static constexpr const char* kLoaderName = "LevelHitNode";
    static constexpr int kLightRingTag = 777;
    static constexpr float kMoveLimit = 10.0f;
    static constexpr const char* kLockedPicture = "ui/map/Checkpoint1.png";
    static constexpr const char* kNormalPicture = "ui/map/Checkpoint3.png";
    static constexpr const char* kPressedPicture = "ui/map/Checkpoint2.png";
    static constexpr const char* kBossNormalPicture = "ui/map/Checkpoint5.png";
    static constexpr const char* kBossPressedPicture = "ui/map/Checkpoint4.png";
    static constexpr const char* kStarPicture = "ui/map/xingxing1.png";
    static constexpr const char* kStarPressedPicture = "ui/map/xingxing2.png";

    [[nodiscard]] static engine::RefPtr<LevelHitNode> create();

    // Binds the button to `level` and draws it from the catalogue and the stored progress.
    // The pad sprite takes the node name "level<N>", by which scripts tap it.
    void setLevelId(int level);
    void setLightQuanVisible(bool visible);
    void hideLevelLockState();
    void addTouchListener();

    [[nodiscard]] int getLevel() const { return m_Level; }
    [[nodiscard]] engine::Sprite* getLevelSp() const { return m_LevelSp.get(); }
    [[nodiscard]] engine::Node* getLightQuan() const { return m_LightQuan; }
    [[nodiscard]] bool isPressed() const { return m_IsPressed; }

    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    LevelHitNode();
    // The file's members.
    [[nodiscard]] static const engine::MemberTable<LevelHitNode>& members();
    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    // The touch point lies inside the scroll view that shows the map (or there is none).
    [[nodiscard]] bool isInVisibleArea(engine::Vec2 worldPoint) const;
    void showStars(const char* picture);

    int m_Level = 0;
    engine::RefPtr<engine::Label> m_LevelLa;
    engine::RefPtr<engine::Sprite> m_LevelSp;
    std::map<int, engine::RefPtr<engine::Sprite>> m_Stars;
    engine::Node* m_LightQuan = nullptr;  // a child of this node
    bool m_IsPressed = false;
    float m_TouchTravel = 0;  // total finger travel of the current touch
    std::string m_NormalPicture = kNormalPicture;
    std::string m_PressedPicture = kPressedPicture;
    engine::RefPtr<engine::TouchListener> m_Listener;
};
