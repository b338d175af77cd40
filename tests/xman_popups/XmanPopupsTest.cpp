/*
 * Implements what the popup tests share: signing in the fixture account, starting a lobby without
 * greeting popups, opening a popup on it, and looking up buttons, frames, messages and sounds. The
 * usual order is SetUp, changes to the account or clock, RunLobby, then OpenOnLobby. FaultyReply
 * and FaultMessage belong together: one builds a failing reply, the other finds the message it
 * must cause.
 */
#include "XmanPopupsTest.h"

#include "FinishedReply.h"

#include "app/BasePopup.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/MessagePopup.h"
#include "audio/AudioEngine.h"
#include "data/GGGameData.h"
#include "input/MenuItem.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <ctime>

namespace xman_popups {

namespace {

constexpr int kErrorCode = 600;
constexpr int kErrorMessage = 40010007;

} // namespace

// The names become part of the parameterized test names, so GoogleTest needs them to be distinct
// and free of spaces and punctuation.
const char* FaultName(ReplyFault fault) {
    switch (fault) {
    case ReplyFault::kErrorCode:
        return "ErrorCode";
    case ReplyFault::kFailedTransfer:
        return "FailedTransfer";
    case ReplyFault::kMalformed:
        return "MalformedBody";
    }
    return "";
}

void XmanPopupsTest::SetUp() {
    ScreenTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(signInFixtureAccount());
}

PubScene* XmanPopupsTest::RunLobby() {
    // The lobby's greeting popups are behind the account (the day's reward and attendance taken, the sale
    // notices dismissed today, the country notice seen), so none opens over what these tests open.
    GGGameData* data = GGGameData::sharedGameData();
    AccountInfo& account = data->m_AccountInfo;
    const std::time_t now = GGCommonUtil::getCurrentTime();
    data->m_ShowOffers = 0;
    account.ShowSelectReward = 0;
    account.AttendanceClaimable = 0;
    account.FirstBillingPopupDate = static_cast<int>(now);
    // A float holds a 2024 time in seconds only in steps of 128, so the three days ahead also
    // absorb the rounding.
    account.RankingNationNoticeDate = static_cast<float>(now + 3 * 86400);
    runScene(PubScene::scene());
    frames(1);
    return Lobby();
}

// The assertions leave only this function, so a caller must check its popup itself. The parent's
// touch is switched off last, once the popup is attached to the lobby.
void XmanPopupsTest::OpenOnLobby(BasePopup* popup) {
    ASSERT_NE(popup, nullptr);
    PubScene* lobby = Lobby();
    ASSERT_NE(lobby, nullptr);
    popup->setPosition(kPopupCenterX, kPopupCenterY);
    popup->SetParentType(lobby, POPUP_PARENT_SCENE);
    lobby->addChild(popup, kPopupZOrder);
    popup->SetEnableParentTouch(false);
}

// January has all the days from 1 to 31, and noon keeps well away from a change of date. mktime
// reads local time, and -1 lets it work out daylight saving itself. Call this before the lobby
// starts.
void XmanPopupsTest::SetDayOfMonth(int day) {
    std::tm noon{};
    noon.tm_year = 2024 - 1900;
    noon.tm_mon = 0;
    noon.tm_mday = day;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    eng::TimeOfDay now;
    ASSERT_TRUE(clock->timeOfDay(now));
    clock->advance(static_cast<double>(std::mktime(&noon) - now.seconds));
}

// Gives null for a null popup, a missing menu, an unknown tag or a child that is no menu item.
eng::MenuItem* XmanPopupsTest::ButtonTagged(BasePopup* popup, int tag) {
    GGMenu* menu = popup ? popup->GetButtonMenu() : nullptr;
    return menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

// Also false when the frame's sheet is not loaded, so a failure can mean a missing sheet as well
// as a wrong picture.
bool XmanPopupsTest::ShowsFrame(const eng::Node* sprite, const std::string& frame) {
    const auto* shown = dynamic_cast<const eng::Sprite*>(sprite);
    const eng::SpriteFrame* loaded = eng::SpriteFrameCache::instance().spriteFrameByName(frame);
    return shown && loaded && shown->isFrameDisplayed(loaded);
}

eng::HttpResponse* XmanPopupsTest::FaultyReply(ReplyFault fault) {
    switch (fault) {
    case ReplyFault::kErrorCode:
        return testing_support::FinishedReply(R"({"ErrorCode":)" + std::to_string(kErrorCode) + "}");
    case ReplyFault::kFailedTransfer:
        return testing_support::FailedTransfer();
    case ReplyFault::kMalformed:
        break;
    }
    // The malformed case breaks out of the switch to get this body, which is not JSON.
    return testing_support::FinishedReply("<html>busy</html>");
}

MessagePopup* XmanPopupsTest::FaultMessage(ReplyFault fault, BasePopup* popup) const {
    switch (fault) {
    case ReplyFault::kErrorCode:
        return find<MessagePopup>(popup, [](MessagePopup* m) { return m->GetStringId() == kErrorMessage; });
    case ReplyFault::kFailedTransfer:
        return dynamic_cast<MessagePopup*>(Lobby()->getChildByTag(kTagRestartMessage));
    case ReplyFault::kMalformed:
        break;
    }
    return dynamic_cast<MessagePopup*>(Lobby()->getChildByTag(kTagExitMessage));
}

int XmanPopupsTest::EffectsPlayed(const std::string& sound) {
    // The leading slash makes the whole file name match: "/up.ogg" does not fit "levelup.ogg". The
    // size check must come before compare, as the unsigned subtraction would wrap around for a
    // shorter path.
    const std::string file = "/" + sound + ".ogg";
    int played = 0;
    for (const eng::AudioEngine::Call& call : eng::AudioEngine::getInstance().calls()) {
        const std::string& path = call.path;
        played += call.op == eng::AudioEngine::Op::PlayEffect && path.size() >= file.size() &&
                  path.compare(path.size() - file.size(), file.size(), file) == 0;
    }
    return played;
}

} // namespace xman_popups
