/*
 * Hands three strings by move from create through the constructor into a record that callers hold
 * by engine::RefPtr.
 */
#include "bridge/UserInfo.h"

#include <utility>

engine::RefPtr<UserInfo> UserInfo::create(std::string userId, std::string userName,
                                          std::string picPath) {
    return engine::makeRef<UserInfo>(std::move(userId), std::move(userName), std::move(picPath));
}

UserInfo::UserInfo(std::string userId, std::string userName, std::string picPath)
    : m_userId(std::move(userId)), m_userName(std::move(userName)), m_picPath(std::move(picPath)) {}
