#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/MsgInfo.h"
#include "bridge/UserInfo.h"
#include "engine/Ref.h"

// What the game knows of the player's social account, for the whole process: signed in now,
// ever signed in on this device, the last state from the Java side, the player's own record
// and the unhandled social messages. The message list and the ever-signed-in mark live in the
// key-value store (keys kMsgKey, kEverLoginKey) and are written before a change returns.
// Engine thread only.
class FaceBookUtil {
public:
    static constexpr const char* kMsgKey = "loadMsg";
    static constexpr const char* kEverLoginKey = "FaceBookEverLogin";

    // Created on first use, reading the stored list and mark from the process-wide store.
    static FaceBookUtil* getInstance();
    // Destroys the singleton; the next getInstance() reads the store again.
    static void clean();

    virtual ~FaceBookUtil();

    [[nodiscard]] virtual bool getIsFbLogin() const;
    virtual void setIsFbLogin(bool login);
    [[nodiscard]] virtual std::int32_t getFaceBookState() const;
    virtual void setFaceBookState(std::int32_t state);
    // The player's own record; null until the sign-in reply arrived.
    [[nodiscard]] virtual engine::RefPtr<UserInfo> getMyUserInfo() const;
    virtual void setMyUserInfo(engine::RefPtr<UserInfo> info);
    [[nodiscard]] virtual std::vector<engine::RefPtr<UserInfo>> getUserInfoGroup() const;
    virtual void setUserInfoGroup(std::vector<engine::RefPtr<UserInfo>> group);
    // A copy of the message list in arrival order.
    [[nodiscard]] virtual std::vector<engine::RefPtr<MsgInfo>> getMsgLsit() const;
    // Replaces the whole list and saves it.
    virtual void setMsgLsit(std::vector<engine::RefPtr<MsgInfo>> list);
    [[nodiscard]] virtual bool getFaceBookEverLogin() const;

    // Sets the mark and writes it to the store.
    void setFaceBookEverLogin(bool everLogin);
    // Not signed in now, but signed in on this device before.
    [[nodiscard]] bool IsFbNeedToAutoLogin() const;

    // Adds the messages of a message-list reply (the whole incoming message text).
    void parseMsg(const std::string& text);
    // Appends `msg` and saves, unless a message with its rid is already listed.
    void addLMsg(engine::RefPtr<MsgInfo> msg);
    // Removes every message with this rid and saves (also when none matched).
    void delLMsg(const std::string& rid);
    void saveStringMsg();
    // "rid|uid|uname|action|heart;" per message; "%", "|" and ";" in a field are written
    // "%25", "%7C" and "%3B", so every field reads back exactly.
    [[nodiscard]] std::string getMsgCountInfoString() const;
    void loadMsg();
    // Appends the records of a stored text, as they are (no duplicate check, no save).
    void parseMsgCountInfoString(std::string_view text);

private:
    FaceBookUtil();

    bool m_IsFbLogin = false;
    std::int32_t m_FaceBookState = 0;
    engine::RefPtr<UserInfo> m_MyUserInfo;
    std::vector<engine::RefPtr<UserInfo>> m_UserInfoGroup;
    std::vector<engine::RefPtr<MsgInfo>> m_MsgList;
    bool m_EverLogin = false;
};
