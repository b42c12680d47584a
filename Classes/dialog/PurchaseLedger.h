#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "bridge/VelmoraUtil.h"

// Keeps every gem purchase from its request to its paid reply, across restarts, so that a
// paid purchase is never lost or credited twice:
// - each request gets an order number (counting on for ever on this device) and is written to
//   the store, open, before it is sent; it leaves from the ledger's bridge group kGroup, the same
//   in every process, so a reply that the phone's store delivers after a restart still finds
//   its receiver (the ledger is made at start-up);
// - a success reply credits its pack once: the reply that names an open order closes it (one
//   that names an order already paid credits nothing), a reply that names none closes the
//   oldest open request of its pack, and a success that matches no request is credited as
//   unrequested, since the Java side is trusted (one log line);
// - a reply that is not a success changes nothing: the request stays open, as a payment still
//   pending may succeed later.
// The credit and the closing of the request reach the store in one write. Engine thread only.
class PurchaseLedger final {
public:
    static constexpr const char* kGroup = "PurchaseLedger";
    static constexpr const char* kStoreKey = "PurchaseLedger";
    static constexpr std::int32_t kSucceeded = 1;
    // Open requests kept at most; past it the oldest is dropped (one log line).
    static constexpr std::size_t kMaxOpen = 100;

    // Made on first use: reads the open requests from the process-wide store and registers the
    // group's "BuyCallBack" selector (BuyGemNode::buySkuCallBack).
    [[nodiscard]] static PurchaseLedger* getInstance();
    static void clean();

    PurchaseLedger(const PurchaseLedger&) = delete;
    PurchaseLedger& operator=(const PurchaseLedger&) = delete;

    // Opens a request for `pack` (1 to 6), writes it, then sends "buyGoods" with its order.
    void requestPurchase(std::int32_t pack);
    // Settles a reply by the rules above; returns the gems credited.
    int settle(const VelmoraUtil::BuyReply& reply);
    [[nodiscard]] int openRequests(std::int32_t pack) const;

private:
    struct OpenRequest {
        std::int32_t order;
        std::int32_t pack;
    };

    PurchaseLedger();
    ~PurchaseLedger();
    void load();
    void save() const;
    // The open request the reply answers, or end().
    [[nodiscard]] std::vector<OpenRequest>::iterator answered(const VelmoraUtil::BuyReply& reply);
    [[nodiscard]] bool wasIssued(std::int32_t order) const { return order > 0 && order < m_nextOrder; }
    int credit(std::int32_t pack);

    std::int32_t m_nextOrder = 1;
    std::vector<OpenRequest> m_open;  // in request order
};
