// Any bytes given to the property-list reader: no crash, no leak, no unbounded recursion,
// and a tree that survives copying, comparing and every conversion.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "engine/PropertyList.h"

namespace {

void touch(const engine::Value& value) {
    (void)value.asInt();
    (void)value.asDouble();
    (void)value.asBool();
    (void)value.asString();
    (void)value["1"];
    for (const engine::Value& element : value.asVector()) touch(element);
    for (const auto& entry : value.asMap()) touch(entry.second);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result =
        engine::readPropertyList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.value) {
        touch(*result.value);
        const engine::Value copy = *result.value;
        if (!(copy == *result.value)) __builtin_trap();
    } else if (result.error.empty()) {
        __builtin_trap();  // a failure must say why
    }
    return 0;
}
