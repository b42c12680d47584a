#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

// Collects every log line while alive, so tests can check what a reader reported.
class LogCapture {
public:
    LogCapture() {
        m_previous = engine::log::setSink(
            [this](engine::log::Level, std::string_view line) { m_lines.emplace_back(line); });
    }
    ~LogCapture() { engine::log::setSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }

private:
    engine::log::Sink m_previous;
    std::vector<std::string> m_lines;
};
