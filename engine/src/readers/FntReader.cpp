/*
 * Parses the text form of .fnt bitmap fonts into BitmapFontData. FntParser goes through the text
 * once, line by line: split() cuts a line into a tag and fields, readLine() picks the reader for
 * the tag, and that reader fills the font. Checks that need the whole file, such as pages against
 * chars, wait until the last line, since lines may come in any order. The first error ends the
 * parse and no font is returned; lesser oddities are logged and skipped. A parser object serves
 * for one read(), which uses up its text.
 */
#include <array>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "ReaderText.h"
#include "engine/AssetPath.h"
#include "engine/BitmapFontData.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

using namespace reader_text;

// Limits page ids to 0 to 255, which also bounds how far a single 'page' line can grow the page
// list.
constexpr int kMaxPages = 256;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;
// The fields a char line needs when it is the last one and has no line end; "page" isn't among
// them, so a line without it still counts as whole.
constexpr std::array<std::string_view, 8> kCharFields = {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance"};
constexpr std::array<std::string_view, 3> kKerningFields = {"first", "second", "amount"};

// Line tags are plain words; anything else means the file is not text .fnt at all.
bool isWord(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0)) return false;
    }
    return !text.empty();
}

// Both parts are views into the parsed text, so the text has to outlive them; readers copy what
// the font keeps.
struct Field {
    std::string_view key;
    std::string_view value;
};

// One line of the format: a tag, then key=value fields; values may be "quoted with blanks".
struct Line {
    std::string_view tag;
    std::vector<Field> fields;

    // The first field wins if a key is repeated. Null means the key is absent, which is different
    // from a key with an empty value.
    [[nodiscard]] const Field* find(std::string_view key) const {
        for (const Field& field : fields) {
            if (field.key == key) return &field;
        }
        return nullptr;
    }
};

// Holds the state of one parse. The line readers return false after fail() has put the reason in
// m_error, and read() turns that into the result.
class FntParser {
public:
    FntParser(std::string_view text, std::string baseDir, std::string source)
        : m_text(text), m_baseDir(std::move(baseDir)), m_source(std::move(source)) {}

    FontReadResult read() {
        if (m_text.substr(0, kUtf8Bom.size()) == kUtf8Bom) m_text.remove_prefix(kUtf8Bom.size());
        // The trimmed view only serves the checks below; m_text keeps its leading blank lines so
        // that line numbers match the file.
        const std::string_view start = trim(m_text);
        if (start.empty()) return failure("empty file");
        if (m_text.substr(0, 4) == std::string_view("BMF\x03", 4))
            return failure("binary .fnt files are not supported (save as text)");
        if (start.front() == '<') return failure("XML .fnt files are not supported (save as text)");
        m_font = std::make_unique<BitmapFontData>();
        while (!m_text.empty()) {
            ++m_lineNumber;
            const std::size_t end = m_text.find('\n');
            std::string_view text = m_text.substr(0, end);
            m_text.remove_prefix(end == std::string_view::npos ? m_text.size() : end + 1);
            // Files with CR LF line ends read the same as those with LF alone.
            if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
            // A last line without its line end may be where the file was cut: taken only whole.
            if (end == std::string_view::npos && !isWholeLine(text)) {
                log::warning("%s: line %d is cut short (dropped)", m_source.c_str(), m_lineNumber);
                break;
            }
            if (!readLine(text)) return failure(m_error);
        }
        // Also ensures that m_declaredPages was set by a 'common' line before checkPages() uses
        // it.
        if (!m_sawCommon) return failure("no 'common' line");
        if (!checkPages()) return failure(m_error);
        // A wrong count is worth a warning but doesn't fail the font.
        if (m_declaredChars >= 0 && m_declaredChars != m_charsRead) {
            log::warning("%s: %d characters declared, %d read", m_source.c_str(), m_declaredChars,
                         m_charsRead);
        }
        return {std::move(m_font), {}};
    }

private:
    FontReadResult failure(std::string error) { return {nullptr, std::move(error)}; }

    bool fail(const std::string& what) {
        m_error = "line " + std::to_string(m_lineNumber) + ": " + what;
        return false;
    }

    // Cuts a line into its tag and fields: page id=0 file="my font.png" gives the tag "page", id
    // with "0", and file with "my font.png" without its quotes. A key with no '=' gets an empty
    // value. An empty or blank line succeeds with an empty tag; only an unclosed quote fails.
    bool split(std::string_view text, Line& line) {
        std::size_t i = 0;
        const auto skipBlanks = [&] {
            while (i < text.size() && isBlank(text[i])) ++i;
        };
        // Ends at a blank or '=', so it reads the tag and the keys alike.
        const auto word = [&] {
            const std::size_t from = i;
            while (i < text.size() && !isBlank(text[i]) && text[i] != '=') ++i;
            return text.substr(from, i - from);
        };
        skipBlanks();
        line.tag = word();
        while (true) {
            skipBlanks();
            if (i >= text.size()) return true;
            Field field{word(), {}};
            if (i < text.size() && text[i] == '=') {
                ++i;
                if (i < text.size() && text[i] == '"') {
                    const std::size_t close = text.find('"', i + 1);
                    if (close == std::string_view::npos)
                        return fail("a quoted value has no closing quote");
                    field.value = text.substr(i + 1, close - i - 1);
                    i = close + 1;
                } else {
                    const std::size_t from = i;
                    while (i < text.size() && !isBlank(text[i])) ++i;
                    field.value = text.substr(from, i - from);
                }
            } else if (field.key.empty()) {
                ++i;  // a stray '=' without a key
                continue;
            }
            line.fields.push_back(field);
        }
    }

    // The field as an int; `out` keeps its value when the field is absent.
    bool number(const Line& line, std::string_view key, int& out) {
        const Field* field = line.find(key);
        if (!field) return true;
        const auto value = parseInteger(field->value);
        // The range is checked before the cast, so 3000000000 is an error and not a wrapped value.
        if (!value || *value < std::numeric_limits<int>::min() ||
            *value > std::numeric_limits<int>::max()) {
            return fail("'" + std::string(key) + "' is not a number ('" + excerpt(field->value) +
                        "')");
        }
        out = static_cast<int>(*value);
        return true;
    }

    // A char or kerning line has every field that places its glyph or pair, each with a value.
    bool isWholeLine(std::string_view text) {
        Line line;
        if (!split(text, line)) return false;
        // Stays empty for other tags, so for those it is enough that the line splits.
        std::span<const std::string_view> needed;
        if (line.tag == "char") needed = kCharFields;
        if (line.tag == "kerning") needed = kKerningFields;
        for (std::string_view key : needed) {
            const Field* field = line.find(key);
            // A cut such as "kerning first=65 second=66 amount=" has the key but no value, and is
            // dropped.
            if (!field || field->value.empty()) return false;
        }
        return true;
    }

    bool readLine(std::string_view text) {
        Line line;
        if (!split(text, line)) return false;
        if (line.tag.empty()) return true;
        // A strange tag fails the whole font, while a plain word that isn't known is only skipped
        // with a warning below.
        if (!isWord(line.tag))
            return fail("'" + excerpt(line.tag) + "' does not start a font line");
        if (line.tag == "info") return readInfo(line);
        if (line.tag == "common") return readCommon(line);
        if (line.tag == "page") return readPage(line);
        if (line.tag == "char") return readChar(line);
        if (line.tag == "kerning") return readKerning(line);
        if (line.tag == "chars") return readCharCount(line);
        if (line.tag == "kernings") return true;  // a count only
        log::warning("%s: skipped unknown line '%s' at line %d", m_source.c_str(),
                     excerpt(line.tag).c_str(), m_lineNumber);
        return true;
    }

    // The declared count is only compared with what was read: a count that is no number is
    // left unchecked.
    bool readCharCount(const Line& line) {
        if (const Field* count = line.find("count")) {
            const auto value = parseInteger(count->value);
            if (value && *value >= 0 && *value <= std::numeric_limits<int>::max()) m_declaredChars = static_cast<int>(*value);
        }
        return true;
    }

    bool readInfo(const Line& line) {
        if (const Field* face = line.find("face")) m_font->face = std::string(face->value);
        return number(line, "size", m_font->size);
    }

    bool readCommon(const Line& line) {
        m_sawCommon = true;
        // Tells a missing count from a given one; a count of -1 in the file is still refused,
        // because the field is then present.
        int pages = -1;
        if (!number(line, "lineHeight", m_font->lineHeight) ||
            !number(line, "base", m_font->base) || !number(line, "scaleW", m_font->scaleW) ||
            !number(line, "scaleH", m_font->scaleH) || !number(line, "pages", pages)) {
            return false;
        }
        const Field* count = line.find("pages");
        if (count && (pages < 0 || pages > kMaxPages)) {
            return fail("bad page count '" + excerpt(count->value) + "'");
        }
        m_declaredPages = count ? pages : -1;  // not given: the page lines decide
        return true;
    }

    bool readPage(const Line& line) {
        int id = -1;
        if (!number(line, "id", id)) return false;
        if (id < 0 || id >= kMaxPages) return fail("bad page id " + std::to_string(id));
        const Field* file = line.find("file");
        if (!file || file->value.empty())
            return fail("page " + std::to_string(id) + " names no file");
        // Pages may come in any order. If id 2 is first, the list grows to three and slots 0 and 1
        // stay empty until their lines arrive; checkPages() reports those that never do.
        if (m_font->pages.size() <= static_cast<std::size_t>(id)) m_font->pages.resize(id + 1);
        m_font->pages[id] = resolve(file->value);
        return true;
    }

    // Page files are named relative to the font's folder; without a base folder the name is kept
    // as written.
    std::string resolve(std::string_view file) const {
        if (m_baseDir.empty()) return std::string(file);
        return joinPath(m_baseDir, file);
    }

    // Reads one glyph. Fields that are absent keep the initial values of BitmapFontGlyph, but the
    // id is required.
    bool readChar(const Line& line) {
        int id = 0;
        if (!line.find("id")) return fail("char without an id");
        BitmapFontGlyph glyph;
        if (!number(line, "id", id) || !number(line, "x", glyph.x) || !number(line, "y", glyph.y) ||
            !number(line, "width", glyph.width) || !number(line, "height", glyph.height) ||
            !number(line, "xoffset", glyph.xOffset) || !number(line, "yoffset", glyph.yOffset) ||
            !number(line, "xadvance", glyph.xAdvance) || !number(line, "page", glyph.page)) {
            return false;
        }
        if (glyph.width < 0 || glyph.height < 0)
            return fail("char " + std::to_string(id) + " has a negative size");
        // Only the general limit can be checked here, as the page lines may still follow;
        // checkPages() compares the highest page used with the real number.
        if (glyph.page < 0 || glyph.page >= kMaxPages)
            return fail("char " + std::to_string(id) + " has a bad page");
        // The id -1 marks the glyph shown for characters the font lacks. It is kept apart from the
        // map, whose keys run from 0 to kMaxCodePoint.
        if (id == -1) {
            m_font->missingGlyph = glyph;
        } else if (id < 0 || static_cast<std::uint32_t>(id) > kMaxCodePoint) {
            return fail("char id " + std::to_string(id) + " is not a character");
        } else {
            glyph.id = static_cast<std::uint32_t>(id);
            // A repeated id replaces the earlier glyph, though m_charsRead counts both lines.
            m_font->glyphs.insert_or_assign(glyph.id, glyph);
        }
        m_highestPageUsed = std::max(m_highestPageUsed, glyph.page);
        ++m_charsRead;
        return true;
    }

    bool readKerning(const Line& line) {
        // Starting at -1 makes a missing character fail the test below; a missing amount just
        // means 0.
        int first = -1;
        int second = -1;
        int amount = 0;
        if (!number(line, "first", first) || !number(line, "second", second) ||
            !number(line, "amount", amount)) {
            return false;
        }
        if (first < 0 || second < 0) return fail("kerning needs 'first' and 'second' characters");
        m_font->kernings.insert_or_assign(
            BitmapFontData::kerningKey(static_cast<std::uint32_t>(first),
                                       static_cast<std::uint32_t>(second)),
            amount);
        return true;
    }

    // Ensures that the page list has exactly the declared length with a file in every slot, and
    // that no glyph points past it. With pages=2, ids 0 and 2 fail because page 2 is beyond the
    // count, and id 0 alone fails because page 1 has no line.
    bool checkPages() {
        const auto& pages = m_font->pages;
        if (m_declaredPages < 0) m_declaredPages = static_cast<int>(pages.size());
        if (pages.size() > static_cast<std::size_t>(m_declaredPages)) {
            m_error = "page " + std::to_string(pages.size() - 1) + " is beyond the " +
                      std::to_string(m_declaredPages) + " page(s) of the 'common' line";
            return false;
        }
        for (std::size_t id = 0; id < static_cast<std::size_t>(m_declaredPages); ++id) {
            if (id >= pages.size() || pages[id].empty()) {
                m_error = "page " + std::to_string(id) + " has no 'page' line";
                return false;
            }
        }
        // Still -1 if no char was read, so a font without chars passes even with no pages.
        if (m_highestPageUsed >= m_declaredPages) {
            m_error = "a char is on page " + std::to_string(m_highestPageUsed) +
                      ", which the font does not have";
            return false;
        }
        return true;
    }

    // The part not yet read; read() shortens it line by line. It is a view, so the caller's text
    // must live until read() returns.
    std::string_view m_text;
    std::string m_baseDir;
    std::string m_source;
    std::unique_ptr<BitmapFontData> m_font;
    std::string m_error;
    int m_lineNumber = 0;
    bool m_sawCommon = false;
    int m_declaredPages = 0;
    int m_highestPageUsed = -1;
    int m_declaredChars = -1;  // the 'chars' line's count; -1 when not given
    int m_charsRead = 0;
};

}  // namespace

// For text already in memory; `baseDir` goes in front of the page names and may be empty. Warnings
// name the source as "fnt", and errors carry no file name.
FontReadResult readBitmapFont(std::string_view text, const std::string& baseDir) {
    return FntParser(text, baseDir, "fnt").read();
}

FontReadResult readBitmapFontFile(std::string_view name) {
    const std::string path = FileUtils::instance().fullPathFor(name);
    // Kept in a local because the parser only views the text.
    const std::optional<std::string> text = FileUtils::instance().readText(name);
    if (path.empty() || !text) return {nullptr, "file not found: " + std::string(name)};
    FontReadResult result =
        FntParser(*text, folderOfPath(path), std::string(name)).read();
    if (!result.font) result.error = std::string(name) + ": " + result.error;
    return result;
}

}  // namespace engine
