/*
 * Runs the life of a dialog: content is made on the first appear, shown with its opening timeline,
 * mask and leaves, then hidden by disappear and kept for the next time. m_IsShow and the running
 * timeline form the state: appear is refused while another timeline plays, and disappear while any
 * timeline plays. Work that must wait for a timeline is put in a sequence on the content node,
 * delayed by that timeline's duration. Subclasses name their content file and fill the content in
 * initContent, which appear calls after the content exists.
 */
#include "dialog/Dialog.h"

#include <set>
#include <string>
#include <utility>

#include "data/MusicHandle.h"
#include "dialog/DialogHost.h"
#include "engine/CallFunc.h"
#include "engine/ClippingNode.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TimelineManager.h"
#include "engine/TouchListener.h"
#include "shell/EffectFiles.h"

using engine::RefPtr;

Dialog::Dialog() {
    // The file is read when the creator is called, not here, since a subclass sets m_CcbiFile in
    // its own constructor, which runs after this one.
    m_ContentCreator = [this] { return readContentFile(); };
}

Dialog::~Dialog() = default;

engine::MenuItem::Callback Dialog::resolveMenuItemSelector(engine::Ref*, std::string_view) { return {}; }

engine::ControlButton::Handler Dialog::resolveControlSelector(engine::Ref*, std::string_view) { return {}; }

bool Dialog::assignMember(engine::Ref*, std::string_view, engine::Node*) { return false; }

bool Dialog::assignCustomProperty(engine::Ref*, std::string_view, const engine::Value&) { return false; }

RefPtr<engine::Node> Dialog::readContentFile() {
    if (!m_CcbiFile) return nullptr;
    return EffectFiles::load(m_CcbiFile, this);
}

// Follows the chain of next timelines from both names and fails when a name comes up twice: A, B,
// A stops at the second A. A looping chain would keep isRunning true, and disappear refuses while
// it is. Content without timelines passes, as there is nothing to wait for.
bool Dialog::hasClosingTimelines(engine::Node* content) const {
    engine::TimelineManager* timelines = engine::TimelineManager::of(content);
    if (!timelines) return false;
    for (const char* name : {m_AppearName, m_DisappearName}) {
        std::set<std::string> seen;
        for (std::string at = name; !at.empty(); at = timelines->nextOf(at)) {
            if (!seen.insert(at).second) return false;
        }
    }
    return true;
}

bool Dialog::createContent() {
    RefPtr<engine::Node> content = m_ContentCreator();
    if (!content) return false;
    if (!hasClosingTimelines(content.get())) {
        engine::log::error("Dialog: %s: the \"%s\" or \"%s\" timeline loops, so the dialog could never "
                           "open or close; not shown",
                           m_CcbiFile ? m_CcbiFile : "(content)", m_AppearName, m_DisappearName);
        return false;
    }
    // A plain pointer, taken before the reference is moved into addChild; from then on the child
    // list keeps the content alive. On the failing paths above it stays null, so the next appear
    // tries to create the content again.
    m_ContentNode = content.get();
    initappear();
    addChild(std::move(content), kContentZ);
    return true;
}

bool Dialog::baseappear() {
    if (!m_ContentNode && !createContent()) return false;
    engine::TimelineManager* timelines = engine::TimelineManager::of(m_ContentNode);
    if (timelines) {
        if (timelines->isRunning()) {
            // An opening already under way is left to go on rather than restarted. If another
            // timeline runs, such as the closing one, appear fails and initContent is not called.
            if (timelines->runningTimeline() != m_AppearName) return false;
        } else {
            timelines->runTimeline(m_AppearName);
        }
    }
    m_ContentNode->setVisible(true);
    m_IsShow = true;
    showMask();
    if (m_ShowMode == kTransient) {
        runTransientAppear();
    } else if (m_ShowMode == kModal) {
        addLeaf();
    }
    return true;
}

void Dialog::runTransientAppear() {
    engine::TimelineManager* timelines = engine::TimelineManager::of(m_ContentNode);
    float duration = 0;
    if (timelines) {
        timelines->runTimeline(m_AppearName);
        duration = timelines->durationOf(m_AppearName);
    }
    // The sequence holds its own copies: the callback still runs after the banner has left
    // its owner, and must not rely on the banner object.
    const bool removeAfter = m_RemoveAfterAppear;
    std::function<void()> callback = m_AppearCallback;
    // Holds the banner for as long as the sequence exists. Without timelines the duration stays 0
    // and the callback follows with no wait.
    RefPtr<Dialog> self(this);
    m_ContentNode->runAction(engine::Sequence::create(
        engine::DelayTime::create(duration), engine::CallFunc::create([self, removeAfter, callback] {
            // Removing the banner can destroy the sequence and, with it, this function and its
            // captures. The local copies keep the banner and the callback alive until the last
            // line has run.
            RefPtr<Dialog> keep = self;
            std::function<void()> then = callback;
            if (removeAfter) keep->removeFromParent();
            if (then) then();
        })));
}

// The leaves fall from just above the dialog's own area and show only over it, so that they
// never fall over the counters of the screen below; the clip holds the effect in this
// dialog's space.
void Dialog::addLeaf() {
    // Opening again replaces the old clip and its leaves, so effects do not pile up.
    if (m_LeafClip) m_LeafClip->removeFromParent();
    m_LeafClip = nullptr;
    m_LeafNode = EffectFiles::load(kLeafFile);
    if (!m_LeafNode) return;
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(m_LeafNode.get())) particles->setBlendAdditive(false);
    const engine::Rect box = contentArea();
    m_LeafNode->setPosition(kLeafPosition.x, box.maxY() + kLeafAbove);
    RefPtr<engine::Node> area = engine::Node::create();
    // With the anchor at the lower left corner, the position is the corner of the box and the area
    // covers exactly the box.
    area->setAnchorPoint({0, 0});
    area->setPosition(box.origin);
    area->setContentSize(box.size);
    RefPtr<engine::ClippingNode> clip = engine::ClippingNode::create(std::move(area));
    clip->addChild(m_LeafNode);
    m_LeafClip = clip.get();
    addChild(std::move(clip), kLeafZ);
}

// No leaf starts falling once the dialog closes; the ones falling finish inside its area.
void Dialog::stopLeaf() {
    // A dialog without leaves has a null node here; the cast then gives null and nothing happens.
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(m_LeafNode.get())) particles->stopSystem();
}

engine::Rect Dialog::contentArea() const {
    engine::Rect area;
    // An empty rectangle sits at 0,0, and joining it with the first picture would stretch the area
    // to that corner. The first picture therefore replaces it.
    bool first = true;
    // The pictures make the area: menus, scroll views and layers may span the whole screen.
    for (const RefPtr<engine::Node>& child : m_ContentNode->children()) {
        if (!dynamic_cast<const engine::Sprite*>(child.get())) continue;
        const engine::Rect box = child->boundingBox();
        area = first ? box : area.unionWith(box);
        first = false;
    }
    // At rest the content stands unscaled at its position.
    const engine::Size size = m_ContentNode->contentSize();
    const engine::Vec2 anchor = m_ContentNode->anchorPoint();
    // Moves the area from the content's space to the dialog's. Content of 600 by 800 with anchor
    // 0.5, 0.5 at 360, 640 has its corner at 60, 240, so a picture at 20, 30 lands at 80, 270. The
    // opening timeline may be scaling the content at this moment, so its own bounding box is not
    // used.
    const engine::Vec2 origin = m_ContentNode->position() - engine::Vec2{anchor.x * size.width, anchor.y * size.height};
    return {area.origin + origin, area.size};
}

void Dialog::appear() {
    if (baseappear()) initContent();
}

// Centres caption and number as one block and keeps the gap between them. It takes both x
// positions as left edges in the same parent. With a width of 600, caption at 200, number at 300
// and 40 wide, the block is 140 wide, so the caption goes to 230 and the number to 330.
void Dialog::centreLevelCaption(engine::Node* caption, engine::Node* number) {
    if (!caption || !number || !caption->parent()) return;
    const float width = caption->parent()->contentSize().width;
    const float gap = number->positionX() - caption->positionX();
    const float left = (width - (gap + number->boundingBox().size.width)) * 0.5f;
    caption->setPositionX(left);
    number->setPositionX(left + gap);
}

bool Dialog::disappearToHost(std::function<void(DialogHost&)> then) {
    // The host is looked up after the closing, since it may have changed or gone meanwhile; with
    // no host the step is dropped. A false result means the dialog did not start closing and the
    // step will not run.
    return disappear([then = std::move(then)] {
        if (DialogHost* host = DialogHost::current()) then(*host);
    });
}

// Closes this dialog, then the host, then runs the step. The host is looked up afresh after its
// own closing instead of keeping the earlier reference.
void Dialog::disappearWithHost(std::function<void(DialogHost&)> then) {
    disappearToHost([then = std::move(then)](DialogHost& host) {
        host.disappear([then] {
            if (DialogHost* now = DialogHost::current()) then(*now);
        });
    });
}

bool Dialog::disappear(std::function<void()> callback) {
    if (!m_IsShow || !m_ContentNode) return false;
    engine::TimelineManager* timelines = engine::TimelineManager::of(m_ContentNode);
    // Refuses during the opening as well as during the closing, so the caller's callback is not
    // kept for later. Callers that need it to run must look at the result.
    if (timelines && timelines->isRunning()) return false;
    hideMask();
    stopLeaf();
    // Cleared at the start of the closing, so a second call returns false and cannot queue a
    // second callback.
    m_IsShow = false;
    float duration = 0;
    if (timelines) {
        timelines->runTimeline(m_DisappearName);
        duration = timelines->durationOf(m_DisappearName);
    }
    engine::Node* content = m_ContentNode;
    m_ContentNode->runAction(engine::Sequence::create(
        engine::DelayTime::create(duration), engine::CallFunc::create([content, callback = std::move(callback)] {
            // Hiding comes before the callback because the callback may open this dialog again,
            // and hiding afterwards would undo that.
            content->setVisible(false);
            if (callback) callback();
        })));
    return true;
}

void Dialog::setup() {
    if (m_AppearOnSetup) appear();
}

void Dialog::close(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    disappear({});
}

void Dialog::InviteFriend(engine::Ref*) {
    MusicHandle::playTouchBtnEffect();
    addFaceBookEvent(UA_FB_INVITE_FB, {}, {});
}

void Dialog::WaitCallBack(float delay, std::function<void()> callback) {
    // Runs on the dialog itself and not on its content, apart from the opening and closing
    // sequences.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(callback))));
}

void Dialog::showMask() {
    if (!m_MaskEnabled || m_MaskLayer) return;
    const engine::Size size = engine::Director::instance().visibleSize();
    RefPtr<engine::LayerColor> mask = engine::LayerColor::create(m_MaskColor, size.width, size.height);
    if (m_MaskSwallows) {
        RefPtr<engine::TouchListener> listener = engine::TouchListener::create();
        listener->setSwallowTouches(true);
        // Returning true claims the touch, and swallowing then keeps it from the listeners behind
        // the mask. Both are needed to block the screen below.
        listener->onTouchBegan = [](engine::Touch&) { return true; };
        engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener, mask.get());
    }
    m_MaskLayer = mask.get();
    addChild(std::move(mask), kMaskZ);
}

void Dialog::hideMask() {
    if (!m_MaskEnabled || !m_MaskLayer) return;
    engine::Director::instance().eventDispatcher().removeListenersForNode(m_MaskLayer);
    m_MaskLayer->removeFromParent();
    // Must be cleared, as showMask takes a set pointer to mean that a mask is already up and would
    // add none at the next opening.
    m_MaskLayer = nullptr;
}
