/*
 * Reads the running scene's node tree and reports what is shown: dialogs, pressable nodes, and
 * texts with their world boxes. The list queries and the dialog part of isAtRest share walkShown,
 * which visits visible nodes in drawing order, so later entries lie in front and find searches
 * from the back. Results hold plain node pointers, so they should be used before the scene
 * changes.
 */
#include "driver/SceneView.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "dialog/Dialog.h"
#include "driver/BoardDriver.h"
#include "engine/BitmapFontLabel.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TimelineManager.h"
#include "scene/GamePlayScene.h"

namespace {

// Visits `node` and its visible descendants from back to front. A hidden node cuts off its whole
// subtree. The children must be sorted by z, since the first loop stops at the first one that is
// not negative: with z of -1, 0 and 2 the order is the -1 child, the node, then the 0 and 2
// children. `visit` must not add or remove children, because the index is carried on across the
// call.
template <typename Visit>
void walkShown(engine::Node& node, const Visit& visit) {
    if (!node.isVisible()) return;
    // Children with negative z draw before their parent.
    const auto& children = node.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i) walkShown(*children[i], visit);
    visit(node);
    for (; i < children.size(); ++i) walkShown(*children[i], visit);
}

// A menu item counts only when it and its direct parent menu are both enabled. A control button
// answers for itself, and any other node needs a touch listener registered with the dispatcher.
bool isTouchEnabled(const engine::Node& node) {
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
        const auto* menu = dynamic_cast<const engine::Menu*>(item->parent());
        return item->isEnabled() && menu && menu->isEnabled();
    }
    if (const auto* button = dynamic_cast<const engine::ControlButton*>(&node)) return button->isEnabled();
    return engine::Director::instance().eventDispatcher().hasTouchListener(&node);
}

// The world box of `local`, a rectangle in the node's space.
engine::Rect worldBox(const engine::Node& node, const engine::Rect& local) {
    // All four corners are converted because a rotated or flipped node can put any of them at an
    // edge: a 10 by 20 box turned by 90 degrees becomes 20 by 10.
    const engine::Vec2 corners[] = {node.convertToWorldSpace(local.origin),
                                    node.convertToWorldSpace({local.maxX(), local.minY()}),
                                    node.convertToWorldSpace({local.minX(), local.maxY()}),
                                    node.convertToWorldSpace({local.maxX(), local.maxY()})};
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const engine::Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return {left, bottom, right - left, top - bottom};
}

engine::Rect worldBox(const engine::Node& node) { return worldBox(node, {{0, 0}, node.contentSize()}); }

// The text of a label node and its box in the node's space; false for other nodes.
bool labelText(const engine::Node& node, std::string& text, engine::Rect& local) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        text = label->string();
        // The text can fill just a part of the label's area, so its own origin and size are used
        // here rather than the content size.
        local = {label->textOrigin(), label->textSize()};
        return true;
    }
    if (const auto* label = dynamic_cast<const engine::BitmapFontLabel*>(&node)) {
        text = label->string();
        local = {{0, 0}, label->contentSize()};
        return true;
    }
    return false;
}

// Whether some of `box` shows: inside the screen and every clipping scroll view above `node`.
bool isOnScreen(const engine::Node& node, const engine::Rect& box) {
    const engine::Size screen = engine::Director::instance().visibleSize();
    // The box is cut down by the screen first and then by each clipping view on the way up to the
    // root; whatever is left is the part that shows.
    engine::Rect shown = box.intersection({{0, 0}, screen});
    for (const engine::Node* p = node.parent(); p; p = p->parent()) {
        const auto* view = dynamic_cast<const engine::ScrollView*>(p);
        // The clip is the view's window, not its content size, which can be larger than the window
        // when the content scrolls.
        if (view && view->isClippingToBounds()) shown = shown.intersection(worldBox(*view, {{0, 0}, view->viewSize()}));
    }
    // A box left with no width or no height, such as a label without area, counts as not shown.
    return shown.size.width > 0 && shown.size.height > 0;
}

}  // namespace

// All three names are compared, not just the one kept in `name`, so a node listed by its handler
// name can still be found by its member name.
bool SceneView::Touchable::answersTo(std::string_view wanted) const {
    return node->name() == wanted || node->memberName() == wanted || node->handlerName() == wanted;
}

// typeid on the reference gives the node's actual class, not engine::Node. The demangled text is
// allocated with malloc, hence std::free as the deleter; if demangling fails, the mangled name is
// returned instead.
std::string SceneView::className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

// The scene's first child is taken as its layer. A scene without children gives its own class
// name.
std::string SceneView::sceneName() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return {};
    if (scene->childrenCount() == 0) return className(*scene);
    return className(*scene->children().front());
}

// A dialog must both be reached by the walk, so that no ancestor hides it, and report itself as
// shown.
std::vector<Dialog*> SceneView::shownDialogs() {
    std::vector<Dialog*> dialogs;
    if (engine::Scene* scene = engine::Director::instance().runningScene()) {
        walkShown(*scene, [&](engine::Node& node) {
            if (auto* dialog = dynamic_cast<Dialog*>(&node); dialog && dialog->getIsShow()) dialogs.push_back(dialog);
        });
    }
    return dialogs;
}

std::vector<SceneView::Touchable> SceneView::touchables() {
    std::vector<Touchable> found;
    if (engine::Scene* scene = engine::Director::instance().runningScene()) {
        walkShown(*scene, [&](engine::Node& node) {
            if (!isTouchEnabled(node)) return;
            // The reference is bound to one of the node's own strings, in order of preference;
            // push_back copies it into the result. Nodes with none of the three names are left
            // out, as a script could not address them. Unlike labels(), this list has no screen
            // test.
            const std::string& name = !node.handlerName().empty() ? node.handlerName()
                                      : !node.memberName().empty() ? node.memberName()
                                                                   : node.name();
            if (!name.empty()) found.push_back({&node, name, worldBox(node)});
        });
    }
    return found;
}

std::vector<SceneView::ShownText> SceneView::labels() {
    std::vector<ShownText> found;
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return found;
    walkShown(*scene, [&](engine::Node& node) {
        std::string text;
        engine::Rect local;
        // The opacity asked for is the displayed one, so a label at zero is skipped even though
        // the node is visible.
        if (!labelText(node, text, local) || text.empty() || node.displayedOpacity() == 0) return;
        const engine::Rect box = worldBox(node, local);
        if (isOnScreen(node, box)) found.push_back({std::move(text), box});
    });
    return found;
}

// The search runs backwards so that the front-most match wins when names repeat. The result points
// into `all`, which must outlive it and stay unchanged.
const SceneView::Touchable* SceneView::find(const std::vector<Touchable>& all, std::string_view name) {
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->answersTo(name)) return &*it;
    }
    return nullptr;
}

// Dialogs are checked before the board, so a dialog whose content is still animating means no rest
// even while the board is held.
bool SceneView::isAtRest() {
    if (engine::Scene* scene = engine::Director::instance().runningScene()) {
        bool busy = false;
        walkShown(*scene, [&](engine::Node& node) {
            auto* dialog = dynamic_cast<Dialog*>(&node);
            // getIsShow is not asked here: a dialog that is opening or closing counts as busy
            // through its content node's timelines or actions, whatever its shown flag says.
            if (!dialog || !dialog->getContentNode()) return;
            const engine::TimelineManager* timelines = engine::TimelineManager::of(dialog->getContentNode());
            if (timelines && timelines->isRunning()) busy = true;
            if (dialog->getContentNode()->numberOfRunningActions() > 0) busy = true;
        });
        if (busy) return false;
    }
    // A board held under a dialog waits without moving.
    GamePlayLayer* play = GamePlayLayer::getInstance();
    if (play && play->isBoardHeld()) return true;
    return BoardDriver::isBoardAtRest();
}
