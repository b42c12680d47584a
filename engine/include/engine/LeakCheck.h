#pragma once

namespace engine {

// Under the leak sanitizer: looks for leaks now, as the check at exit would, and ends the
// process with a report when it finds any; the check at exit is then skipped. A program that
// draws calls it before its SDL backend goes: SDL then unloads the GL driver, and what the
// driver keeps through its own globals would read as lost once its library is unmapped (a
// report with no name to match, "<unknown module>"), so no suppression could tell it from a
// leak of ours. Elsewhere it does nothing.
void checkLeaksNow();

}  // namespace engine
