/*
 * Keeps the one tutorial factory in a function-local static, empty until set, so installing it
 * does not depend on static initialisation order.
 */
#include "board/BoardTutorial.h"

namespace {

BoardTutorial::Factory& factorySlot() {
    static BoardTutorial::Factory slot;
    return slot;
}

}  // namespace

void BoardTutorial::setFactory(Factory factory) { factorySlot() = std::move(factory); }

const BoardTutorial::Factory& BoardTutorial::factory() { return factorySlot(); }
