// Actions live in pooled blocks by size: freed blocks are reused, and no two live actions
// share memory whatever their sizes or the moment one is freed.
#include <array>
#include <set>

#include "ActionTestSupport.h"
#include "engine/Actions.h"

namespace {

using engine::MoveBy;
using engine::RefPtr;
using engine::Vec2;

using ActionMemoryTest = ActionTest;

TEST_F(ActionMemoryTest, StartingAndStoppingOverAndOverReusesTheSameBlocks) {
    engine::Node* node = addNode();
    std::set<const void*> blocks;
    for (int i = 0; i < 500; ++i) {
        engine::Action* action = node->runAction(MoveBy::create(1.0f, {1.0f, 0.0f}));
        blocks.insert(action);
        frames(1);
        node->stopAction(action);
    }
    // Memory held stays that of the few actions alive at once, not of every one ever made.
    EXPECT_LE(blocks.size(), 2u);
    // Each one, in a reused block, moved the node for its one frame from where it then was.
    EXPECT_NEAR(node->position().x, 10.0f + 500.0f / 60.0f, 1e-2f);
}

// A callback frees an idle action and starts a new one of the same size (which takes the
// freed block) while a neighbour of that size steps in the same frame: each moves its own
// node by its own delta.
TEST_F(ActionMemoryTest, ActionFreedAndReplacedWhileAnotherOfItsSizeSteps) {
    engine::Node* walker = addNode();
    engine::Node* started = addNode();
    engine::Node* driver = addNode();
    RefPtr<MoveBy> spare = MoveBy::create(5.0f, {999.0f, 999.0f});
    const void* spareBlock = spare.get();
    const void* replacementBlock = nullptr;
    walker->runAction(MoveBy::create(10 * kFrame, {30.0f, 0.0f}));
    driver->runAction(engine::Sequence::create(
        engine::DelayTime::create(3 * kFrame), engine::CallFunc::create([&] {
            spare.reset();
            replacementBlock = started->runAction(MoveBy::create(4 * kFrame, {0.0f, -8.0f}));
        })));

    frames(12);

    EXPECT_EQ(replacementBlock, spareBlock);  // the case above really happened
    EXPECT_EQ(walker->position(), Vec2(40.0f, 20.0f));
    EXPECT_EQ(started->position(), Vec2(10.0f, 12.0f));
    EXPECT_EQ(totalActions(), 0u);
}

// Larger than any pooled size: goes to the global allocator. Fills its payload with a
// pattern and checks it on every update, so any overlap with another action shows.
class PayloadAction : public engine::ActionInterval {
public:
    static RefPtr<PayloadAction> create(float duration, unsigned char pattern, int& faults) {
        return RefPtr<PayloadAction>(new PayloadAction(duration, pattern, faults));
    }
    void update(float) override {
        for (unsigned char byte : m_payload)
            if (byte != m_pattern) ++m_faults;
    }
    [[nodiscard]] RefPtr<engine::Action> clone() const override {
        return create(duration(), m_pattern, m_faults);
    }

private:
    PayloadAction(float duration, unsigned char pattern, int& faults)
        : ActionInterval(duration), m_pattern(pattern), m_faults(faults) {
        m_payload.fill(pattern);
    }

    unsigned char m_pattern;
    int& m_faults;
    std::array<unsigned char, 600> m_payload{};
};

TEST_F(ActionMemoryTest, ActionsOfEverySizeAliveTogetherKeepTheirOwnState) {
    int faults = 0;
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < 300; ++i) {
        engine::Node* node = addNode();
        nodes.push_back(node);
        const float d = static_cast<float>(i % 7 + 1);
        switch (i % 4) {
        case 0: node->runAction(MoveBy::create(d * kFrame, {d, 0.0f})); break;
        case 1: node->runAction(engine::ScaleTo::create(d * kFrame, d)); break;
        case 2:
            node->runAction(engine::Sequence::create(engine::DelayTime::create(kFrame),
                                                     MoveBy::create(d * kFrame, {0.0f, d})));
            break;
        default:
            node->runAction(PayloadAction::create(d * kFrame, static_cast<unsigned char>(i), faults));
            break;
        }
        if (i % 3 == 0) frames(1);  // some finish and free their blocks while others are made
    }
    frames(10);
    EXPECT_EQ(faults, 0);
    for (int i = 0; i < 300; ++i) {
        const float d = static_cast<float>(i % 7 + 1);
        SCOPED_TRACE(i);
        if (i % 4 == 0) {
            EXPECT_EQ(nodes[i]->position(), Vec2(10.0f + d, 20.0f));
        } else if (i % 4 == 1) {
            EXPECT_EQ(nodes[i]->scaleX(), d);
        } else if (i % 4 == 2) {
            EXPECT_EQ(nodes[i]->position(), Vec2(10.0f, 20.0f + d));
        }
    }
    EXPECT_EQ(totalActions(), 0u);
}

}  // namespace
