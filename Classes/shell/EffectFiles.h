#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

// The one place where the game turns an interface or effect file name ("par_ccb/Vegetable.ccbi",
// "par_ccb/item_2.ccbi", ...) into a node. Every screen's file (BaseLayer::getCcbiNode) and
// every animated piece, removal, line, booster and star effect of the board comes from load();
// the rest of the game only knows the file names, the named timelines and the tagged children
// of these files.
//
// A loaded root carries its timeline player as its user object (timelinePlayer()). Effects
// play their kDefaultTimeline by themselves from the moment they are shown.
class EffectFiles final {
public:
    static constexpr std::string_view kDefaultTimeline = "Default Timeline";

    // The root node of the effect file, with `owner` as the owner of its named members (may be
    // null). An unknown or unreadable file gives null and one log line naming it.
    [[nodiscard]] static engine::RefPtr<engine::Node> load(std::string_view file,
                                                           engine::Ref* owner = nullptr);

    // The picture `name` (null when missing). Kept by name for the rest of the run, so the
    // pictures every new piece needs cost no file lookups.
    [[nodiscard]] static engine::RefPtr<engine::Texture> picture(std::string_view name);
    // picture(), or the engine's "missing picture" stand-in when it is missing or broken: for
    // what is played with (the pieces), which must never be invisible. Never null.
    [[nodiscard]] static engine::RefPtr<engine::Texture> pictureOrStandIn(std::string_view name);
    // Forgets the read effect files and the kept pictures (for tools and tests that change
    // the resource folder).
    static void clearCaches();
    // Counts the clearings (starting at 1), so that callers keeping pictures of their own know
    // when to take them again.
    [[nodiscard]] static std::uint64_t pictureGeneration();

    // The timeline player of a loaded root, or null (a node that did not come from load()).
    [[nodiscard]] static engine::Ref* timelinePlayer(const engine::Node* root);
    // Plays the named timeline from its start; nothing for a null player or an unknown name.
    static void runTimeline(engine::Ref* player, std::string_view name);
    // The timeline's length in seconds; 0 for a null player or an unknown name.
    [[nodiscard]] static float timelineDuration(engine::Ref* player, std::string_view name);
    // The name of the timeline playing now, or empty.
    [[nodiscard]] static std::string runningTimeline(engine::Ref* player);

    // Writes `text` into a text node of an effect file (nothing for other nodes).
    static void setText(engine::Node* label, std::string_view text);
};
