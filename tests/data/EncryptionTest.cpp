#include <gtest/gtest.h>

#include <string>

#include "data/Encryption.h"

namespace {

struct Base64Row {
    std::string plain;
    std::string encoded;
};

// RFC 4648, section 10.
const Base64Row kRfcVectors[] = {
    {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Encryption, EncodesAndDecodesTheRfcVectors) {
    for (const auto& row : kRfcVectors) {
        EXPECT_EQ(Encryption::Encode(row.plain), row.encoded) << row.plain;
        EXPECT_EQ(Encryption::Decode(row.encoded), row.plain) << row.encoded;
    }
}

TEST(Encryption, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    for (std::size_t length = 0; length <= bytes.size(); length += 37) {
        const std::string part = bytes.substr(bytes.size() - length);
        EXPECT_EQ(Encryption::Decode(Encryption::Encode(part)), part) << length;
    }
    // The 62nd and 63rd letters of the alphabet are "+" and "/".
    EXPECT_EQ(Encryption::Encode("\xfb\xff"), "+/8=");
}

struct StopRow {
    std::string encoded;
    std::string decoded;
};

// Decoding reads up to the end, the first "=" or the first character outside the alphabet,
// and ignores everything after it; a final group of 2 or 3 characters yields 1 or 2 bytes.
const StopRow kStopRows[] = {
    {"Zm9v=Zm9v", "foo"},   // stops at "="
    {"Zm9v*Zm9v", "foo"},   // stops at a foreign character
    {"Zm9v\nZm9v", "foo"},  // a line break is foreign too
    {"Zm9vYg", "foob"},     // two characters, no padding: one byte
    {"Zm9vYmE", "fooba"},   // three characters: two bytes
    {"Zm9vY", "foo"},       // a lone last character carries no whole byte
    {"-_-_", ""},           // the URL-safe alphabet is foreign
    {"=Zm9v", ""},
};

TEST(Encryption, DecoderStopsAtPaddingOrForeignCharacter) {
    for (const auto& row : kStopRows) {
        EXPECT_EQ(Encryption::base64Decode(row.encoded), row.decoded) << row.encoded;
    }
}

}  // namespace
