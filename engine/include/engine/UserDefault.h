#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The key-value user store. Every setter writes the whole store through to disk before it
// returns, crash-safe: a temporary file is written and flushed, then renamed over the old
// one, so a process killed at any moment leaves a file that loads and holds every change
// whose setter had returned. A damaged store file is moved aside under a new name (never
// deleted) and the store reads as empty, with one log line naming the file kept aside.
// Values are kept as text; the typed getters convert and fall back to their default when
// the key is absent or does not hold that type. Engine thread only: not thread-safe.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.store";

    // Every store file starts with a first line the program gives, naming its format and
    // version (the store's own lines follow); a file that starts otherwise is damaged. The
    // line is the program's: the engine writes back exactly what it was given.

    // The process-wide store, opened on first use at FileUtils' writable path; every call
    // passes the same first line.
    static UserDefault& instance(std::string_view firstLine);
    // Closes the process-wide store (the next instance() opens it again).
    static void reset();

    // A store on its own file, for tools and tests. A missing file is an empty store.
    UserDefault(std::filesystem::path file, std::string_view firstLine);
    // The store in `file` as it stands, for tools that inspect a data folder: nothing is
    // moved, written or logged, and no setter may be called on it. nullopt, with the reason
    // in `error`, when the file is damaged; a missing file is an empty store.
    [[nodiscard]] static std::optional<UserDefault> readForInspection(std::filesystem::path file,
                                                                      std::string_view firstLine,
                                                                      std::string& error);

    // Booleans are stored as "true"/"false", numbers as decimal text.
    [[nodiscard]] bool getBool(std::string_view key, bool fallback = false) const;
    [[nodiscard]] int getInt(std::string_view key, int fallback = 0) const;
    [[nodiscard]] float getFloat(std::string_view key, float fallback = 0.0f) const;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Holds back the writes of its scope and writes them through in one save when the
    // outermost batch ends, so a process killed meanwhile leaves all of them or none (for a
    // change that spans keys: a credit and the record that it was made). Engine thread only.
    class Batch {
    public:
        explicit Batch(UserDefault& store) : m_store(store) { ++m_store.m_batchDepth; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        UserDefault& m_store;
    };

    [[nodiscard]] bool has(std::string_view key) const;
    void remove(std::string_view key);
    [[nodiscard]] std::vector<std::string> keys() const;
    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    struct ReadOnly {};

    UserDefault(std::filesystem::path file, std::string_view firstLine, ReadOnly);
    // Fills `values` from `file`; "" when it reads (a missing file is empty), else why not.
    [[nodiscard]] static std::string readValues(const std::filesystem::path& file,
                                                std::string_view firstLine, Values& values);
    void load();
    void keepDamagedAside(const std::string& reason);
    // Renames the damaged file to a free "<file>.damaged-..." name; false when it cannot.
    bool moveDamagedAside(const std::string& reason);
    void put(std::string_view key, std::string value);
    // Writes the store through; false (and one log line per run of failures) when it cannot.
    bool save();

    std::filesystem::path m_file;
    std::string m_firstLine;
    Values m_values;
    bool m_unsaved = false;         // the last save failed: the file lags behind m_values
    bool m_damagedInPlace = false;  // a damaged file could not be moved aside: keep it intact
    bool m_readOnly = false;        // read for inspection: never saved
    int m_batchDepth = 0;           // open Batch scopes
    bool m_held = false;            // a change waits for the outermost batch to end
};

}  // namespace engine
