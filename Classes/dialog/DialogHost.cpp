#include "dialog/DialogHost.h"

namespace {
DialogHost* g_current = nullptr;
}

DialogHost* DialogHost::current() { return g_current; }

DialogHost::DialogHost() { g_current = this; }

// A scene that is left is released after its successor was made: only the current host
// clears the slot.
DialogHost::~DialogHost() {
    if (g_current == this) g_current = nullptr;
}
