/*
 * Shows three face-down cards, asks the server for the reward of the tapped one and turns that
 * card into a reward card with an OK button. Control runs from SelectBox through Request_Reward to
 * Response_Reward, which either frees the cards again or hands the reply to DisplayReward, whose
 * flip effect ends in AnimationFinish. m_pickedCard ties the steps together: it holds a card's
 * tag, not its position, and blocks a second pick while it is set. ButtonClick calls the handler
 * set by the owner, so that handler must be in place before OK is tapped.
 */
#include "scenes/RewardPopup.h"

#include "actions/ActionRotate.h"
#include "actions/ActionScale.h"
#include "actions/CallbackAction.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/NamedEffect.h"
#include "app/PopupCreate.h"
#include "base/RefPtr.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/TutorialManager.h"
#include "input/MenuItem.h"
#include "net/GGHttpCommunicator.h"
#include "net/ServerQuery.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>
#include <limits>

namespace {

const char* const kSheets[] = {"BasicUI/item_thumb_packing.plist", "BasicUI/skill_thumb_01.plist",
                               "BasicUI/common_button_packing.plist", "BasicUI/popup_button_packing.plist"};

constexpr int kPopupTag = 101;
constexpr int kCardPictureTag = 100;
constexpr int kTitle = 34010018;
constexpr int kOKCaption = 33010306;
constexpr int kGoldWord = 35010005;
constexpr int kGemWord = 34010022;
// The first battle item; the ready item page selects an item by its distance from it.
constexpr int kFirstShopItem = 52010001;

constexpr int kRewardTutorial = 32;
constexpr int kRewardTutorialScene = 4;
constexpr int kCardSound = 60;
constexpr int kReadyItemPage = 1;

// Shared by the face-down cards and the flip so that both stay lined up: x is 135, 314 and 493
// inside the frame, and 301, 480 and 659 in the popup.
constexpr float kCardStep = 179;
constexpr float kFlipSeconds = 0.2f;
constexpr float kHaloScale = 2.0f;
constexpr float kHaloTurnSeconds = 2.0f;
constexpr float kHaloPulseSeconds = 1.0f;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

void PlayClick() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
}

// A reply number that must fit an int of 0 or more; larger values are read as 0 (logged).
int ReplyIndex(const Json::Value& reply, const char* key) {
    const unsigned value = JsonRead::Uint(reply, key);
    // An int cannot hold such a value: 3000000000 comes back as 0, and for an item reward
    // AddRewardPicture then stores nothing.
    if (value > static_cast<unsigned>(std::numeric_limits<int>::max())) {
        GGCommonUtil::LOG("RewardPopup: select_reward reply's %s is out of range; read as 0", key);
        return 0;
    }
    return static_cast<int>(value);
}

// Too large an amount is capped, not zeroed: 5000000000 comes back as 2147483647.
int ReplyAmount(const Json::Value& reply, const char* key) {
    const std::int64_t amount = JsonRead::Amount(reply, key);
    return amount > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                    : static_cast<int>(amount);
}

// Returns null and adds nothing when the frame name gives no sprite, so a caller that builds on
// the result has to check it.
eng::Sprite* AddFrameSprite(eng::Node* parent, const std::string& frame, const eng::Vec2& position) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (sprite) {
        sprite->setPosition(position);
        parent->addChild(sprite);
    }
    return sprite;
}

} // namespace

RewardPopup* RewardPopup::create(const eng::Size& size) {
    return CreatePopupWithSize<RewardPopup>(size);
}

// Builds from back to front: dim layer, frame, then cards and title on the frame. The sheets are
// loaded first because the card backs and the reward pictures are looked up by frame name.
bool RewardPopup::initWithSize(const eng::Size& size) {
    if (!eng::LayerColor::init()) {
        return false;
    }
    setTag(kPopupTag);
    for (const char* sheet : kSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    m_size = size;
    m_dimLayer = eng::LayerColor::create(eng::Color4B{0, 0, 0, 170});
    // The frame and its cards hang below this layer at order -1, so the reward card and the flip,
    // added to the popup itself, are drawn over them.
    addChild(m_dimLayer, -1);
    m_frame = eng::NineSliceSprite::create(GGCommonUtil::FilePath_Smart("UI1/Popup/popup_small_05.png"));
    if (!m_frame) {
        GGCommonUtil::LOG("Error : reward popup frame not found");
        // An empty sprite stands in for the missing picture, because the code below uses m_frame
        // unchecked and needs it as the cards' parent.
        m_frame = eng::NineSliceSprite::create();
    }
    m_frame->setPreferredSize(size);
    m_position = eng::Vec2(kPopupCenterX, kPopupCenterY);
    m_frame->setPosition(m_position);
    m_dimLayer->addChild(m_frame, 0);

    std::vector<eng::MenuItem*> cards;
    for (int i = 0; i < kCards; ++i) {
        eng::MenuItem* card = eng::MenuItem::create(this, &RewardPopup::SelectBox);
        if (eng::Sprite* back = eng::Sprite::createWithSpriteFrameName("popup_gachacard_01.png")) {
            card->setContentSize(back->getContentSize());
            back->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
            card->addChild(back, 0, kCardPictureTag);
        }
        card->setPosition(135 + kCardStep * static_cast<float>(i), 125);
        card->setTag(kFirstCardTag + i);
        cards.push_back(card);
    }
    if ((m_cardMenu = GGMenu::createWithArray(cards))) {
        m_cardMenu->setPosition(0, 0);
        m_frame->addChild(m_cardMenu);
    }
    if (eng::LabelTTF* title = Data()->GetStringLabelTTF(kTitle, eng::Size(511, 25))) {
        title->setFontSize(22);
        title->setPosition(310, 279);
        m_frame->addChild(title);
    }
    return true;
}

eng::MenuItem* RewardPopup::GetCard(int position) const {
    // The menu is null if its creation failed. Before a pick, the -1 in m_pickedCard would give
    // position -1001, which the range test also turns into null.
    if (!m_cardMenu || position < 0 || position >= kCards) {
        return nullptr;
    }
    return dynamic_cast<eng::MenuItem*>(m_cardMenu->getChildByTag(kFirstCardTag + position));
}

// Takes one pick per request: the tag is kept and the menu disabled before the request goes out,
// so further taps are dropped until a failed reply resets both.
void RewardPopup::SelectBox(eng::Ref* card) {
    PlayClick();
    if (m_bTutorial) {
        // The tutorial's own tap on a card; the pick waits for the step to be over.
        const TutorialManager* tutorial = TutorialManager::GetInstance();
        if (!tutorial || tutorial->IsTutorialFinish(kRewardTutorial, kRewardTutorialScene)) {
            // Clearing the flag does not pick this card: the tap still returns, and the next one
            // counts as the pick.
            m_bTutorial = false;
        }
        return;
    }
    auto* item = dynamic_cast<eng::Node*>(card);
    if (!item || m_pickedCard >= 0) {
        return;
    }
    m_pickedCard = item->getTag();
    m_cardMenu->setEnabled(false);
    Request_Reward();
}

void RewardPopup::Request_Reward() {
    GGGameData* data = Data();
    ServerQuery query = ServerQuery::ForAccount("select_reward", data->m_AccountInfo, true);
    query.Int("stage", data->StageKind).Int("castle", data->StageKey).Int("quest", 1);
    // Response_Reward takes this off before its early return, so a failed request does not leave
    // the popup busy.
    SetBusy(true);
    GGHttpCommunicator::sharedHttpCommunicator()->SendRequest(API_SELECT_REWARD, query.Url(),
                                                              &RewardPopup::Response_Reward, this, true);
}

void RewardPopup::Response_Reward(eng::HttpClient*, eng::HttpResponse* response) {
    // Holds a reference for the whole method, so the popup outlives its own removal if a call
    // below drops it from its parent.
    eng::RefPtr<RewardPopup> keepAlive(this);
    SetBusy(false);
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_Play, kCardSound, false);
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string reply = server->EndResponse(API_SELECT_REWARD, response, false);
    Json::Value json;
    if (server->CheckResponse(reply, json, getParent(), getParent())) {
        // Nothing was drawn: the cards come back for another pick, so the battle can still go on.
        m_pickedCard = -1;
        if (m_cardMenu) {
            m_cardMenu->setEnabled(true);
        }
        return;
    }
    DisplayReward(JsonRead::Int(json, "Type", kSelectReward_Nothing), ReplyIndex(json, "RewardIdx"),
                  JsonRead::Int(json, "RewardLevel"), ReplyAmount(json, "RewardValue"),
                  ReplyAmount(json, "ResultValue"));
}

// Builds the reward card hidden and complete, then plays the flip at the picked card's place, so
// AnimationFinish merely has to make it visible. AddRewardPicture changes the account on the way:
// a second call for the same reply would credit gold or gems twice.
void RewardPopup::DisplayReward(int type, int rewardIdx, int rewardLevel, int rewardValue, int resultValue) {
    if (type != kSelectReward_Nothing) {
        ListRewardData pending;
        pending.Type = type;
        pending.RewardIdx = rewardIdx;
        pending.RewardLevel = rewardLevel;
        pending.RewardValue = rewardValue;
        pending.ResultValue = resultValue;
        Data()->AddRewardData(pending);
    }
    eng::Node* card = eng::Node::create();
    if (eng::Sprite* halo = AddFrameSprite(card, "popup_halo.png", eng::Vec2(0, 0))) {
        halo->setScale(kHaloScale);
        halo->runAction(eng::RepeatForever::create(eng::RotateBy::create(kHaloTurnSeconds, 360)));
        halo->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::ScaleTo::create(kHaloPulseSeconds, 2.2f), eng::ScaleTo::create(kHaloPulseSeconds, 1.8f))));
    }
    // The reward's picture, caption and OK sit on the card's face.
    eng::Node* face = AddFrameSprite(card, "popup_gachacard_02.png", eng::Vec2(0, 0));
    if (!face) {
        // Without the face picture the bare node carries the content, so there is still an OK
        // button to leave by.
        face = card;
    }
    AddRewardPicture(face, type, rewardIdx, rewardValue, resultValue);
    if ((m_okButton = GGButtonItem::create(1, kOKCaption, this, &RewardPopup::ButtonClick))) {
        m_okButton->setPosition(101, 51);
        if (GGMenu* menu = GGMenu::createWithItem(m_okButton)) {
            menu->setPosition(0, 0);
            face->addChild(menu);
        }
    }
    card->setVisible(false);
    addChild(card);
    m_rewardCard = card;

    // Turns the stored tag into a position: tag 1001 gives 1, and x becomes 301 + 179 = 480, in
    // popup coordinates rather than the frame's.
    const int position = m_pickedCard - kFirstCardTag;
    const eng::Vec2 at(301 + kCardStep * static_cast<float>(position), kPopupCenterY);
    card->setPosition(at);
    eng::Sprite* flip = eng::Sprite::create();
    flip->setPosition(at);
    flip->setUserData(card);
    addChild(flip);
    flip->runAction(eng::Sequence::create(NamedEffectOrWait("Fx_gachacard_01", kFlipSeconds),
                                          eng::CallbackAction::create(this, &RewardPopup::AnimationFinish)));
    if (eng::MenuItem* picked = GetCard(position)) {
        picked->setVisible(false);
    }
}

// Chooses icon and caption by reward type and writes the reward into the account in the same pass.
// Gold and gems are added by rewardValue, while an item's count is set to resultValue. An empty
// icon or caption leaves that part off the card.
void RewardPopup::AddRewardPicture(eng::Node* card, int type, int rewardIdx, int rewardValue,
                                   int resultValue) {
    GGGameData* data = Data();
    std::string icon;
    std::string caption;
    char text[256];
    switch (type) {
    case kSelectReward_Gold:
    case kSelectReward_Gem: {
        const bool gold = type == kSelectReward_Gold;
        if (gold) {
            data->AddAccountGold(rewardValue);
        } else {
            data->AddAccountGem(rewardValue);
        }
        icon = gold ? "common_icon_gold.png" : "common_icon_gem.png";
        std::snprintf(text, sizeof text, "%d %s", rewardValue,
                      data->GetStringData(gold ? kGoldWord : kGemWord));
        caption = text;
        break;
    }
    case kSelectReward_Item: {
        if (rewardIdx <= 0) {
            GGCommonUtil::LOG("RewardPopup: an item reward without an item; nothing stored");
            break;
        }
        ItemInfo item;
        item.ItemIdx = rewardIdx;
        item.ItemNum = resultValue;
        item.IsNew = 1;
        data->SetAccountItemInfo(item);
        // Points the ready page at the won item: 52010003 gives index 2 here and the picture
        // item_thumb_03.png below.
        data->m_ReadyPage = kReadyItemPage;
        data->m_AccountInfo.ItemIndex = rewardIdx - kFirstShopItem;
        std::snprintf(text, sizeof text, "item_thumb_%02d.png", rewardIdx % 100);
        icon = text;
        if (const ListItemData* row = data->GetItemData(rewardIdx)) {
            caption = data->GetStringData(static_cast<int>(row->NameStrIndex));
        }
        break;
    }
    case kSelectReward_Nothing:
        icon = "popup_skull_01.png";
        break;
    default:
        break;
    }
    if (!icon.empty()) {
        AddFrameSprite(card, icon, eng::Vec2(101, 196));
    }
    if (!caption.empty()) {
        if (eng::LabelTTF* label = data->GetStringLabelTTF(kTitle, caption.c_str(), eng::Size(147, 25))) {
            label->setPosition(101, 252);
            card->addChild(label);
        }
    }
}

// The card is read from the user data before the effect is removed, since the effect may not exist
// afterwards.
void RewardPopup::AnimationFinish(eng::Node* effect) {
    if (auto* card = static_cast<eng::Node*>(effect->getUserData())) {
        card->setVisible(true);
    }
    effect->stopAllActions();
    effect->removeFromParent(true);
}

// m_closing is set before the handler runs and is not reset here, so a second tap cannot call the
// owner again.
void RewardPopup::ButtonClick(eng::Ref*) {
    if (m_closing) {
        return;
    }
    if (m_cardMenu) {
        m_cardMenu->setTouchEnabled(false);
    }
    PlayClick();
    m_closing = true;
    stopAllActions();
    if (m_pOKTarget && m_pOKHandler) {
        (m_pOKTarget->*m_pOKHandler)(this);
    }
}
