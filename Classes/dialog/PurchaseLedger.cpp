/*
 * Counts the open gem purchases of each pack and pays out when a reply closes one.
 * requestPurchase() raises the count, and getBuyResult() hands the reply to settle(), which lowers
 * it.
 */
#include "dialog/PurchaseLedger.h"

#include "data/DataHandle.h"
#include "dialog/BuyGemNode.h"
#include "dialog/DialogHost.h"
#include "engine/Log.h"
#include "engine/Value.h"

namespace {
PurchaseLedger* g_instance = nullptr;
}

PurchaseLedger* PurchaseLedger::getInstance() {
    if (!g_instance) g_instance = new PurchaseLedger();
    return g_instance;
}

void PurchaseLedger::clean() {
    delete g_instance;
    g_instance = nullptr;
}

void PurchaseLedger::requestPurchase(std::int32_t pack) {
    // Counted before the event goes out, so a reply that came during the call would already find
    // its request open.
    ++m_open[pack];
    addBuyEvent(engine::Value(pack));
}

int PurchaseLedger::openRequests(std::int32_t pack) const {
    auto found = m_open.find(pack);
    return found == m_open.end() ? 0 : found->second;
}

int PurchaseLedger::settle(std::int32_t pack, std::int32_t result) {
    auto found = m_open.find(pack);
    if (found == m_open.end() || found->second == 0) {
        engine::log::warning("PurchaseLedger: a purchase reply for pack %d without an open request (ignored)", pack);
        return 0;
    }
    // A failed reply uses up a request too. With two open for a pack, the first reply leaves 1 and
    // the second removes the entry.
    if (--found->second == 0) m_open.erase(found);
    if (result != kSucceeded) return 0;
    const int gems = BuyGemNode::ProductNum(pack);
    if (gems <= 0) return 0;
    DataHandle::getInstance()->addGemsNum(gems);
    if (DialogHost* host = DialogHost::current()) host->showGemsCount();
    return gems;
}

void PurchaseLedger::getBuyResult(std::int32_t sku, std::int32_t resultCode) { settle(sku, resultCode); }
