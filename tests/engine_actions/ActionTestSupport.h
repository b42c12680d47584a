#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "support/SceneTest.h"

// An instant action running `f`.
inline engine::RefPtr<engine::CallFunc> call(std::function<void()> f) {
    return engine::CallFunc::create(std::move(f));
}

// What happened to actions, each entry tagged with the frame it happened in ("A:start@0").
struct EventLog {
    int frame = 0;
    std::vector<std::string> entries;

    void add(const std::string& what) { entries.push_back(what + "@" + std::to_string(frame)); }
};

// An interval action that changes nothing and writes its life to a log: start, every
// update with its progress (to 3 decimals, trailing zeros dropped), stop.
class ProbeAction : public engine::ActionInterval {
public:
    static engine::RefPtr<ProbeAction> create(std::string name, float duration, EventLog& log) {
        return engine::RefPtr<ProbeAction>(new ProbeAction(std::move(name), duration, log));
    }
    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        m_log.add(m_name + ":start");
    }
    void update(float t) override {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", t);
        std::string progress = text;
        progress.erase(progress.find_last_not_of('0') + 1);
        if (progress.back() == '.') progress.pop_back();
        m_log.add(m_name + ":" + progress);
    }
    void stop() override {
        m_log.add(m_name + ":stop");
        ActionInterval::stop();
    }
    [[nodiscard]] engine::RefPtr<engine::Action> clone() const override {
        return create(m_name, duration(), m_log);
    }

private:
    ProbeAction(std::string name, float duration, EventLog& log)
        : ActionInterval(duration), m_name(std::move(name)), m_log(log) {}

    std::string m_name;
    EventLog& m_log;
};

// A node that tells when it is destroyed.
class TrackedNode : public engine::Node {
public:
    static engine::RefPtr<TrackedNode> create(bool& destroyed) {
        return engine::RefPtr<TrackedNode>(new TrackedNode(destroyed));
    }
    ~TrackedNode() override { m_destroyed = true; }

private:
    explicit TrackedNode(bool& destroyed) : m_destroyed(destroyed) { m_destroyed = false; }
    bool& m_destroyed;
};

// A fresh director with a running scene, stepped at exactly 1/60 s per frame.
class ActionTest : public SceneTest {
protected:
    static constexpr int kMaxFrames = 10000;

    // A node attached to the running scene at (10, 20).
    engine::Node* addNode() {
        auto node = engine::Node::create();
        node->setPosition(10, 20);
        engine::Node* raw = node.get();
        scene().addChild(std::move(node));
        return raw;
    }
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            ++m_log.frame;
            engine::Director::instance().drawFrame(dt, nullptr);
        }
    }
    // Steps until `node` runs no action; returns the number of frames stepped.
    int framesUntilIdle(const engine::Node& node) {
        int count = 0;
        while (node.numberOfRunningActions() > 0 && count < kMaxFrames) {
            frames(1);
            ++count;
        }
        return count;
    }
    // A CallFunc that logs `name` with the frame it runs in.
    engine::RefPtr<engine::CallFunc> mark(const std::string& name) {
        return engine::CallFunc::create([this, name] { m_log.add(name); });
    }
    [[nodiscard]] std::size_t totalActions() {
        return engine::Director::instance().actionManager().totalRunningActions();
    }

    EventLog m_log;
};
