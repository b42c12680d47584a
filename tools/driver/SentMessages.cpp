/*
 * Chains into the bridge's receiver slot, recording each message before passing it on.
 */
#include "driver/SentMessages.h"

SentMessages::SentMessages() {
    m_next = NDKHelper::setReceiver([this](const std::string& json) {
        m_sent.push_back(json);
        if (m_next) m_next(json);
    });
}

SentMessages::~SentMessages() { NDKHelper::setReceiver(std::move(m_next)); }
