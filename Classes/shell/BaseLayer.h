#pragma once

#include <functional>
#include <string_view>

#include "bridge/VelmoraUtil.h"
#include "engine/Layer.h"

// The common base of the game's scene layers and of the board: a layer joined with the
// platform-event mix-in, so that every screen owns its bridge group for as long as it lives.
class BaseLayer : public engine::Layer, public VelmoraUtil {
public:
    // The root of the interface file `file`, read with this layer as the owner of its named
    // members and handlers. Returned, not added: the caller places it. Null (one log line)
    // when the file cannot be read.
    [[nodiscard]] engine::RefPtr<engine::Node> getCcbiNode(std::string_view file);

    // Calls `callback` after `delay` seconds, through an action of this layer (dropped when the
    // layer is removed first).
    void WaitCallBack(float delay, std::function<void()> callback);
    // Calls `onBack` when the back key (or Backspace, its desktop twin) is released, through a
    // key listener on this layer (gone with it).
    void listenToBackKey(std::function<void()> onBack);

protected:
    // Of the director's design size.
    BaseLayer();
};
