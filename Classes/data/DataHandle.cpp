// The keeper of the player's data in one file (over 500 lines on purpose): the encoded slots, the
// catalogue, level progress, lives, gems and boosters read and write the same maps and follow one
// rule, every change written through before the call returns; the sections below follow that order.
#include "data/DataHandle.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

#include "data/Clock.h"
#include "data/GameStore.h"
#include "data/Encryption.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/UserDefault.h"
#include "engine/Value.h"

DataHandle* DataHandle::s_instance = nullptr;

namespace {

constexpr std::string_view kPreTag = "data";

// The slot markers. Fixed forever: a stored slot decodes only with the marker it was
// written with. None is a prefix of another.
constexpr std::array<std::string_view, kEncryptionCodeCount> kKeyName = {
    "unused",    "kw4tlunq", "pn8tcntv", "rm2strinf", "hb6slotd", "jx3slote",
    "vc9slotf",  "ty5slotg", "ld1sloth", "ws7sloti",  "gf2slotj", "ue8slotk",
    "oa4slotl",  "ni6slotm", "ek3slotn", "by9sloto",  "zr5slotp", "mc1slotq",
    "xd7slotr",  "ih2slots", "sp8slott", "qv4slotu",
};

// Bounds the numbered goal entries read from each level, "taskType1" to "taskType4".
constexpr int kMaxGoals = 4;
constexpr int kLastLevel = DataHandle::kLevelCount;

// Plain keys of the user store.
constexpr const char* kSaveFileKey = "isHaveSaveFileXml";
constexpr const char* kMaxLevelKey = "MaxLevelId";
constexpr const char* kFailedCountKey = "FailedCount";
constexpr const char* kLastLevelWinKey = "LastLevelWin";

// Builds names such as "unlock12". Slots, level progress and catalogue goals all use it, so a
// change of format would cut the game off from data saved under the old names.
std::string numberedKey(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

engine::UserDefault& store() { return gameStore(); }

// The leading decimal number of text (after blanks and an optional sign), or nullopt when
// text does not start with one or it does not fit.
template <typename Number>
std::optional<Number> leadingNumber(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    // from_chars takes a minus sign but neither blanks nor a plus, so these are removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc()) return std::nullopt;
    // What follows the number is left in `text` for the caller: "3|25" returns 3 and leaves "|25".
    // When no number is found, the blanks and the plus are gone all the same.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return number;
}

// "a|b" as two decimal numbers; nullopt when either is missing.
template <typename Value>
std::optional<std::pair<int, Value>> numberPair(std::string_view entry) {
    // "2|130" gives 2 and 130. The bar must follow the first number directly, so "2 |130" is
    // refused, while anything after the second number is ignored.
    const auto key = leadingNumber<int>(entry);
    if (!key || entry.empty() || entry.front() != '|') return std::nullopt;
    entry.remove_prefix(1);
    const auto value = leadingNumber<Value>(entry);
    if (!value) return std::nullopt;
    return std::pair<int, Value>{*key, *value};
}

// Counts are 32-bit signed: a credit or a stored value beyond the range is held at its edge.
std::int64_t saturatedCount(std::int64_t value, const char* what) {
    // Takes 64 bits so that the caller can add first and check afterwards; a sum made in 32 bits
    // would have overflowed before it got here.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    if (value >= kMin && value <= kMax) return value;
    const std::int64_t held = value > kMax ? kMax : kMin;
    engine::log::warning("DataHandle: %s %lld is beyond 32 bits; held at %lld", what,
                         static_cast<long long>(value), static_cast<long long>(held));
    return held;
}

// Calls visit for each ";"-terminated entry of text. A last entry without its ";" is taken
// as it is, so parsing always ends.
template <typename Visit>
void forEachEntry(std::string_view text, Visit visit) {
    // "1;3;" gives the entries "1" and "3", and the loop ends because nothing is left after the
    // last semicolon. A doubled semicolon passes an empty entry, which the parsers below skip
    // because it holds no number.
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        visit(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// An integer as the catalogue's text conversion reads it: a leading number, else 0.
std::int32_t textToInt(std::string_view text) {
    return leadingNumber<std::int32_t>(text).value_or(0);
}

// "Fruits": decimal numbers separated by commas; an empty part reads 0.
std::vector<std::int32_t> splitFruits(std::string_view text) {
    // "1,3,,5" gives 1, 3, 0, 5. An empty text gives no colours, and a comma at the very end adds
    // none: "1," gives just 1.
    std::vector<std::int32_t> colours;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        colours.push_back(textToInt(text.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return colours;
}

std::string catalogueError(const std::string& why) {
    return std::string("level catalogue \"") + DataHandle::kCatalogueFile + "\": " + why;
}

// Only goals of these two kinds have their "taskSubType" read.
bool isColourBlockerGoal(std::int32_t taskType) {
    return taskType == TASK_BAR_COL_FIX || taskType == TASK_BAR_COL_NOFIX;
}

constexpr std::int32_t kFirstColour = 1;
constexpr std::int32_t kLastColour = 6;

// The level at which a booster is given, with its free uses.
struct ToolGift {
    int level;
    ToolType tool;
};
// unlockToolToUse takes the first entry whose level matches, so a second gift at the same level
// would not be found.
constexpr std::array<ToolGift, 5> kToolGifts = {{
    {5, TOOL_HIT},
    {7, TOOL_COLUMN},
    {9, TOOL_ROW},
    {11, TOOL_VALUE},
    {13, TOOL_COLOR},
}};

}  // namespace

// ---------------------------------------------------------------- life cycle

DataHandle* DataHandle::getInstance() {
    if (!s_instance) {
        s_instance = new DataHandle();
        // The pointer is set before init runs, so a getInstance call made during loading would get
        // this object instead of starting a second one.
        s_instance->init();
    }
    return s_instance;
}

// Deleting the instance runs the destructor's save. Pointers and references taken from it earlier
// are dead afterwards, and the next getInstance loads everything from the store again.
void DataHandle::clean() {
    // Only an existing instance: creating one here would load (or first-run) the store just
    // to write it back.
    delete s_instance;
    s_instance = nullptr;
}

// getLifeCountDownTime changes the lives, the countdown and its time stamp in memory without
// saving, so this write keeps the last reckoning.
DataHandle::~DataHandle() { saveStringByKey(STORE_INFO); }

void DataHandle::init() {
    initUserDefault();
    initLevelInfo();
    initLevelData();
}

bool DataHandle::isHaveSaveFile() const { return store().getBool(kSaveFileKey, false); }

void DataHandle::initUserDefault() {
    if (isHaveSaveFile()) {
        parseToolUnlockInfoString(loadStringByKey(TOOL_UNLOCK_INFO));
        parseToolCountInfoString(loadStringByKey(TOOL_COUNT_INFO));
        parseStoreString(loadStringByKey(STORE_INFO));
        return;
    }
    // On a first run only lives and gems get a value; the booster maps stay empty, which reads as
    // locked and out of stock. The flag is set after the slot is written, so finding it set means
    // the starting values were stored before it.
    m_storeInfo[ENERGY_NUM] = kFirstRunEnergy;
    m_storeInfo[GEMS_NUM] = kFirstRunGems;
    saveStringByKey(STORE_INFO);
    store().setBool(kSaveFileKey, true);
}

// ---------------------------------------------------------------- encoded slots

std::string_view DataHandle::keyName(int code) {
    // An empty marker stands for an unknown slot number, and decodeSlot treats it as a failure.
    if (code < 0 || code >= kEncryptionCodeCount) return {};
    return kKeyName[static_cast<std::size_t>(code)];
}

std::string DataHandle::slotKey(int code) { return numberedKey(kPreTag, code); }

std::optional<std::string> DataHandle::decodeSlot(int code, std::string_view stored) {
    const std::string_view marker = keyName(code);
    const std::string decoded = Encryption::Decode(stored);
    // The marker at the front is the proof that the slot decoded properly and belongs to this
    // number. The empty case needs its own test, because find reports an empty marker at position
    // 0 of any text. For a slot whose plain text is its marker followed by "1|3;", the result is
    // "1|3;".
    if (marker.empty() || decoded.find(marker) != 0) return std::nullopt;
    return decoded.substr(marker.size());
}

void DataHandle::saveStringByKey(EncryptionCode code, std::string_view text) {
    // The marker goes in front of the text before encoding, since decodeSlot accepts nothing
    // without it.
    std::string plain(keyName(code));
    plain += text;
    store().setString(slotKey(code), Encryption::Encode(plain));
}

std::string DataHandle::loadStringByKey(EncryptionCode code) const {
    // A slot that is missing, damaged or written under another marker reads as empty text. The
    // parsers then add no entries, so it counts as holding nothing and no error is reported.
    return decodeSlot(code, store().getString(slotKey(code), "")).value_or("");
}

void DataHandle::saveStringByKey(EncryptionCode code) {
    switch (code) {
        case TOOL_UNLOCK_INFO:
            saveStringByKey(code, getToolUnlockInfoString());
            return;
        case TOOL_COUNT_INFO:
            saveStringByKey(code, getToolCountInfoString());
            return;
        case STORE_INFO:
            saveStringByKey(code, getStoreInfoString());
            return;
    }
    // Reached for a code without content of its own; the slot then holds its marker and nothing
    // else.
    saveStringByKey(code, "");
}

std::string DataHandle::getToolUnlockInfoString() const {
    std::string text;
    // Unlocked boosters 1 and 3 give "1;3;". Locked ones can be left out because a booster without
    // an entry reads as locked.
    for (const auto& [tool, unlocked] : m_toolUnlockInfo) {
        if (unlocked) text += std::to_string(tool) + ";";
    }
    return text;
}

std::string DataHandle::getToolCountInfoString() const {
    std::string text;
    for (const auto& [tool, count] : m_toolCountInfo) {
        // Zero stock is left out, since a missing entry reads 0 after loading.
        if (count != 0) text += std::to_string(tool) + "|" + std::to_string(count) + ";";
    }
    return text;
}

std::string DataHandle::getStoreInfoString() const {
    std::string text;
    for (const auto& [key, value] : m_storeInfo) {
        // Five lives and 20 gems with no timer running give the entries "1|5;" and "2|20;". The
        // parser goes by the key in front of the bar, so the order of entries is free.
        if (value != 0) text += std::to_string(key) + "|" + std::to_string(value) + ";";
    }
    return text;
}

// Entries are added to the map without clearing it, which suits the one call at start-up when the
// map is empty. An entry that does not start with a number is skipped. The views passed to the
// lambda point into `text`, which lives until the call returns.
void DataHandle::parseToolUnlockInfoString(std::string text) {
    forEachEntry(text, [this](std::string_view entry) {
        if (const auto tool = leadingNumber<int>(entry)) m_toolUnlockInfo[*tool] = true;
    });
}

void DataHandle::parseToolCountInfoString(std::string text) {
    forEachEntry(text, [this](std::string_view entry) {
        // The count is read in 64 bits so that an oversized value can be held at the edge instead
        // of being dropped: "2|9999999999" loads as 2147483647. Once held, it fits the 32-bit cast
        // without loss.
        if (const auto pair = numberPair<std::int64_t>(entry))
            m_toolCountInfo[pair->first] = static_cast<std::int32_t>(saturatedCount(pair->second, "stored booster stock"));
    });
}

// The life timer's time stamp keeps its 64 bits (it counts past 2038); the counts are held
// inside 32 bits.
void DataHandle::parseStoreString(std::string text) {
    forEachEntry(text, [this](std::string_view entry) {
        const auto pair = numberPair<std::int64_t>(entry);
        // A malformed entry is skipped, and so is a number too long even for 64 bits; its key then
        // keeps reading 0.
        if (!pair) return;
        m_storeInfo[pair->first] =
            pair->first == ENERGY_TIME ? pair->second : saturatedCount(pair->second, "stored store value");
    });
}

std::int64_t DataHandle::getCurrTimeSec() { return Clock::current().now(); }

// ---------------------------------------------------------------- level catalogue

LevelInfo DataHandle::parseLevelInfo(const engine::Value& entry) {
    LevelInfo info;  // type 1, every other number 0, no goals, no colours
    for (int n = 1; n <= kMaxGoals; ++n) {
        const std::int32_t taskType = entry[numberedKey("taskType", n)].asInt();
        const std::int32_t taskCount = entry[numberedKey("taskCount", n)].asInt();
        // Kind 0 marks an unused goal. It is skipped without leaving a gap, so a level that fills
        // only goals 1 and 3 has two targets, and a target's position need not match its number in
        // the catalogue.
        if (taskType == 0) continue;
        std::int32_t subType = 0;
        if (isColourBlockerGoal(taskType)) {
            subType = entry[numberedKey("taskSubType", n)].asInt();
            // A wrong colour does not reject the level: the goal stays in the list with colour 0
            // and its count, and the warning names it.
            if (subType < kFirstColour || subType > kLastColour) {
                engine::log::warning("level catalogue: goal %d of kind %d has colour %d "
                                     "(\"taskSubType%d\" must be 1 to 6); it counts no colour",
                                     n, taskType, subType, n);
                subType = 0;
            }
        }
        info.targets.push_back({taskType, taskCount, subType});
    }
    info.type = entry["type"].asInt();
    info.stepLimit = entry["stepLimit"].asInt();
    info.itemNum = entry["itemNum"].asInt();
    info.starScore = entry["starScore"].asInt();
    info.isRate = entry["isRate"].asInt() != 0;
    info.bossType = entry["bossType"].asInt();
    info.bossLife = entry["bossLife"].asInt();
    info.rateSwapType = entry["rateSwapType"].asInt();
    info.startRate = entry["startRate"].asInt();
    info.rateOfIncrease = entry["rateOfIncrease"].asInt();
    info.maxRate = entry["maxRate"].asInt();
    info.requiredColours = splitFruits(entry["Fruits"].asString());
    return info;
}

// After a failed read the map is empty and m_catalogueError says why; an empty error text means
// that all levels are there.
void DataHandle::initLevelInfo() { m_catalogueError = readLevelCatalogue(m_levelInfos); }

std::string DataHandle::checkLevelCatalogue() {
    // Reads into a map of its own, so the check leaves the levels in use alone.
    std::unordered_map<int, LevelInfo> levels;
    return readLevelCatalogue(levels);
}

std::string DataHandle::readLevelCatalogue(std::unordered_map<int, LevelInfo>& levelsOut) {
    // The caller's map is emptied at once and filled only after every level has been read, so it
    // holds either all levels or none. If entry 7 is bad, levels 1 to 6 are thrown away with the
    // local map and the error names "7". Entries beyond kLevelCount are not looked at.
    levelsOut.clear();
    const engine::PlistReadResult catalogue = engine::readPropertyListFile(kCatalogueFile);
    if (!catalogue.value) return catalogueError("cannot be read (" + catalogue.error + ")");
    if (catalogue.value->type() != engine::Value::Type::Map) return catalogueError("its root is not a dictionary");
    std::unordered_map<int, LevelInfo> levels;
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::string key = std::to_string(level);
        const engine::Value& entry = (*catalogue.value)[key];
        if (entry.type() != engine::Value::Type::Map) {
            return catalogueError("entry \"" + key + "\" is " + (entry.isNull() ? "missing" : "not a dictionary"));
        }
        levels[level] = parseLevelInfo(entry);
    }
    levelsOut = std::move(levels);
    return {};
}

// A level without an entry gets a default one inserted, so the call cannot fail, even after a
// failed catalogue read. References returned earlier stay valid, because an unordered_map does not
// move its elements when it grows.
const LevelInfo& DataHandle::getLevelInfo(int level) { return m_levelInfos[level]; }

// ---------------------------------------------------------------- level progress

void DataHandle::initLevelData() {
    for (int level = 1; level <= kLevelCount; ++level) {
        LevelData& data = m_levelDatas[level];
        data.unlocked = store().getBool(numberedKey("unlock", level), false);
        data.result = store().getInt(numberedKey("result", level), 0);
        data.best = store().getInt(numberedKey("best", level), 0);
    }
    // Level 1 must be open on a fresh store, where no "unlock1" exists. Since this runs at each
    // load, nothing is lost by not saving it.
    m_levelDatas[1].unlocked = true;  // memory only
    // Stored values are forced into range, so a damaged 0 or a number past the last level cannot
    // reach the progress checks.
    m_maxLevelId = std::clamp(store().getInt(kMaxLevelKey, 1), 1, kLastLevel);
    m_failedCount = std::clamp(store().getInt(kFailedCountKey, 0), 0, kMaxFailedCount);
    m_lastLevelWin = store().getBool(kLastLevelWinKey, false) ? 1 : 0;
}

const LevelData& DataHandle::getLevelData(int level) { return m_levelDatas[level]; }

bool DataHandle::unlock(int level) {
    // Being past the last level is the only reason for false; a level that is already open returns
    // true and is not written again.
    if (level > kLastLevel) return false;
    LevelData& data = m_levelDatas[level];
    if (!data.unlocked) {
        data.unlocked = true;
        store().setBool(numberedKey("unlock", level), true);
    }
    // The highest level only climbs: opening level 4 when 9 has been reached leaves 9.
    if (level > m_maxLevelId) {
        m_maxLevelId = level;
        store().setInt(kMaxLevelKey, m_maxLevelId);
    }
    return true;
}

bool DataHandle::nextLevel() {
    const bool opened = unlock(m_levelInd + 1);
    // The current level moves only when the next one could be opened, so on the last level the
    // call returns false and stays there.
    if (opened) ++m_levelInd;
    return opened;
}

bool DataHandle::isLevelUnlock(int level) { return m_levelDatas[level].unlocked; }

void DataHandle::setLevelResult(int level, int stars) {
    LevelData& data = m_levelDatas[level];
    // Only an improvement is kept: with 2 stars stored, 1 or 2 change nothing and 3 is written.
    if (stars <= data.result) return;
    data.result = stars;
    store().setInt(numberedKey("result", level), stars);
}

void DataHandle::setBestCost(int level, int cost) {
    LevelData& data = m_levelDatas[level];
    // 0 means that no best is recorded yet, so the first cost is taken as it is. After that only a
    // lower cost above 0 counts: with 30 stored, 35 and 0 are ignored and 25 replaces it.
    if (data.best != 0 && (cost == 0 || cost >= data.best)) return;
    data.best = cost;
    store().setInt(numberedKey("best", level), cost);
}

void DataHandle::setFailedCount(int count) {
    // Held between 0 and kMaxFailedCount, so addFailedCount has no further effect once the maximum
    // is reached.
    m_failedCount = std::clamp(count, 0, kMaxFailedCount);
    store().setInt(kFailedCountKey, m_failedCount);
}

void DataHandle::addFailedCount() { setFailedCount(m_failedCount + 1); }

void DataHandle::setLastLevelWin() {
    // Takes effect only while the current level is the last one, and only the first time, so the
    // store is written once.
    if (m_lastLevelWin != 0 || m_levelInd < kLastLevel) return;
    m_lastLevelWin = 1;
    store().setBool(kLastLevelWinKey, true);
}

bool DataHandle::isNoWinLevel() const {
    // Opening the next level lifts m_maxLevelId above the current one, which is how earlier levels
    // count as won: with a maximum of 7, level 5 gives false and level 7 gives true. The last
    // level has no next one to open, so its win needs the separate flag.
    if (m_levelInd >= kLastLevel && m_lastLevelWin != 0) return false;
    return m_levelInd >= m_maxLevelId;
}

bool DataHandle::getNewComerHelp() const {
    // The key carries the current level, as in "NewComerHelp3", so the help is remembered for each
    // level separately. It is read from the store each time, with no copy in memory.
    return store().getBool(numberedKey("NewComerHelp", m_levelInd), false);
}

void DataHandle::setNewComerHelp() { store().setBool(numberedKey("NewComerHelp", m_levelInd), true); }

// ---------------------------------------------------------------- lives and gems

std::int64_t DataHandle::getStoreInfo(StoreType type) { return m_storeInfo[type]; }

// Brings the lives up to date with the clock and returns the time left until the next one, or 0:00
// when they are full. The result stays in memory until the next save of STORE_INFO. Lives,
// countdown and time stamp share that slot, so the store always holds a matching set, and a lost
// reckoning is simply done again from the older stamp.
void DataHandle::getLifeCountDownTime(int& minutes, int& seconds) {
    const std::int64_t now = getCurrTimeSec();
    std::int64_t& lives = m_storeInfo[ENERGY_NUM];
    std::int64_t& countDown = m_storeInfo[ENERGY_COUNT_DOWN];
    std::int64_t& reckoned = m_storeInfo[ENERGY_TIME];
    minutes = 0;
    seconds = 0;
    if (lives >= kMaxEnergy) {
        countDown = 0;
    } else {
        std::int64_t elapsed = now - reckoned;
        // Whole periods each give a life and leave the countdown where it was; only the remainder
        // counts against it. Taking a period of 600 seconds for illustration, 1 life, a countdown
        // of 100 and 1350 seconds elapsed give 2 lives here with 150 seconds over.
        if (elapsed >= kEnergyPeriodSec) {
            lives += elapsed / kEnergyPeriodSec;
            elapsed %= kEnergyPeriodSec;
        }
        std::int64_t left = countDown - elapsed;
        // The remainder has used up the countdown, so one more life is due and the next period has
        // already begun. In the example 100 - 150 is -50, which becomes 550: 4 lives, and 9:10
        // left until the fifth.
        if (elapsed >= countDown) {
            lives += 1;
            left += kEnergyPeriodSec;
        }
        if (lives >= kMaxEnergy) {
            lives = kMaxEnergy;
            countDown = 0;
        } else {
            countDown = left;
            minutes = static_cast<int>(left / 60);
            seconds = static_cast<int>(left % 60);
        }
    }
    // The stamp moves even when lives are full; otherwise the full time would count as waiting
    // once a life is spent. It must change together with the countdown, which is measured from it.
    reckoned = now;
}

bool DataHandle::spendEnergy(int count) {
    std::int64_t& lives = m_storeInfo[ENERGY_NUM];
    if (lives < count) return false;
    const bool wasFull = lives >= kMaxEnergy;
    lives -= count;
    // Spending from full starts a fresh period even when a countdown was left over from
    // before the lives were filled up (by a purchase or a gift) and no reckoning cleared it.
    std::int64_t& countDown = m_storeInfo[ENERGY_COUNT_DOWN];
    // A countdown that is already running goes on: spending a second life with 200 seconds left
    // keeps the 200. When a new period starts, the stamp is reset with it, or the time before the
    // spending would be taken off at the next reckoning.
    if (countDown <= 0 || wasFull) {
        countDown = kEnergyPeriodSec;
        m_storeInfo[ENERGY_TIME] = getCurrTimeSec();
    }
    saveStringByKey(STORE_INFO);
    return true;
}

bool DataHandle::spendPlayEnergy() { return spendEnergy(1); }

void DataHandle::acceptEnergy(int count) {
    std::int64_t& lives = m_storeInfo[ENERGY_NUM];
    // Full lives need no write. Otherwise the gift is capped, so 4 lives and a gift of 3 make 5.
    // The countdown is left alone here; the next reckoning or spending from full deals with it.
    if (lives == kMaxEnergy) return;
    lives = std::min<std::int64_t>(lives + count, kMaxEnergy);
    saveStringByKey(STORE_INFO);
}

bool DataHandle::spendGemsToBuyEnergy(int price, int count) {
    std::int64_t& gems = m_storeInfo[GEMS_NUM];
    std::int64_t& lives = m_storeInfo[ENERGY_NUM];
    // Both refusals come before the first change, so no gems are lost when lives are already full.
    // A purchase that only partly fits still costs the whole price: 4 lives plus 5 end at the
    // maximum.
    if (gems < price) return false;
    if (lives == kMaxEnergy) return false;
    gems -= price;
    lives = std::min<std::int64_t>(lives + count, kMaxEnergy);
    saveStringByKey(STORE_INFO);
    return true;
}

void DataHandle::addGemsNum(int count) {
    std::int64_t& gems = m_storeInfo[GEMS_NUM];
    // The stored gems are 64-bit, so the sum cannot wrap before it is held at the 32-bit edge.
    gems = saturatedCount(gems + count, "gems");
    saveStringByKey(STORE_INFO);
}

bool DataHandle::spendGems(int count) {
    std::int64_t& gems = m_storeInfo[GEMS_NUM];
    if (gems < count) return false;
    gems -= count;
    saveStringByKey(STORE_INFO);
    return true;
}

// ---------------------------------------------------------------- boosters

void DataHandle::toolUnlock(ToolType tool) {
    bool& unlocked = m_toolUnlockInfo[tool];
    // An open booster returns early, so repeated calls do not write the slot again.
    if (unlocked) return;
    unlocked = true;
    saveStringByKey(TOOL_UNLOCK_INFO);
}

void DataHandle::unlockToolToUse() {
    const auto gift = std::find_if(kToolGifts.begin(), kToolGifts.end(),
                                   [this](const ToolGift& g) { return g.level == m_levelInd; });
    // The unlocked flag is the only record that the gift was made. It keeps a replay of level 5
    // from handing out the free uses again, and a booster opened earlier by toolUnlock gets none
    // either.
    if (gift == kToolGifts.end() || m_toolUnlockInfo[gift->tool]) return;
    toolUnlock(gift->tool);
    addToolCount(gift->tool, kFreeToolUses);
}

bool DataHandle::isToolUnlock(ToolType tool) { return m_toolUnlockInfo[tool]; }

int DataHandle::getToolCount(ToolType tool) { return m_toolCountInfo[tool]; }

bool DataHandle::isToolCanUse(ToolType tool) {
    // Stock alone is not enough: buying with gems adds to it without looking at the unlock, so a
    // locked booster may have some.
    return m_toolUnlockInfo[tool] && m_toolCountInfo[tool] != 0;
}

bool DataHandle::spendTool(ToolType tool, int count) {
    std::int32_t& stock = m_toolCountInfo[tool];
    // A request for more than is in stock takes nothing at all; there is no partial spending.
    if (stock < count) return false;
    stock -= count;
    saveStringByKey(TOOL_COUNT_INFO);
    return true;
}

void DataHandle::addToolCount(ToolType tool, int count) {
    if (count <= 0) return;
    std::int32_t& stock = m_toolCountInfo[tool];
    // Widened before adding, so that one more on 2147483647 stays there instead of overflowing.
    stock = static_cast<std::int32_t>(saturatedCount(std::int64_t{stock} + count, "booster stock"));
    saveStringByKey(TOOL_COUNT_INFO);
}

bool DataHandle::spendGemsToBuyTool(int price, ToolType tool, int count) {
    std::int64_t& gems = m_storeInfo[GEMS_NUM];
    if (gems < price) return false;
    gems -= price;
    std::int32_t& stock = m_toolCountInfo[tool];
    stock = static_cast<std::int32_t>(saturatedCount(std::int64_t{stock} + count, "booster stock"));
    // Gems and booster stock live in different slots, so both have to be written for the purchase
    // to survive a restart.
    saveStringByKey(STORE_INFO);
    saveStringByKey(TOOL_COUNT_INFO);
    return true;
}
