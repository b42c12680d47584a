#pragma once

#include <functional>

#include "engine/EventListener.h"

namespace engine {

// Key codes the game knows. The phone's back key arrives as kBack; the desktop sends it for
// Escape, and kBackspace for Backspace (the game accepts both as "back").
enum KeyCode : int {
    kKeyBack = 6,
    kKeyBackspace = 59,
};

// Hears every key press and release, in dispatch order; keys are never claimed.
class KeyListener : public EventListener {
public:
    static RefPtr<KeyListener> create() { return RefPtr<KeyListener>(new KeyListener()); }

    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;

private:
    KeyListener() = default;
};

}  // namespace engine
