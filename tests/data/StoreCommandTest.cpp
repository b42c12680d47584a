/*
 * Tests the store command by calling runStore in this process and checking its exit status and
 * what it prints. Most cases let the game create a store first, alter it if needed, then run the
 * command and look at its output, the store or the folder. Dumps must leave the store unchanged,
 * and --set must either apply every request or none. Status 0 means success, 1 a request or store
 * that was refused, and 2 a wrong command line.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>

#include "DataTestSupport.h"
#include "StoreCommand.h"

namespace {

namespace fs = std::filesystem;

// What one run of the command left behind, with normal output and errors kept apart.
struct RunResult {
    int status;
    std::string out;
    std::string err;
};

RunResult runStoreCommand(std::initializer_list<std::string> words) {
    // runStore takes writable char pointers, so the words are copied here. The vector must be
    // complete before pointers are taken and must outlive the call.
    std::vector<std::string> storage(words);
    std::vector<char*> argv;
    for (auto& word : storage) argv.push_back(word.data());
    std::ostringstream out;
    std::ostringstream err;
    // Swaps the buffers of the global streams so that whatever runStore prints lands in the two
    // strings.
    auto* oldOut = std::cout.rdbuf(out.rdbuf());
    auto* oldErr = std::cerr.rdbuf(err.rdbuf());
    const int status = runStore(static_cast<int>(argv.size()), argv.data());
    // The old buffers go back before the local ones are destroyed; otherwise later output would
    // write to dead objects.
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {status, out.str(), err.str()};
}

class StoreCommand : public datatest::DataFixture {
protected:
    // A first start of the game in the folder, ended as the app ends it.
    void firstStart() {
        (void)data();
        // Ends the handle so that the command works on what was stored, not on a game still
        // running.
        restart();
    }
    std::string folder() { return m_folder.string(); }
};

TEST_F(StoreCommand, DumpShowsPlainKeysAndDecodedSlots) {
    firstStart();
    const RunResult result = runStoreCommand({"--data", folder()});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string m = marker(STORE_INFO);
    EXPECT_NE(result.out.find("  isHaveSaveFileXml = true\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("  data3 (STORE_INFO)\n"), std::string::npos) << result.out;
    // The raw line must repeat the stored text unchanged, while the decoded line shows marker and
    // value together.
    EXPECT_NE(result.out.find("    raw     " + storedSlot(STORE_INFO) + "\n"), std::string::npos);
    EXPECT_NE(result.out.find("    decoded " + m + "1|5;2|800;\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("    marker  " + m + " ok\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("data3 ="), std::string::npos);  // a slot is not listed as plain
}

TEST_F(StoreCommand, JsonDumpChecksEachMarker) {
    firstStart();
    // This decodes properly, so it separates a missing marker from text that cannot be decoded.
    store().setString("data2", Encryption::Encode("abc"));  // no marker
    store().setString("data1", "\x01not base64");
    // A key that looks like a slot but has a number beyond the last one must be listed among the
    // plain keys.
    store().setString("data30", "outside the scheme");
    engine::UserDefault::reset();

    const RunResult result = runStoreCommand({"--data", folder(), "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(result.out.c_str()).HasParseError()) << result.out;
    // Plain values are JSON strings, even a flag.
    EXPECT_STREQ(doc["keys"]["isHaveSaveFileXml"].GetString(), "true");
    EXPECT_STREQ(doc["keys"]["data30"].GetString(), "outside the scheme");
    const auto& slots = doc["slots"];
    // data1, data2 and data3, in that order; data30 is not counted as a slot.
    ASSERT_EQ(slots.Size(), 3u);
    EXPECT_STREQ(slots[0]["key"].GetString(), "data1");
    EXPECT_FALSE(slots[0]["marker_ok"].GetBool());
    // The control byte is shown as the four visible characters \x01, which keeps the output
    // readable.
    EXPECT_STREQ(slots[0]["raw"].GetString(), "\\x01not base64");
    EXPECT_STREQ(slots[1]["key"].GetString(), "data2");
    EXPECT_STREQ(slots[1]["decoded"].GetString(), "abc");
    // Without a valid marker the decoded text is still shown, but value is null, so it cannot be
    // mistaken for an empty value.
    EXPECT_TRUE(slots[1]["value"].IsNull());
    EXPECT_STREQ(slots[2]["key"].GetString(), "data3");
    EXPECT_EQ(slots[2]["slot"].GetInt(), 3);
    EXPECT_STREQ(slots[2]["name"].GetString(), "STORE_INFO");
    EXPECT_TRUE(slots[2]["marker_ok"].GetBool());
    EXPECT_STREQ(slots[2]["value"].GetString(), "1|5;2|800;");
    // decoded keeps the marker and value leaves it out.
    EXPECT_EQ(std::string(slots[2]["decoded"].GetString()), marker(STORE_INFO) + "1|5;2|800;");
}

// Inspection changes nothing: a damaged store is reported with the reason and a failure, and
// the folder holds the same files, byte for byte, afterwards.
TEST_F(StoreCommand, ADamagedStoreIsReportedAndLeftAsItIs) {
    firstStart();
    const fs::path file = m_folder / engine::UserDefault::kFileName;
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The file ends in "end" and a line break; five bytes take those four and the line break
    // before them, so the last remaining line is incomplete too.
    bytes.resize(bytes.size() - 5);  // the end line cut off
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the command opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    for (const bool json : {true, false}) {
        const RunResult result = json ? runStoreCommand({"--data", folder(), "--json"})
                                      : runStoreCommand({"--data", folder()});
        EXPECT_EQ(result.status, 1) << result.out;
        // Nothing may reach normal output on failure, so a program reading the JSON never gets
        // half a document.
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("is damaged (it does not end with a complete line)"), std::string::npos)
            << result.err;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_folder)) names.push_back(entry.path().filename().string());
    // The game would set a damaged file aside under a .damaged name; the command must not, so the
    // store file is still the sole entry.
    EXPECT_EQ(names, std::vector<std::string>{engine::UserDefault::kFileName});
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

TEST_F(StoreCommand, SetChangesPlainKeysTheGameThenReads) {
    firstStart();
    const RunResult result =
        runStoreCommand({"--data", folder(), "--set", "unlock9=true", "--set", "MaxLevelId=9"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "set unlock9 = true\nset MaxLevelId = 9\n");
    // The handle is created after the command has run, so it loads the changed keys as a later
    // start of the game would.
    DataHandle& handle = data();
    EXPECT_TRUE(handle.isLevelUnlock(9));
    EXPECT_EQ(handle.getMaxLevelId(), 9);
    EXPECT_EQ(handle.getStoreInfo(GEMS_NUM), 800);
}

TEST_F(StoreCommand, RefusesBadRequestsWithoutChangingAnything) {
    firstStart();
    const std::string before = storedSlot(STORE_INFO);
    struct Row {
        std::vector<std::string> args;
        const char* error;
    };
    // The fourth row puts a valid request before a bad one: FailedCount must stay unset, so the
    // requests have to be checked before the first is written.
    const Row rows[] = {
        {{"--set", "data3=MXw5OTs="}, "data3 is an encoded slot"},
        {{"--set", "unlock7=5"}, "unlock7 is a flag"},
        {{"--set", "best4=abc"}, "best4 is a whole number"},
        {{"--set", "FailedCount=1", "--set", "nothing"}, "is not KEY=VALUE"},
        {{"--frobnicate"}, "unexpected argument"},
        {{"--json", "--set", "SoundOn=false"}, "do not go together"},
    };
    for (const auto& row : rows) {
        // Built at run time from the row, which the initializer list of runStoreCommand cannot
        // take. Pointers are collected after the insert, as growing the vector would move the
        // strings.
        std::vector<std::string> words = {"--data", folder()};
        words.insert(words.end(), row.args.begin(), row.args.end());
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        std::ostringstream err;
        auto* oldErr = std::cerr.rdbuf(err.rdbuf());
        const int status = runStore(static_cast<int>(argv.size()), argv.data());
        std::cerr.rdbuf(oldErr);
        // A row that opens with an option other than --set is a wrong command line and expects 2.
        // The others are well-formed commands with a refused request and expect 1, even where a
        // later word is bad.
        const bool usage = row.args.front().starts_with("--") && row.args.front() != "--set";
        EXPECT_EQ(status, usage ? 2 : 1) << row.error;
        EXPECT_NE(err.str().find(row.error), std::string::npos) << err.str();
    }
    // Resets the store object so that the checks below read what the commands left in the file.
    engine::UserDefault::reset();
    EXPECT_EQ(storedSlot(STORE_INFO), before);
    EXPECT_FALSE(store().has("unlock7"));
    EXPECT_FALSE(store().has("FailedCount"));

    // A folder that does not exist is a failure of the request, status 1; leaving out --data is a
    // usage error, status 2.
    const RunResult missing = runStoreCommand({"--data", (m_folder / "nowhere").string()});
    EXPECT_EQ(missing.status, 1);
    const RunResult noFolder = runStoreCommand({"--json"});
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_NE(noFolder.err.find("--data DIR is required"), std::string::npos);
    // Help needs no folder, succeeds and goes to normal output.
    const RunResult help = runStoreCommand({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: fruit-lab store")) << help.out;
}

}  // namespace
