/*
 * Builds a message record by moving the five texts through to its members; the order is uid,
 * uname, action, heart, rid, and as all are strings, swapped arguments would still compile.
 */
#include "bridge/MsgInfo.h"

#include <utility>

engine::RefPtr<MsgInfo> MsgInfo::create(std::string uid, std::string uname, std::string action,
                                        std::string heart, std::string rid) {
    return engine::makeRef<MsgInfo>(std::move(uid), std::move(uname), std::move(action),
                                    std::move(heart), std::move(rid));
}

MsgInfo::MsgInfo(std::string uid, std::string uname, std::string action, std::string heart,
                 std::string rid)
    : m_uid(std::move(uid)),
      m_uname(std::move(uname)),
      m_action(std::move(action)),
      m_heart(std::move(heart)),
      m_rid(std::move(rid)) {}
