#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

class Dialog;

// What a player sees of the running scene, as the script driver needs it: the scene's layer
// class, the dialogs that are shown, and the nodes a finger can press, in drawing order
// (front-most last). Read fresh on every call; nothing is kept between frames.
class SceneView final {
public:
    struct Touchable {
        engine::Node* node = nullptr;
        std::string name;  // the handler name, else the member name, else the node's name
        engine::Rect box;  // in design space
        [[nodiscard]] bool answersTo(std::string_view wanted) const;
    };
    struct ShownText {
        std::string text;
        engine::Rect box;  // the text's own box (not a label's larger area), in design space
    };

    // The class of the node, as written in the code ("GameMainLayer").
    [[nodiscard]] static std::string className(const engine::Node& node);
    // The running scene's layer class; empty when no scene runs.
    [[nodiscard]] static std::string sceneName();
    [[nodiscard]] static std::vector<Dialog*> shownDialogs();
    // Visible, touch-enabled nodes that have a name of some kind, front-most last.
    [[nodiscard]] static std::vector<Touchable> touchables();
    // Text labels (TTF and bitmap-font) with text, drawn at some opacity, not wholly outside
    // the screen or a scroll view that clips them; front-most last.
    [[nodiscard]] static std::vector<ShownText> labels();
    // The front-most touchable answering to `name`, or null.
    [[nodiscard]] static const Touchable* find(const std::vector<Touchable>& all, std::string_view name);
    // Whether no dialog is opening or closing (and the play scene's board is at rest).
    [[nodiscard]] static bool isAtRest();
};
