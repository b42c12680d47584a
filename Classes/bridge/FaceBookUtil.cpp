/*
 * Holds the social account state in memory and mirrors two parts of it, the message list and the
 * ever-signed-in mark, to the key-value store. Messages arrive through parseMsg, which hands each
 * usable entry to addLMsg, where repeated rids are dropped. Changes made through addLMsg, delLMsg
 * and setMsgLsit write the whole list back as one escaped text. The constructor reads that text
 * through loadMsg, which splits it into records and then fields, and removes the escapes last.
 */
#include "bridge/FaceBookUtil.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "bridge/ReplyReader.h"
#include "data/GameStore.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

constexpr char kFieldSeparator = '|';
constexpr char kRecordEnd = ';';
constexpr size_t kFieldsPerRecord = 5;

// The stored list escapes its two separators and its escape character, so every field
// round-trips exactly; a stored '%' not followed by one of these codes stays as it is, so lists
// written without escapes read as they always did.
struct Escape {
    char plain;
    std::string_view code;
};
// The escape character has a code of its own, so text that merely looks like a code survives: a
// field "%7C" is stored as "%257C" and reads back as "%7C", not as "|".
constexpr std::array<Escape, 3> kEscapes = {{{'%', "%25"}, {kFieldSeparator, "%7C"}, {kRecordEnd, "%3B"}}};

std::string escaped(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (const char c : field) {
        const auto escape = std::find_if(kEscapes.begin(), kEscapes.end(), [c](const Escape& e) { return e.plain == c; });
        if (escape == kEscapes.end()) {
            out += c;
        } else {
            out += escape->code;
        }
    }
    return out;
}

bool startsWithCode(std::string_view text, std::string_view code) {
    // Compares without regard to case, so "%7c" is read like "%7C". The casts are needed because
    // std::toupper is undefined for negative char values, which bytes of non-ASCII names can be.
    return text.size() >= code.size() && std::equal(code.begin(), code.end(), text.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           });
}

std::string unescaped(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    while (!field.empty()) {
        const auto escape = std::find_if(kEscapes.begin(), kEscapes.end(),
                                         [field](const Escape& e) { return startsWithCode(field, e.code); });
        if (escape == kEscapes.end()) {
            out += field.front();
            field.remove_prefix(1);
        } else {
            out += escape->plain;
            // Skips the whole code, so the character it stood for is never looked at again as the
            // start of another code.
            field.remove_prefix(escape->code.size());
        }
    }
    return out;
}

FaceBookUtil* g_instance = nullptr;

// Splits one record into at most five fields. A record that runs out of separators repeats
// its last field into the remaining ones; fields never reached stay empty.
std::array<std::string, kFieldsPerRecord> splitRecord(std::string_view segment) {
    std::array<std::string, kFieldsPerRecord> fields;
    size_t taken = 0;
    // Without a separator the segment is not shortened, so the next turns take it again: "a|b"
    // gives a, b, b, b, b. A trailing separator empties the segment and ends the loop, so
    // "r|u|n|a|" leaves the fifth field empty, which is how an empty heart reads back. Anything
    // after a fifth separator is ignored.
    while (!segment.empty() && taken < kFieldsPerRecord) {
        size_t bar = segment.find(kFieldSeparator);
        if (bar == std::string_view::npos) {
            fields[taken++] = unescaped(segment);
        } else {
            // The split is done on the escaped text and each field is unescaped afterwards; the
            // other way round, a "|" inside a name would be taken for a separator.
            fields[taken++] = unescaped(segment.substr(0, bar));
            segment.remove_prefix(bar + 1);
        }
    }
    return fields;
}

}  // namespace

FaceBookUtil* FaceBookUtil::getInstance() {
    if (!g_instance) g_instance = new FaceBookUtil();
    return g_instance;
}

void FaceBookUtil::clean() {
    delete g_instance;
    g_instance = nullptr;
}

FaceBookUtil::FaceBookUtil() {
    // loadMsg appends to the list without clearing it. It fits here because the list is still
    // empty; calling it again on a filled instance would list the stored messages a second time.
    loadMsg();
    m_EverLogin = gameStore().getBool(kEverLoginKey, false);
}

FaceBookUtil::~FaceBookUtil() = default;

bool FaceBookUtil::getIsFbLogin() const { return m_IsFbLogin; }
void FaceBookUtil::setIsFbLogin(bool login) { m_IsFbLogin = login; }
std::int32_t FaceBookUtil::getFaceBookState() const { return m_FaceBookState; }
void FaceBookUtil::setFaceBookState(std::int32_t state) { m_FaceBookState = state; }
engine::RefPtr<UserInfo> FaceBookUtil::getMyUserInfo() const { return m_MyUserInfo; }
void FaceBookUtil::setMyUserInfo(engine::RefPtr<UserInfo> info) { m_MyUserInfo = std::move(info); }

std::vector<engine::RefPtr<UserInfo>> FaceBookUtil::getUserInfoGroup() const {
    return m_UserInfoGroup;
}

void FaceBookUtil::setUserInfoGroup(std::vector<engine::RefPtr<UserInfo>> group) {
    m_UserInfoGroup = std::move(group);
}

std::vector<engine::RefPtr<MsgInfo>> FaceBookUtil::getMsgLsit() const { return m_MsgList; }

void FaceBookUtil::setMsgLsit(std::vector<engine::RefPtr<MsgInfo>> list) {
    // Every other method calls through the list entries without a null test, so nulls are dropped
    // before the list is stored.
    std::erase(list, nullptr);
    m_MsgList = std::move(list);
    saveStringMsg();
}

bool FaceBookUtil::getFaceBookEverLogin() const { return m_EverLogin; }

void FaceBookUtil::setFaceBookEverLogin(bool everLogin) {
    m_EverLogin = everLogin;
    gameStore().setBool(kEverLoginKey, everLogin);
}

bool FaceBookUtil::IsFbNeedToAutoLogin() const { return !m_IsFbLogin && m_EverLogin; }

void FaceBookUtil::parseMsg(const std::string& text) {
    if (text.empty()) {
        engine::log::info("FaceBookUtil::parseMsg 0");
        return;
    }
    engine::log::info("FaceBookUtil::parseMsg-- %s", text.c_str());
    ReplyReader reply(text);
    const rapidjson::Value* list = reply.paramsArray("list");
    if (!list) return;
    for (const rapidjson::Value& element : list->GetArray()) {
        // An entry needs action, uid and uname to be taken; heart and rid are not tested for. One
        // incomplete entry is skipped without losing the rest of the reply.
        if (!ReplyReader::hasMember(element, "action") || !ReplyReader::hasMember(element, "uid") ||
            !ReplyReader::hasMember(element, "uname")) {
            continue;
        }
        addLMsg(MsgInfo::create(ReplyReader::stringMember(element, "uid"),
                                ReplyReader::stringMember(element, "uname"),
                                ReplyReader::stringMember(element, "action"),
                                ReplyReader::stringMember(element, "heart"),
                                ReplyReader::stringMember(element, "rid")));
    }
}

void FaceBookUtil::addLMsg(engine::RefPtr<MsgInfo> msg) {
    if (!msg) return;
    // The rid alone identifies a message. One whose rid is listed is dropped even if its other
    // fields differ, and the stored text is then left as it was.
    bool listed = std::any_of(m_MsgList.begin(), m_MsgList.end(),
                              [&](const auto& m) { return m->getRid() == msg->getRid(); });
    if (listed) return;
    m_MsgList.push_back(std::move(msg));
    // Writes the whole list for each message added, so a reply with three new messages saves three
    // times.
    saveStringMsg();
}

void FaceBookUtil::delLMsg(const std::string& rid) {
    std::erase_if(m_MsgList, [&](const auto& m) { return m->getRid() == rid; });
    saveStringMsg();
}

void FaceBookUtil::saveStringMsg() {
    std::string text = getMsgCountInfoString();
    engine::log::info("FaceBookUtil::saveStringMsg-----strMsg is %s", text.c_str());
    gameStore().setString(kMsgKey, text);
}

std::string FaceBookUtil::getMsgCountInfoString() const {
    std::string text;
    for (const auto& msg : m_MsgList) {
        for (const std::string* field :
             {&msg->getRid(), &msg->getUid(), &msg->getUname(), &msg->getAction()}) {
            text += escaped(*field);
            text += kFieldSeparator;
        }
        // The heart is written outside the loop because it closes the record with ";" instead of a
        // further "|".
        text += escaped(msg->getHeart());
        text += kRecordEnd;
    }
    return text;
}

void FaceBookUtil::loadMsg() {
    std::string text = gameStore().getString(kMsgKey, "");
    if (!text.empty()) parseMsgCountInfoString(text);
}

void FaceBookUtil::parseMsgCountInfoString(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t end = rest.find(kRecordEnd);
        // When no ";" is left, `end` is npos and substr takes all the remaining text, so a last
        // record without its terminator is still read.
        std::string_view segment = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        auto fields = splitRecord(segment);
        // The stored order starts with the rid while MsgInfo::create takes it last, so field 0
        // moves to the end. A change to the order in getMsgCountInfoString has to be matched here,
        // or stored lists would load with their fields mixed up.
        m_MsgList.push_back(MsgInfo::create(std::move(fields[1]), std::move(fields[2]),
                                            std::move(fields[3]), std::move(fields[4]),
                                            std::move(fields[0])));
    }
}
