/*
 * Supplies the inspector's printers with file reading and JSON writing that hold up on odd input.
 * Text passes through validUtf8 before it reaches the writer, and numbers pass through a finite
 * check. writeValue builds on both and recurses through nested arrays and maps.
 */
#include "JsonOutput.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace lab {

// Copies valid sequences whole and replaces a bad byte singly, then looks again at the next byte.
// The bytes E2 82 41 come out as two replacement characters and "A": E2 lacks its third byte, 82
// cannot start a sequence, and 41 is kept.
std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF, so they
        // get length 0 like stray continuation bytes.
        std::size_t length = lead < 0x80                   ? 1
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                                                           : 0;
        // The length test must come first, as it keeps the loop below from reading past the end of
        // a cut-off sequence.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        if (valid && length >= 3) {  // no overlong forms, surrogates or code points past U+10FFFF
            const auto second = static_cast<unsigned char>(text[i + 1]);
            valid = !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second >= 0xA0) &&
                    !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second >= 0x90);
        }
        if (valid) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

void writeString(JsonWriter& writer, std::string_view text) {
    const std::string clean = validUtf8(text);
    writer.String(clean.data(), static_cast<rapidjson::SizeType>(clean.size()));
}

void writeNumber(JsonWriter& writer, double value) {
    if (std::isfinite(value)) {
        writer.Double(value);
    } else {
        // By default the writer refuses non-finite doubles and writes nothing, which would leave a
        // key without its value.
        writer.Null();
    }
}

void writeNumber(JsonWriter& writer, float value) {
    char text[32];
    // to_chars adds no terminating zero, hence the string built from the range before strtod.
    // Infinities and NaN survive the round trip as text and become null in the double overload.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    writeNumber(writer, std::strtod(std::string(text, end).c_str(), nullptr));
}

void writeValue(JsonWriter& writer, const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.type()) {
        case Type::Null:
            writer.Null();
            break;
        case Type::Bool:
            writer.Bool(value.asBool());
            break;
        case Type::Int:
            // The 64-bit call keeps integers beyond the int range intact.
            writer.Int64(value.asInt64());
            break;
        case Type::Float:
            writeNumber(writer, value.asDouble());
            break;
        case Type::String:
            writeString(writer, value.asString());
            break;
        case Type::Vector:
            writer.StartArray();
            for (const engine::Value& element : value.asVector()) writeValue(writer, element);
            writer.EndArray();
            break;
        case Type::Map:
            writer.StartObject();
            for (const auto& [key, element] : value.asMap()) {
                writeString(writer, key);
                writeValue(writer, element);
            }
            writer.EndObject();
            break;
    }
}

std::string finishJson(const rapidjson::StringBuffer& buffer) {
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::optional<std::string> readWholeFile(const fs::path& file, std::string& error) {
    std::error_code ec;
    // The error_code overloads report failure without throwing. A directory exists but is not a
    // regular file, so it gets its own message.
    if (!fs::is_regular_file(file, ec)) {
        error = fs::exists(file, ec) ? file.string() + ": is not a file" : "file not found: " + file.string();
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened also yields empty text, so this test is what tells it from an
    // empty file, which is a valid result.
    if (!in.is_open() || in.bad()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    return text;
}

}  // namespace lab
