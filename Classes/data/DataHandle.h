#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/DataDefine.h"
#include "data/GameDefine.h"
#include "data/LevelData.h"
#include "data/LevelInfo.h"

namespace engine {
class Value;
}

// The keeper of everything the player has earned (level progress, lives, gems, boosters,
// tutorial flags) and of the level catalogue. One instance per process, created on first use.
//
// Storage: plain keys of the engine's user store for progress, and three encoded slots
// ("data1" to "data3": marker text + value text, base64) for the economy. Every operation that
// changes a value writes it to the store before it returns; the only exception is the advance
// of the life timer by getLifeCountDownTime, which reaches the store with the next change of
// lives or gems or when the instance is destroyed.
//
// All maps use lookup-with-insert: reading an absent key inserts a zero value.
// Engine thread only.
class DataHandle final {
public:
    static constexpr int kLevelCount = 120;
    // The one range check for a level number from outside (the command line, a replay, the
    // store): the levels that exist are 1 to kLevelCount.
    [[nodiscard]] static constexpr bool isLevelNumber(int level) { return level >= 1 && level <= kLevelCount; }
    // The failure count is held within 0 to this; far more failures than anyone plays, and
    // small enough that a drop weight computed from it stays a number.
    static constexpr int kMaxFailedCount = 1'000'000;
    static constexpr const char* kCatalogueFile = "data/MissionData.plist";
    static constexpr std::int64_t kMaxEnergy = 5;
    static constexpr std::int64_t kEnergyPeriodSec = 900;
    static constexpr std::int64_t kFirstRunEnergy = 5;
    static constexpr std::int64_t kFirstRunGems = 800;
    static constexpr int kFreeToolUses = 3;

    // Creates the instance on first use: publishes it, then runs init(). Code reached from
    // init() that calls getInstance() gets the same, partly loaded object. A missing or
    // malformed level catalogue leaves the level table empty and getCatalogueError() set: the
    // program's start-up checks it and refuses to start.
    [[nodiscard]] static DataHandle* getInstance();
    // Destroys the instance (its destructor writes slot STORE_INFO); the next getInstance()
    // loads everything again from the store.
    static void clean();

    DataHandle(const DataHandle&) = delete;
    DataHandle& operator=(const DataHandle&) = delete;

    // --- start-up
    void init();
    [[nodiscard]] bool isHaveSaveFile() const;
    void initUserDefault();
    void initLevelInfo();
    void initLevelData();

    // --- encoded slots
    void saveStringByKey(EncryptionCode code, std::string_view text);
    // The slot's value text, or "" when the slot is absent, not base64 or under another marker.
    [[nodiscard]] std::string loadStringByKey(EncryptionCode code) const;
    // Serialises the slot's map and writes it; a slot without a map gets an empty value text.
    void saveStringByKey(EncryptionCode code);
    [[nodiscard]] std::string getToolUnlockInfoString() const;
    [[nodiscard]] std::string getToolCountInfoString() const;
    [[nodiscard]] std::string getStoreInfoString() const;
    void parseToolUnlockInfoString(std::string text);
    void parseToolCountInfoString(std::string text);
    void parseStoreString(std::string text);

    // The slot scheme, shared with the store dump tool. Codes outside 0 to 21 give "".
    [[nodiscard]] static std::string_view keyName(int code);
    [[nodiscard]] static std::string slotKey(int code);
    // The value text of a stored slot text, or nullopt when it does not decode to the
    // slot's marker followed by the value.
    [[nodiscard]] static std::optional<std::string> decodeSlot(int code, std::string_view stored);

    // Seconds since 1970-01-01 UTC from the installed Clock. 64-bit so that it keeps counting
    // past 2038; the stored text format is the same.
    [[nodiscard]] static std::int64_t getCurrTimeSec();

    // --- level catalogue (read only after loading)
    [[nodiscard]] const LevelInfo& getLevelInfo(int level);
    [[nodiscard]] const std::unordered_map<int, LevelInfo>& getLevelInfos() const {
        return m_levelInfos;
    }
    // Why the catalogue could not be loaded, naming the file and the entry; empty when it was.
    [[nodiscard]] const std::string& getCatalogueError() const { return m_catalogueError; }
    // Reads the catalogue as the keeper will, without making the keeper: the same text as
    // getCatalogueError() would give, empty when the catalogue is whole. For the start-up.
    [[nodiscard]] static std::string checkLevelCatalogue();
    // One catalogue entry (a dictionary of the catalogue's keys) as a record.
    [[nodiscard]] static LevelInfo parseLevelInfo(const engine::Value& entry);

    // --- level progress
    [[nodiscard]] virtual int getLevelInd() const { return m_levelInd; }
    virtual void setLevelInd(int level) { m_levelInd = level; }
    // A level that exists: a stored "MaxLevelId" above the last level reads as the last level,
    // one below 1 as 1.
    [[nodiscard]] virtual int getMaxLevelId() const { return m_maxLevelId; }
    // Memory only: "MaxLevelId" is written by unlock().
    virtual void setMaxLevelId(int level) { m_maxLevelId = level; }
    // 0 to kMaxFailedCount, whatever the store holds.
    [[nodiscard]] virtual int getFailedCount() const { return m_failedCount; }
    [[nodiscard]] virtual bool getLastLevelWin() const { return m_lastLevelWin != 0; }

    [[nodiscard]] const LevelData& getLevelData(int level);
    bool unlock(int level);
    bool nextLevel();
    [[nodiscard]] bool isLevelUnlock(int level);
    void setLevelResult(int level, int stars);
    void setBestCost(int level, int cost);
    void setFailedCount(int count);
    void addFailedCount();
    void setLastLevelWin();
    [[nodiscard]] bool isNoWinLevel() const;
    [[nodiscard]] bool getNewComerHelp() const;
    void setNewComerHelp();

    // --- lives, gems and boosters
    [[nodiscard]] std::int64_t getStoreInfo(StoreType type);
    void getLifeCountDownTime(int& minutes, int& seconds);
    bool spendEnergy(int count);
    bool spendPlayEnergy();
    void acceptEnergy(int count);
    bool spendGemsToBuyEnergy(int price, int count);
    void addGemsNum(int count);
    bool spendGems(int count);
    void toolUnlock(ToolType tool);
    void unlockToolToUse();
    [[nodiscard]] bool isToolUnlock(ToolType tool);
    [[nodiscard]] int getToolCount(ToolType tool);
    [[nodiscard]] bool isToolCanUse(ToolType tool);
    bool spendTool(ToolType tool, int count);
    void addToolCount(ToolType tool, int count);
    bool spendGemsToBuyTool(int price, ToolType tool, int count);

private:
    DataHandle() = default;
    // Fills `levels` with entries 1 to kLevelCount, or leaves it empty and returns the error.
    [[nodiscard]] static std::string readLevelCatalogue(std::unordered_map<int, LevelInfo>& levels);
    ~DataHandle();

    int m_levelInd = 1;
    int m_maxLevelId = 1;
    int m_failedCount = 0;
    std::int32_t m_lastLevelWin = 0;
    std::unordered_map<int, LevelInfo> m_levelInfos;
    std::string m_catalogueError;
    std::unordered_map<int, LevelData> m_levelDatas;
    // Ordered maps so that the stored slot texts come out the same on every run.
    std::map<int, bool> m_toolUnlockInfo;
    std::map<int, std::int32_t> m_toolCountInfo;
    std::map<int, std::int64_t> m_storeInfo;

    static DataHandle* s_instance;
};
