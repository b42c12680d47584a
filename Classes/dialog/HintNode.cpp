#include "dialog/HintNode.h"

#include <utility>

using engine::RefPtr;

RefPtr<HintNode> HintNode::create(const std::string& file, std::function<void()> action, bool removeWhenDone) {
    RefPtr<HintNode> banner(new HintNode(file, std::move(action), removeWhenDone));
    banner->setup();
    return banner;
}

HintNode::HintNode(const std::string& file, std::function<void()> action, bool removeWhenDone) : m_File(file) {
    m_ShowMode = kTransient;
    m_CcbiFile = m_File.c_str();
    m_RemoveAfterAppear = removeWhenDone;
    m_MaskEnabled = false;
    if (removeWhenDone) {
        m_AppearCallback = std::move(action);
        return;
    }
    // A banner that stays is held by its owner, and the base keeps it alive while the end of
    // its appear timeline runs: the wrapper may use it.
    m_AppearCallback = [this, action = std::move(action)] {
        endHidden();
        if (action) action();
    };
}

void HintNode::endHidden() {
    if (m_ContentNode) m_ContentNode->setVisible(false);
    m_IsShow = false;
}
