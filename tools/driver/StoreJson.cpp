/*
 * Renders a saved store either as readable text or as one JSON object. Both forms begin with
 * viewSlots, which picks out the slot keys and decodes them, and then go through the store's keys
 * again for the plain ones. storeSlotOf makes that split in both passes, so a key is listed in one
 * group and not in the other.
 */
#include "driver/StoreJson.h"

#include <string>
#include <vector>

#include "data/DataHandle.h"
#include "data/Encryption.h"

// The slot number of a key "data0" to "data21", or nullopt for a plain key.
std::optional<int> storeSlotOf(std::string_view key) {
    // Compares the whole key with each slot's key instead of parsing digits, so a key such as
    // "data22" or "data07" counts as plain.
    for (int code = 0; code < kEncryptionCodeCount; ++code) {
        if (key == DataHandle::slotKey(code)) return code;
    }
    return std::nullopt;
}

namespace {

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
        // char may be signed, so without the cast a byte from 0x80 up would be negative and give a
        // wrong index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        // A newline becomes \x0a. The backslash itself becomes \x5c, so an escape in the output
        // cannot be mistaken for text that was in the slot.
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

struct SlotView {
    std::string key;
    int code = 0;
    std::string raw;
    std::string decoded;  // printable
    std::optional<std::string> value;  // printable; nullopt when the marker does not match
};

SlotView viewSlot(const engine::UserDefault& store, const std::string& key, int code) {
    SlotView view{key, code, store.getString(key), {}, std::nullopt};
    // Filled in whether or not the marker matches, so that a slot the game would treat as absent
    // can still be inspected.
    view.decoded = printable(Encryption::Decode(view.raw));
    if (const auto value = DataHandle::decodeSlot(code, view.raw)) view.value = printable(*value);
    return view;
}

void printSlotsText(const engine::UserDefault& store, const std::vector<SlotView>& slots, std::ostream& out) {
    out << "store " << store.file().string() << "\n";
    out << "plain keys:\n";
    for (const auto& key : store.keys()) {
        // Slot keys are left out here because they get their own section below.
        if (!storeSlotOf(key)) out << "  " << key << " = " << store.getString(key) << "\n";
    }
    out << "slots:\n";
    for (const auto& slot : slots) {
        out << "  " << slot.key << " (" << slotName(slot.code) << ")\n"
                  << "    raw     " << slot.raw << "\n"
                  << "    decoded " << slot.decoded << "\n";
        if (slot.value) {
            out << "    marker  " << DataHandle::keyName(slot.code) << " ok\n"
                      << "    value   " << *slot.value << "\n";
        } else {
            out << "    marker  " << DataHandle::keyName(slot.code)
                      << " MISSING: the game reads this slot as absent\n";
        }
    }
}

// A JSON string literal. The texts given here are already printable ASCII.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Only quotes and backslashes are escaped, which is why control bytes must go through
        // printable first. A newline arrives as \x0a, is written as \\x0a, and a JSON reader gets
        // \x0a back.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string slotsJson(const engine::UserDefault& store, const std::vector<SlotView>& slots) {
    std::string out = "{\"file\":" + jsonString(printable(store.file().string())) + ",\"keys\":{";
    const char* separator = "";
    for (const auto& key : store.keys()) {
        // Skipped before the separator is touched, so a slot key between two plain keys leaves no
        // stray comma.
        if (storeSlotOf(key)) continue;
        out += separator + jsonString(printable(key)) + ":" + jsonString(printable(store.getString(key)));
        separator = ",";
    }
    out += "},\"slots\":[";
    separator = "";
    for (const auto& slot : slots) {
        out += separator;
        // marker_ok and value come from the same optional: a mismatch gives false and null, while
        // a matching slot with an empty value gives true and "".
        out += "{\"key\":" + jsonString(slot.key) + ",\"slot\":" + std::to_string(slot.code) +
               ",\"name\":" + jsonString(slotName(slot.code)) + ",\"raw\":" + jsonString(printable(slot.raw)) +
               ",\"decoded\":" + jsonString(slot.decoded) +
               ",\"marker\":" + jsonString(DataHandle::keyName(slot.code)) +
               ",\"marker_ok\":" + (slot.value ? "true" : "false") +
               ",\"value\":" + (slot.value ? jsonString(*slot.value) : std::string("null")) + "}";
        separator = ",";
    }
    out += "]}";
    return out;
}

std::vector<SlotView> viewSlots(const engine::UserDefault& store) {
    std::vector<SlotView> slots;
    // The result follows the order of the store's keys, not the slot numbers, and a slot whose key
    // is not in the store gets no entry.
    for (const auto& key : store.keys()) {
        if (const auto code = storeSlotOf(key)) slots.push_back(viewSlot(store, key, *code));
    }
    return slots;
}

}  // namespace

std::string storeJson(const engine::UserDefault& store) { return slotsJson(store, viewSlots(store)); }

void printStoreText(const engine::UserDefault& store, std::ostream& out) {
    printSlotsText(store, viewSlots(store), out);
}
