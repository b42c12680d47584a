#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

// Collects every log line written while it lives, from any thread, so tests can check what
// was reported.
class LogCapture {
public:
    LogCapture() {
        m_previous = engine::log::setSink([this](engine::log::Level, std::string_view line) {
            std::lock_guard lock(m_mutex);
            m_lines.emplace_back(line);
        });
    }
    ~LogCapture() { engine::log::setSink(std::move(m_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<std::string> lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    engine::log::Sink m_previous;
};
