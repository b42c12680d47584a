/*
 * Plays a list of script steps against the running game, a frame at a time. beforeFrame runs steps
 * until one needs a frame to pass, and run hands each to its handler. The handler's Outcome steers
 * the loop: Continue goes on in the same frame, NextFrame moves on after it, Wait calls the same
 * step again with m_phase one higher, and Fail ends the script. Touch steps choose m_from and m_to
 * on their first call and reuse them until the finger lifts.
 */
#include "driver/ScriptRunner.h"

#include <cmath>
#include <cstdio>

#include "board/GameLogicLayer.h"
#include "board/LevelSource.h"
#include "data/DataHandle.h"
#include "dialog/Dialog.h"
#include "driver/GameState.h"
#include "driver/SceneView.h"
#include "driver/SentMessages.h"
#include "engine/Application.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/ImageCodec.h"
#include "engine/InputSink.h"
#include "engine/Log.h"
#include "engine/backend/SdlEventInput.h"
#include "scene/GamePlayScene.h"

namespace {

// With one move frame a swap takes three calls: finger down on the first cell, move onto the
// second, finger up there.
constexpr int kSwapMoveFrames = 1;
constexpr const char* kNeedsEvents = "needs SDL's events, which only drawn runs have";

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out.empty() ? "(none)" : out;
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, Context context)
    : m_steps(std::move(steps)), m_context(std::move(context)) {}

// Expects one call ahead of each frame, since m_phase counts calls and the time limits are
// measured by it. Once the script is done, further calls do nothing.
void ScriptRunner::beforeFrame() {
    if (m_done) return;
    // This runs before the steps, so it sees m_touchDown as the previous call left it. For a tap,
    // call 1 puts the first finger down, call 2 puts the second down and then lifts the first, and
    // call 3 lifts the second.
    stepSecondFinger();
    if (m_finishing) {
        finish();
        return;
    }
    while (m_next < m_steps.size()) {
        const Outcome outcome = run(m_steps[m_next]);
        if (outcome == Outcome::Fail) {
            finish();
            return;
        }
        if (outcome == Outcome::Wait) {
            // The step stays current, and m_phase tells it how many frames it has already waited.
            ++m_phase;
            return;
        }
        ++m_next;
        // Handlers take phase 0 as their first call, so the count must restart before the next
        // step runs.
        m_phase = 0;
        if (outcome == Outcome::NextFrame) return;
    }
    // A second finger that no touch took up fails the script instead of letting it end as a
    // success.
    if (m_secondFingerStep && !m_secondFingerDown) {
        fail(*m_secondFingerStep, "no tap, drag or swap followed for the second finger to join");
        finish();
        return;
    }
    // Ending is put off by one call so that a last step which returned Continue still gets its
    // frame before the director is ended.
    m_finishing = true;
}

// Touches and keys go through SDL's events when the context has them, else straight to the plain
// sink, which must then be set. The cast gives both branches one type.
engine::InputSink& ScriptRunner::input() const {
    return m_context.events ? static_cast<engine::InputSink&>(*m_context.events) : *m_context.input;
}

// The second finger goes down one frame into a touch, while the first finger is down, and
// lifts a frame later.
void ScriptRunner::stepSecondFinger() {
    if (!m_secondFingerStep) return;
    const engine::Vec2 at{m_secondFingerStep->x1, m_secondFingerStep->y1};
    // `events` is not null here, because runSecondFinger refuses the step without it. Clearing the
    // pointer after the lift makes room for another second finger later in the script.
    if (m_secondFingerDown) {
        m_context.events->touchEnded(kSecondTouchId, at);
        m_secondFingerDown = false;
        m_secondFingerStep = nullptr;
    } else if (m_touchDown) {
        m_context.events->touchBegan(kSecondTouchId, at);
        m_secondFingerDown = true;
    }
}

// The director is ended only if the context asks for it; otherwise m_done alone stops the script.
void ScriptRunner::finish() {
    m_done = true;
    if (m_context.endDirector) engine::Director::instance().end();
}

// Records the status and a message naming script, line and step, and returns Fail so that a
// handler can report and leave in one statement. beforeFrame then finishes the run.
ScriptRunner::Outcome ScriptRunner::fail(const ScriptStep& step, const std::string& why, int status) {
    m_status = status;
    m_failure = m_context.scriptName + " line " + std::to_string(step.line) + ": " + step.text + ": " + why;
    engine::log::error("script %s", m_failure.c_str());
    return Outcome::Fail;
}

int ScriptRunner::framesFor(float seconds) const {
    return static_cast<int>(std::lround(seconds / engine::Director::instance().animationInterval()));
}

ScriptRunner::Outcome ScriptRunner::run(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
        case Kind::Tap:
        case Kind::TapAt:
            return runTap(step);
        case Kind::Drag:
            if (m_phase == 0) {
                m_from = {step.x1, step.y1};
                m_to = {step.x2, step.y2};
            }
            // At least one move frame is needed, because runTouchPath divides by the count and a
            // drag of 0 frames would never send a move to its end.
            return runTouchPath(m_from, m_to, std::max(1, framesFor(step.seconds)), m_phase);
        case Kind::Swap:
            return runSwap(step);
        case Kind::Hint:
            return runHint(step);
        case Kind::Back:
            return runBack();
        case Kind::Background:
            m_context.application->applicationDidEnterBackground();
            return Outcome::Continue;
        case Kind::Foreground:
            m_context.application->applicationWillEnterForeground();
            return Outcome::Continue;
        case Kind::Wait:
            return runWait(step);
        case Kind::Until:
            return runUntil(step);
        case Kind::Dump:
            // The dump is written at once, so it shows the state before this frame runs. Without a
            // message recorder, "sent" is an empty list.
            if (!writeGameState(step.name, m_context.sent ? m_context.sent->all() : std::vector<std::string>{},
                                m_context.seed))
                return fail(step, "the state could not be written");
            return Outcome::Continue;
        case Kind::Shot:
            return runShot(step);
        case Kind::Level:
            return runLevel(step);
        case Kind::Autoplay:
            return runAutoplay(step);
        case Kind::Input:
            return runInput(step);
        case Kind::SecondFinger:
            return runSecondFinger(step);
        case Kind::SurfaceLost:
            return runSurfaceLost(step);
        case Kind::Terminate:
            if (!m_context.events) return fail(step, kNeedsEvents);
            m_context.events->terminate();
            // Later steps are held back until a frame has passed with the event queued.
            return Outcome::NextFrame;
        case Kind::Invalid:
            return fail(step, step.error);
    }
    return fail(step, "unknown step");
}

// The press goes down on the first call and lifts on the second, a frame apart. The target is
// looked up only for the press; the release reuses m_from, so it works even if the node has moved
// or gone by then.
ScriptRunner::Outcome ScriptRunner::runTap(const ScriptStep& step) {
    if (m_phase == 0) {
        if (step.kind == ScriptStep::Kind::TapAt) {
            m_from = {step.x1, step.y1};
        } else {
            const std::vector<SceneView::Touchable> all = SceneView::touchables();
            const SceneView::Touchable* target = SceneView::find(all, step.name);
            if (!target) {
                std::vector<std::string> names;
                for (const auto& touchable : all) names.push_back(touchable.name);
                // The visible names go into the message, so a misspelt name can be corrected from
                // the log alone.
                return fail(step, "no visible node named " + step.name + "; visible: " + joined(names));
            }
            // The press lands in the middle of the box: one at 100, 40 that is 60 wide and 20 high
            // is pressed at 130, 50.
            m_from = {target->box.origin.x + target->box.size.width / 2,
                      target->box.origin.y + target->box.size.height / 2};
        }
        input().touchBegan(kTouchId, m_from);
        m_touchDown = true;
        return Outcome::Wait;
    }
    input().touchEnded(kTouchId, m_from);
    m_touchDown = false;
    return Outcome::NextFrame;
}

// Sends one touch event per call and takes moveFrames + 2 calls: down at frame 0, moves at frames
// 1 to moveFrames, up after them. With 4 moves from x 0 to x 100 the moves go to 25, 50, 75 and
// 100, so the finger is already at the end when it lifts. The caller must raise `frame` by one
// each call.
ScriptRunner::Outcome ScriptRunner::runTouchPath(engine::Vec2 from, engine::Vec2 to, int moveFrames, int frame) {
    if (frame == 0) {
        input().touchBegan(kTouchId, from);
        m_touchDown = true;
        return Outcome::Wait;
    }
    if (frame <= moveFrames) {
        const float t = static_cast<float>(frame) / static_cast<float>(moveFrames);
        input().touchMoved(kTouchId, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        return Outcome::Wait;
    }
    input().touchEnded(kTouchId, to);
    m_touchDown = false;
    return Outcome::NextFrame;
}

ScriptRunner::Outcome ScriptRunner::runSwap(const ScriptStep& step) {
    if (m_phase == 0) {
        GameLogicLayer* board = GameLogicLayer::getInstance();
        if (!board) return fail(step, "no board: the scene is " + SceneView::sceneName());
        // Both cells are tested, since a valid first cell at the edge can still have its partner
        // off the board.
        if (!CellGrid::isOnBoard(step.row, step.col) || !CellGrid::isOnBoard(step.row + step.dr, step.col + step.dc))
            return fail(step, "the cells are not on the board");
        m_from = board->getMapBoxPosByRowCol(step.row, step.col);
        m_to = board->getMapBoxPosByRowCol(step.row + step.dr, step.col + step.dc);
    }
    return runTouchPath(m_from, m_to, kSwapMoveFrames, m_phase);
}

ScriptRunner::Outcome ScriptRunner::runHint(const ScriptStep& step) {
    if (m_phase == 0) {
        GameLogicLayer* board = GameLogicLayer::getInstance();
        if (!board) return fail(step, "no board: the scene is " + SceneView::sceneName());
        // The move is looked up once, before the finger goes down, so both ends of the swipe
        // belong to the same move. In each cell of the pair, `first` is the row and `second` the
        // column.
        const std::optional<CellGrid::Move> move = board->findMove();
        if (!move) return fail(step, "the board has no move");
        m_from = board->getMapBoxPosByRowCol(move->first.first, move->first.second);
        m_to = board->getMapBoxPosByRowCol(move->second.first, move->second.second);
    }
    return runTouchPath(m_from, m_to, kSwapMoveFrames, m_phase);
}

// The board's hinted move whenever the board is at rest, until a dialog other than a banner
// shows (a result, the offer) or the play scene has gone.
ScriptRunner::Outcome ScriptRunner::runAutoplay(const ScriptStep& step) {
    // A swipe under way is finished before anything else is checked, so the finger is never left
    // down when a dialog shows or the scene changes. It has its own counter because m_phase goes
    // on counting frames for the timeout.
    if (m_swipeFrame >= 0) {
        const Outcome swipe = runTouchPath(m_from, m_to, kSwapMoveFrames, m_swipeFrame);
        m_swipeFrame = swipe == Outcome::Wait ? m_swipeFrame + 1 : -1;
        // Wait is returned even when the swipe has just ended, because the step goes on to look
        // for further moves.
        return Outcome::Wait;
    }
    if (SceneView::sceneName() != "GamePlayLayer") return Outcome::Continue;
    for (Dialog* dialog : SceneView::shownDialogs()) {
        if (SceneView::className(*dialog) != "HintNode") return Outcome::Continue;
    }
    // The limit is tested only between swipes and after the two ways to succeed, so a dialog that
    // shows on the last frame still counts.
    if (m_phase >= framesFor(step.seconds)) return fail(step, "timed out before a dialog showed");
    GameLogicLayer* board = GameLogicLayer::getInstance();
    if (!board || !SceneView::isAtRest()) return Outcome::Wait;
    const std::optional<CellGrid::Move> move = board->findMove();
    if (!move) return Outcome::Wait;  // the board reshuffles
    m_from = board->getMapBoxPosByRowCol(move->first.first, move->first.second);
    m_to = board->getMapBoxPosByRowCol(move->second.first, move->second.second);
    m_swipeFrame = 0;
    // The call goes one level deep: m_swipeFrame is now 0, so it takes the swipe branch at once
    // and the finger goes down in this same frame.
    return runAutoplay(step);
}

// As `--level N` starts a level: the booster its start dialog would grant is granted.
ScriptRunner::Outcome ScriptRunner::runLevel(const ScriptStep& step) {
    // A refusal text that is not empty stops the script with a status of its own, which lets the
    // caller tell a refused level from other failures.
    if (const std::string refusal = LevelSource::refusal(step.level); !refusal.empty())
        return fail(step, refusal, kLevelRefused);
    DataHandle* data = DataHandle::getInstance();
    // createScene takes no level number, so the choice is stored in DataHandle before the scene is
    // made.
    data->setLevelInd(step.level);
    data->unlockToolToUse();
    engine::Director::instance().replaceScene(GamePlayLayer::createScene());
    return Outcome::NextFrame;
}

// Press and release fall in separate frames, as with a tap.
ScriptRunner::Outcome ScriptRunner::runBack() {
    if (m_phase == 0) {
        input().keyPressed(kBackKey);
        return Outcome::Wait;
    }
    input().keyReleased(kBackKey);
    return Outcome::NextFrame;
}

ScriptRunner::Outcome ScriptRunner::runInput(const ScriptStep& step) {
    // Without SDL's events, asking for the mouse changes nothing and passes, while asking for
    // fingers fails.
    if (!m_context.events) return step.fingers ? fail(step, kNeedsEvents) : Outcome::Continue;
    using Pointer = engine::SdlEventInput::Pointer;
    m_context.events->setPointer(step.fingers ? Pointer::Fingers : Pointer::Mouse);
    return Outcome::Continue;
}

ScriptRunner::Outcome ScriptRunner::runSecondFinger(const ScriptStep& step) {
    if (!m_context.events) return fail(step, kNeedsEvents);
    if (m_secondFingerStep) return fail(step, "a second finger is already waiting for a touch");
    // Nothing is pressed yet: the step is only remembered until stepSecondFinger sees a touch
    // down. The pointer refers into m_steps, so that vector must not be changed while the script
    // runs.
    m_secondFingerStep = &step;
    return Outcome::Continue;
}

// What the phone does to the renderer when it drops the surface. It takes no frame of its own:
// this frame's events recreate the renderer and the frame draws anew, so a script with the
// step meets the same frames as one without.
ScriptRunner::Outcome ScriptRunner::runSurfaceLost(const ScriptStep& step) {
    if (!m_context.events) return fail(step, kNeedsEvents);
    m_context.events->loseSurface();
    return Outcome::Continue;
}

// A wait of 15 frames returns Wait for phases 0 to 14 and goes on at phase 15; one that rounds to
// 0 frames goes on at once.
ScriptRunner::Outcome ScriptRunner::runWait(const ScriptStep& step) {
    return m_phase >= framesFor(step.seconds) ? Outcome::Continue : Outcome::Wait;
}

bool ScriptRunner::untilMet(const ScriptStep& step) const {
    switch (step.until) {
        case ScriptStep::UntilKind::Scene:
            return SceneView::sceneName() == step.name;
        case ScriptStep::UntilKind::Dialog:
            // Any shown dialog of that class will do, not just the front-most one.
            for (Dialog* dialog : SceneView::shownDialogs()) {
                if (SceneView::className(*dialog) == step.name) return true;
            }
            return false;
        case ScriptStep::UntilKind::Rest:
            return SceneView::isAtRest();
    }
    return false;
}

ScriptRunner::Outcome ScriptRunner::runUntil(const ScriptStep& step) {
    // The condition is tested before the time, so it may come true on the very last frame, and a
    // timeout of 0 frames still gets one look.
    if (untilMet(step)) return Outcome::Continue;
    if (m_phase < framesFor(step.seconds)) return Outcome::Wait;
    std::vector<std::string> dialogs;
    for (Dialog* dialog : SceneView::shownDialogs()) dialogs.push_back(SceneView::className(*dialog));
    return fail(step, "timed out; the scene is " + SceneView::sceneName() + ", dialogs: " + joined(dialogs));
}

ScriptRunner::Outcome ScriptRunner::runShot(const ScriptStep& step) {
    engine::Director& director = engine::Director::instance();
    if (!director.backend() || !director.backend()->renderer())
        return fail(step, "nothing is drawn on this backend (headless runs draw offscreen for scripts with shots)");
    const std::string file = step.name;
    // The callback keeps its own copy of the file name, so it does not depend on this call's
    // locals. A failed write is only logged: the script has moved on and its status stays as it
    // was.
    director.requestCapture([file](const engine::Image& image) {
        if (engine::ImageCodec::installed()->writePng(image, file)) {
            engine::log::info("screenshot written: %s", file.c_str());
        } else {
            engine::log::error("the screenshot could not be written to %s", file.c_str());
        }
    });
    // One capture a frame: a following shot waits for the next frame.
    return Outcome::NextFrame;
}
