#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "bridge/VelmoraUtil.h"

// Keeps every gem purchase from its request to its reply for the whole process, so that a
// paid purchase is never lost or credited twice:
// - the request goes out from the ledger's own bridge group, which outlives every scene, so
//   a reply that arrives after the shop's scene is gone still finds its receiver;
// - each request is open until one reply settles it; a reply without an open request for
//   its pack (the second of the two reply paths, a repeated reply) credits nothing.
// The credit goes to DataHandle; the display of the live scene is refreshed. Engine thread.
class PurchaseLedger final : public VelmoraUtil {
public:
    static constexpr std::int32_t kSucceeded = 1;

    [[nodiscard]] static PurchaseLedger* getInstance();
    static void clean();

    // Sends the purchase request for `pack` (1 to 6) and opens it.
    void requestPurchase(std::int32_t pack);
    // Settles the oldest open request of `pack` with `result`; credits the pack's gems only
    // for result 1. Returns the gems credited (0 for a failure or when nothing was open).
    int settle(std::int32_t pack, std::int32_t result);
    [[nodiscard]] int openRequests(std::int32_t pack) const;

    // The reply addressed to the ledger's group.
    void getBuyResult(std::int32_t sku, std::int32_t resultCode) override;

private:
    PurchaseLedger() = default;
    std::map<std::int32_t, int> m_open;  // pack -> requests not yet answered
};
