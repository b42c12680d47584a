#pragma once

#include <string>
#include <utility>

#include "engine/Ref.h"

// One social user: the player's own record (from the sign-in reply) or a friend.
class UserInfo : public engine::Ref {
public:
    [[nodiscard]] static engine::RefPtr<UserInfo> create(std::string userId = {},
                                                         std::string userName = {},
                                                         std::string picPath = {});

    UserInfo(std::string userId, std::string userName, std::string picPath);

    [[nodiscard]] const std::string& getUserId() const { return m_userId; }
    void setUserId(std::string userId) { m_userId = std::move(userId); }
    [[nodiscard]] const std::string& getUserName() const { return m_userName; }
    void setUserName(std::string userName) { m_userName = std::move(userName); }
    // Relative to the writable folder, where the Java side saves the picture.
    [[nodiscard]] const std::string& getPicPath() const { return m_picPath; }
    void setPicPath(std::string picPath) { m_picPath = std::move(picPath); }

private:
    std::string m_userId;
    std::string m_userName;
    std::string m_picPath;
};
