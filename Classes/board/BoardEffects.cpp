/*
 * Builds the board's effects in code: a file name is looked up in a table of builder functions,
 * and the builder returns a new root node with its sprites. The root carries an EffectTimeline as
 * its user object, which callers fetch with timelinePlayer and hand back to the other timeline
 * calls as a plain Ref. Apart from the piece animation, builders go through autoplayRoot, so their
 * default timeline has already been started when load returns; the piece waits for runTimeline
 * with a name. Playing never removes a node, so taking a finished root away is up to the caller.
 */
#include "board/BoardEffects.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using engine::ActionList;
using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {

// Every action a timeline starts carries this tag, so that playing a timeline again first
// stops what the previous one left running.
constexpr int kTimelineActionTag = 7001;

// Named timelines of one effect root. A timeline is a length and a function that starts the
// actions of the root's children; the player remembers which one runs until its length has
// passed.
class EffectTimeline final : public engine::Ref {
public:
    using Play = std::function<void(Node* root)>;

    explicit EffectTimeline(Node* root) : m_root(root) {}

    // Adding a name a second time replaces the earlier timeline.
    void add(std::string name, float duration, Play play) {
        m_timelines[std::move(name)] = Timeline{duration, std::move(play)};
    }

    // An unknown name returns before anything is stopped, so the current timeline goes on
    // undisturbed. The length does not cut the actions off; it only sets how long running()
    // reports the name. Started at time 10 with a length of 0.3, the timeline is reported until
    // 10.3.
    void run(std::string_view name) {
        auto found = m_timelines.find(name);
        if (found == m_timelines.end()) return;
        // Stopping comes first, since the new actions get the same tag and would be stopped with
        // the old ones. It leaves scale, opacity and rotation as they are, so a play function has
        // to set any start value it relies on.
        stopTimelineActions(m_root);
        found->second.play(m_root);
        m_running = found->first;
        m_endTime = engine::Director::instance().totalTime() + found->second.duration;
    }

    [[nodiscard]] float duration(std::string_view name) const {
        auto found = m_timelines.find(name);
        return found == m_timelines.end() ? 0.0f : found->second.duration;
    }

    // Empty before the first run and from the end time on, so a timeline of length 0 is never
    // reported. The view points into m_running and must not be kept across a later run.
    [[nodiscard]] std::string_view running() const {
        if (m_running.empty() || engine::Director::instance().totalTime() >= m_endTime) return {};
        return m_running;
    }

private:
    struct Timeline {
        float duration = 0;
        Play play;
    };

    // Walks the whole subtree because the play functions put their actions on children and not on
    // the root. Actions with another tag, such as a button shake, are left running.
    static void stopTimelineActions(Node* node) {
        node->stopAllActionsByTag(kTimelineActionTag);
        for (const RefPtr<Node>& child : node->children()) stopTimelineActions(child.get());
    }

    // A plain pointer, because the root owns the player: a counted pointer back would keep both
    // alive for ever.
    Node* m_root;  // the node that holds this player as its user object
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, Timeline, std::less<>> m_timelines;
    std::string m_running;
    // Director time at which the running timeline counts as over.
    double m_endTime = 0;
};

// ---------------------------------------------------------------- building blocks

void runTagged(Node* node, RefPtr<engine::Action> action) {
    // The tag has to be set on the outermost action, the one the node runs; the actions nested in
    // a sequence or spawn stop with it.
    if (!node || !action) return;
    action->setTag(kTimelineActionTag);
    node->runAction(std::move(action));
}

RefPtr<engine::Sprite> sprite(std::string_view picture, Vec2 position = {}) {
    RefPtr<engine::Sprite> s = engine::Sprite::create(picture);
    s->setPosition(position);
    return s;
}

RefPtr<engine::Sprite> glow(std::string_view picture, Vec2 position = {}) {
    RefPtr<engine::Sprite> s = sprite(picture, position);
    // Additive blending adds the picture to what lies below, so its black parts disappear. This is
    // what lets the .jpg stripes, which have no alpha channel, be used as light.
    s->setBlendMode(engine::BlendMode::Additive);
    return s;
}

// A root whose default timeline plays `play` once, at once.
RefPtr<Node> autoplayRoot(float duration, EffectTimeline::Play play) {
    // The timeline must be added before run is called, or run would not find it. The play function
    // therefore adds its children and starts their actions before the caller has the root, and the
    // caller can still position the root as a whole afterwards.
    RefPtr<Node> root = Node::create();
    auto player = engine::makeRef<EffectTimeline>(root.get());
    player->add(std::string(BoardEffects::kDefaultTimeline), duration, std::move(play));
    root->setUserObject(player);
    player->run(BoardEffects::kDefaultTimeline);
    return root;
}

// A picture that grows from `from` to `to` times its size while fading out.
void burst(Node* root, std::string_view picture, float from, float to, float seconds,
           bool additive) {
    // Both factors refer to the picture's own size, since ScaleTo goes to an absolute scale.
    // Growth and fade last equally long, so the sprite is fully transparent when it reaches its
    // final size.
    RefPtr<engine::Sprite> s = additive ? glow(picture) : sprite(picture);
    s->setScale(from);
    root->addChild(s);
    runTagged(s.get(), engine::Spawn::create(engine::ScaleTo::create(seconds, to),
                                             engine::FadeOut::create(seconds)));
}

// `count` small copies of a picture flying outwards and falling while they fade.
void shards(Node* root, std::string_view picture, int count, float scale, float distance,
            float seconds) {
    constexpr float kTurn = 6.2831853f;
    for (int i = 0; i < count; ++i) {
        // Directions are spread evenly over a full turn, starting a quarter of a step off the
        // horizontal. With 4 shards the step is 90 degrees, so they leave at 22.5, 112.5, 202.5
        // and 292.5 degrees. A count of 0 skips the loop, so there is no division by zero.
        const float angle = kTurn * (static_cast<float>(i) + 0.25f) / static_cast<float>(count);
        RefPtr<engine::Sprite> s = sprite(picture);
        s->setScale(scale);
        root->addChild(s);
        // The fall is a constant shift of the end point, 0.6 of the distance downwards. With
        // distance 60, a shard at 22.5 degrees ends near (55, -13), to the side and slightly below
        // its start, while one flying straight up would gain only 24.
        const Vec2 away{std::cos(angle) * distance, std::sin(angle) * distance - distance * 0.6f};
        runTagged(s.get(), engine::Spawn::create(engine::MoveBy::create(seconds, away),
                                                 engine::RotateBy::create(seconds, 200.0f),
                                                 engine::FadeOut::create(seconds)));
    }
}

// ---------------------------------------------------------------- the piece animation

constexpr int kPieceTag = 88;
// The tags identify the children of the piece root: the timelines look them up by tag on each run
// instead of capturing pointers.
constexpr int kBurstTagA = 89;
constexpr int kBurstTagB = 90;
constexpr int kBadgeTag = 68;
constexpr int kBadgeLabelTag = 78;
// Height of the piece and both bursts above the root's origin; sharing it keeps the bursts centred
// on the piece.
constexpr float kHalfCell = 45.5f;
constexpr const char* kBadgeFont = "fonts/arial.ttf";

// Builds the piece's root with four named parts and five timelines, none of which is started here.
// The piece and burst sprites are created without a picture. Drawing order runs from the bursts at
// 0 through the piece at 1 to the badge at 3.
RefPtr<Node> buildVegetable() {
    RefPtr<Node> root = Node::create();
    for (int tag : {kBurstTagA, kBurstTagB}) {
        RefPtr<engine::Sprite> burstSprite = engine::Sprite::create();
        burstSprite->setPosition(0, kHalfCell);
        // The bursts stay transparent until "clean" raises their opacity.
        burstSprite->setOpacity(0);
        root->addChild(burstSprite, 0, tag);
    }
    RefPtr<engine::Sprite> piece = engine::Sprite::create();
    piece->setPosition(0, kHalfCell);
    root->addChild(piece, 1, kPieceTag);

    RefPtr<engine::DrawNode> badge = engine::DrawNode::create();
    badge->drawSolidRect({-20, -13}, {20, 13}, {200, 30, 40, 235});
    badge->drawRect({-20, -13}, {20, 13}, {255, 255, 255, 255}, 2);
    badge->setPosition(24, 18);
    // The badge starts hidden, and no timeline shows it. Its label is a child of the badge, so it
    // is hidden and moved along with it.
    badge->setVisible(false);
    RefPtr<engine::Label> label = engine::Label::create("x1", kBadgeFont, 20);
    root->addChild(badge, 3, kBadgeTag);
    badge->addChild(label, 1, kBadgeLabelTag);

    auto player = engine::makeRef<EffectTimeline>(root.get());
    player->add("appear", 0.3f, [](Node* r) {
        Node* p = r->childByTag(kPieceTag);
        // Scale and opacity are set outright because "clean" leaves the piece small and
        // transparent; this makes a root usable again after it.
        p->setScale(0.0f);
        p->setOpacity(255);
        runTagged(p, engine::EaseOut::create(engine::ScaleTo::create(0.3f, 1.0f), 2.0f));
    });
    player->add("fall", 0.2f, [](Node* r) {
        Node* p = r->childByTag(kPieceTag);
        // A landing squash: wider and flatter for 0.08 s, then back to normal in 0.12 s, which
        // together fill the 0.2 s length.
        runTagged(p, engine::Sequence::create(engine::ScaleTo::create(0.08f, 1.08f, 0.86f),
                                              engine::ScaleTo::create(0.12f, 1.0f, 1.0f)));
    });
    player->add("wait", 1.0f, [](Node* r) {
        Node* p = r->childByTag(kPieceTag);
        // RotateTo takes absolute angles, so the piece swings between -14 and 14 degrees and ends
        // upright after 0.8 s. The closing delay fills the timeline up to its 1.0 s.
        runTagged(p, engine::Sequence::create(
                         engine::RotateTo::create(0.1f, -14.0f), engine::RotateTo::create(0.2f, 14.0f),
                         engine::RotateTo::create(0.2f, -14.0f), engine::RotateTo::create(0.2f, 14.0f),
                         engine::RotateTo::create(0.1f, 0.0f), engine::DelayTime::create(0.2f)));
    });
    player->add("tongse", 0.4f, [](Node* r) {
        Node* p = r->childByTag(kPieceTag);
        // The two steps add up to the 0.4 s length; keep the sum and the length equal when
        // changing either, as callers plan by the length.
        runTagged(p, engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.25f),
                                              engine::ScaleTo::create(0.25f, 1.0f)));
    });
    player->add("clean", 0.3f, [](Node* r) {
        Node* p = r->childByTag(kPieceTag);
        // The piece shrinks and fades while two bursts behind it grow and fade over the same 0.3
        // s.
        runTagged(p, engine::Spawn::create(engine::ScaleTo::create(0.3f, 0.2f),
                                           engine::FadeOut::create(0.3f)));
        for (int tag : {kBurstTagA, kBurstTagB}) {
            Node* b = r->childByTag(tag);
            // Start values are set on each run, since the previous run left the bursts enlarged
            // and transparent. The second burst starts smaller and ends larger (0.4 to 1.8 against
            // 0.6 to 1.5), so it overtakes the first.
            b->setScale(tag == kBurstTagA ? 0.6f : 0.4f);
            b->setOpacity(255);
            runTagged(b, engine::Spawn::create(engine::ScaleTo::create(0.3f, tag == kBurstTagA ? 1.5f : 1.8f),
                                               engine::FadeOut::create(0.3f)));
        }
    });
    root->setUserObject(player);
    return root;
}

// ---------------------------------------------------------------- effects by file

std::string burstColourName(int colour) {
    // Indexed by colour minus one: colour 3 gives "zi", and so the picture "particle/zi_2.png". A
    // colour outside 1 to 6 falls back to the first name instead of reading past the table.
    static const char* const kNames[] = {"hong", "huang", "zi", "fen", "lv", "zong"};
    return (colour >= 1 && colour <= 6) ? kNames[colour - 1] : "hong";
}

RefPtr<Node> buildJuice(int colour) {
    const std::string name = burstColourName(colour);
    // The name is captured by value because the player keeps the function and may call it again
    // long after this builder has returned. The length is that of the longer burst, 0.6 s.
    return autoplayRoot(0.6f, [name](Node* root) {
        burst(root, "particle/" + name + "_2.png", 0.5f, 1.6f, 0.5f, false);
        burst(root, "particle/" + name + "_3.png", 0.8f, 2.0f, 0.6f, false);
    });
}

// The size scales both ends of the growth: 0.8 makes the light grow from 0.4 to 2.0.
RefPtr<Node> buildLight(float size) {
    return autoplayRoot(0.35f, [size](Node* root) {
        burst(root, "particle/tongse1.png", 0.5f * size, 2.5f * size, 0.35f, true);
    });
}

RefPtr<Node> buildShards(std::string picture, int count, float seconds) {
    return autoplayRoot(seconds, [picture, count, seconds](Node* root) {
        shards(root, picture, count, 0.32f, 60.0f, seconds);
    });
}

RefPtr<Node> buildLeaves(int layers) {
    return autoplayRoot(0.7f, [layers](Node* root) {
        // Each layer adds one shard to a base of three, so 2 layers give five. They are gone after
        // 0.65 s, just inside the 0.7 s length.
        shards(root, "barrier/furit_bg_1.png", 3 + layers, 0.28f, 50.0f, 0.65f);
    });
}

// A line effect of the special overlays: a stripe that stretches over the board and fades.
RefPtr<Node> buildLine(bool row, bool column) {
    // With both flags set, the two stripes cross at the root's origin.
    return autoplayRoot(0.5f, [row, column](Node* root) {
        auto stretch = [root](std::string_view picture, float sx, float sy) {
            RefPtr<engine::Sprite> s = glow(picture);
            root->addChild(s);
            // The spawn lasts as long as its longer part: the stripe stretches for 0.25 s, then
            // keeps its size while it fades for another 0.25 s.
            runTagged(s.get(), engine::Spawn::create(engine::ScaleTo::create(0.25f, sx, sy),
                                                     engine::Sequence::create(
                                                         engine::DelayTime::create(0.25f),
                                                         engine::FadeOut::create(0.25f))));
        };
        if (row) stretch("particle/heng.jpg", 9.0f, 1.2f);
        if (column) stretch("particle/shu.jpg", 1.2f, 10.0f);
    });
}

RefPtr<Node> buildDirectionFlash(std::string picture) {
    return autoplayRoot(0.8f, [picture](Node* root) {
        RefPtr<engine::Sprite> s = glow(picture);
        // The starting opacity equals the last value of the cycle, so the pulse repeats without a
        // jump.
        s->setOpacity(60);
        root->addChild(s);
        // The length of 0.8 s covers one pulse, but the action repeats without end. The flash
        // therefore goes on after running() has become empty, until the timeline is played again
        // or the node goes away.
        runTagged(s.get(), engine::RepeatForever::create(engine::Sequence::create(
                               engine::FadeTo::create(0.4f, 200), engine::FadeTo::create(0.4f, 60))));
    });
}

RefPtr<Node> buildSpinColour() {
    return autoplayRoot(2.0f, [](Node* root) {
        static const engine::Color3B kColours[] = {{255, 70, 70},  {255, 220, 60}, {170, 90, 230},
                                                   {255, 130, 190}, {110, 220, 90}, {180, 120, 60}};
        // The sprites hang on a node of their own so that a single rotation turns the whole ring.
        RefPtr<Node> wheel = Node::create();
        for (int i = 0; i < 6; ++i) {
            // Six places 60 degrees apart on a circle of radius 24: the second one, for example,
            // sits near (12, 20.8).
            const float angle = 6.2831853f * static_cast<float>(i) / 6.0f;
            RefPtr<engine::Sprite> s = glow("particle/tongse1.png", {std::cos(angle) * 24.0f,
                                                                   std::sin(angle) * 24.0f});
            s->setColor(kColours[i]);
            s->setScale(0.7f);
            wheel->addChild(s);
        }
        root->addChild(wheel);
        // A full turn per repetition ends at the angle it began with, so the spin has no visible
        // seam. It too outlasts its timeline.
        runTagged(wheel.get(), engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
    });
}

RefPtr<Node> buildStarFlash(float seconds, float scale) {
    return autoplayRoot(seconds, [seconds, scale](Node* root) {
        RefPtr<engine::Sprite> s = glow("particle/tongse1.png");
        s->setScale(0.2f);
        root->addChild(s);
        // Growth takes 40 percent of the time, and shrinking with the fade the remaining 60. For
        // 0.7 s at scale 1 that is 0.28 s up to 1.8, then 0.42 s down to 0.6.
        runTagged(s.get(), engine::Sequence::create(
                               engine::ScaleTo::create(seconds * 0.4f, 1.8f * scale),
                               engine::Spawn::create(engine::ScaleTo::create(seconds * 0.6f, 0.6f * scale),
                                                     engine::FadeOut::create(seconds * 0.6f))));
    });
}

// Booster effects. The sweeping ones move their child tagged 871 across the board; the board
// reads its position every tick.
constexpr int kSweepTag = 871;
constexpr float kSweepDistance = 1000.0f;
// Shorter than the timeline, which leaves 0.1 s for the fade after the stripe has arrived.
constexpr float kSweepSeconds = 0.9f;
constexpr float kSweepTimeline = 1.0f;

// A true flag sends the stripe to the right, a false one downwards. It starts at the root's
// origin, so the place given to the root decides where the sweep begins.
RefPtr<Node> buildSweep(bool row) {
    return autoplayRoot(kSweepTimeline, [row](Node* root) {
        RefPtr<engine::Sprite> s = glow(row ? "particle/shu.jpg" : "particle/heng.jpg");
        s->setScale(row ? 1.4f : 1.4f);
        // The tag must be on the moving child itself; the root stays still, so its position says
        // nothing about the sweep.
        root->addChild(s, 0, kSweepTag);
        const Vec2 path = row ? Vec2{kSweepDistance, 0} : Vec2{0, -kSweepDistance};
        runTagged(s.get(), engine::MoveBy::create(kSweepSeconds, path));
        // Runs next to the movement as a second action. The delay equals the sweep time, so the
        // stripe keeps its full brightness while it moves.
        runTagged(s.get(), engine::Sequence::create(engine::DelayTime::create(kSweepSeconds),
                                                    engine::FadeOut::create(kSweepTimeline - kSweepSeconds)));
    });
}

RefPtr<Node> buildHammer() {
    return autoplayRoot(0.8f, [](Node* root) {
        RefPtr<engine::Sprite> s = glow("particle/tongse1.png", {30, 60});
        s->setScale(2.2f);
        root->addChild(s);
        // The light swings from (30, 60) to (-50, 50) in 0.45 s, then swells and fades there in
        // 0.35 s, which together make the 0.8 s length.
        runTagged(s.get(), engine::Sequence::create(
                               engine::MoveTo::create(0.45f, {-50, 50}),
                               engine::Spawn::create(engine::ScaleTo::create(0.35f, 3.5f),
                                                     engine::FadeOut::create(0.35f))));
    });
}

RefPtr<Node> buildValueBoost() {
    return autoplayRoot(0.8f, [](Node* root) {
        for (int i = 0; i < 5; ++i) {
            // Five lights in a row, from x = -60 to 60 in steps of 30.
            RefPtr<engine::Sprite> s = glow("particle/tongse1.png", {-60.0f + 30.0f * i, -40});
            s->setScale(0.6f);
            root->addChild(s);
            runTagged(s.get(), engine::Sequence::create(
                                   engine::DelayTime::create(0.05f * i),
                                   engine::Spawn::create(engine::MoveBy::create(0.5f, {0, 90}),
                                                         engine::FadeOut::create(0.5f))));
        }
    });
}

RefPtr<Node> buildColourBoost() {
    return autoplayRoot(2.1f, [](Node* root) {
        RefPtr<engine::Sprite> s = glow("particle/tongse1.png");
        s->setScale(1.5f);
        root->addChild(s);
        // Two full turns run beside grow, hold and shrink; 0.6, 1.0 and 0.5 s add up to the same
        // 2.1 s.
        runTagged(s.get(), engine::Spawn::create(engine::RotateBy::create(2.1f, 720.0f),
                                                 engine::Sequence::create(
                                                     engine::ScaleTo::create(0.6f, 3.0f),
                                                     engine::DelayTime::create(1.0f),
                                                     engine::Spawn::create(engine::ScaleTo::create(0.5f, 0.5f),
                                                                           engine::FadeOut::create(0.5f)))));
    });
}

RefPtr<Node> buildMoveStar() {
    // The empty timeline gives the root a player like the others have, but with length 0 it never
    // counts as running. The star is added afterwards and has no action, so any movement has to
    // come from the caller.
    RefPtr<Node> root = autoplayRoot(0.0f, [](Node*) {});
    RefPtr<engine::Sprite> s = glow("particle/tongse1.png");
    s->setScale(1.3f);
    root->addChild(s);
    return root;
}

using Builder = std::function<RefPtr<Node>()>;

// The table is filled on the first call and kept for the rest of the run. It stores functions and
// not nodes, so each load gets a root of its own.
const std::map<std::string, Builder, std::less<>>& builders() {
    static const std::map<std::string, Builder, std::less<>> table = [] {
        std::map<std::string, Builder, std::less<>> t;
        t["par_ccb/Vegetable.ccbi"] = buildVegetable;
        for (int colour = 1; colour <= 6; ++colour) {
            // The colour is captured by value, as the loop variable no longer exists when the
            // builder is called.
            t["par_ccb/juice" + std::to_string(colour) + ".ccbi"] = [colour] { return buildJuice(colour); };
        }
        t["par_ccb/juice_clean_light.ccbi"] = [] { return buildLight(1.0f); };
        t["par_ccb/leaf_clean_light.ccbi"] = [] { return buildLight(0.8f); };
        t["par_ccb/chocolate_piece.ccbi"] = [] { return buildShards("items/f2_7.png", 5, 0.9f); };
        t["par_ccb/stone_piece.ccbi"] = [] { return buildShards("items/grid/grid2.png", 6, 0.9f); };
        t["par_ccb/banana.ccbi"] = [] { return buildShards("barrier/barNofix1.png", 4, 0.65f); };
        t["par_ccb/egg_piece.ccbi"] = [] { return buildShards("barrier/barfix1.png", 4, 0.65f); };
        // The argument is the layer count, not the number in the name: leaf1 gives five shards,
        // leaf2 four and leaf3 six.
        t["par_ccb/leaf1.ccbi"] = [] { return buildLeaves(2); };
        t["par_ccb/leaf2.ccbi"] = [] { return buildLeaves(1); };
        t["par_ccb/leaf3.ccbi"] = [] { return buildLeaves(3); };
        t["par_ccb/special_light_h.ccbi"] = [] { return buildLine(true, false); };
        t["par_ccb/special_light_s.ccbi"] = [] { return buildLine(false, true); };
        t["par_ccb/special_light_X.ccbi"] = [] { return buildLine(true, true); };
        t["par_ccb/play_direction_h.ccbi"] = [] { return buildDirectionFlash("particle/heng.jpg"); };
        t["par_ccb/play_direction_s.ccbi"] = [] { return buildDirectionFlash("particle/shu.jpg"); };
        t["par_ccb/play_direction_sh.ccbi"] = [] { return buildDirectionFlash("particle/shizi.jpg"); };
        t["par_ccb/_spin_color.ccbi"] = buildSpinColour;
        t["par_ccb/play_reward_star.ccbi"] = [] { return buildStarFlash(0.7f, 1.0f); };
        t["par_ccb/play_level_get.ccbi"] = [] { return buildStarFlash(0.6f, 0.8f); };
        t["par_ccb/play_level_star.ccbi"] = [] { return buildStarFlash(0.6f, 1.2f); };
        t["par_ccb/_left_moves_star.ccbi"] = buildMoveStar;
        t["par_ccb/item_1.ccbi"] = buildHammer;
        t["par_ccb/item_2.ccbi"] = [] { return buildSweep(true); };
        t["par_ccb/item_3.ccbi"] = buildValueBoost;
        t["par_ccb/item_4.ccbi"] = buildColourBoost;
        // This key lies under "particle/", unlike the others; lookups compare the whole path, so
        // the folder matters.
        t["particle/item_shu_clean.ccbi"] = [] { return buildSweep(false); };
        return t;
    }();
    return table;
}

}  // namespace

// Returns a new root that belongs to the caller, or null after logging an unknown name. The name
// must match a key exactly, upper and lower case included.
RefPtr<Node> BoardEffects::load(std::string_view file, engine::Ref* owner) {
    const auto& table = builders();
    auto found = table.find(file);
    if (found == table.end()) {
        // The length is passed along because a string_view need not end in a null character.
        engine::log::error("effect file \"%.*s\" is unknown; nothing is shown",
                           static_cast<int>(file.size()), file.data());
        return nullptr;
    }
    return found->second();
}

// Null for a null root as well as for a root whose user object is something else. The timeline
// calls below accept that null, so the result can be passed on unchecked. The pointer does not
// keep the player alive; the root does.
engine::Ref* BoardEffects::timelinePlayer(const Node* root) {
    return root ? dynamic_cast<EffectTimeline*>(root->userObject()) : nullptr;
}

// A null or foreign object is ignored, as is an unknown name.
void BoardEffects::runTimeline(engine::Ref* player, std::string_view name) {
    if (auto* timeline = dynamic_cast<EffectTimeline*>(player)) timeline->run(name);
}

// Gives 0 for an unknown name or player, so a caller that waits for the length does not wait at
// all.
float BoardEffects::timelineDuration(engine::Ref* player, std::string_view name) {
    auto* timeline = dynamic_cast<EffectTimeline*>(player);
    return timeline ? timeline->duration(name) : 0.0f;
}

// The view is valid only while the player lives and no other timeline is started on it.
std::string_view BoardEffects::runningTimeline(engine::Ref* player) {
    auto* timeline = dynamic_cast<EffectTimeline*>(player);
    return timeline ? timeline->running() : std::string_view{};
}

// A null node or one that is not a label is left alone.
void BoardEffects::setText(Node* label, std::string_view text) {
    if (auto* ttf = dynamic_cast<engine::Label*>(label)) ttf->setString(text);
}

// Searches depth first, beginning with the root itself, and returns the first match. Where a tag
// occurs twice, an earlier child's whole branch therefore wins over a later sibling. The result is
// not retained.
Node* BoardEffects::findByTag(Node* root, int tag) {
    if (!root) return nullptr;
    if (root->tag() == tag) return root;
    for (const RefPtr<Node>& child : root->children()) {
        if (Node* found = findByTag(child.get(), tag)) return found;
    }
    return nullptr;
}
