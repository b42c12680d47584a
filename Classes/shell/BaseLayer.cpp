/*
 * Gives layers short forms of the shared helpers, passing the layer itself as file owner, action
 * target or listener node, which ties the work to its lifetime.
 */
#include "shell/BaseLayer.h"

#include "engine/Director.h"
#include "engine/KeyListener.h"
#include "shell/Func.h"

BaseLayer::BaseLayer() : engine::Layer(engine::Director::instance().designSize()) {}

engine::RefPtr<engine::Node> BaseLayer::getCcbiNode(std::string_view file) { return func::getCcbiNode(file, this); }

void BaseLayer::WaitCallBack(float delay, std::function<void()> callback) {
    func::afterSomeTimeToDo(this, delay, std::move(callback));
}

void BaseLayer::listenToBackKey(std::function<void()> onBack) {
    engine::RefPtr<engine::KeyListener> listener = engine::KeyListener::create();
    listener->onKeyReleased = [onBack = std::move(onBack)](int keyCode) {
        // Called unchecked, so onBack must not be empty: calling an empty std::function throws.
        if (keyCode == engine::kKeyBack || keyCode == engine::kKeyBackspace) onBack();
    };
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener, this);
}
