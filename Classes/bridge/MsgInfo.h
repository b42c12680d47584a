#pragma once

#include <string>
#include <utility>

#include "engine/Ref.h"

// One social message: a friend's heart (action "100") or a friend's request for a heart
// (any other action). All fields are texts exactly as the Java side sent them.
class MsgInfo : public engine::Ref {
public:
    static constexpr const char* kActionGiveHeart = "100";

    [[nodiscard]] static engine::RefPtr<MsgInfo> create(std::string uid = {}, std::string uname = {},
                                                        std::string action = {},
                                                        std::string heart = {},
                                                        std::string rid = {});

    MsgInfo(std::string uid, std::string uname, std::string action, std::string heart,
            std::string rid);

    [[nodiscard]] const std::string& getUid() const { return m_uid; }
    void setUid(std::string uid) { m_uid = std::move(uid); }
    [[nodiscard]] const std::string& getUname() const { return m_uname; }
    void setUname(std::string uname) { m_uname = std::move(uname); }
    [[nodiscard]] const std::string& getAction() const { return m_action; }
    void setAction(std::string action) { m_action = std::move(action); }
    [[nodiscard]] const std::string& getHeart() const { return m_heart; }
    void setHeart(std::string heart) { m_heart = std::move(heart); }
    // Unique per message: addLMsg never adds a second message with a listed rid (a stored
    // list is read back as it stands, duplicates included).
    [[nodiscard]] const std::string& getRid() const { return m_rid; }
    void setRid(std::string rid) { m_rid = std::move(rid); }

    [[nodiscard]] bool isGiveHeart() const { return m_action == kActionGiveHeart; }

private:
    std::string m_uid;
    std::string m_uname;
    std::string m_action;
    std::string m_heart;
    std::string m_rid;
};
