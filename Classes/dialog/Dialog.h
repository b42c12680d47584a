#pragma once

#include <cstdint>
#include <functional>

#include "bridge/VelmoraUtil.h"
#include "engine/Color.h"
#include "engine/LayerColor.h"
#include "engine/MemberAssigner.h"
#include "engine/Node.h"
#include "engine/SelectorResolver.h"

class DialogHost;

// The base of every pop-up. Its content is read once from an interface file (m_CcbiFile),
// opens with the file's "appear" timeline over a mask that blocks the screen below (and,
// for a modal dialog, a falling-leaf effect) and closes with "disappear", after which an
// optional callback runs. A dialog is a node that its owner keeps, hidden, between uses.
//
// States: created -> opening (appear running, shown, mask up) -> shown -> closing (not shown,
// mask gone, disappear running) -> hidden (content invisible, callback run) -> opening ...
// Engine thread only.
class Dialog : public engine::Node,
               public engine::SelectorResolver,
               public engine::MemberAssigner,
               public VelmoraUtil {
public:
    static constexpr int kOwnerZ = 8;
    static constexpr int kMaskZ = 2;
    static constexpr int kContentZ = 5;
    static constexpr int kLeafZ = 88;
    static constexpr const char* kLeafFile = "par_ccb/tankuang_leaf.ccbi";
    // Where the leaves start: centred, 20 units above the top edge of the design area; a
    // dialog starts them kLeafAbove above its own area instead (see contentArea()).
    static constexpr engine::Vec2 kLeafPosition{400, 1300};
    static constexpr float kLeafAbove = 20;
    static constexpr engine::Color4B kDefaultMaskColor{0, 0, 0, 100};
    static constexpr std::int32_t kModal = 0;
    static constexpr std::int32_t kTransient = 1;

    ~Dialog() override;

    // The dialog kept in `field`, made and added to `owner` at kOwnerZ on first need: each
    // dialog of a scene is made once and shown again on later needs.
    template <typename T>
    static T* madeOnce(engine::Node& owner, T*& field) {
        if (!field) {
            engine::RefPtr<T> dialog = T::create();
            field = dialog.get();
            owner.addChild(std::move(dialog), kOwnerZ);
        }
        return field;
    }

    // Called once, right after the content node is made and before it is added.
    virtual void initappear() {}
    // Fills the content each time the dialog opens.
    virtual void initContent() {}
    [[nodiscard]] virtual bool getIsShow() const { return m_IsShow; }

    // The base binds nothing; each dialog binds its own members and handlers.
    engine::MenuItem::Callback resolveMenuItemSelector(engine::Ref* target, std::string_view name) override;
    engine::ControlButton::Handler resolveControlSelector(engine::Ref* target, std::string_view name) override;
    bool assignMember(engine::Ref* target, std::string_view name, engine::Node* node) override;
    bool assignCustomProperty(engine::Ref* target, std::string_view name, const engine::Value& value) override;

    // Shows the dialog without filling it. False when it could not be shown: no content, or
    // another timeline (closing) is still running, so the request was dropped.
    bool baseappear();
    // baseappear(), then initContent() only when the dialog was shown: a dialog still closing
    // stays closed and its content untouched (the owner asks again later).
    virtual void appear();
    // Closes the dialog; `callback` (may be empty) runs once the content is hidden. True only
    // when the closing started: false when it was not shown or a timeline is still running
    // (it cannot close before it has finished opening), so no caller acts as if it closed.
    virtual bool disappear(std::function<void()> callback);
    // disappear(), and once the content is hidden `then` runs on the live host (not at all when
    // there is none). The same result as disappear().
    bool disappearToHost(std::function<void(DialogHost&)> then);
    // disappearToHost(), where the host's layer first closes through its own timeline; `then`
    // runs on the host live once that has finished.
    void disappearWithHost(std::function<void(DialogHost&)> then);
    // appear() when m_AppearOnSetup is set (transient banners).
    void setup();
    // Handlers the dialogs bind to their buttons.
    void close(engine::Ref* sender);
    void InviteFriend(engine::Ref* sender);
    // Calls `callback` after `delay` seconds through an action of this dialog.
    void WaitCallBack(float delay, std::function<void()> callback);

    [[nodiscard]] engine::Node* getContentNode() const { return m_ContentNode; }
    [[nodiscard]] engine::Node* getLeafNode() const { return m_LeafNode.get(); }
    // The box of the content's pictures as the dialog shows them at rest, in the dialog's space.
    [[nodiscard]] engine::Rect contentArea() const;
    [[nodiscard]] engine::LayerColor* getMaskLayer() const { return m_MaskLayer; }

protected:
    Dialog();

    // Centres a level caption and its number as one group inside the caption's parent,
    // keeping the distance between them; only x changes. Either may be null (nothing happens).
    static void centreLevelCaption(engine::Node* caption, engine::Node* number);

    void showMask();
    void hideMask();

    std::function<engine::RefPtr<engine::Node>()> m_ContentCreator;
    std::function<void()> m_AppearCallback;
    engine::Node* m_ContentNode = nullptr;  // child at kContentZ
    // Held, because the effect removes itself when done; a child of m_LeafClip.
    engine::RefPtr<engine::Node> m_LeafNode;
    engine::Node* m_LeafClip = nullptr;  // child at kLeafZ: shows the leaves within contentArea()
    engine::LayerColor* m_MaskLayer = nullptr;  // child at kMaskZ while shown
    std::int32_t m_ShowMode = kModal;
    bool m_RemoveAfterAppear = false;
    bool m_MaskEnabled = true;
    bool m_AppearOnSetup = true;
    const char* m_CcbiFile = nullptr;
    const char* m_AppearName = "appear";
    const char* m_DisappearName = "disappear";
    bool m_MaskSwallows = true;
    engine::Color4B m_MaskColor = kDefaultMaskColor;
    bool m_IsShow = false;

private:
    [[nodiscard]] engine::RefPtr<engine::Node> readContentFile();
    bool createContent();
    // A file whose appear or disappear timeline starts itself again could never let the
    // dialog open or close: refused.
    [[nodiscard]] bool hasClosingTimelines(engine::Node* content) const;
    void runTransientAppear();
    void addLeaf();
    void stopLeaf();
};
