/*
 * Tests UserDefault, a key and value store kept in a text file, mostly by writing through one
 * store and reading through a second one on the same path. The second store knows only what
 * reached the disk, which separates saved values from those held in memory. The tests cover text
 * escaping, typed reads with fallbacks, batches, the exact file format, damaged files, failed
 * saves and the shared instance. Log output is captured where silence, or exactly one message, is
 * part of the expected behaviour.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "TestSupport.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

namespace {

namespace fs = std::filesystem;
using engine::UserDefault;
using services_test::TempFolder;

using services_test::kStoreFirstLine;

// GoogleTest builds a new fixture object for every test, so each one starts with its own empty
// folder and no store file in it.
class UserDefaultTest : public ::testing::Test {
protected:
    [[nodiscard]] fs::path storeFile() const { return m_folder / "store"; }
    TempFolder m_folder;
};

// The fields are std::string and not C strings because some rows contain NUL bytes, which must
// count towards the length.
struct TextRow {
    std::string key;
    std::string value;
};

// Keys and values with every character the line format itself uses, plus raw bytes.
const std::vector<TextRow> kTextRows = {
    {"plain", "value"},
    {"empty value", ""},
    {"", "empty key"},
    {"newline\nkey", "line one\nline two\r\n"},
    {"a=b", "x=y==z"},
    {"pipe|semi;", "1|3;5|2;"},
    {"percent%41", "%41%%"},
    {"end", "end"},
    {"test-store 1", "test-store 1"},
    {" spaced ", "\ttab and space "},
    {std::string("nul\0key", 7), std::string("\0\x01\x7f\x80\xff", 5)},
    {"utf8 \xc3\xa4", "\xf0\x9f\x8d\x93 strawberry"},
    {"base64", "YWJjZGVmZ2g="},
};

TEST_F(UserDefaultTest, StringsRoundTripThroughTheFile) {
    {
        // The inner block destroys this store before the file is opened again below.
        UserDefault store(storeFile(), kStoreFirstLine);
        for (const TextRow& row : kTextRows) store.setString(row.key, row.value);
        for (const TextRow& row : kTextRows) EXPECT_EQ(store.getString(row.key), row.value);
    }
    LogCapture log;
    UserDefault reopened(storeFile(), kStoreFirstLine);
    EXPECT_TRUE(log.lines().empty());
    // Equal counts show that no two keys merged and that no line of the file's own, such as its
    // first or its end line, was taken for an entry.
    EXPECT_EQ(reopened.keys().size(), kTextRows.size());
    for (const TextRow& row : kTextRows) {
        SCOPED_TRACE(row.key);
        EXPECT_TRUE(reopened.has(row.key));
        EXPECT_EQ(reopened.getString(row.key, "fallback"), row.value);
    }
}

TEST_F(UserDefaultTest, TypedValuesRoundTripAcrossRestart) {
    const int ints[] = {0, 1, -1, 800, INT_MAX, INT_MIN};
    // These are compared for exact equality after the restart, so the saved text needs enough
    // digits to give back the same float, for example for 0.1f.
    const float floats[] = {0.0f, 0.1f, -2.5f, 1e-30f, 3.4e38f, 123456.789f};
    {
        UserDefault store(storeFile(), kStoreFirstLine);
        store.setBool("yes", true);
        store.setBool("no", false);
        for (int value : ints) store.setInt("int" + std::to_string(value), value);
        for (size_t i = 0; i < std::size(floats); ++i)
            store.setFloat("float" + std::to_string(i), floats[i]);
    }
    UserDefault store(storeFile(), kStoreFirstLine);
    EXPECT_TRUE(store.getBool("yes", false));
    EXPECT_FALSE(store.getBool("no", true));
    EXPECT_EQ(store.getString("yes"), "true");
    EXPECT_EQ(store.getString("no"), "false");
    // The fallback 42 is not among the stored values, so a read that fails cannot pass unnoticed.
    for (int value : ints) EXPECT_EQ(store.getInt("int" + std::to_string(value), 42), value);
    EXPECT_EQ(store.getString("int-1"), "-1");
    for (size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(store.getFloat("float" + std::to_string(i), 42.0f), floats[i]) << i;
    }
}

TEST_F(UserDefaultTest, ValuesOfTheWrongTypeReadTheFallback) {
    UserDefault store(storeFile(), kStoreFirstLine);
    const char* notInts[] = {"", "abc", "3.5", "12abc", " 12", "99999999999", "0x10", "true"};
    const char* notBools[] = {"", "1", "0", "TRUE", "yes", "true "};
    // Each text serves as its own key, which lets the checks below look it up without a second
    // table.
    for (const char* text : notInts) store.setString(text, text);
    for (const char* text : notBools) store.setString(text, text);
    // The whole text has to be an int in range: "12abc" and " 12" are refused although they
    // contain 12, and "99999999999" is refused because it exceeds INT_MAX.
    for (const char* text : notInts) EXPECT_EQ(store.getInt(text, -7), -7) << text;
    for (const char* text : notBools) {
        // Both fallbacks are tried because one alone proves little: if "1" were read as true, the
        // first check would still pass and only the second would fail.
        EXPECT_TRUE(store.getBool(text, true)) << text;
        EXPECT_FALSE(store.getBool(text, false)) << text;
    }
    EXPECT_EQ(store.getFloat("abc", 1.5f), 1.5f);
    EXPECT_EQ(store.getFloat("", 1.5f), 1.5f);
    EXPECT_EQ(store.getFloat("3.5", 1.5f), 3.5f);  // a float may be read from any decimal text
    store.setInt("whole", 12);
    // A number saved as an int can be read as a float, so 12 comes back as 12.0.
    EXPECT_EQ(store.getFloat("whole", 1.5f), 12.0f);

    EXPECT_EQ(store.getInt("absent", 5), 5);
    EXPECT_TRUE(store.getBool("absent", true));
    EXPECT_EQ(store.getFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("absent", "dflt"), "dflt");
    EXPECT_FALSE(store.has("absent"));
}

TEST_F(UserDefaultTest, OverwriteAndRemoveAreWrittenThrough) {
    UserDefault store(storeFile(), kStoreFirstLine);
    store.setInt("gems", 800);
    store.setInt("gems", 750);
    store.setBool("gone", true);
    store.remove("gone");
    // Removing a key that was never set must leave the other entries alone.
    store.remove("never there");

    // The first store is still alive here, so the changes must have been saved by the calls
    // themselves and not by its destructor.
    UserDefault reopened(storeFile(), kStoreFirstLine);
    EXPECT_EQ(reopened.getInt("gems"), 750);
    EXPECT_FALSE(reopened.has("gone"));
    EXPECT_EQ(reopened.keys(), std::vector<std::string>{"gems"});
    // Only the store itself is left in the folder: the temporary file was renamed over it.
    EXPECT_EQ(services_test::filesStartingWith(m_folder.path(), "store").size(), 1u);
}

// A batch's changes reach the file together when the outermost batch ends, never one by one.
TEST_F(UserDefaultTest, ABatchWritesItsChangesTogetherAtItsEnd) {
    UserDefault store(storeFile(), kStoreFirstLine);
    store.setInt("gems", 800);
    {
        // Batches nest, and only the end of the outermost one writes. When the inner one closes,
        // the file still says gems 800 and has no ledger; after the outer one closes it holds 6800
        // and "2;" together.
        UserDefault::Batch outer(store);
        store.setInt("gems", 6800);
        {
            UserDefault::Batch inner(store);
            store.setString("ledger", "2;");
        }
        EXPECT_EQ(store.getInt("gems"), 6800) << "the store itself sees its changes at once";
        const UserDefault onDisk(storeFile(), kStoreFirstLine);
        EXPECT_EQ(onDisk.getInt("gems"), 800);
        EXPECT_FALSE(onDisk.has("ledger"));
    }
    const UserDefault onDisk(storeFile(), kStoreFirstLine);
    EXPECT_EQ(onDisk.getInt("gems"), 6800);
    EXPECT_EQ(onDisk.getString("ledger"), "2;");
}

TEST_F(UserDefaultTest, FileIsTheDocumentedTextFormat) {
    {
        UserDefault store(storeFile(), kStoreFirstLine);
        store.setInt("MaxLevelId", 5);
        store.setString("data3", "a=b\n%");
        store.setBool("unlock 1", true);
    }
    // Characters that would confuse the line format are written as a percent sign and two hex
    // digits, in keys as well as values: "a=b\n%" becomes a%3Db%0A%25 and the space in "unlock 1"
    // becomes %20. The end line closes the file, so a cut can be noticed.
    EXPECT_EQ(services_test::readFile(storeFile()),
              "test-store 1\nMaxLevelId=5\ndata3=a%3Db%0A%25\nunlock%201=true\nend\n");
}

struct DamagedRow {
    const char* what;
    std::string bytes;
};

// Each row breaks the format in one way. Many also contain a well-formed a=1, which shows that a
// damaged file is dropped as a whole and not read up to the fault.
const std::vector<DamagedRow> kDamaged = {
    {"empty file", ""},
    {"bad magic", "test-store 2\na=1\nend\n"},
    {"foreign file", "<?xml version=\"1.0\"?>\n<map/>\n"},
    {"missing end line", "test-store 1\na=1\n"},
    {"cut mid line", "test-store 1\na=1\nb="},
    {"line without separator", "test-store 1\na=1\nbroken\nend\n"},
    {"raw space", "test-store 1\na b=1\nend\n"},
    {"bad escape", "test-store 1\na=%G1\nend\n"},
    {"short escape", "test-store 1\na=%4\nend\n"},
    {"second separator", "test-store 1\na=1=2\nend\n"},
    {"repeated key", "test-store 1\na=1\na=2\nend\n"},
    {"text after end", "test-store 1\na=1\nend\nb=2\n"},
    {"nul byte", std::string("test-store 1\na=") + '\0' + "\nend\n"},
};

TEST_F(UserDefaultTest, DamagedFileIsKeptAsideAndReadsEmpty) {
    for (const DamagedRow& row : kDamaged) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        const fs::path file = folder / "store";
        services_test::writeFile(file, row.bytes);

        LogCapture log;
        UserDefault store(file, kStoreFirstLine);
        EXPECT_TRUE(store.keys().empty());
        EXPECT_EQ(store.getInt("a", -1), -1);
        // The damaged file is moved and not copied, which leaves its old path free for the next
        // save.
        EXPECT_FALSE(fs::exists(file));

        const auto aside = services_test::filesStartingWith(folder.path(), "store.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(services_test::readFile(aside[0]), row.bytes);  // kept byte for byte
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(aside[0].string()), std::string::npos) << log.lines()[0];

        // The store carries on with a fresh file.
        store.setInt("a", 7);
        EXPECT_EQ(UserDefault(file, kStoreFirstLine).getInt("a"), 7);
        // Still one line: neither the save nor the reopening just above found anything to complain
        // about.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(UserDefaultTest, EveryDamagedFileGetsItsOwnName) {
    // Damaged twice within the same second: the second copy must not replace the first.
    services_test::writeFile(storeFile(), "first damage");
    { UserDefault store(storeFile(), kStoreFirstLine); }
    // The path is free again because opening the store moved the previous damaged file away.
    services_test::writeFile(storeFile(), "second damage");
    { UserDefault store(storeFile(), kStoreFirstLine); }
    services_test::writeFile(storeFile(), "third damage");
    { UserDefault store(storeFile(), kStoreFirstLine); }

    std::vector<std::string> kept;
    for (const fs::path& path :
         services_test::filesStartingWith(m_folder.path(), "store.damaged-")) {
        kept.push_back(services_test::readFile(path));
    }
    // Directory iteration has no fixed order, so the contents are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damage", "second damage", "third damage"}));
}

TEST_F(UserDefaultTest, UnwritableFolderLogsOnceAndKeepsValuesInMemory) {
    // A regular file stands where the store's folder should be, so every save fails. Three failed
    // saves must still give a single log line, while reads keep returning the latest values.
    services_test::writeFile(m_folder / "not-a-folder", "x");
    LogCapture log;
    UserDefault store(m_folder / "not-a-folder" / "store", kStoreFirstLine);
    store.setInt("lives", 5);
    store.setInt("lives", 4);
    store.setString("name", "x");
    EXPECT_EQ(store.getInt("lives"), 4);
    EXPECT_EQ(store.getString("name"), "x");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("not saved"), std::string::npos) << log.lines()[0];
}

TEST_F(UserDefaultTest, UnchangedValueAfterAFailedSaveIsWrittenAgain) {
    // The folder appears only after the first save failed; setting the same value again must
    // still reach the disk.
    const fs::path folder = m_folder / "later";
    LogCapture log;
    UserDefault store(folder / "store", kStoreFirstLine);
    store.setInt("gems", 800);
    fs::create_directory(folder);
    store.setInt("gems", 800);
    // A second store does the reading, since the first would return 800 from memory even if
    // nothing had been saved.
    EXPECT_EQ(UserDefault(folder / "store", kStoreFirstLine).getInt("gems"), 800);
}

TEST_F(UserDefaultTest, InstanceLivesInTheWritableFolder) {
    const fs::path previous = engine::FileUtils::instance().writablePath();
    engine::FileUtils::instance().setWritablePath(m_folder / "data");
    // Dropping any existing instance makes the next instance() call build one from the writable
    // path set just above.
    UserDefault::reset();
    UserDefault::instance(kStoreFirstLine).setInt("FailedCount", 3);
    EXPECT_EQ(UserDefault::instance(kStoreFirstLine).file(), m_folder / "data" / UserDefault::kFileName);
    // The instance is dropped again before the old path returns, so later tests do not inherit one
    // tied to this temporary folder.
    UserDefault::reset();
    EXPECT_EQ(UserDefault(m_folder / "data" / UserDefault::kFileName, kStoreFirstLine).getInt("FailedCount"), 3);
    engine::FileUtils::instance().setWritablePath(previous);
}

}  // namespace
