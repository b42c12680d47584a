#pragma once

#include <memory>
#include <string>

#include "engine/AssetSource.h"

namespace engine {

// The name the phone's package assets go by in full paths and log lines ("/android_asset/
// items/apple.png"), as Android's own web view names them; no file on the disk has it.
inline constexpr const char* kPackageAssetsRoot = "/android_asset";

// An asset source read through SDL's file access (SDL_RWFromFile), each entry as `folder` + "/"
// + entry, or the entry alone when `folder` is empty. On the phone, SDL reads a relative name
// from the package's assets (the APK's assets/ folder), so packageAssets() is this with no
// folder; on the desktop SDL reads plain files. Safe from any thread: each read opens its own
// stream.
[[nodiscard]] std::unique_ptr<AssetSource> sdlFileSource(std::string folder, std::string root);
// The phone's package assets: sdlFileSource("", kPackageAssetsRoot).
[[nodiscard]] std::unique_ptr<AssetSource> packageAssets();

// The application's own writable folder from SDL_GetPrefPath (on the phone the app's internal
// storage; on the desktop $XDG_DATA_HOME/organisation/application), made if missing, without a
// trailing '/'. Empty, with a log line, when SDL cannot give one.
[[nodiscard]] std::string sdlPreferencePath(const char* organisation, const char* application);

}  // namespace engine
