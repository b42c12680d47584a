#pragma once

#include <functional>
#include <map>
#include <string_view>

#include "engine/MemberAssigner.h"
#include "engine/MemberBinding.h"
#include "engine/Node.h"
#include "engine/NodeLoadListener.h"
#include "engine/ScrollView.h"
#include "engine/SelectorResolver.h"
#include "scene/LevelHitNode.h"

// The map content inside the map's scroll view, the root of "ccbi/mapDelegate.ccbi": the map
// pictures, the 120 level buttons (members "level1" ... "level120") and the avatar
// ("m_RoleHit", whose child of tag 456 shows the signed-in player's picture).
//
// At most one exists; getInstance() returns it while it exists. Engine thread only.
class MapDelegate : public engine::Node,
                    public engine::MemberAssigner,
                    public engine::SelectorResolver,
                    public engine::NodeLoadListener {
public:
    static constexpr const char* kFile = "ccbi/mapDelegate.ccbi";
    static constexpr const char* kLoaderName = "MapDelegate";
    static constexpr int kAvatarPictureTag = 456;
    static constexpr float kAvatarPictureSide = 110.0f;
    // A button this high above the view's bottom is what scrolling to a level shows.
    static constexpr float kLevelViewHeight = 640.0f;
    static constexpr float kWalkDuration = 2.5f;
    static constexpr float kWalkScrollDuration = 4.0f;
    static constexpr float kUnlockEffectDuration = 0.85f;
    static constexpr float kStartDialogDelay = 0.5f;
    static constexpr const char* kUnlockLightFile = "par_ccb/map_unlock_light.ccbi";
    static constexpr const char* kUnlockStarFile = "par_ccb/map_unlock_star.ccbi";

    // The level a button's member name stands for ("level1" to "level120"); 0 for any other
    // name.
    [[nodiscard]] static int levelOfButtonName(std::string_view name);

    [[nodiscard]] static engine::RefPtr<MapDelegate> create();
    [[nodiscard]] static MapDelegate* getInstance();
    ~MapDelegate() override;

    // The button's position in the map content's coordinates ((0, 0) for an unbound level).
    [[nodiscard]] engine::Vec2 getLevelBtnPos(int level) const;
    // Scrolls so that the level's button stands kLevelViewHeight above the view's bottom,
    // never past the map's bottom; at once when duration is 0.
    void setDelegateOffsetByLevel(int level, float duration);
    void letRoleAtLevelPos(int level);
    void letLightQuanShow(int level);
    // The walk from the current level to the next one, ending with the start dialog there.
    void nextLevelMoveOpt();
    // Puts the signed-in player's picture into the avatar (nothing when signed out or the
    // picture file is missing).
    void resetRoleImage();

    [[nodiscard]] LevelHitNode* getLevelBtn(int level) const;
    [[nodiscard]] engine::Node* getRole() const { return m_RoleHit.get(); }
    [[nodiscard]] int getLightQuanLevel() const { return m_LightQuanLevel; }

    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    MapDelegate();
    // The file's members: the avatar and the level buttons.
    [[nodiscard]] static const engine::MemberTable<MapDelegate>& members();
    [[nodiscard]] engine::ScrollView* scrollView() const;
    void showUnlockEffects(int level);
    void endUnlockEffects(int level);

    int m_LightQuanLevel = 0;  // the level whose button shows the light ring, 0 for none
    std::map<int, engine::RefPtr<LevelHitNode>> m_LevelBtns;
    engine::RefPtr<engine::Node> m_RoleHit;
    engine::RefPtr<engine::Node> m_UnlockLight;  // children of a button while they play
    engine::RefPtr<engine::Node> m_UnlockStar;

    static MapDelegate* s_instance;
};
