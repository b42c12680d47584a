/*
 * Builds the overlay that marks a special cell. The mode picks the look: the three direction modes
 * use a stripe picture with added light and a separate flash node, while the colour mode puts a
 * spinning animation behind a clipping shape. The overlay owns a reference to its flash but is not
 * its parent, so the two are placed and removed separately.
 */
#include "board/ToolSp.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "shell/EffectFiles.h"

using engine::RefPtr;

namespace {

const char* overlayPicture(int mode) {
    switch (mode) {
        case COMBO_H:
            return "particle/heng.jpg";
        case COMBO_V:
            return "particle/shu.jpg";
        case COMBO_HV:
            return "particle/shizi.jpg";
        default:
            return ToolSp::kColourBaseFile;
    }
}

const char* flashFile(int mode) {
    switch (mode) {
        case COMBO_H:
            return "par_ccb/play_direction_h.ccbi";
        case COMBO_V:
            return "par_ccb/play_direction_s.ccbi";
        case COMBO_HV:
            return "par_ccb/play_direction_sh.ccbi";
        default:
            return nullptr;
    }
}

}  // namespace

RefPtr<ToolSp> ToolSp::createToolSp(int row, int col, int mode) {
    RefPtr<ToolSp> overlay(new ToolSp());
    if (!overlay->init(row, col, mode)) return nullptr;
    return overlay;
}

bool ToolSp::init(int row, int col, int mode) {
    setTexture(engine::Director::instance().textureCache(), overlayPicture(mode));
    if (!texture()) return false;
    m_toolMode = mode;
    // The cell is set first because the overlay and its flash both take their position from it.
    setCell(row, col);
    setPosition(getItemPosition());
    if (mode == COMBO_COLOR) {
        RefPtr<engine::ClippingNode> clip = engine::ClippingNode::create(
            engine::Sprite::create(engine::Director::instance().textureCache(), kColourClipFile));
        clip->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
        if (RefPtr<engine::Node> spin = EffectFiles::load(kColourSpinFile)) clip->addChild(spin);
        addChild(clip);
    } else {
        // The stripes are drawn on black: added light keeps only the stripe.
        setBlendMode(engine::BlendMode::Additive);
    }
    if (const char* file = flashFile(mode)) {
        m_flash = EffectFiles::load(file);
        // A flash that fails to load is left null and the overlay still works; only a missing
        // overlay picture makes creation fail.
        if (m_flash) m_flash->setPosition(getItemPosition());
    }
    return true;
}

void ToolSp::removeFromParent(bool cleanup) {
    // The flash is not a child of the overlay, so removing the overlay alone would leave it on the
    // board.
    if (m_flash) m_flash->removeFromParent(cleanup);
    ItemSp::removeFromParent(cleanup);
}
