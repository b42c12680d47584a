#pragma once

#include <functional>
#include <string>

#include "dialog/Dialog.h"

// A banner over the board (level completed, super star time, five moves or ten seconds left,
// great, no possible move): a dialog in its transient mode, without mask, that shows itself
// at creation, plays its "appear" timeline once, then leaves its owner (when asked to) and
// runs its action. A banner that stays (the no-possible-move banner, shown again on later
// needs) ends each showing hidden and not shown.
class HintNode : public Dialog {
public:
    // `action` (may be empty) runs when the appear timeline has played, after the banner has
    // left its owner when `removeWhenDone`; it must not rely on the banner. The caller adds the
    // banner to its owner.
    [[nodiscard]] static engine::RefPtr<HintNode> create(const std::string& file, std::function<void()> action,
                                                         bool removeWhenDone);

    [[nodiscard]] const std::string& getFile() const { return m_File; }

private:
    HintNode(const std::string& file, std::function<void()> action, bool removeWhenDone);
    void endHidden();

    std::string m_File;  // m_CcbiFile points into it
};
