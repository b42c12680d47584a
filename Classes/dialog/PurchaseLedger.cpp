/*
 * Records gem purchases in the store and matches paid replies to them. A request takes the next
 * order number, is saved and then sent; the reply comes back through the selector registered in
 * the constructor and is settled against m_open. m_nextOrder and m_open are the whole state, read
 * once by load() and written together by save(), so each change to them needs a save() after it.
 * Only a settled success adds gems.
 */
#include "dialog/PurchaseLedger.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "bridge/NDKHelper.h"
#include "data/DataHandle.h"
#include "data/GameStore.h"
#include "dialog/BuyGemNode.h"
#include "dialog/DialogHost.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

PurchaseLedger* g_instance = nullptr;

engine::UserDefault& store() { return gameStore(); }

// The stored text (kStoreKey): the next order number, then "order|pack" per open request, each
// followed by ";" ("3;1|4;2|6;": orders 1 and 2 open for packs 4 and 6).

// The number at the start of `text`, which must be followed by `end`; moves past both.
std::optional<std::int32_t> numberAt(std::string_view& text, char end) {
    // From "3;1|4;" with end ';' this returns 3 and leaves "1|4;". No digits, a number too large
    // for 32 bits, or a different character after the number gives nullopt and leaves `text` where
    // it was.
    std::int32_t number = 0;
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || last == text.data() + text.size() || *last != end) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(last - text.data()) + 1);
    return number;
}

}  // namespace

// After clean() the next call builds a new ledger, which reads its state from the store again.
PurchaseLedger* PurchaseLedger::getInstance() {
    if (!g_instance) g_instance = new PurchaseLedger();
    return g_instance;
}

void PurchaseLedger::clean() {
    delete g_instance;
    g_instance = nullptr;
}

PurchaseLedger::PurchaseLedger() {
    // The open requests are loaded before the selector exists, so a reply that arrives as soon as
    // it is registered can find its request.
    load();
    NDKHelper::AddSelector(kGroup, VelmoraUtil::kBuySelector,
                           [](std::string message) { BuyGemNode::buySkuCallBack(message); });
}

PurchaseLedger::~PurchaseLedger() { NDKHelper::RemoveSelectorsInGroup(kGroup); }

void PurchaseLedger::load() {
    const std::string stored = store().getString(kStoreKey);
    if (stored.empty()) return;
    std::string_view text = stored;
    const std::optional<std::int32_t> next = numberAt(text, ';');
    std::vector<OpenRequest> open;
    while (next && !text.empty()) {
        const std::optional<std::int32_t> order = numberAt(text, '|');
        const std::optional<std::int32_t> pack = order ? numberAt(text, ';') : std::nullopt;
        if (!pack) break;
        open.push_back({*order, *pack});
    }
    // Nothing is taken over from a text that did not parse to its end: the members are assigned
    // only below, so they keep their starting values.
    if (!next || !text.empty()) {
        // What a request would have credited is still credited: its reply counts as unrequested.
        engine::log::error("PurchaseLedger: stored \"%s\" is damaged (\"%s\"); open requests forgotten", kStoreKey,
                           stored.c_str());
        return;
    }
    m_nextOrder = *next;
    m_open = std::move(open);
}

void PurchaseLedger::save() const {
    std::string text = std::to_string(m_nextOrder) + ";";
    for (const OpenRequest& request : m_open) text += std::to_string(request.order) + "|" + std::to_string(request.pack) + ";";
    store().setString(kStoreKey, text);
}

void PurchaseLedger::requestPurchase(std::int32_t pack) {
    // The number is used up at once: with m_nextOrder at 3 this is order 3, and the text saved
    // below begins with "4;".
    const std::int32_t order = m_nextOrder++;
    if (m_open.size() == kMaxOpen) {
        engine::log::warning("PurchaseLedger: %zu purchases unanswered; order %d (pack %d) is dropped", kMaxOpen,
                             m_open.front().order, m_open.front().pack);
        // Requests are appended at the back, so the front is the oldest; dropping it takes 100
        // open requests to 99 before the new one is added.
        m_open.erase(m_open.begin());
    }
    m_open.push_back({order, pack});
    save();  // before the request leaves: its reply may come after a restart
    engine::log::info("PurchaseLedger: order %d for pack %d", order, pack);
    sendUserActions(kGroup, VelmoraUtil::kBuyEvent, VelmoraUtil::kBuySelector, std::to_string(pack),
                    {{VelmoraUtil::kOrderKey, std::to_string(order)}});
}

int PurchaseLedger::openRequests(std::int32_t pack) const {
    return static_cast<int>(std::count_if(m_open.begin(), m_open.end(), [pack](const OpenRequest& r) { return r.pack == pack; }));
}

// A reply with an order number is matched by that number alone. It must not fall back to the pack,
// or a repeated reply for a closed order would close another request for the same pack. Without a
// number, the first match is the oldest, as m_open is in request order.
std::vector<PurchaseLedger::OpenRequest>::iterator PurchaseLedger::answered(const VelmoraUtil::BuyReply& reply) {
    if (reply.order > 0)
        return std::find_if(m_open.begin(), m_open.end(), [&](const OpenRequest& r) { return r.order == reply.order; });
    return std::find_if(m_open.begin(), m_open.end(), [&](const OpenRequest& r) { return r.pack == reply.sku; });
}

int PurchaseLedger::settle(const VelmoraUtil::BuyReply& reply) {
    if (reply.resultCode != kSucceeded) return 0;  // a failed or pending payment: still open
    if (BuyGemNode::ProductNum(reply.sku) <= 0) {
        engine::log::warning("PurchaseLedger: a paid reply for pack %d, which does not exist (ignored)", reply.sku);
        return 0;
    }
    const auto request = answered(reply);
    if (request == m_open.end()) {
        // With m_nextOrder at 5, orders 1 to 4 count as issued, so one of them that is no longer
        // open credits nothing. Order 0, or 5 and above, was never given out and goes on to the
        // unrequested credit.
        if (wasIssued(reply.order)) {
            engine::log::warning("PurchaseLedger: order %d was paid already (this reply credits nothing)", reply.order);
            return 0;
        }
        engine::log::warning("PurchaseLedger: a paid purchase of pack %d without a request (order %d) is credited",
                             reply.sku, reply.order);
        return credit(reply.sku);
    }
    // The credit and the closed request reach the disk together: no restart credits it again.
    engine::UserDefault::Batch together(store());
    // The list is saved without the request first, then the gems are added. `together` is
    // destroyed only after credit() has returned, so both writes fall inside the batch.
    m_open.erase(request);
    save();
    return credit(reply.sku);
}

int PurchaseLedger::credit(std::int32_t pack) {
    const int gems = BuyGemNode::ProductNum(pack);
    DataHandle::getInstance()->addGemsNum(gems);
    // Gems can be credited while no host exists; then only the stored amount changes and there is
    // no counter to refresh.
    if (DialogHost* host = DialogHost::current()) host->showGemsCount();
    return gems;
}
