// Any bytes given to the layout reader, and what it accepts built into widgets: no crash, no
// leak, an error text on failure, every named widget found by its name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"

namespace {

void checkNames(const engine::LayoutWidget& widget, engine::Node* root) {
    if (!widget.name.empty() && !engine::LayoutReader::findWidgetByName(root, widget.name))
        __builtin_trap();
    for (const engine::LayoutWidget& child : widget.children) checkNames(child, root);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    const auto folder = std::filesystem::temp_directory_path() / "fruit_fuzz_layout";
    std::filesystem::create_directories(folder);
    engine::FileUtils::instance().setResourceRoot(folder);
    engine::FileUtils::instance().setSearchPaths({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result =
        engine::readLayoutDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result.document) {
        if (result.error.empty()) __builtin_trap();
        return 0;
    }
    engine::RefPtr<engine::Node> root = engine::LayoutReader::build(
        engine::Director::instance().services().loadContext(), *result.document, "fuzz.csb");
    if (!root) __builtin_trap();
    checkNames(result.document->root, root.get());
    return 0;
}
