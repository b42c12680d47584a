/*
 * Turns the player store into a readable report, as text or as JSON. Keys are first split into
 * plain ones and encoded slots; viewSlots() decodes each slot once into a SlotView, and both
 * output forms are built from those views. The store is only read. Slot bytes can be arbitrary, so
 * decoded text is escaped when the view is made.
 */
#include "driver/StoreJson.h"

#include <string>
#include <vector>

#include "data/DataHandle.h"
#include "data/Encryption.h"

// The slot number of a key "data0" to "data21", or nullopt for a plain key.
std::optional<int> storeSlotOf(std::string_view key) {
    // Whole keys are compared instead of parsing the digits, so a near miss such as "data07" or
    // "data99" counts as a plain key.
    for (int code = 0; code < kEncryptionCodeCount; ++code) {
        if (key == DataHandle::slotKey(code)) return code;
    }
    return std::nullopt;
}

namespace {

// Display labels only; a code without a label here is still listed and decoded like the others.
const char* slotName(int code) {
    switch (code) {
        case TOOL_UNLOCK_INFO:
            return "TOOL_UNLOCK_INFO";
        case TOOL_COUNT_INFO:
            return "TOOL_COUNT_INFO";
        case STORE_INFO:
            return "STORE_INFO";
        default:
            return "unused";
    }
}

// Decoded slot bytes made printable: bytes outside printable ASCII and "\" become \xNN.
std::string printable(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        // The cast comes before the shift: where char is signed, byte 0xe9 would be negative and
        // index before the start of kHex. As unsigned it gives \xe9. A backslash becomes \x5c, so
        // an escape in the output can't be confused with stored text.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e || byte == '\\') {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// `raw` is held exactly as stored, while `decoded` and `value` are already escaped; a writer must
// not escape those two again.
struct SlotView {
    std::string key;
    int code = 0;
    std::string raw;
    std::string decoded;  // printable
    std::optional<std::string> value;  // printable; nullopt when the marker does not match
};

SlotView viewSlot(const engine::UserDefault& store, const std::string& key, int code) {
    SlotView view{key, code, store.getString(key), {}, std::nullopt};
    // The slot is decoded in two ways. Decode() supplies the bytes to show even when the marker is
    // wrong, and decodeSlot() supplies a value only when the marker matches.
    view.decoded = printable(Encryption::Decode(view.raw));
    if (const auto value = DataHandle::decodeSlot(code, view.raw)) view.value = printable(*value);
    return view;
}

void printSlotsText(const engine::UserDefault& store, const std::vector<SlotView>& slots, std::ostream& out) {
    out << "store " << store.file().string() << "\n";
    out << "plain keys:\n";
    for (const auto& key : store.keys()) {
        if (!storeSlotOf(key)) out << "  " << key << " = " << store.getString(key) << "\n";
    }
    out << "slots:\n";
    for (const auto& slot : slots) {
        out << "  " << slot.key << " (" << slotName(slot.code) << ")\n"
                  << "    raw     " << slot.raw << "\n"
                  << "    decoded " << slot.decoded << "\n";
        // Tests whether a value is present, not whether it has text: a slot with a good marker and
        // an empty value still prints as ok.
        if (slot.value) {
            out << "    marker  " << DataHandle::keyName(slot.code) << " ok\n"
                      << "    value   " << *slot.value << "\n";
        } else {
            out << "    marker  " << DataHandle::keyName(slot.code)
                      << " MISSING: the game reads this slot as absent\n";
        }
    }
}

toolkit::Json slotsValue(const engine::UserDefault& store, const std::vector<SlotView>& slots) {
    using toolkit::Json;
    Json keys = Json::object();
    for (const auto& key : store.keys()) {
        if (!storeSlotOf(key)) keys.set(printable(key), printable(store.getString(key)));
    }
    Json shown = Json::array();
    for (const auto& slot : slots) {
        // `raw` is escaped here because the view keeps it as stored. A second pass over `decoded`
        // would turn \x0a into \x5cx0a. Without a value the field gets a default Json(), which
        // keeps it apart from an empty string.
        shown.push(Json::object({{"key", slot.key},
                                 {"slot", slot.code},
                                 {"name", slotName(slot.code)},
                                 {"raw", printable(slot.raw)},
                                 {"decoded", slot.decoded},
                                 {"marker", DataHandle::keyName(slot.code)},
                                 {"marker_ok", slot.value.has_value()},
                                 {"value", slot.value ? Json(*slot.value) : Json()}}));
    }
    return Json::object(
        {{"file", printable(store.file().string())}, {"keys", std::move(keys)}, {"slots", std::move(shown)}});
}

std::vector<SlotView> viewSlots(const engine::UserDefault& store) {
    std::vector<SlotView> slots;
    // Walks the keys the store holds, so a slot that is not in the store gets no entry, and the
    // slots come out in the store's key order.
    for (const auto& key : store.keys()) {
        if (const auto code = storeSlotOf(key)) slots.push_back(viewSlot(store, key, *code));
    }
    return slots;
}

}  // namespace

toolkit::Json storeValue(const engine::UserDefault& store) { return slotsValue(store, viewSlots(store)); }

std::string storeJson(const engine::UserDefault& store) { return toolkit::writeJson(storeValue(store)); }

void printStoreText(const engine::UserDefault& store, std::ostream& out) {
    printSlotsText(store, viewSlots(store), out);
}
