#pragma once

#include <functional>
#include <string_view>

// The log facade: the Android log on the phone, stderr on the desktop. Every diagnostic line
// of the engine and the game goes through here, so tests can capture the exact texts.
namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

// Receives every line, without a trailing newline. Called on the thread that logged.
using Sink = std::function<void(Level, std::string_view)>;

void write(Level level, std::string_view line);

void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where lines go (null restores the platform's log); returns the previous sink.
Sink setSink(Sink sink);

// Lines below this level are dropped (default: Info; ENGINE_LOG_DEBUG=1 in the environment
// lowers it to Debug).
void setMinimumLevel(Level level);

// The name the platform's log files the lines under (the Android log tag; "engine" until
// set). The program sets its own at start-up, before its first line.
void setPlatformTag(std::string_view tag);

}  // namespace engine::log
