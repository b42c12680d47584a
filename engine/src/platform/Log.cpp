/*
 * Formats log lines and sends them to a sink, if one is set, or else to the platform's log: logcat
 * on Android, stderr elsewhere. The printf-style functions go through writeFormatted() to write(),
 * which takes g_mutex around the output so that lines of different threads do not mix.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine::log {
namespace {

std::mutex g_mutex;  // the loader thread logs too
Sink g_sink;
Level g_minimum = std::getenv("ENGINE_LOG_DEBUG") ? Level::Debug : Level::Info;
std::string g_tag = "engine";  // under g_mutex

void platformWrite(Level level, std::string_view line) {
#ifdef __ANDROID__
    // Indexed by the value of Level, so the entries must keep the order of that enum.
    static constexpr int kPriority[] = {ANDROID_LOG_DEBUG, ANDROID_LOG_INFO, ANDROID_LOG_WARN,
                                        ANDROID_LOG_ERROR};
    // A string_view need not end in a zero, which the Android call requires.
    std::string text(line);
    __android_log_write(kPriority[static_cast<int>(level)], g_tag.c_str(), text.c_str());
#else
    static constexpr const char* kPrefix[] = {"debug: ", "", "warning: ", "error: "};
    std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)],
                 static_cast<int>(line.size()), line.data());
#endif
}

void writeFormatted(Level level, const char* format, va_list args) {
    if (level < g_minimum) return;
    char buffer[1024];
    va_list copy;
    // The first vsnprintf uses up `args`; a second pass needs its own copy.
    va_copy(copy, args);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (length < 0) {
        va_end(copy);
        return;
    }
    // The length leaves out the closing zero: 1023 characters fit the buffer, 1024 take the second
    // pass.
    if (static_cast<size_t>(length) < sizeof buffer) {
        write(level, std::string_view(buffer, static_cast<size_t>(length)));
    } else {
        std::string big(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(big.data(), big.size(), format, copy);
        // Drops the closing zero that vsnprintf needed room for.
        big.pop_back();
        write(level, big);
    }
    va_end(copy);
}

}  // namespace

void write(Level level, std::string_view line) {
    if (level < g_minimum) return;
    std::lock_guard lock(g_mutex);
    // The sink runs with the mutex held, so it must not log or call setSink() itself.
    if (g_sink) {
        g_sink(level, line);
    } else {
        platformWrite(level, line);
    }
}

#define ENGINE_LOG_FORWARD(name, level)     \
    void name(const char* format, ...) {   \
        va_list args;                      \
        va_start(args, format);            \
        writeFormatted(level, format, args); \
        va_end(args);                      \
    }
ENGINE_LOG_FORWARD(debug, Level::Debug)
ENGINE_LOG_FORWARD(info, Level::Info)
ENGINE_LOG_FORWARD(warning, Level::Warning)
ENGINE_LOG_FORWARD(error, Level::Error)
#undef ENGINE_LOG_FORWARD

Sink setSink(Sink sink) {
    // The former sink goes back to the caller, who can restore it later.
    std::lock_guard lock(g_mutex);
    return std::exchange(g_sink, std::move(sink));
}

void setMinimumLevel(Level level) { g_minimum = level; }

void setPlatformTag(std::string_view tag) {
    std::lock_guard lock(g_mutex);
    g_tag = tag;
}

}  // namespace engine::log
