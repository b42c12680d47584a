#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/NDKHelper.h"
#include "toolkit/Json.h"

// Usage from the desktop main():
//   DesktopPlatform platform({.refusePurchases = refuse, .socialProfilePath = socialFile});
//   while (running) { platform.pump(); /* then run one engine frame */ }
// Construct it before the game's first scene and keep it until the game has stopped: it
// receives every outgoing bridge message while it exists. Switches: --refuse-purchases,
// --pending-purchases, --social FILE.
struct DesktopPlatformOptions {
    bool refusePurchases = false;  // purchase replies report failure instead of success
    std::string socialProfilePath;  // empty: no social account on the desktop
    // The store's purchases left pending, one reply per line, in this file of the writable
    // folder (read at the first pump, once the start-up has chosen the folder): delivered at
    // the next start, as a phone's store does. Empty: none are kept.
    std::string pendingPurchasesFile;
    bool holdPurchases = false;  // every purchase reply waits in that file for the next start
};

// The stand-in for the application's Java side. Every outgoing message is logged; the
// replies a Java side would send are queued and delivered by pump() through the bridge's
// incoming entry, so they arrive on the engine thread at the next frame:
// - "buyGoods": a purchase reply to "to_be_called" (success, or refusal with the option)
//   echoing the request's "order"; with holdPurchases it is written to the pending file
//   instead; the replies found there at the first pump (the last run's) are delivered, and
//   removed from the file, at the first pump that finds their group registered;
// - with a social profile: the player is signed in ("FbUserCallBack") at the first pump that
//   finds a live group, "fb_login" is answered the same way, "fb_getState" with the state,
//   "fb_getMsgInfo" with the profile's messages, and "fb_delMsg" removes one of them for
//   the rest of the run;
// - everything else (ads, rating, more games, invitations, hearts) is only logged.
//
// The profile is a JSON file in the Java side's own reply vocabulary:
//   {"mUserId": "1001", "mUser": "Demo Player", "path": "demo_avatar.png",
//    "list": [{"rid": "1", "uid": "2001", "uname": "Ann", "action": "100", "heart": "1"}]}
// ("action" "100" gives the player a heart, any other asks for one). A file that cannot be
// used logs one line and the run goes on without a social account.
class DesktopPlatform {
public:
    using Options = DesktopPlatformOptions;

    explicit DesktopPlatform(Options options);
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;
    // Restores the receiver that was installed before.
    ~DesktopPlatform();

    // Delivers the replies queued since the last call. Replies caused by these deliveries
    // wait for the next call.
    void pump();

    [[nodiscard]] bool hasSocialProfile() const { return m_hasProfile; }
    [[nodiscard]] std::size_t pendingReplies() const { return m_replies.size(); }

private:
    struct DemoMessage {
        std::string rid, uid, uname, action, heart;
    };

    void loadProfile(const std::string& path);
    void receive(const std::string& json);
    void answerUserAction(const std::string& group, const std::string& eventcode,
                          const std::string& toBeCalled, const std::string& info, const std::string& order);
    void signInIfDue();
    void queueUserReply(const std::string& group);
    void queueReply(const std::string& group, const std::string& method, toolkit::Json params);
    [[nodiscard]] static std::string replyText(const std::string& group, const std::string& method,
                                               toolkit::Json params);
    void loadPendingPurchases();
    void deliverPendingPurchases();
    void writePendingPurchases() const;
    [[nodiscard]] std::filesystem::path pendingPurchasesPath() const;

    Options m_options;
    NDKHelper::Receiver m_previousReceiver;
    std::deque<std::string> m_replies;
    std::vector<std::string> m_pendingPurchases;  // from the last run: delivered in this one
    std::vector<std::string> m_heldPurchases;     // this run's, for the next start
    bool m_pendingRead = false;
    bool m_hasProfile = false;
    bool m_signInSent = false;
    std::string m_userId;
    std::string m_userName;
    std::string m_picPath;
    std::vector<DemoMessage> m_messages;
};
