/*
 * Runs one pick from tap to reward on a dimmed layer that carries every picture, text and tap
 * area. A tap sends the request; a good reply stores the reward in two members and starts the
 * appearance animation, whose end callback reads them and draws the icon and amount. Two switches
 * decide what a tap can do: the menu as a whole, off while the request is out, and each area's own
 * enabled flag, which tells picking from closing. The close area comes on only after a failed
 * reply or once the reward is shown.
 */
#include "popups/social/DailyRewardPopup.h"

#include "actions/ActionScale.h"
#include "actions/Animate.h"
#include "actions/CallbackAction.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "input/MenuItem.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"
#include "resources/CreateHelpers.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"

namespace {

constexpr int kContentZOrder = 61;
constexpr int kRewardSound = 60;
constexpr float kGrowScale = 0.01f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kFigureScale = 2.0f;
const eng::Vec2 kScreenCentre(480, 320);

// One row per reward type, with the type as the index, so the rows must keep the order of the
// server's numbers.
struct RewardIcon {
    const char* frame;
    eng::Vec2 at;
};
// Gold, Bulra, gems: the gold icon stands further left.
const RewardIcon kIcons[] = {{"common_icon_gold.png", {380, 312}},
                             {"common_icon_bulra.png", {416, 312}},
                             {"common_icon_gem.png", {416, 312}}};

// The type comes from the server and is used as an array index, so it is checked against the
// table's own size: with three rows 0 to 2 pass, while -1 and 3 do not. A row added to the table
// widens the range by itself.
bool IsKnownReward(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kIcons));
}

// An effect animation on a new sprite: looping for ever, or once and then `finish`. Without its frames the
// figure stays empty and the end comes at once.
eng::Sprite* AddFigure(eng::Node* layer, const char* name, float seconds, const eng::Vec2& at,
                       eng::FiniteTimeAction* finish) {
    eng::Sprite* figure = eng::Sprite::create();
    figure->setPosition(at);
    figure->setScale(kFigureScale);
    layer->addChild(figure);
    eng::Animate* animation = GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(name, seconds);
    // A null `finish` is what selects the endless loop.
    if (!finish) {
        if (animation) {
            figure->runAction(eng::RepeatForever::create(animation));
        }
    } else if (animation) {
        figure->runAction(eng::Sequence::create(animation, finish));
    } else {
        // `finish` must run even with no animation to wait for: for the appearance it is the step
        // that turns the close area on, and without it the popup could not be tapped away.
        figure->runAction(finish);
    }
    return figure;
}

} // namespace

DailyRewardPopup* DailyRewardPopup::create(const eng::Size& size) {
    return eng::createWith<DailyRewardPopup>(
        [&](DailyRewardPopup& popup) { return popup.initWithSize(size); });
}

bool DailyRewardPopup::initWithSize(const eng::Size&) {
    if (!eng::LayerColor::init()) {
        return false;
    }
    // Tagged as every popup is, though it is built without the base's frame.
    setTag(kTagPopup);
    const eng::Size window = eng::Director::instance().getWinSize();
    const eng::Vec2 centre(window.width / 2, window.height / 2);
    m_dimLayer = eng::LayerColor::create(eng::Color4B{0, 0, 0, 170}, window.width, window.height);
    addChild(m_dimLayer, -1);

    m_pSelectItem = eng::MenuItem::create(this, &DailyRewardPopup::SelectBox);
    m_pSelectItem->setContentSize(eng::Size(380, 380));
    m_pSelectItem->setPosition(480, 229);
    m_pCloseItem = eng::MenuItem::create(this, &DailyRewardPopup::ButtonClose);
    m_pCloseItem->setContentSize(window);
    m_pCloseItem->setPosition(centre);
    // Off at first, so a tap beside the clown cannot close the popup before a pick was tried.
    m_pCloseItem->setEnabled(false);
    // The pick area lies over the close area, so that once both are live again after a failed reply a tap
    // on the clown asks again and a tap elsewhere closes.
    m_menu = GGMenu::create(m_pCloseItem, m_pSelectItem);
    m_menu->setPosition(0, 0);
    m_dimLayer->addChild(m_menu);

    m_pIdle = AddFigure(m_dimLayer, "pierrot_idle", 0.9f, centre, nullptr);
    m_pRibbon = PopupParts::AddPicture(m_dimLayer, "UI1/Popup/extreme_reward_ribbon.png", eng::Vec2(480, 467),
                                       kContentZOrder);
    m_pTitle =
        PopupParts::AddString(m_dimLayer, 33010235, eng::Size(661, 50), eng::Vec2(480, 487), kContentZOrder);
    m_pTexts[0] =
        PopupParts::AddString(m_dimLayer, 33010236, eng::Size(661, 90), eng::Vec2(480, 408), kContentZOrder);
    m_pTexts[1] =
        PopupParts::AddString(m_dimLayer, 33010237, eng::Size(661, 90), eng::Vec2(480, 366), kContentZOrder);
    m_pCaptionBar = PopupParts::AddPicture(m_dimLayer, "UI1/Popup/common_textbar_01.png", eng::Vec2(480, 70),
                                           kContentZOrder);
    m_pCaption =
        PopupParts::AddString(m_dimLayer, 33010242, eng::Size(661, 50), eng::Vec2(480, 70), kContentZOrder);
    // The caption and its bar belong to the end of the show; AnimationFinish brings them back.
    // Either may be null, hence the check.
    for (eng::Node* hidden : {static_cast<eng::Node*>(m_pCaptionBar), static_cast<eng::Node*>(m_pCaption)}) {
        if (hidden) {
            hidden->setVisible(false);
        }
    }
    return true;
}

void DailyRewardPopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    // The scale is set on the dimmed layer, so all its children grow together from a hundredth to
    // full size in 0.2 seconds. The layer is made in initWithSize, which therefore has to come
    // first.
    m_dimLayer->setScale(kGrowScale);
    m_dimLayer->runAction(eng::ScaleTo::create(kGrowSeconds, 1.0f));
}

// --- the pick ---

void DailyRewardPopup::SelectBox(eng::Ref*) {
    if (IsBusy()) {
        return;
    }
    PopupParts::PlayClick();
    // Nothing is live while the pick is out; the close area may be after a failed one.
    m_pSelectItem->setEnabled(false);
    m_pCloseItem->setEnabled(false);
    SetMenuActive(false);
    Request_DailyReward();
}

void DailyRewardPopup::Request_DailyReward() {
    PopupRequest::Send(
        this, API_SELECT_DAILYREWARD,
        ServerQuery::ForAccount("select_dailyreward", GGGameData::sharedGameData()->m_AccountInfo, true),
        &DailyRewardPopup::Response_DailyReward);
}

void DailyRewardPopup::Response_DailyReward(eng::HttpClient*, eng::HttpResponse* response) {
    // Undoes the switch made in SelectBox, whatever the reply. The two areas keep their own
    // disabled flags, so after a good reply taps still do nothing until AnimationFinish.
    SetMenuActive(true);
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kRewardSound, false);
    Json::Value json;
    if (!PopupRequest::Receive(this, API_SELECT_DAILYREWARD, response, json, nullptr)) {
        // The player may ask again, or leave.
        m_pSelectItem->setEnabled(true);
        m_pCloseItem->setEnabled(true);
        return;
    }
    // Kept in members because they are shown only when the animation ends; they must be set before
    // it starts.
    m_nRewardType = JsonRead::Int(json, "RewardType");
    m_nRewardValue = JsonRead::Int(json, "RewardValue");
    DisplayAppearEffect();
    AccountInfo& account = GGGameData::sharedGameData()->m_AccountInfo;
    account.NewMailBadge = 1;
    // Cleared only after a good reply; a failed pick returns above and leaves it as it was.
    account.ShowSelectReward = 0;
}

void DailyRewardPopup::DisplayAppearEffect() {
    // The idle clown is hidden rather than removed, and the appearance plays on a second sprite at
    // the screen's centre. The pick area stays disabled from here on, so there is no second pick.
    for (eng::Node* shown : {static_cast<eng::Node*>(m_pIdle), static_cast<eng::Node*>(m_pTitle),
                             static_cast<eng::Node*>(m_pRibbon), static_cast<eng::Node*>(m_pTexts[0]),
                             static_cast<eng::Node*>(m_pTexts[1])}) {
        if (shown) {
            shown->setVisible(false);
        }
    }
    AddFigure(m_dimLayer, "pierrot_appear", 2.0f, kScreenCentre,
              eng::CallbackAction::create(this, &DailyRewardPopup::AnimationFinish));
}

void DailyRewardPopup::AnimationFinish() {
    // Enabled before the reward is looked at, so the popup can be closed even when the type is
    // unknown.
    m_pCloseItem->setEnabled(true);
    for (eng::Node* shown : {static_cast<eng::Node*>(m_pCaption), static_cast<eng::Node*>(m_pCaptionBar)}) {
        if (shown) {
            shown->setVisible(true);
        }
    }
    // Stays empty for an unknown type, which then shows neither icon nor amount. Type 2 with value
    // 30 gives the gem icon at (416, 312) and "x 30" to its right.
    std::string amount;
    if (IsKnownReward(m_nRewardType)) {
        const RewardIcon& icon = kIcons[m_nRewardType];
        PopupParts::AddFrame(m_dimLayer, icon.frame, icon.at, kContentZOrder);
        amount = std::string("x ") + GGCommonUtil::AddComma(m_nRewardValue);
    }
    if (eng::LabelTTF* label = PopupParts::AddStyled(m_dimLayer, 34010018, amount, eng::Size(210, 54),
                                                     eng::Vec2(571, 320), kContentZOrder, 48)) {
        // Left-aligned so that the text starts at the same place beside the icon however many
        // digits it has.
        label->setHorizontalAlignment(eng::TextHAlignment::Left);
    }
}

// --- closing ---

void DailyRewardPopup::ButtonClose(eng::Ref*) {
    PopupParts::PlayClick();
    ClosePopup();
}

void DailyRewardPopup::ClosePopup() {
    BasePopup::ClosePopup(this);
}
