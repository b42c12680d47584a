/*
 * Runs particle emitters for exact numbers of frames and checks how many particles live, where
 * they are and how they are drawn. Counts come straight from the emitter, while the position-type
 * cases read world positions from the recorded batch. Because a frame is a fixed 1/60 s, the
 * expected values follow from rate, life and speed. The emitter has to be in the scene before
 * frames are run, or it gets no time steps.
 */
#include <vector>

#include "NodesFixture.h"
#include "engine/ParticleSystem.h"

using namespace engine;

namespace {

// Quad centres of the one particle batch drawn this frame, in world space.
std::vector<Vec2> drawnCentres(const RecordingRenderer& r) {
    std::vector<Vec2> out;
    // An empty result makes the callers' at(0) throw, which fails the test instead of reading past
    // the end.
    if (r.batches.empty()) return out;
    const auto& v = r.batches[0].vertices;
    // Each quad has four vertices, and corners i and i + 2 are opposite, so their average is the
    // centre. Writing i + 3 < size skips an incomplete quad without unsigned underflow.
    for (std::size_t i = 0; i + 3 < v.size(); i += 4)
        out.push_back((v[i].position + v[i + 2].position) * 0.5f);
    return out;
}

}  // namespace

class ParticleSystemTest : public NodesTest {
protected:
    // Fixes the seed so that each run is repeatable; a test that needs another seed sets it
    // afterwards.
    RefPtr<ParticleSystem> emitter(int total, float rate, float life) {
        RefPtr<ParticleSystem> system = ParticleSystem::create(total);
        system->setSeed(7);
        system->setEmissionRate(rate);
        system->setLife(life);
        return system;
    }
};

TEST_F(ParticleSystemTest, CountFollowsTheEmissionRateAndTheLife) {
    RefPtr<ParticleSystem> system = emitter(100, 10, 1.0f);
    scene().addChild(system);
    // One particle is due every 6 frames; each lives 60 frames.
    struct Row {
        int frames;
        int alive;
    };
    int done = 0;
    // Row frames are totals since the start, so only the difference is run. At frame 123, births
    // have happened up to frame 120; those from frames 66 to 120 are still alive, which makes 10.
    for (Row row : {Row{5, 0}, Row{6, 1}, Row{33, 5}, Row{123, 10}, Row{243, 10}}) {
        frames(row.frames - done);
        done = row.frames;
        EXPECT_EQ(system->particleCount(), row.alive) << "after " << row.frames << " frames";
    }
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsTotal) {
    // A rate of 1000 makes about 16 particles due per frame, so the limit of 5 is reached at once.
    // The 30 frames last 0.5 s, well within the 2 s life, so none expires.
    RefPtr<ParticleSystem> system = emitter(5, 1000, 2.0f);
    scene().addChild(system);
    for (int i = 0; i < 30; ++i) {
        frames(1);
        ASSERT_LE(system->particleCount(), 5);
    }
    EXPECT_EQ(system->particleCount(), 5);
}

TEST_F(ParticleSystemTest, AfterItsDurationItStopsAndRemovesItselfOnceEmpty) {
    RefPtr<ParticleSystem> system = emitter(100, 20, 0.25f);
    system->setDuration(0.5f);
    system->setAutoRemoveOnFinish(true);
    scene().addChild(system);
    // Half a second is 30 frames, and one more absorbs rounding. Particles live 15 frames, so the
    // latest ones are still there; 20 further frames outlast them.
    frames(31);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->parent(), &scene());
    EXPECT_GT(system->particleCount(), 0);
    frames(20);
    EXPECT_EQ(system->particleCount(), 0);
    // The local reference keeps the emitter alive after the scene lets go of it, so it can still
    // be queried.
    EXPECT_EQ(system->parent(), nullptr);
    EXPECT_EQ(scene().childrenCount(), 0u);
}

TEST_F(ParticleSystemTest, SameSeedRepeatsARunAndAnotherSeedDoesNot) {
    // Builds a new emitter per call and detaches it at the end, so runs share nothing but the
    // scene.
    auto run = [&](std::uint32_t seed) {
        RefPtr<ParticleSystem> system = emitter(50, 30, 1.0f);
        system->setSeed(seed);
        system->setSpeed(100, 50);
        system->setAngle(90, 45);
        system->setPositionVariance({20, 20});
        scene().addChild(system);
        frames(30);
        auto positions = system->particlePositions();
        system->removeFromParent();
        return positions;
    };
    const auto first = run(42);
    // 30 per second over half a second gives 15, and none has reached its 1 s life.
    ASSERT_EQ(first.size(), 15u);
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first);
}

TEST_F(ParticleSystemTest, GravityBendsTheFlightAndColoursBlendToTheEnd) {
    // A total of 1 with a high rate gives a single particle, born in the first frame.
    RefPtr<ParticleSystem> system = emitter(1, 1000, 10.0f);
    system->setSpeed(60);
    system->setAngle(0);  // to the right
    system->setGravity({0, -120});
    system->setStartColor({1, 0, 0, 1});
    system->setEndColor({0, 0, 1, 0});
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    system->setPosition(400, 640);  // the flight stays in view, so its particle is drawn
    scene().addChild(system);
    frames(61);  // born in the first frame, then 60 frames = 1 s of flight
    const Vec2 p = system->particlePositions().at(0);
    EXPECT_NEAR(p.x, 60, 0.5f);
    // The tolerance covers stepwise integration: sixty steps sum to 59 or 61 units, depending on
    // whether position or velocity is updated first, against 60 from the formula.
    EXPECT_NEAR(p.y, -60, 2.0f);  // about g t^2 / 2
    const auto& batch = drawFrame().batches.at(0);
    EXPECT_EQ(batch.blend, BlendMode::Additive);
    // Copied by value, because the next drawFrame() clears the batch that the reference points
    // into.
    const Color4B c = batch.vertices[0].color;
    EXPECT_NEAR(c.r, 230, 2);  // a tenth of the way from red to blue
    EXPECT_NEAR(c.b, 25, 2);
    system->setBlendAdditive(false);
    EXPECT_EQ(drawFrame().batches.at(0).blend, BlendMode::Alpha);
}

struct ModeCase {
    const char* name;
    ParticleSystem::PositionType type;
    // Both shifts are in world space: the first for an emitter move of (30, 0), the second for a
    // parent move of (0, 40).
    Vec2 shiftWhenEmitterMoves;
    Vec2 shiftWhenParentMoves;
};

class ParticleModeTest : public ParticleSystemTest,
                         public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ParticleModeTest, ParticlesStayOrFollowAsThePositionTypeSays) {
    const ModeCase& c = GetParam();
    RefPtr<Node> holder = Node::create();
    holder->setPosition(100, 100);
    RefPtr<ParticleSystem> system = emitter(1, 1000, 10.0f);
    system->setPositionType(c.type);
    system->setPosition(50, 50);
    holder->addChild(system);
    scene().addChild(holder);
    frames(1);
    system->setEmissionRate(0);  // keep the one particle, make no more
    const Vec2 start = drawnCentres(drawFrame()).at(0);
    // Parent at 100 plus emitter at 50 gives 150. No speed or gravity is set, and the test counts
    // on the particle staying put between frames.
    EXPECT_NEAR(start.x, 150, 1e-3f);
    EXPECT_NEAR(start.y, 150, 1e-3f);

    system->setPosition(80, 50);
    Vec2 moved = drawnCentres(drawFrame()).at(0);
    EXPECT_NEAR(moved.x - start.x, c.shiftWhenEmitterMoves.x, 1e-3f);
    EXPECT_NEAR(moved.y - start.y, c.shiftWhenEmitterMoves.y, 1e-3f);

    holder->setPosition(100, 140);
    Vec2 carried = drawnCentres(drawFrame()).at(0);
    EXPECT_NEAR(carried.x - moved.x, c.shiftWhenParentMoves.x, 1e-3f);
    EXPECT_NEAR(carried.y - moved.y, c.shiftWhenParentMoves.y, 1e-3f);
}

// Free particles ignore both moves, Relative ones follow only the parent, and Grouped ones follow
// the emitter as well.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParticleModeTest,
    ::testing::Values(ModeCase{"Free", ParticleSystem::PositionType::Free, {0, 0}, {0, 0}},
                      ModeCase{"Relative", ParticleSystem::PositionType::Relative, {0, 0}, {0, 40}},
                      ModeCase{"Grouped", ParticleSystem::PositionType::Grouped, {30, 0}, {0, 40}}),
    [](const auto& info) { return std::string(info.param.name); });
