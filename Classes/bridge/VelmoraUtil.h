#pragma once

#include <cstdint>
#include <string>

#include "engine/Value.h"

// The events the game asks of the Java side. 1-12 go through addAdEvent, 20-28 through
// addFaceBookEvent; 22 and 13-19 name no event.
enum USER_ACTION : std::int32_t {
    UA_SHOW_ADMOB_B = 1,        // "showAdmobB"
    UA_SHOW_ADMOB_I = 2,        // "showAdmobI"
    UA_SHOW_FULL = 3,           // "showFull"
    UA_SHOW_EXIT = 4,           // "showExit"
    UA_HIDE_ADMOB_B = 5,        // "hideAdmobB"
    UA_HIDE_ADMOB_I = 6,        // "hideAdmobI"
    UA_MORE = 7,                // "More"
    UA_RATING = 8,              // "Rating"
    UA_SHOW_STAR = 9,           // "ShowStar"
    UA_GOOGLE_JIA = 10,         // "GoogleJia"
    UA_GOOGLE_SB_LEADER = 11,   // "GoogleSbLeader", to the own group with info
    UA_SHOW_CHARTBOOST_I = 12,  // "showChartboostI"
    UA_FB_LOGIN = 20,           // "fb_login"
    UA_FB_LOGOUT = 21,          // "fb_logout"
    UA_FB_NONE = 22,            // refused
    UA_FB_SEND_SHEART = 23,     // "fb_sendSheart", info = friend's user id
    UA_FB_ASK_LIVES = 24,       // "fb_askLives"
    UA_FB_GET_MSG_INFO = 25,    // "fb_getMsgInfo"
    UA_FB_INVITE_FB = 26,       // "fb_inviteFb"
    UA_FB_GET_STATE = 27,       // "fb_getState"
    UA_FB_DEL_MSG = 28,         // "fb_delMsg", info = message id
};

// The event name of an action, or null for a value that names no event.
[[nodiscard]] const char* userActionEventName(std::int32_t action);

// Sends one "userActions" message: {"to_group", "eventcode"} and "to_be_called" and "info"
// only when not empty, and the texts of `more` (the purchase request's "order").
void sendUserActions(const std::string& group, const std::string& eventcode,
                     const std::string& toBeCalled, const std::string& info,
                     const engine::ValueMap& more = {});

// The platform-event mix-in of every screen, dialog and inbox row. Each object owns its own
// bridge group ("group_N", N counting every construction in the process, never reused) with
// six reply selectors, from construction to destruction; replies that arrive after the
// object is gone are dropped by the bridge. Engine thread only. Not copyable: a copy would
// share the group.
class VelmoraUtil {
public:
    // A purchase reply as read from its "buyCallBack" object: -1 for a missing result or
    // pack; `order` is the request's number the Java side echoes ("order", a decimal text),
    // 0 when the reply names none.
    struct BuyReply {
        std::int32_t sku = -1;
        std::int32_t resultCode = -1;
        std::int32_t order = 0;
    };
    static constexpr const char* kOrderKey = "order";

    static constexpr const char* kAdsGroup = "AdsNormalGroup";
    static constexpr const char* kUserActionsMethod = "userActions";
    static constexpr const char* kBuyEvent = "buyGoods";
    static constexpr const char* kBuySelector = "BuyCallBack";

    VelmoraUtil();
    VelmoraUtil(const VelmoraUtil&) = delete;
    VelmoraUtil& operator=(const VelmoraUtil&) = delete;
    virtual ~VelmoraUtil();

    // Hooks, called with the whole incoming message text where they take one.
    virtual void FbStatusCallBack(const std::string& message);
    virtual void FbLoginCallBack(const std::string& message);
    virtual void FbLogoutCallBack(const std::string& message);
    virtual void FbUserCallBack(const std::string& message);
    virtual void setUserPic();
    virtual void getBuyResult(std::int32_t sku, std::int32_t resultCode);
    // The purchase reply with its order number; the default calls getBuyResult(sku, result).
    virtual void getBuyReply(const BuyReply& reply);
    virtual void getMsgResult();
    virtual void getDiamonds();
    virtual void getFbState(std::int32_t state);

    // Reply handlers without a hook of their own.
    void FbMsgCallBack(const std::string& message);
    void BuyCallBack(const std::string& message);

    // Ad and store-page events 1-12; `info` is used by 11 only. Other values send nothing.
    void addAdEvent(std::int32_t action, const std::string& info = {});
    // Social events 20-28; refused (one log line) while signed out, except 20 and 27.
    void addFaceBookEvent(std::int32_t action, const std::string& callBackMethod = {},
                          const std::string& actionInfo = {});
    // The purchase request: "buyGoods" with the item number (`value` as text) as info.
    void addBuyEvent(const engine::Value& value);
    // Asks for the social state when the player signed in before but not yet now; the
    // state reply to this object then sends the sign-in request.
    void autoLoginFaceBook();

    void sendUserActionsOpt(const std::string& eventName, const std::string& callBackMethod,
                            const std::string& info);
    void AddSelectorOpt(const std::string& name, void (VelmoraUtil::*handler)(const std::string&));

    [[nodiscard]] const std::string& getGroupName() const { return m_GroupName; }
    [[nodiscard]] bool getNeedLogin() const { return m_NeedLogin; }

protected:
    bool m_NeedLogin = false;
    std::string m_GroupName;
};
