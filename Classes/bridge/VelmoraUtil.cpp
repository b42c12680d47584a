/*
 * Sends the game's requests to the Java side as "userActions" messages and routes the replies back
 * to the object that asked. The constructor takes a fresh group name and registers the reply
 * selectors under it; requests sent through sendUserActionsOpt carry that name, so the answer
 * finds the same object. The reply handlers read the text with ReplyReader, store the social state
 * in the shared FaceBookUtil instance and then call a virtual hook that subclasses override. The
 * destructor removes the group again, which must happen because the selectors hold a bare pointer
 * to the object.
 */
#include "bridge/VelmoraUtil.h"

#include <array>
#include <cstdio>
#include <utility>

#include "bridge/FaceBookUtil.h"
#include "bridge/NDKHelper.h"
#include "bridge/ReplyReader.h"
#include "bridge/UserInfo.h"
#include "engine/Log.h"

namespace {

struct EventName {
    std::int32_t action;
    const char* name;
};

// addAdEvent puts the looked-up name straight into a std::string, which cannot be built from null,
// so each action from 1 to 12 must keep an entry here. Actions are found by value, so the order of
// the entries does not matter.
constexpr std::array kEventNames{
    EventName{UA_SHOW_ADMOB_B, "showAdmobB"},   EventName{UA_SHOW_ADMOB_I, "showAdmobI"},
    EventName{UA_SHOW_FULL, "showFull"},        EventName{UA_SHOW_EXIT, "showExit"},
    EventName{UA_HIDE_ADMOB_B, "hideAdmobB"},   EventName{UA_HIDE_ADMOB_I, "hideAdmobI"},
    EventName{UA_MORE, "More"},                 EventName{UA_RATING, "Rating"},
    EventName{UA_SHOW_STAR, "ShowStar"},        EventName{UA_GOOGLE_JIA, "GoogleJia"},
    EventName{UA_GOOGLE_SB_LEADER, "GoogleSbLeader"},
    EventName{UA_SHOW_CHARTBOOST_I, "showChartboostI"},
    EventName{UA_FB_LOGIN, "fb_login"},         EventName{UA_FB_LOGOUT, "fb_logout"},
    EventName{UA_FB_SEND_SHEART, "fb_sendSheart"}, EventName{UA_FB_ASK_LIVES, "fb_askLives"},
    EventName{UA_FB_GET_MSG_INFO, "fb_getMsgInfo"}, EventName{UA_FB_INVITE_FB, "fb_inviteFb"},
    EventName{UA_FB_GET_STATE, "fb_getState"},  EventName{UA_FB_DEL_MSG, "fb_delMsg"},
};

// The range checks below rely on the enum values of each kind lying together. 22 sits inside the
// social range without a name, so addFaceBookEvent needs the name check as well as the range.
constexpr std::int32_t kFirstAdAction = UA_SHOW_ADMOB_B;
constexpr std::int32_t kLastAdAction = UA_SHOW_CHARTBOOST_I;
constexpr std::int32_t kFirstSocialAction = UA_FB_LOGIN;
constexpr std::int32_t kLastSocialAction = UA_FB_DEL_MSG;
constexpr std::int32_t kSignedIn = 1;
constexpr std::int32_t kPurchaseSucceeded = 1;

// Every construction in the process takes the next number; numbers are never reused.
std::int32_t g_groupCounter = 0;

}  // namespace

const char* userActionEventName(std::int32_t action) {
    for (const EventName& entry : kEventNames) {
        if (entry.action == action) return entry.name;
    }
    return nullptr;
}

void sendUserActions(const std::string& group, const std::string& eventcode,
                     const std::string& toBeCalled, const std::string& info,
                     const engine::ValueMap& more) {
    engine::ValueMap params = more;
    // The group and event code replace entries of the same key in `more`. The two optional texts
    // below use emplace instead, which keeps an entry `more` already has: with "info" in both, the
    // one from `more` is sent.
    params.insert_or_assign("to_group", group);
    params.insert_or_assign("eventcode", eventcode);
    if (!toBeCalled.empty()) params.emplace("to_be_called", toBeCalled);
    if (!info.empty()) params.emplace("info", info);
    engine::Value value(std::move(params));
    NDKHelper::SendMessageWithParams(VelmoraUtil::kUserActionsMethod, &value);
}

VelmoraUtil::VelmoraUtil() {
    m_NeedLogin = false;
    char name[32];
    // The counter is raised before use, so the first object gets "group_1". The longest possible
    // number still fits the 32 bytes with room to spare.
    std::snprintf(name, sizeof name, "group_%d", ++g_groupCounter);
    m_GroupName = name;
    // A pointer to a virtual member is resolved when it is called, so a subclass override of one
    // of these callbacks receives the reply although the base class registers it here.
    // FbMsgCallBack and BuyCallBack are not virtual; subclasses hook in through getMsgResult,
    // getBuyReply and getBuyResult.
    AddSelectorOpt("FbStatusCallBack", &VelmoraUtil::FbStatusCallBack);
    AddSelectorOpt("FbLoginCallBack", &VelmoraUtil::FbLoginCallBack);
    AddSelectorOpt("FbLogoutCallBack", &VelmoraUtil::FbLogoutCallBack);
    AddSelectorOpt("FbMsgCallBack", &VelmoraUtil::FbMsgCallBack);
    AddSelectorOpt("FbUserCallBack", &VelmoraUtil::FbUserCallBack);
    AddSelectorOpt(kBuySelector, &VelmoraUtil::BuyCallBack);
}

VelmoraUtil::~VelmoraUtil() {
    engine::log::debug("VelmoraUtil::RemoveSelector,Group Name is %s", m_GroupName.c_str());
    NDKHelper::RemoveSelectorsInGroup(m_GroupName);
}

void VelmoraUtil::AddSelectorOpt(const std::string& name,
                                 void (VelmoraUtil::*handler)(const std::string&)) {
    // The stored callback captures `this` without owning it, so it is valid only until the
    // destructor removes the group.
    NDKHelper::AddSelector(m_GroupName, name,
                           [this, handler](std::string message) { (this->*handler)(message); });
}

void VelmoraUtil::addAdEvent(std::int32_t action, const std::string& info) {
    // 11 lies inside the ad range and has to be tested first: it goes to the object's own group
    // and carries `info`. The others go to the common ads group, and `info` is dropped for them.
    if (action == UA_GOOGLE_SB_LEADER) {
        sendUserActionsOpt(userActionEventName(action), {}, info);
    } else if (action >= kFirstAdAction && action <= kLastAdAction) {
        sendUserActions(kAdsGroup, userActionEventName(action), {}, {});
    }
}

void VelmoraUtil::addFaceBookEvent(std::int32_t action, const std::string& callBackMethod,
                                   const std::string& actionInfo) {
    engine::log::info("VelmoraUtil::addFaceBookEvent,uAction:%d,callBackMethod:%s,actionInfo:%s",
                      action, callBackMethod.c_str(), actionInfo.c_str());
    // Asking for the state and signing in must pass while signed out, since they are the steps
    // that lead to being signed in. Any other value stops here when signed out, even one that
    // names no event, so the warning below shows only for requests that got past this check.
    if (action != UA_FB_GET_STATE && action != UA_FB_LOGIN &&
        !FaceBookUtil::getInstance()->getIsFbLogin()) {
        engine::log::info("VelmoraUtil::addFaceBookEvent,NO LOGIN");
        return;
    }
    engine::log::info("VelmoraUtil::addFaceBookEvent,will SendUserActionsOpt");
    const char* eventName = userActionEventName(action);
    // Actions 1 to 12 do have a name but belong to addAdEvent, so the range refuses them here.
    if (!eventName || action < kFirstSocialAction || action > kLastSocialAction) {
        engine::log::warning("---->>>>>> addFaceBookEvent err ");
        return;
    }
    sendUserActionsOpt(eventName, callBackMethod, actionInfo);
}

void VelmoraUtil::addBuyEvent(const engine::Value& value) {
    // The selector name sent along is the one the constructor registered, which brings the
    // purchase reply back to this object's BuyCallBack.
    sendUserActionsOpt(kBuyEvent, kBuySelector, value.asString());
}

void VelmoraUtil::autoLoginFaceBook() {
    if (!FaceBookUtil::getInstance()->IsFbNeedToAutoLogin()) return;
    addFaceBookEvent(UA_FB_GET_STATE, {}, {});
    m_NeedLogin = true;
}

void VelmoraUtil::sendUserActionsOpt(const std::string& eventName,
                                     const std::string& callBackMethod, const std::string& info) {
    engine::log::info("VelmoraUtil::sendUserActionsOpt-----EventStr:%s,FunName:%s,info:%s",
                      eventName.c_str(), callBackMethod.c_str(), info.c_str());
    sendUserActions(m_GroupName, eventName, callBackMethod, info);
}

void VelmoraUtil::FbStatusCallBack(const std::string& message) {
    engine::log::info("VelmoraUtil::FbStatusCallBack");
    if (message.empty()) {
        engine::log::info("VelmoraUtil::FbStatusCallBack------data size is 0=======");
        return;
    }
    engine::log::info("VelmoraUtil::FbStatusCallBack------ data is:%s", message.c_str());
    ReplyReader reply(message);
    const rapidjson::Value* callBack = reply.paramsObject("callBack");
    // A reply without the object changes nothing: a pending m_NeedLogin stays set, and a later
    // well-formed state reply can still start the sign-in.
    if (!callBack) return;
    std::int32_t state = ReplyReader::intMember(*callBack, "mState");
    FaceBookUtil::getInstance()->setFaceBookState(state);
    engine::log::info("VelmoraUtil::FbStatusCallBack-------State : %d", state);
    if (m_NeedLogin) {
        m_NeedLogin = false;  // cleared first: the request may be answered at once
        addFaceBookEvent(UA_FB_LOGIN, {}, {});
    }
    // The hook runs last and gets the state of this reply, even if the sign-in request above was
    // answered at once and changed the stored state.
    getFbState(state);
}

void VelmoraUtil::FbLoginCallBack(const std::string& message) {
    engine::log::info("VelmoraUtil :: FbLoginCallBack");
}

void VelmoraUtil::FbLogoutCallBack(const std::string& message) {
    engine::log::info("VelmoraUtil :: FbLogoutCallBack");
}

void VelmoraUtil::FbUserCallBack(const std::string& message) {
    engine::log::info("VelmoraUtil::FbUserCallBack");
    if (message.empty()) {
        engine::log::info("VelmoraUtil::FbUserCallBack------data size is 0=======");
        return;
    }
    engine::log::info("VelmoraUtil::FbUserCallBack------ data is:%s", message.c_str());
    ReplyReader reply(message);
    const rapidjson::Value* callBack = reply.paramsObject("callBack");
    if (!callBack) return;
    auto user = UserInfo::create(ReplyReader::stringMember(*callBack, "mUserId"),
                                 ReplyReader::stringMember(*callBack, "mUser"),
                                 ReplyReader::stringMember(*callBack, "path"));
    // The logging has to come before the move below, after which `user` no longer holds the
    // record.
    engine::log::info("VelmoraUtil::FbUserCallBack-------UserId : %s", user->getUserId().c_str());
    engine::log::info("VelmoraUtil::FbUserCallBack-------mUser : %s", user->getUserName().c_str());
    engine::log::info("VelmoraUtil::FbUserCallBack-------path : %s", user->getPicPath().c_str());
    FaceBookUtil* social = FaceBookUtil::getInstance();
    social->setMyUserInfo(std::move(user));
    social->setFaceBookState(kSignedIn);
    social->setIsFbLogin(true);
    social->setFaceBookEverLogin(true);
    // Called after the record and the sign-in flags are stored, so an override can already read
    // the new user from FaceBookUtil.
    setUserPic();
}

void VelmoraUtil::setUserPic() { engine::log::info("UserPic :: setUserPic"); }

void VelmoraUtil::getBuyResult(std::int32_t sku, std::int32_t resultCode) {}

// Passes on the pack and result without the order number. A subclass that overrides this and does
// not call the base gets no getBuyResult call.
void VelmoraUtil::getBuyReply(const BuyReply& reply) { getBuyResult(reply.sku, reply.resultCode); }

void VelmoraUtil::getMsgResult() { engine::log::info("FbMsgCallBack getMsgResult"); }

void VelmoraUtil::getDiamonds() { engine::log::info("VelmoraUtil :: getDiamonds"); }

void VelmoraUtil::getFbState(std::int32_t state) {
    engine::log::info("VelmoraUtil::getFbState,state is %d", state);
}

void VelmoraUtil::FbMsgCallBack(const std::string& message) {
    engine::log::info("VelmoraUtil :: FbMsgCallBack");
    if (message.empty()) return;
    engine::log::info("FbMsgCallBack-- %s", message.c_str());
    // The message is parsed before the hook is called, so an override of getMsgResult finds the
    // outcome in FaceBookUtil. The hook runs for each message that is not empty.
    FaceBookUtil::getInstance()->parseMsg(message);
    getMsgResult();
}

void VelmoraUtil::BuyCallBack(const std::string& message) {
    engine::log::info("VelmoraUtil :: BuyCallBack");
    // The hook at the end is called for every reply, even an empty or unreadable one, which
    // arrives as sku -1, result -1 and order 0. With "resultCode":1, "sku":3 and "order":"17" in
    // the object, the hook gets 3, 1 and 17. Once the object is found, a missing or mistyped code
    // reads 0 instead of -1.
    BuyReply buy;
    if (!message.empty()) {
        ReplyReader reply(message);
        if (const rapidjson::Value* result = reply.paramsObject("buyCallBack")) {
            buy.resultCode = ReplyReader::intMember(*result, "resultCode");
            buy.sku = ReplyReader::intMember(*result, "sku");
            buy.order = ReplyReader::numberTextMember(*result, kOrderKey);
            engine::log::info("%s", buy.resultCode == kPurchaseSucceeded ? "购买成功" : "购买失败");
        }
    }
    getBuyReply(buy);
}
