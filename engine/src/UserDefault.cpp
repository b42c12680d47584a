/*
 * Keeps key-value settings in memory as text and writes the whole set to one file when a value
 * changes. Setters format their value and go through put, which calls save; getters parse the text
 * and return the fallback when the key is missing or the text does not fit the type. save writes a
 * temporary file and renames it over the old one, so an interrupted save leaves the previous file
 * in place. A file that fails to parse is moved aside and the store starts empty. While a Batch is
 * open, saves are merely noted, and one runs when the outermost closes.
 */
#include "engine/UserDefault.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The file: the first line its program gave, then one "key=value" line per entry (both
// escaped), then the end line. A file without the end line was cut short and counts as damaged.
constexpr std::string_view kEndLine = "end";
constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";
constexpr const char* kHexDigits = "0123456789ABCDEF";

// Made by the first call to instance and destroyed by reset, which invalidates references handed
// out before.
std::unique_ptr<UserDefault> g_instance;

// Printable ASCII stays as it is, except the escape character and the separator; every other
// byte (space, newline, control bytes, UTF-8) becomes %XX, so any bytes round-trip.
bool needsEscape(unsigned char byte) {
    return byte <= ' ' || byte >= 0x7F || byte == '%' || byte == '=';
}

// For example, "a b=" becomes "a%20b%3D".
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        // char may be signed; without the cast a UTF-8 byte could be negative and give a wrong
        // index into kHexDigits.
        const auto byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
        } else {
            out += c;
        }
    }
}

// Lower-case digits are accepted too, although appendEscaped writes upper case.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses appendEscaped strictly: a raw byte that should have been escaped is an error, which
// helps to detect a damaged file.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '%') {
            // Two digits must follow the percent sign. "%41" has size 3 and gives 'A'; "%4" has
            // size 2, so 0 + 2 reaches the end and fails.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (needsEscape(byte)) {
            return std::nullopt;
        } else {
            out += text[i];
        }
    }
    return out;
}

using Values = std::map<std::string, std::string, std::less<>>;

// The map is sorted, so equal contents give identical files. The first line goes out unescaped and
// must not contain a newline, or parse would not recognise it. Entry lines contain '=', so none
// can be mistaken for the end line.
std::string serialize(std::string_view firstLine, const Values& values) {
    std::string text;
    text.reserve(64 + values.size() * 32);
    text += firstLine;
    text += '\n';
    for (const auto& [key, value] : values) {
        appendEscaped(text, key);
        text += '=';
        appendEscaped(text, value);
        text += '\n';
    }
    text += kEndLine;
    text += '\n';
    return text;
}

// Fills values from a file's text; returns an empty string on success, else why it failed.
std::string parse(std::string_view text, std::string_view firstLine, Values& values) {
    // This also guarantees that the search for a newline in the loop succeeds: whatever remains of
    // the text still ends with one.
    if (text.empty() || text.back() != '\n') return "it does not end with a complete line";
    size_t lineNumber = 0;
    bool ended = false;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber);
        if (ended) return where + " follows the end line";
        if (lineNumber == 1) {
            if (line != firstLine)
                return "it does not start with \"" + std::string(firstLine) + "\"";
            continue;
        }
        if (line == kEndLine) {
            ended = true;
            continue;
        }
        // The first '=' is the separator, since one inside a key or value is written as %3D. A
        // second raw '=' lands in the value, where unescape rejects it.
        const size_t separator = line.find('=');
        if (separator == std::string_view::npos) return where + " has no '='";
        auto key = unescape(line.substr(0, separator));
        auto value = unescape(line.substr(separator + 1));
        if (!key || !value) return where + " has a bad escape";
        // emplace does not replace an existing entry, so a false result reveals a duplicate key.
        if (!values.emplace(std::move(*key), std::move(*value)).second)
            return where + " repeats a key";
    }
    if (!ended) return "the end line is missing";
    return {};
}

std::string errnoText() {
    return std::strerror(errno);
}

// Writes all of text to a new file at path and flushes it to the disk.
bool writeDurably(const fs::path& path, const std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + path.string() + ": " + errnoText();
        return false;
    }
    size_t written = 0;
    // write may accept fewer bytes than asked, so the loop goes on from where it stopped. A call
    // interrupted by a signal before writing anything is simply repeated.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is built before close, which could change errno.
            error = "cannot write " + path.string() + ": " + errnoText();
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before save renames the file; otherwise a power loss could
    // leave the new name pointing at incomplete contents.
    if (::fsync(fd) != 0) {
        error = "cannot flush " + path.string() + ": " + errnoText();
        ::close(fd);
        return false;
    }
    // Some file systems report a write error as late as close, so its result counts too.
    if (::close(fd) != 0) {
        error = "cannot close " + path.string() + ": " + errnoText();
        return false;
    }
    return true;
}

// Makes a rename inside folder durable; a failure here leaves the data correct, only
// possibly not yet on the disk, so it is not an error.
void syncFolder(const fs::path& folder) {
    // A file name without a folder has an empty parent path, which stands for the current folder.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// "<file>.damaged-<time>", with "-2", "-3", ... added when that name is taken.
fs::path freeDamagedName(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + timestamp();
    fs::path candidate = base;
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as a taken name.
    for (int counter = 2; fs::exists(fs::symlink_status(candidate, ec)); ++counter) {
        candidate = base + "-" + std::to_string(counter);
    }
    return candidate;
}

// The whole text must be one number in range: "12" gives 12, while "12x", "" and a value too large
// for the type give nothing.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || last != end || text.empty()) return std::nullopt;
    return number;
}

// to_chars without a precision writes the shortest text that reads back as the same value, so
// floats survive a save and load exactly. It also ignores the locale, so the decimal point stays a
// point.
template <typename Number>
std::string formatNumber(Number number) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, number);
    return std::string(text, result.ptr);
}

}  // namespace

// The first line matters when the store is created; later calls must pass the same one.
UserDefault& UserDefault::instance(std::string_view firstLine) {
    if (!g_instance) {
        g_instance = std::make_unique<UserDefault>(FileUtils::instance().writablePath() / kFileName,
                                                   firstLine);
    }
    assert(g_instance->m_firstLine == firstLine && "the process-wide store has one format");
    return *g_instance;
}

void UserDefault::reset() {
    g_instance.reset();
}

UserDefault::UserDefault(fs::path file, std::string_view firstLine)
    : m_file(std::move(file)), m_firstLine(firstLine) {
    load();
}

// Leaves the file untouched even when it is damaged: the reason goes to error and nothing is moved
// aside. A file that does not exist gives an empty store and no error.
std::optional<UserDefault> UserDefault::readForInspection(fs::path file, std::string_view firstLine,
                                                          std::string& error) {
    UserDefault store(std::move(file), firstLine, ReadOnly{});
    error = readValues(store.m_file, store.m_firstLine, store.m_values);
    if (!error.empty()) return std::nullopt;
    return store;
}

UserDefault::UserDefault(fs::path file, std::string_view firstLine, ReadOnly)
    : m_file(std::move(file)), m_firstLine(firstLine), m_readOnly(true) {}

std::string UserDefault::readValues(const fs::path& file, std::string_view firstLine, Values& values) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return {};  // first run: an empty store
    std::ifstream in(file, std::ios::binary);
    if (!in) return "it cannot be read";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return "it cannot be read";
    return parse(text, firstLine, values);
}

void UserDefault::load() {
    // Parsed into a local map so that a file failing halfway leaves no partial entries in
    // m_values.
    Values values;
    if (const std::string error = readValues(m_file, m_firstLine, values); !error.empty()) {
        keepDamagedAside(error);
        return;
    }
    m_values = std::move(values);
}

void UserDefault::keepDamagedAside(const std::string& reason) {
    m_values.clear();
    // Remembers that the damaged file still sits at m_file, so that save moves it away before
    // writing there.
    m_damagedInPlace = !moveDamagedAside(reason);
}

bool UserDefault::moveDamagedAside(const std::string& reason) {
    const fs::path aside = freeDamagedName(m_file);
    std::error_code ec;
    fs::rename(m_file, aside, ec);
    if (ec) {
        // The flag is already set when save tries again, so repeated failures do not fill the log.
        if (!m_damagedInPlace) {
            log::error(
                "key-value store %s is damaged (%s) and cannot be moved to %s (%s); "
                "started empty and will not overwrite it",
                m_file.c_str(), reason.c_str(), aside.c_str(), ec.message().c_str());
        }
        return false;
    }
    syncFolder(m_file.parent_path());
    log::error("key-value store %s is damaged (%s); kept it as %s and started empty",
               m_file.c_str(), reason.c_str(), aside.c_str());
    return true;
}

bool UserDefault::getBool(std::string_view key, bool fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    // The match is exact: a stored "1" or "True" gives the fallback.
    if (it->second == kTrue) return true;
    if (it->second == kFalse) return false;
    return fallback;
}

int UserDefault::getInt(std::string_view key, int fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    // The text "1.5" written by setFloat gives the fallback here, since parsing stops at the
    // point.
    return parseNumber<int>(it->second).value_or(fallback);
}

float UserDefault::getFloat(std::string_view key, float fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return fallback;
    return parseNumber<float>(it->second).value_or(fallback);
}

std::string UserDefault::getString(std::string_view key, std::string_view fallback) const {
    const auto it = m_values.find(key);
    return it == m_values.end() ? std::string(fallback) : it->second;
}

void UserDefault::setBool(std::string_view key, bool value) {
    put(key, std::string(value ? kTrue : kFalse));
}

void UserDefault::setInt(std::string_view key, int value) {
    put(key, formatNumber(value));
}

void UserDefault::setFloat(std::string_view key, float value) {
    put(key, formatNumber(value));
}

void UserDefault::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

bool UserDefault::has(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void UserDefault::remove(std::string_view key) {
    const auto it = m_values.find(key);
    // Removing an absent key changes nothing, but if the last save failed the call is used to try
    // again.
    if (it == m_values.end() && !m_unsaved) return;
    if (it != m_values.end()) m_values.erase(it);
    save();
}

std::vector<std::string> UserDefault::keys() const {
    std::vector<std::string> names;
    names.reserve(m_values.size());
    for (const auto& entry : m_values) names.push_back(entry.first);
    return names;
}

// Saves when the value is new or different. An equal value is skipped unless an earlier save
// failed, in which case setting it again retries the write.
void UserDefault::put(std::string_view key, std::string value) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else if (!m_unsaved) {
        return;  // the file already holds this value
    }
    save();
}

UserDefault::Batch::~Batch() {
    // The depth drops first because save defers while it is above 0. With two nested batches the
    // inner one takes it from 2 to 1 and returns; the outer one takes it to 0 and saves if a save
    // was held back.
    if (--m_store.m_batchDepth > 0 || !m_store.m_held) return;
    m_store.m_held = false;
    m_store.save();
}

// Returns true when the file was written or, inside a batch, when the save was merely put off.
bool UserDefault::save() {
    assert(!m_readOnly && "a store read for inspection is never written");
    if (m_batchDepth > 0) {
        m_held = true;
        return true;
    }
    std::error_code ec;
    // Renaming the new file over m_file would destroy the damaged one, so nothing is written until
    // it has been moved.
    if (m_damagedInPlace) {
        m_damagedInPlace = !moveDamagedAside("it could not be moved aside before");
        if (m_damagedInPlace) {
            m_unsaved = true;
            return false;
        }
    }
    // The temporary file lies in the same folder so that the rename stays within one file system,
    // where it replaces the old file in a single step.
    const fs::path temporary = m_file.string() + ".tmp";
    std::string error;
    if (!writeDurably(temporary, serialize(m_firstLine, m_values), error)) {
        // Logs the first of a run of failures; m_unsaved stays set until a save succeeds.
        if (!m_unsaved)
            log::error("key-value store %s not saved: %s", m_file.c_str(), error.c_str());
        m_unsaved = true;
        return false;
    }
    fs::rename(temporary, m_file, ec);
    if (ec) {
        if (!m_unsaved) {
            log::error("key-value store %s not saved: cannot replace it: %s", m_file.c_str(),
                       ec.message().c_str());
        }
        m_unsaved = true;
        return false;
    }
    syncFolder(m_file.parent_path());
    m_unsaved = false;
    return true;
}

}  // namespace engine
