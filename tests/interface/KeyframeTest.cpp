/*
 * Pins down keyframe evaluation in two layers: the easing curves on their own, then valueAt, which
 * finds the keys around a time and mixes them with such a curve. The inputs are literals, so no
 * scene or file is involved. Number, colour and point values blend, while pictures switch at their
 * key. A last test checks that property and easing names survive a trip to text and back.
 */
#include <gtest/gtest.h>

#include "engine/Keyframe.h"

using engine::Easing;
using engine::KeyedProperty;
using engine::Keyframe;

namespace {

// For rate 2 at t 0.5, In gives 0.5 squared = 0.25 and Out its mirror, 1 - 0.25 = 0.75. InOut
// joins two half-size curves: at 0.25 it is 0.5 squared / 2 = 0.125.
struct EaseRow {
    Easing easing;
    float rate;
    float t;
    float expected;
};

class EaseTest : public ::testing::TestWithParam<EaseRow> {};

TEST_P(EaseTest, GivesTheCurveValue) {
    const EaseRow& row = GetParam();
    EXPECT_NEAR(engine::ease(row.easing, row.rate, row.t), row.expected, 1e-6);
}

// Linear ignores its rate, and the last row shows that a t past the end, 1.7, is clamped to 1.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseRow{Easing::Linear, 2, 0.3f, 0.3f}, EaseRow{Easing::In, 2, 0.5f, 0.25f},
                      EaseRow{Easing::In, 3, 0.5f, 0.125f}, EaseRow{Easing::Out, 2, 0.5f, 0.75f},
                      EaseRow{Easing::InOut, 2, 0.25f, 0.125f},
                      EaseRow{Easing::InOut, 2, 0.75f, 0.875f},
                      EaseRow{Easing::Instant, 2, 0.99f, 0.0f}, EaseRow{Easing::Out, 2, 1.0f, 1.0f},
                      EaseRow{Easing::In, 2, 1.7f, 1.0f}));

std::vector<Keyframe> rotationKeys() {
    return {Keyframe{0.5f, 10.0f, Easing::Linear}, Keyframe{1.5f, 30.0f, Easing::In},
            Keyframe{2.5f, 40.0f, Easing::Linear}};
}

float rotationAt(float time, std::size_t* key = nullptr) {
    return std::get<float>(engine::valueAt(rotationKeys(), KeyedProperty::Rotation, time, key));
}

// The key index starts at 99, which is no valid index here, so a call that failed to write it
// would show.
TEST(KeyframeValues, HoldTheEndKeysOutsideTheirSpan) {
    std::size_t key = 99;
    EXPECT_FLOAT_EQ(rotationAt(0.0f, &key), 10.0f);
    EXPECT_EQ(key, 0u);
    EXPECT_FLOAT_EQ(rotationAt(9.0f, &key), 40.0f);
    EXPECT_EQ(key, 2u);
}

TEST(KeyframeValues, MixTheTwoKeysWithTheEarlierKeysEasing) {
    EXPECT_FLOAT_EQ(rotationAt(1.0f), 20.0f);               // linear half way
    // Key 1 (1.5 s, 30) carries the In easing, so at 2.0 s the mix is 30 + 10 * 0.25 = 32.5.
    EXPECT_FLOAT_EQ(rotationAt(2.0f), 30.0f + 10 * 0.25f);  // "in" half way: 0.25
    EXPECT_FLOAT_EQ(rotationAt(1.5f), 30.0f);               // exactly on a key
}

TEST(KeyframeValues, DiscretePropertiesJumpAtTheirKeys) {
    const std::vector<Keyframe> keys{Keyframe{0, std::string("a.png")},
                                     Keyframe{1, std::string("b.png")}};
    EXPECT_EQ(std::get<std::string>(engine::valueAt(keys, KeyedProperty::Picture, 0.99f)), "a.png");
    EXPECT_EQ(std::get<std::string>(engine::valueAt(keys, KeyedProperty::Picture, 1.0f)), "b.png");
}

// Half way from 0 to 255 is 127.5, which must round to 128 rather than be cut to 127.
TEST(KeyframeValues, ColoursAndPointsMixPerChannel) {
    const std::vector<Keyframe> colours{Keyframe{0, engine::Color3B{0, 100, 255}},
                                        Keyframe{1, engine::Color3B{255, 0, 255}}};
    EXPECT_EQ(std::get<engine::Color3B>(engine::valueAt(colours, KeyedProperty::Color, 0.5f)),
              (engine::Color3B{128, 50, 255}));
    const std::vector<Keyframe> points{Keyframe{0, engine::Vec2{0, 10}},
                                       Keyframe{2, engine::Vec2{10, -10}}};
    // 0.5 s into a 2 s span is a quarter of the way: y = 10 - 20 * 0.25 = 5.
    EXPECT_EQ(std::get<engine::Vec2>(engine::valueAt(points, KeyedProperty::Position, 0.5f)),
              (engine::Vec2{2.5f, 5.0f}));
}

TEST(KeyframeNames, RoundTrip) {
    for (auto property : {KeyedProperty::Position, KeyedProperty::Scale, KeyedProperty::Rotation,
                          KeyedProperty::Opacity, KeyedProperty::Visible, KeyedProperty::Color,
                          KeyedProperty::Picture})
        EXPECT_EQ(engine::keyedPropertyNamed(engine::nameOf(property)), property);
    for (auto easing : {Easing::Linear, Easing::In, Easing::Out, Easing::InOut, Easing::Instant})
        EXPECT_EQ(engine::easingNamed(engine::nameOf(easing)), easing);
    // An unknown name gives an empty result, not some default value.
    EXPECT_FALSE(engine::keyedPropertyNamed("skew"));
    EXPECT_FALSE(engine::easingNamed("bounce"));
}

}  // namespace
