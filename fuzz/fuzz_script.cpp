// Any bytes as a driver script: no crash; every line that is not blank or a comment becomes
// one step, in order, with its line number; a step that is not invalid asks only for times a
// run can finish (0 to an hour) and, for swaps, one step to a neighbour.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "driver/GameScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int lastLine = 0;
    for (const ScriptStep& step : GameScript::parse(text)) {
        if (step.line <= lastLine) __builtin_trap();
        lastLine = step.line;
        if (step.kind == ScriptStep::Kind::Invalid) {
            if (step.error.empty()) __builtin_trap();
            continue;
        }
        if (!std::isfinite(step.seconds) || step.seconds < 0 || step.seconds > GameScript::kMaxStepSeconds)
            __builtin_trap();
        if (step.kind == ScriptStep::Kind::Swap && std::abs(step.dr) + std::abs(step.dc) != 1) __builtin_trap();
    }
    return 0;
}
