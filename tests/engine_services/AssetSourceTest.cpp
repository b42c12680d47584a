// The asset source behind FileUtils: the same lookups answer the same from a folder, from a
// .zip archive of it and through SDL's file access (the phone's way); a damaged archive is
// refused with one line naming it; the texture loader thread reads an archive safely.
#include <gtest/gtest.h>
#include <zip.h>

#include <atomic>
#include <thread>

#include "TestSupport.h"
#include "engine/AssetPath.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/FontRasterizer.h"
#include "engine/TextureCache.h"
#include "engine/backend/SdlAudio.h"
#include "engine/backend/SdlCodecs.h"
#include "engine/backend/SdlFiles.h"
#include "support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using services_test::TempFolder;

using services_test::kSearchRoot;

// One entry to be written into a test archive. A folder entry carries its name only; its bytes are
// ignored.
struct ArchiveFile {
    std::string name;  // ending in '/': a folder entry
    std::string bytes;
    bool stored = false;  // kept as it is rather than deflated
};

// Writes a .zip archive with libzip (the engine only reads them).
void writeArchive(const fs::path& path, const std::vector<ArchiveFile>& files) {
    int error = 0;
    // Creates the archive, or empties one already at this path, so entries from an earlier write
    // cannot remain.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // The ASSERT checks need a function returning void, and a failed one leaves only this
    // function, not the calling test.
    ASSERT_NE(archive, nullptr) << "libzip error " << error;
    for (const ArchiveFile& file : files) {
        if (file.name.ends_with('/')) {
            ASSERT_GE(zip_dir_add(archive, file.name.c_str(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // The last argument 0 leaves the buffer with the caller: libzip neither copies nor frees
        // it. The bytes are read only in zip_close, so files must live until then.
        zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
        const zip_int64_t index =
            zip_file_add(archive, file.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // A negative index means the entry was not added.
        ASSERT_GE(index, 0) << zip_strerror(archive);
        // Without this call libzip picks its default method, which compresses.
        if (file.stored)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // Nothing reaches the disk before this call, so write errors show up here.
    ASSERT_EQ(zip_close(archive), 0);
}

// Every file of a folder, as archive entries (with its folders' entries, as `zip -r` writes).
std::vector<ArchiveFile> filesOf(const fs::path& folder) {
    std::vector<ArchiveFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Entry names are relative to the folder and use '/' on every platform, as archives
        // require: <folder>/items/both.txt becomes items/both.txt.
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_directory()) {
            // The added '/' is what makes writeArchive treat it as a folder entry.
            files.push_back({name + "/", {}});
        } else {
            files.push_back({name, services_test::readFile(entry.path())});
        }
    }
    return files;
}

// Keeps the process-wide file settings of the test program as they were.
class SavedFiles {
public:
    // Reads both settings at construction, so the object has to exist before a test changes them.
    // Fixtures hold it as a member, which is built before SetUp and the test body run.
    SavedFiles() : m_root(files().resourceRoot()), m_paths(files().searchPaths()) {}
    ~SavedFiles() {
        files().setResourceRoot(m_root);
        files().setSearchPaths(m_paths);
    }
    // A copy would put the settings back a second time, perhaps after another test had set its
    // own.
    SavedFiles(const SavedFiles&) = delete;
    SavedFiles& operator=(const SavedFiles&) = delete;
    static FileUtils& files() { return FileUtils::instance(); }

private:
    std::string m_root;
    std::vector<std::string> m_paths;
};

// ---- the same lookups from each kind of source -------------------------------------------

enum class Kind { Folder, Archive, SdlFiles };

// Supplies the suffix of each test name; Google Test accepts only letters, digits and underscores
// there.
std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
    switch (info.param) {
        case Kind::Folder:
            return "folder";
        case Kind::Archive:
            return "archive";
        case Kind::SdlFiles:
            return "sdl_files";
    }
    // Reached only by a value outside the three enumerators; every listed kind returns above.
    return "?";
}

// Runs each test once for every kind of source, all holding the content of the same folder, so a
// single table of expected answers serves them all.
class EverySourceTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        const std::string folder = kSearchRoot.string();
        switch (GetParam()) {
            case Kind::Folder:
                ASSERT_TRUE(files().setResourceRoot(folder));
                break;
            case Kind::Archive: {
                const fs::path archive = m_scratch / "search.zip";
                // Packs the archive from the folder that the other two kinds read directly, so
                // their contents cannot drift apart.
                writeArchive(archive, filesOf(kSearchRoot));
                ASSERT_TRUE(files().setResourceRoot(archive.string()));
                break;
            }
            case Kind::SdlFiles:
                // Installs the source directly instead of going through setResourceRoot, which
                // would choose between a folder and an archive by itself.
                files().setAssetSource(engine::sdlFileSource(folder, folder));
                break;
        }
        // Set after the source and the same for all kinds, so the kind is the only difference
        // between runs.
        files().setSearchPaths({"items", "active"});
    }
    static FileUtils& files() { return FileUtils::instance(); }

    TempFolder m_scratch;

private:
    // Declared after the scratch folder and so destroyed first: the settings stop pointing at the
    // scratch archive before the folder's own destructor runs.
    SavedFiles m_saved;
};

struct LookupRow {
    const char* name;
    const char* expectedText;  // null: not found
};

TEST_P(EverySourceTest, SearchPathsInOrderThenTheRoot) {
    // Names are brought to normal form before the lookup: "./items/../active/both.txt" becomes
    // "active/both.txt". The file both.txt exists in items, in active and in the root with
    // different text, so the text read tells which one won.
    const LookupRow rows[] = {
        {"both.txt", "items\n"},  // the first search path wins over the later one and the root
        {"onlyActive.txt", "active\n"},  // the second search path
        {"rootOnly.txt", "root\n"},      // the root last
        {"items/both.txt", "items\n"},   // a folder in the name
        {"./items/../active/both.txt", "active\n"},
        {"missing.txt", nullptr},
        {"items", nullptr},  // a folder is not a file
        {"", nullptr},
    };
    // For an archive the root is the path of the archive file itself, and full paths continue
    // behind it as if it were a folder.
    const std::string root = files().resourceRoot();
    for (const LookupRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto text = files().readText(row.name);
        const std::string full = files().fullPathFor(row.name);
        if (row.expectedText) {
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, row.expectedText);
            EXPECT_TRUE(full.starts_with(root + "/")) << full;
            EXPECT_TRUE(files().exists(row.name));
            // A full path given back is the same entry.
            EXPECT_EQ(files().fullPathFor(full), full);
            const auto again = files().readBytes(full);
            ASSERT_TRUE(again.has_value());
            // Compares the raw bytes as well, so reading as text is shown to change nothing, the
            // final line break included.
            EXPECT_EQ(std::string(again->begin(), again->end()), row.expectedText);
        } else {
            // All four calls must agree that the name is absent, each in its own way: no text, no
            // bytes, an empty path and false.
            EXPECT_FALSE(text.has_value());
            EXPECT_FALSE(files().readBytes(row.name).has_value());
            EXPECT_EQ(full, "");
            EXPECT_FALSE(files().exists(row.name));
        }
    }
}

TEST_P(EverySourceTest, ReorderedSearchPathsChangeTheWinner) {
    files().setSearchPaths({"active", "items"});
    EXPECT_EQ(files().readText("both.txt").value_or(""), "active\n");
    // With no search paths, only the root is left to look in.
    files().setSearchPaths({});
    EXPECT_EQ(files().readText("both.txt").value_or(""), "root\n");
}

// An absolute name under the root is the source's entry; any other is a plain file on the disk,
// and so is a file under an absolute search path.
TEST_P(EverySourceTest, AbsoluteNamesAndAbsoluteSearchPaths) {
    const std::string root = files().resourceRoot();
    EXPECT_EQ(files().fullPathFor(root + "/active/both.txt"), root + "/active/both.txt");
    EXPECT_EQ(files().readText(root + "/active/both.txt").value_or(""), "active\n");
    // A name under the root is not simply handed back: it needs an entry, and a folder, as on the
    // next check, does not count as one.
    EXPECT_EQ(files().fullPathFor(root + "/nothing.txt"), "");
    EXPECT_EQ(files().fullPathFor(root + "/items"), "");

    TempFolder elsewhere;
    services_test::writeFile(elsewhere / "both.txt", "elsewhere\n");
    const std::string outside = (elsewhere / "both.txt").string();
    EXPECT_EQ(files().fullPathFor(outside), outside);
    EXPECT_EQ(files().readText(outside).value_or(""), "elsewhere\n");
    // The outside folder comes first, so its both.txt wins over the one in items, and the full
    // path is the plain disk path without the root.
    files().setSearchPaths({elsewhere.path().string(), "items"});
    EXPECT_EQ(files().readText("both.txt").value_or(""), "elsewhere\n");
    EXPECT_EQ(files().fullPathFor("both.txt"), outside);
}

TEST_P(EverySourceTest, AMissingFileLogsNothing) {
    // Starts capturing here, so lines logged while the fixture was set up do not count.
    LogCapture log;
    EXPECT_FALSE(files().readText("missing.txt").has_value());
    EXPECT_FALSE(files().readBytes("missing.txt").has_value());
    EXPECT_FALSE(files().exists("missing.txt"));
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Sources, EverySourceTest,
                         ::testing::Values(Kind::Folder, Kind::Archive, Kind::SdlFiles), kindName);

// ---- archives -------------------------------------------------------------------------------

class ArchiveTest : public ::testing::Test {
protected:
    static FileUtils& files() { return FileUtils::instance(); }
    // Writes the archive into the scratch folder and returns its path. A second call with the same
    // name replaces the first archive.
    [[nodiscard]] fs::path archiveOf(const std::vector<ArchiveFile>& entries,
                                     const std::string& name = "a.zip") {
        const fs::path path = m_scratch / name;
        writeArchive(path, entries);
        return path;
    }

    TempFolder m_scratch;

private:
    SavedFiles m_saved;
};

TEST_F(ArchiveTest, KeepsEveryByteOfStoredAndDeflatedEntries) {
    // The length is given because the text starts with a zero byte: built from the literal alone,
    // the string would be empty. The nine bytes also hold a carriage return and a line feed, which
    // a text-mode read could change.
    const std::string bytes("\x00\xff\r\n\x1a end", 9);
    // Long and uniform, so its deflated form is far smaller than 200000 bytes and the reader must
    // go by the unpacked size.
    const std::string big(200000, 'x');
    const fs::path archive =
        archiveOf({{"blob.bin", bytes, true}, {"big.txt", big}, {"empty.bin", ""}});
    ASSERT_TRUE(files().setResourceRoot(archive.string()));
    EXPECT_EQ(files().readText("blob.bin").value_or(""), bytes);
    EXPECT_EQ(files().readText("big.txt").value_or(""), big);
    // An empty file is found and has no bytes, which differs from a missing file, where no value
    // comes back.
    ASSERT_TRUE(files().readBytes("empty.bin").has_value());
    EXPECT_TRUE(files().readBytes("empty.bin")->empty());
}

TEST_F(ArchiveTest, AFileOrAMissingZipIsAnArchiveAndAnythingElseAFolder) {
    const fs::path archive =
        archiveOf({{"a.txt", "a"}}, "assets.package");  // any name: a file is an archive
    ASSERT_TRUE(files().setResourceRoot(archive.string()));
    EXPECT_EQ(files().readText("a.txt").value_or(""), "a");

    const fs::path folder = m_scratch / "unpacked.zip";  // a folder, whatever its name
    fs::create_directories(folder);
    services_test::writeFile(folder / "b.txt", "b");
    ASSERT_TRUE(files().setResourceRoot(folder.string()));
    EXPECT_EQ(files().readText("b.txt").value_or(""), "b");

    LogCapture log;
    // A missing path without the .zip ending is taken as a folder: accepted, silent and empty. A
    // missing .zip is refused instead, as the "missing" row of the refused archives shows.
    EXPECT_TRUE(files().setResourceRoot(
        (m_scratch / "no-such-folder").string()));  // as before: all missing
    EXPECT_FALSE(files().exists("a.txt"));
    EXPECT_TRUE(log.lines().empty());
}

// Relative roots are taken from the working folder, so full paths stay absolute.
TEST_F(ArchiveTest, ARelativeRootIsMadeAbsolute) {
    ASSERT_TRUE(fs::exists(archiveOf({{"a.txt", "a"}})));
    // The working folder belongs to the whole process. It is changed for the one call and put back
    // before the result is asserted, because a failed assertion would leave the test at once and
    // the rest of the program in the wrong folder.
    const fs::path working = fs::current_path();
    fs::current_path(m_scratch.path());
    const bool opened = files().setResourceRoot("a.zip");
    fs::current_path(working);
    ASSERT_TRUE(opened);
    EXPECT_EQ(files().resourceRoot(), (m_scratch / "a.zip").string());
    // The full path still works from any folder, since the root was made absolute at the time it
    // was set.
    EXPECT_EQ(files().fullPathFor("a.txt"), (m_scratch / "a.zip" / "a.txt").string());
}

// One way to spoil an archive. The function is given a path where nothing exists yet and may leave
// it so, and the last field is a piece of the reason the log line must contain.
struct RefusedRow {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*make)(const fs::path& path);
    const char* why;
};

const RefusedRow kRefused[] = {
    {"truncated",
     [](const fs::path& path) {
         writeArchive(path, filesOf(kSearchRoot));
         const std::string whole = services_test::readFile(path);
         // A zip archive keeps its directory at the end, so the first half alone has lost it and
         // cannot be opened.
         services_test::writeFile(path, whole.substr(0, whole.size() / 2));
     },
     "Not a zip archive"},
    {"not_an_archive",
     [](const fs::path& path) { services_test::writeFile(path, "plain text, no archive\n"); },
     "Not a zip archive"},
    {"missing", [](const fs::path&) {}, "No such file"},
    {"only_folders",
     [](const fs::path& path) {
         // This is a well-formed archive that libzip opens, so the refusal rests on its having no
         // file entries.
         writeArchive(path, {{"items/", {}}, {"active/", {}}});
     },
     "it holds no files"},
};

class RefusedArchiveTest : public ::testing::TestWithParam<RefusedRow> {
protected:
    static FileUtils& files() { return FileUtils::instance(); }
    TempFolder m_scratch;

private:
    SavedFiles m_saved;
};

TEST_P(RefusedArchiveTest, IsRefusedWithOneLineNamingItAndEveryAssetIsMissing) {
    // A working root comes first. Otherwise the checks at the end, that rootOnly.txt is gone,
    // would pass even if a refusal kept the old root.
    ASSERT_TRUE(files().setResourceRoot(kSearchRoot.string()));
    const fs::path archive = m_scratch / "assets.zip";
    // Spoiling the archive comes before the capture, so only the refusal itself can add lines.
    GetParam().make(archive);
    LogCapture log;
    EXPECT_FALSE(files().setResourceRoot(archive.string()));
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    // The line has a fixed form, "cannot open the archive <path>: <reason>", and the reason is
    // looked for separately.
    EXPECT_TRUE(lines[0].starts_with("cannot open the archive " + archive.string() + ": "))
        << lines[0];
    EXPECT_NE(lines[0].find(GetParam().why), std::string::npos) << lines[0];
    // Not the previous root's files.
    EXPECT_FALSE(files().exists("rootOnly.txt"));
    // Reading must fail along with exists, so a refusal leaves no part of the old root in use.
    EXPECT_FALSE(files().readText("rootOnly.txt").has_value());
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedArchiveTest, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedRow>& info) {
                             return info.param.name;
                         });

// An entry whose bytes do not match its checksum reads as unreadable; the others still read.
TEST_F(ArchiveTest, ADamagedEntryReadsAsUnreadable) {
    const std::string marker = "THE-STORED-BYTES-OF-ONE-ENTRY";
    // Stored, not deflated, so the marker stands in the archive byte for byte and can be found and
    // changed below.
    const fs::path archive = archiveOf({{"damaged.txt", marker, true}, {"whole.txt", "whole"}});
    std::string bytes = services_test::readFile(archive);
    const std::size_t at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos);
    // Changes one byte and keeps the length, so every offset in the archive still fits and only
    // this entry's checksum is wrong.
    bytes[at] = 'X';
    services_test::writeFile(archive, bytes);

    ASSERT_TRUE(files().setResourceRoot(archive.string()));
    // Existence is answered from the archive's list of entries; the damage shows only when the
    // bytes are read.
    EXPECT_TRUE(files().exists("damaged.txt"));  // it is listed
    EXPECT_FALSE(files().readBytes("damaged.txt").has_value());
    EXPECT_EQ(files().readText("whole.txt").value_or(""), "whole");
}

// The texture loader thread decodes from the archive while the engine thread reads it too; a
// missing entry gives the stand-in picture and the log line a missing file gives.
TEST_F(ArchiveTest, TheTextureLoaderReadsTheArchiveAlongsideTheEngineThread) {
    // Decoding the PNG files needs the codecs, so they are installed before the cache is used.
    engine::installSdlCodecs();
    const std::string red =
        services_test::readFile(fs::path(FRUIT_FIXTURES_DIR) / "engine_core" / "red.png");
    std::vector<ArchiveFile> entries;
    constexpr int kPictures = 40;
    // Even numbers are stored and odd ones deflated, 20 of each, so the loader thread meets both
    // kinds.
    for (int i = 0; i < kPictures; ++i)
        entries.push_back({"items/red" + std::to_string(i) + ".png", red, i % 2 == 0});
    const std::string text(50000, 't');
    entries.push_back({"text.txt", text});
    ASSERT_TRUE(files().setResourceRoot(archiveOf(entries).string()));
    files().setSearchPaths({"items"});

    engine::TextureCache cache;
    // Counts the pictures that arrived whole. It is atomic, so the count holds whichever thread
    // runs the callback.
    std::atomic<int> decoded = 0;
    for (int i = 0; i < kPictures; ++i)
        cache.addImageAsync("red" + std::to_string(i) + ".png", [&](engine::Texture* texture) {
            // A failed load may give no texture, so the pointer is tested first. The size of 4 x 2
            // then tells the real picture from some other one.
            if (texture && texture->pixelsWide() == 4 && texture->pixelsHigh() == 2) ++decoded;
        });
    // Reads 50000 bytes 200 times while the loads are under way. ASSERT ends the test at the first
    // mix-up instead of repeating the failure.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(files().readText("text.txt").value_or(""), text);
    // Both calls are needed before the count is compared: the first waits until the loads are
    // done, the second delivers the finished ones to their callbacks.
    cache.waitForLoads();
    cache.processCompletions();
    EXPECT_EQ(decoded, kPictures);

    // Captured only from here, so the single expected line can come from nothing but the missing
    // picture.
    LogCapture log;
    const engine::RefPtr<engine::Texture> standIn = cache.addImageOrStandIn("red-missing.png");
    EXPECT_EQ(standIn, cache.missingPicture());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"missing picture: red-missing.png"});
}

// Fonts and sounds are read through the asset source too (SDL_ttf and SDL_mixer from memory).
TEST_F(ArchiveTest, FontsAndSoundsPlayFromTheArchive) {
    engine::installSdlCodecs();
    const fs::path resources(FRUIT_RESOURCES_DIR);
    const std::string font = services_test::readFile(resources / "fonts" / "DejaVuSans.ttf");
    const std::string music = services_test::readFile(resources / "sound" / "fc_play_bg.mp3");
    const std::string effect = services_test::readFile(resources / "sound" / "fc_coin.mp3");
    // Stops early if a resource could not be read; otherwise the failures further down would seem
    // to come from the archive.
    ASSERT_FALSE(font.empty() || music.empty() || effect.empty());
    ASSERT_TRUE(files().setResourceRoot(
        archiveOf({{"font.ttf", font}, {"sound/bgm.mp3", music, true}, {"sound/tap.mp3", effect}})
            .string()));

    // Gives the rasterizer put in place by installSdlCodecs, so that call has to come first.
    engine::FontRasterizer* fonts = engine::FontRasterizer::installed();
    ASSERT_NE(fonts, nullptr);
    engine::TextLayout layout;
    layout.pointSize = 30;
    const auto size = fonts->measure(files().fullPathFor("font.ttf"), "Fruit", layout);
    ASSERT_TRUE(size.has_value());
    // Only a lower bound, because the exact width depends on the font and its rendering.
    EXPECT_GT(size->width, 30);
    const auto image = fonts->renderText(files().fullPathFor("font.ttf"), "Fruit", layout);
    ASSERT_TRUE(image.has_value());
    // Measuring and drawing must agree, or text laid out from the measured size would not fit its
    // picture.
    EXPECT_EQ(image->width, static_cast<int>(size->width));

    {
        // SDL's dummy driver plays without a sound device, so this also runs on machines that have
        // none. It must be set before the audio is opened. The audio is declared after it and is
        // therefore closed before the variable's scope ends.
        const ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
        std::unique_ptr<engine::SdlAudio> audio = engine::SdlAudio::open();
        ASSERT_NE(audio, nullptr);
        audio->playMusic(files().fullPathFor("sound/bgm.mp3"), true);
        EXPECT_TRUE(audio->isMusicPlaying());
        // A sound that starts gives a number of 0 or more; a negative one means it could not be
        // played.
        EXPECT_GE(audio->playEffect(files().fullPathFor("sound/tap.mp3"), false, 1, 0, 1), 0);
        audio->stopMusic();
    }
}

// ---- the phone's pieces that run here --------------------------------------------------------

TEST(SdlPreferencePathTest, IsTheApplicationsOwnFolderMadeIfMissing) {
    TempFolder home;
    // On Linux, SDL places preference folders under this variable, which keeps the test out of the
    // user's own data folder.
    const ScopedEnvironment xdg("XDG_DATA_HOME", home.path().string());
    // With an empty first name there is no folder level for it, so the result sits directly under
    // home.
    const std::string folder = engine::sdlPreferencePath("", "fruit-test");
    // The expected path has no '/' at the end, although the path SDL itself returns ends with one.
    EXPECT_EQ(folder, (home / "fruit-test").string());
    EXPECT_TRUE(fs::is_directory(folder));
}

// ---- paths ----------------------------------------------------------------------------------

TEST(AssetPathTest, NormalFoldersAndJoins) {
    // A ".." removes the name before it. In "a/../../b" the first one removes a and the second
    // finds nothing left, so it stays and gives "../b". In an absolute path it cannot climb above
    // the root, so "/../a" is "/a".
    const std::pair<const char*, const char*> normal[] = {
        {"a/./b/../c", "a/c"}, {"/x//y/", "/x/y"}, {"../a", "../a"}, {"a/../../b", "../b"},
        {"/../a", "/a"},       {"a/..", ""},       {"", ""},         {"/", "/"},
    };
    for (const auto& [path, expected] : normal)
        EXPECT_EQ(engine::normalPath(path), expected) << path;
    EXPECT_EQ(engine::folderOfPath("a/b/c.fnt"), "a/b");
    // A file directly under the root keeps "/" as its folder; an empty result would turn it into a
    // relative path.
    EXPECT_EQ(engine::folderOfPath("/c.fnt"), "/");
    EXPECT_EQ(engine::folderOfPath("c.fnt"), "");
    // The joined path is brought to normal form: "/r/fonts/../ui/p.png" becomes "/r/ui/p.png".
    EXPECT_EQ(engine::joinPath("/r/fonts", "../ui/p.png"), "/r/ui/p.png");
    // An absolute second part wins, and the folder is ignored.
    EXPECT_EQ(engine::joinPath("/r/fonts", "/abs/p.png"), "/abs/p.png");
    // An empty folder adds no '/', so the result stays relative.
    EXPECT_EQ(engine::joinPath("", "./p.png"), "p.png");
}

}  // namespace
