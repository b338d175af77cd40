/*
 * Builds the calendar from the day states in the account data and runs the claim, from the button
 * through the request to the reply. The reply writes the new day state back to the account, so a
 * calendar opened later shows it, and updates the open one by hand. The menu is off from the tap
 * until the reply. The reveal is opened as the reply arrives but shown only once the stamp has
 * landed, and the popup holds it in between.
 */
#include "popups/social/AttendancePopup.h"

#include "actions/ActionScale.h"
#include "actions/CallbackAction.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "app/TextFormat.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "popups/cards_shop/BoughtCards.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"
#include "popups/social/RewardReveal.h"
#include "resources/CreateHelpers.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"

#include <cstdio>

namespace {

const char kPicture[] = "UI1/Popup/popup_attendance.png";
constexpr int kDayStyle = 33010233;
constexpr int kCaption = 33010234;
constexpr int kClaimCaption = 33010311;
const eng::Vec2 kClaimPlace(507, 47);
// Columns are 146 apart. A day picks its column by day % 4 and its row by day / 4, so day 5 stands
// at (228, 165).
constexpr float kDayX[] = {82, 228, 374, 520};
constexpr float kDayY[] = {326, 165};
constexpr int kDaysPerRow = 4;
const eng::Size kDayBox(100, 38);
constexpr int kStampSound = 63;

// Values of AttendanceDay in the account data. A day with another value gets neither check mark
// nor marker.
enum DayState { kDayClaimable = 1, kDayReceived = 2 };

// What the calendar says each day gives (the server decides what it really gives): the text, a format, and
// the value it is filled with, grouped by thousands except the card count.
struct DayReward {
    int text;
    int value;
    bool grouped;
};
// Indexed by day from 0, so the order here is the order on the calendar.
constexpr DayReward kDayRewards[AttendancePopup::kDayCount] = {
    {34010141, 4, false}, {34010140, 30, true}, {34010138, 50000, true},  {34010139, 30, true},
    {34010141, 4, false}, {34010140, 50, true}, {34010138, 100000, true}, {34010139, 50, true},
};

// Day 2 puts 50000 into its format as a text with separators, day 0 puts 4 in as a plain number.
std::string RewardText(const DayReward& reward) {
    const char* format = GGGameData::sharedGameData()->GetStringData(reward.text);
    if (reward.grouped) {
        return TextFormat::Format(format, {GGCommonUtil::AddComma(reward.value)});
    }
    return TextFormat::Format(format, {reward.value});
}

} // namespace

AttendancePopup* AttendancePopup::create(const eng::Size& size) {
    return eng::createWith<AttendancePopup>([&](AttendancePopup& popup) { return popup.initWithSize(size); });
}

bool AttendancePopup::initWithSize(const eng::Size&) {
    const std::string picture = GGCommonUtil::FilePath_Smart(kPicture);
    // This sprite only lends its size, in place of the size passed in. The base popup is given the
    // picture's name and makes the frame.
    eng::Sprite* sprite = eng::Sprite::create(picture);
    // Without its picture the calendar has neither size nor buttons, and its opener would wait for it.
    if (!sprite) {
        GGCommonUtil::LOG("Error : [%s] attendance picture not found", kPicture);
        return false;
    }
    const eng::Size size = sprite->getContentSize();
    if (!BasePopup::initWithSize(size, kPicture, kPopupBtn10, true)) {
        return false;
    }
    eng::MenuItem* close = AddCloseButton();
    // The button has to exist before the days are added: it starts disabled, and AddDay enables it
    // on meeting a claimable day.
    m_pRewardButton =
        GGButtonItem::NewCreate(this, "common01_button_16", &AttendancePopup::menuAttendanceRewardCallback,
                                kClaimCaption, 0, eng::Vec2());
    if (m_pRewardButton) {
        m_pRewardButton->setPosition(kClaimPlace);
        m_pRewardButton->setEnabled(false);
    }
    AddButtonMenu({close, m_pRewardButton});
    // One marker serves the whole calendar, and AddDay moves it from day to day.
    eng::Sprite* marker = PopupParts::AddFrame(m_frame, "attendance_select.png", eng::Vec2(), 60);
    for (int day = 0; day < kDayCount; ++day) {
        AddDay(day, marker);
    }
    PopupParts::AddString(m_frame, kDayStyle, eng::Size(367, 38), eng::Vec2(301, 435));
    if (eng::LabelTTF* caption =
            PopupParts::AddString(m_frame, kCaption, eng::Size(386, 44), eng::Vec2(222, 47))) {
        caption->setHorizontalAlignment(eng::TextHAlignment::Left);
    }
    return true;
}

void AttendancePopup::AddDay(int day, eng::Sprite* marker) {
    const eng::Vec2 place(kDayX[day % kDaysPerRow], kDayY[day / kDaysPerRow]);
    // Added for every day, even an unclaimed one, because the reply to a claim only has to show
    // and animate it.
    m_pCheckMarks[day] = PopupParts::AddFrame(m_frame, "attendance_check.png", place - eng::Vec2(0, 16), 59);
    if (m_pCheckMarks[day]) {
        m_pCheckMarks[day]->setVisible(false);
    }
    const int state = GGGameData::sharedGameData()->m_AccountInfo.AttendanceDay[day];
    if (state == kDayClaimable && m_pRewardButton) {
        m_pRewardButton->setEnabled(true);
    }
    if (state == kDayReceived && m_pCheckMarks[day]) {
        m_pCheckMarks[day]->setVisible(true);
    }
    // The marker ends on the last day that is claimable or received.
    if ((state == kDayClaimable || state == kDayReceived) && marker) {
        // Days are added in ascending order, so a later one overrides an earlier one. With states
        // 2, 2, 1 and then zeros, the marker ends on day 2 at (374, 326).
        marker->setPosition(place);
    }
    // The days read from 0, as they always have.
    char label[16];
    std::snprintf(label, sizeof label, "%d Day", day);
    PopupParts::AddStyled(m_frame, kDayStyle, label, kDayBox, place + eng::Vec2(0, 56), 61, 18);
    if (eng::LabelTTF* reward =
            PopupParts::AddString(m_frame, kDayStyle, kDayBox, place - eng::Vec2(0, 60), 58, 14)) {
        reward->setString(RewardText(kDayRewards[day]));
    }
}

void AttendancePopup::ClosePopup(eng::Ref*) {
    BasePopup::ClosePopup(this);
}

// --- the claim ---

void AttendancePopup::menuAttendanceRewardCallback(eng::Ref*) {
    // A tap while the popup is busy is dropped before the sound and before the menu is touched, so
    // one claim is out at a time.
    if (IsBusy()) {
        return;
    }
    PopupParts::PlayClick();
    SetMenuActive(false);
    Request_AttendanceReward();
}

void AttendancePopup::Request_AttendanceReward() {
    PopupRequest::Send(
        this, API_ATTENDANCE_REWARD,
        ServerQuery::ForAccount("attendance_reward", GGGameData::sharedGameData()->m_AccountInfo, true),
        &AttendancePopup::Response_AttendanceReward);
}

void AttendancePopup::Response_AttendanceReward(eng::HttpClient*, eng::HttpResponse* response) {
    // Comes before the checks that can return early, so a failed claim does not leave the menu
    // switched off.
    SetMenuActive(true);
    Json::Value json;
    // On failure the account and the claim button stay as they were, and the player can claim
    // again.
    if (!PopupRequest::Receive(this, API_ATTENDANCE_REWARD, response, json, nullptr)) {
        return;
    }
    // A reply without a day reads as -1 and is refused by the range check, which guards the two
    // arrays indexed by day below.
    const int day = JsonRead::Int(json, "Day", -1);
    if (day < 0 || day >= kDayCount) {
        GGCommonUtil::LOG("attendance_reward: day %d is no day of the calendar", day);
        return;
    }
    GGGameData* data = GGGameData::sharedGameData();
    AccountInfo& account = data->m_AccountInfo;
    account.AttendanceDay[day] = JsonRead::Int(json, "DayValue");
    RewardReveal::Content content;
    const int amount = JsonRead::Int(json, "RewardValue");
    // An amount of zero or less leaves the reveal without a currency reward, and its type is not
    // read.
    if (amount > 0) {
        content.hasReward = true;
        content.kind = JsonRead::Int(json, "RewardType");
        content.amount = amount;
    }
    content.cards = BoughtCards::Store(json);
    // Without cards the reward waits in the gift box.
    if (content.cards.empty()) {
        account.NewMailBadge = 1;
    }
    content.display = RewardReveal::Display::Attendance;
    // Held in a member because it is shown from a later callback, after this method has returned.
    m_pReveal = RewardReveal::Open(this, content, true);
    // The stamp shrinks from three times its size in 0.1 s and rests for 0.8 s, so the reveal
    // shows about 0.9 s after the reply. Without a check mark sprite there is no animation to wait
    // for, and it shows at once.
    if (eng::Sprite* stamp = m_pCheckMarks[day]) {
        stamp->setVisible(true);
        stamp->setScale(3.0f);
        stamp->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.0f), eng::Delay::create(0.8f),
                                  eng::CallbackAction::create(this, &AttendancePopup::ShowReveal)));
    } else {
        ShowReveal();
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kStampSound, false);
    // The menu is active again by now, so the button itself has to be disabled to end claiming.
    if (m_pRewardButton) {
        m_pRewardButton->setEnabled(false);
    }
    account.AttendanceClaimable = 0;
}

void AttendancePopup::ShowReveal() {
    RewardReveal::Show(m_pReveal.get());
}
