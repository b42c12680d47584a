#pragma once

#include <string>
#include <vector>

#include "bridge/NDKHelper.h"

// Keeps every outgoing bridge message, in order, as sent, and passes each on to the receiver
// that was installed before (the desktop's stand-in for the Java side, or none). Install it
// after that receiver and remove it (destroy it) before that receiver goes.
class SentMessages final {
public:
    SentMessages();
    ~SentMessages();
    SentMessages(const SentMessages&) = delete;
    SentMessages& operator=(const SentMessages&) = delete;

    [[nodiscard]] const std::vector<std::string>& all() const { return m_sent; }
    void clear() { m_sent.clear(); }

private:
    std::vector<std::string> m_sent;
    NDKHelper::Receiver m_next;
};
