/*
 * Builds the settings board from the account's values and writes changes back to them. The builder
 * methods gather their buttons in one vector, which becomes the menu only when all have run.
 * Switches and the advert box change an account field and save at once, while the language,
 * nation, Google and credit buttons open a child popup with this one as its delegate. The child's
 * answer gives the menu back, and a YES also redraws the language and flag. Platform sign-in
 * answers arrive through EventCallback until onExit withdraws this popup as a delegate.
 */
#include "popups/social/SettingPopup.h"

#include "actions/ActionMove.h"
#include "actions/ActionScale.h"
#include "actions/Spawn.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "app/MessagePopup.h"
#include "app/PopupCreate.h"
#include "data/GGGameData.h"
#include "input/MenuItemSprite.h"
#include "net/GGPatchManager.h"
#include "platform/PlatformManager.h"
#include "platform/SignInAnswer.h"
#include "popups/social/AccountChangePopup.h"
#include "popups/social/CountryPopup.h"
#include "popups/social/CreditPopup.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdint>
#include <cstdio>

namespace {

const char* const kSheets[] = {"UI1/Popup/pub_flag_packing.plist", "BasicUI/common01_button_packing.plist"};
const char kBoardPicture[] = "UI1/Popup/popup_board_05.png";
constexpr char kBuildVersion[] = "v2.0.34.170316";

// The board grows out of the lobby's setup button.
const eng::Vec2 kGrowFrom(264, 40);
constexpr float kGrowFromScale = 0.05f;
constexpr float kGrowSeconds = 0.2f;

const eng::Vec2 kTabPosition(220.5f, 527.5f);
constexpr float kTabCaptionShift = -11;
const eng::Vec2 kClosePosition(813, 536);

constexpr int kLinkButtonType = 4;
constexpr int kPickerButtonType = 3;
// Ties a button to the address it opens. AddLinkButtons puts the tag on the button and
// OtherSelectCallback finds the row by it, so tags must differ: two rows sharing one would both
// open.
struct LinkButton {
    int tag;
    int caption;
    eng::Vec2 position;
    // The string whose text is the address.
    int address;
};
const LinkButton kLinkButtons[] = {
    {3, 33010060, {446, 462}, 40040001},
    {4, 33010061, {446, 411}, 40040002},
    {5, 33010062, {446, 360}, 40040003},
};
constexpr int kLanguageButtonTag = 6;
constexpr int kNationButtonTag = 7;

const eng::Size kSwitchCaptionBox(73, 23);

constexpr int kGoogleButtonTag = 1;
const eng::Vec2 kGooglePosition(646, 265);
const eng::Size kGoogleCaptionBox(250, 30);
constexpr float kGoogleCaptionX = 184;
constexpr int kGoogleLinked = 33010112;
constexpr int kGoogleLink = 33010111;

const eng::Vec2 kAdBoxPosition(786, 178);
const eng::Size kAdBoxSize(33, 33);
// ShowGoogleADCallback finds the check mark among the box's children by this tag.
constexpr int kAdCheckTag = 100;
constexpr float kAdCaptionShift = -100;

const eng::Vec2 kCreditPosition(253, 265);
const eng::Size kCreditSize(960, 251);

constexpr int kInfoStyle = 33010088;
constexpr float kInfoFontSize = 14;
const eng::Vec2 kLanguagePosition(622, 458);
const eng::Size kLanguageBox(120, 23);
const eng::Vec2 kFlagPosition(622, 365);
constexpr float kFlagCoverScale = 1.1f;
// Stands in when the account's nation is not in the country list or has no flag name.
constexpr char kUnknownFlag[] = "pub_flag_ETC.png";

const eng::Vec2 kChildPosition(480, 320);
const eng::Size kConfirmSize(340, 230);
constexpr int kConfirmLanguage = 33010100;
constexpr int kConfirmNation = 33010229;

void PlayClick() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
}

AccountInfo& Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

// Handlers change the account's field first and call this last, so that the new value is the one
// saved.
void Save() {
    GGGameData::sharedGameData()->SaveClientConfigFile();
}

// A sprite item of two frames of the loaded sheets; null (logged by the engine) when a frame is missing.
eng::MenuItem* FrameItem(const char* normal, const char* pressed, SettingPopup* target,
                         void (SettingPopup::*handler)(eng::Ref*)) {
    eng::Sprite* up = eng::Sprite::createWithSpriteFrameName(normal);
    eng::Sprite* down = eng::Sprite::createWithSpriteFrameName(pressed);
    return up ? eng::MenuItemSprite::create(up, down, target, handler) : nullptr;
}

eng::Sprite* AddSprite(eng::Node* parent, const std::string& frame, const eng::Vec2& position) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (sprite) {
        sprite->setPosition(position);
        parent->addChild(sprite);
    }
    return sprite;
}

void AddLabel(eng::Node* parent, eng::LabelTTF* label, const eng::Vec2& position) {
    if (label) {
        label->setPosition(position);
        parent->addChild(label);
    }
}

// Passes null through, so a button can be created and placed in one expression.
eng::MenuItem* Placed(eng::MenuItem* item, const eng::Vec2& position, int tag = eng::Node::kInvalidTag) {
    if (item) {
        item->setPosition(position);
        item->setTag(tag);
    }
    return item;
}

// An information line: the text in the style of the information string, small, aligned in its box.
void AddInformationLine(eng::Node* board, const char* text, const eng::Size& box,
                        eng::TextHAlignment alignment, const eng::Vec2& position) {
    eng::LabelTTF* label = GGGameData::sharedGameData()->GetStringLabelTTF(kInfoStyle, text, box);
    // Set after the label is made, so it overrides the size that came with the string's style.
    label->setFontSize(kInfoFontSize);
    label->setHorizontalAlignment(alignment);
    AddLabel(board, label, position);
}

} // namespace

SettingPopup* SettingPopup::create(const eng::Size& size) {
    return CreatePopupWithSize<SettingPopup>(size);
}

bool SettingPopup::initWithSize(const eng::Size& size) {
    // The buttons and flags below are looked up by frame name, so their sheets have to be in the
    // cache first.
    for (const char* sheet : kSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!BasePopup::initWithSize(size, kBoardPicture, kPopupBtn10, true)) {
        return false;
    }
    setTag(kTagSettingPopup);
    GGGameData* data = GGGameData::sharedGameData();
    const AccountInfo& account = data->m_AccountInfo;

    if (eng::Sprite* tab = AddSprite(m_frame, "popup_tab_01_n.png", kTabPosition)) {
        const eng::Size tabSize = tab->getContentSize();
        // The caption is a child of the tab and is placed in the tab's own coordinates, 11 left of
        // its centre.
        AddLabel(tab, data->GetStringLabelTTF(33010053, eng::Size(155, 28)),
                 eng::Vec2(tabSize.width / 2 + kTabCaptionShift, tabSize.height / 2));
    }

    // Filled by the builder methods below and turned into the menu by AddButtonMenu, so a new
    // button has to be added before that call.
    std::vector<eng::MenuItem*> items;
    items.push_back(
        Placed(FrameItem("common_xbutton_n.png", "common_xbutton_c.png", this, &BasePopup::ClosePopup),
               kClosePosition));
    AddLinkButtons(items);
    // Any nonzero account value counts as on.
    AddSwitch(m_music, account.BGMOn != 0, eng::Vec2(274, 462), &SettingPopup::SoundCallback, 33010054,
              eng::Vec2(190, 461), items);
    AddSwitch(m_effect, account.EffectOn != 0, eng::Vec2(274, 411), &SettingPopup::EffectCallback, 33010055,
              eng::Vec2(190, 410), items);
    AddSwitch(m_push, account.Push != 0, eng::Vec2(274, 360), &SettingPopup::PushCallback, 33010256,
              eng::Vec2(190, 359), items);
    AddGoogleButton(items);
    AddAdvertisingBox(items);
    items.push_back(Placed(GGButtonItem::NewCreate(this, "common01_button_17", &SettingPopup::CreditCallback,
                                                   33010283, 0, eng::Vec2()),
                           kCreditPosition));
    AddButtonMenu(items);

    AddInformation();
    AddLanguageAndFlag();
    return true;
}

void SettingPopup::AddLinkButtons(std::vector<eng::MenuItem*>& items) {
    for (const LinkButton& link : kLinkButtons) {
        items.push_back(Placed(
            GGButtonItem::create(kLinkButtonType, link.caption, this, &SettingPopup::OtherSelectCallback),
            link.position, link.tag));
    }
    // The two pickers share a button type and open the same kind of popup, with different lists.
    items.push_back(
        Placed(GGButtonItem::create(kPickerButtonType, 33010274, this, &SettingPopup::LanguageCallback),
               eng::Vec2(752, 459), kLanguageButtonTag));
    items.push_back(
        Placed(GGButtonItem::create(kPickerButtonType, 33010273, this, &SettingPopup::NationCallback),
               eng::Vec2(752, 365), kNationButtonTag));
}

void SettingPopup::AddSwitch(Switch& row, bool isOn, const eng::Vec2& at,
                             void (SettingPopup::*handler)(eng::Ref*), int caption,
                             const eng::Vec2& captionAt, std::vector<eng::MenuItem*>& items) {
    // A switch is two buttons in the same place, of which one is visible. Both go to the same
    // handler, and which of them was pressed tells Flip the present state. Each button uses one
    // picture for its normal and pressed looks, so the change shows only when the two swap.
    row.on = Placed(FrameItem("popup_button_on.png", "popup_button_on.png", this, handler), at);
    row.off = Placed(FrameItem("popup_button_off.png", "popup_button_off.png", this, handler), at);
    if (row.on) {
        row.on->setVisible(isOn);
    }
    if (row.off) {
        row.off->setVisible(!isOn);
    }
    items.push_back(row.on);
    items.push_back(row.off);
    AddLabel(m_frame, GGGameData::sharedGameData()->GetStringLabelTTF(caption, kSwitchCaptionBox), captionAt);
}

void SettingPopup::AddGoogleButton(std::vector<eng::MenuItem*>& items) {
    eng::MenuItem* button = Placed(
        FrameItem("popup_link_02_n.png", "popup_link_02_c.png", this, &SettingPopup::GoogleLoginCallback),
        kGooglePosition, kGoogleButtonTag);
    if (!button) {
        return;
    }
    // Read once while building: an account already signed in with Google gets a disabled button
    // and the "linked" caption, any other an enabled one with the offer to link.
    const bool linked = Account().LoginType == ePLAT_LOGIN_GOOGLE;
    button->setEnabled(!linked);
    AddLabel(button,
             GGGameData::sharedGameData()->GetStringLabelTTF(linked ? kGoogleLinked : kGoogleLink,
                                                             kGoogleCaptionBox),
             eng::Vec2(kGoogleCaptionX, button->getContentSize().height / 2));
    items.push_back(button);
}

void SettingPopup::AddAdvertisingBox(std::vector<eng::MenuItem*>& items) {
    eng::MenuItem* box = eng::MenuItem::create(this, &SettingPopup::ShowGoogleADCallback);
    // The item has no picture of its own, so its size and anchor are set by hand, and the box, the
    // mark and the caption are added as children.
    box->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    box->setContentSize(kAdBoxSize);
    box->setPosition(kAdBoxPosition);
    const eng::Vec2 centre(kAdBoxSize.width / 2, kAdBoxSize.height / 2);
    AddSprite(box, "popup_checkbox_02.png", centre);
    eng::Sprite* check = AddSprite(box, "popup_check_01.png", centre);
    AddLabel(box, GGGameData::sharedGameData()->GetStringLabelTTF(33010255, eng::Size(275, 23)),
             eng::Vec2(centre.x + kAdCaptionShift, centre.y));
    // Only accounts that bought something may turn the adverts off.
    const AccountInfo& account = Account();
    box->setVisible(account.ShowADUI != 0);
    if (check) {
        check->setTag(kAdCheckTag);
        // The mark has the opposite sense of the field: it shows while Reserve1 is 0 and is hidden
        // once that is 1.
        check->setVisible(account.ShowADUI != 0 && account.Reserve1 == 0);
    }
    m_advertisingBox = box;
    items.push_back(box);
}

void SettingPopup::AddInformation() {
    char line[256];
    // snprintf keeps the text within the buffer, so an overlong patch version is cut short.
    std::snprintf(line, sizeof line, "Version : %s / Patch : %s", kBuildVersion,
                  GGPatchManager::sharedPatchManager()->GetPatchVersion().c_str());
    AddInformationLine(m_frame, line, eng::Size(400, 34), eng::TextHAlignment::Left, eng::Vec2(550, 82));
    std::snprintf(line, sizeof line, "UIDX : %d", Account().UIDX);
    AddInformationLine(m_frame, line, eng::Size(287, 30), eng::TextHAlignment::Right, eng::Vec2(663, 110));

    AddSprite(m_frame, "popup_seba_01.png", eng::Vec2(232, 141));
    AddLabel(m_frame, GGGameData::sharedGameData()->GetStringLabelTTF(kInfoStyle, eng::Size(457, 30)),
             eng::Vec2(578, 109));
}

void SettingPopup::AddLanguageAndFlag() {
    const AccountInfo& account = Account();
    // The label exists only when the account's language is in the list; otherwise the pointer
    // stays null and RefreshLanguageAndFlag leaves it out.
    if (const CountryInfo* language = CountryPopup::FindCountry(kCountryLanguage, account.Language)) {
        m_languageLabel = GGGameData::sharedGameData()->GetStringLabelTTF(
            CountryPopup::GetCountryStringIndex(kCountryLanguage), language->Name.c_str(), kLanguageBox);
        m_languageLabel->disableShadow();
        AddLabel(m_frame, m_languageLabel, kLanguagePosition);
    }
    const CountryInfo* nation = CountryPopup::FindCountry(kCountryNation, account.Nation);
    // An unknown nation gives an empty name, which the next line replaces with the fallback flag.
    const std::string flag = nation ? CountryPopup::FlagFrameName(nation->FlagFile) : std::string();
    m_nationFlag = AddSprite(m_frame, flag.empty() ? kUnknownFlag : flag, kFlagPosition);
    // Added after the flag, at the same point and slightly enlarged, so that it frames it.
    if (eng::Sprite* cover = AddSprite(m_frame, "popup_thumcover_01.png", kFlagPosition)) {
        cover->setScale(kFlagCoverScale);
    }
}

// Changes the existing label and sprite in place, so their position and order on the board stay.
// Unlike the first build there is no fallback here: an unknown language or nation, or a flag frame
// that isn't loaded, leaves the earlier text or picture standing.
void SettingPopup::RefreshLanguageAndFlag() {
    const AccountInfo& account = Account();
    const CountryInfo* language = CountryPopup::FindCountry(kCountryLanguage, account.Language);
    if (m_languageLabel && language) {
        m_languageLabel->setString(language->Name);
    }
    const CountryInfo* nation = CountryPopup::FindCountry(kCountryNation, account.Nation);
    eng::SpriteFrame* frame = nation ? eng::SpriteFrameCache::instance().spriteFrameByName(
                                           CountryPopup::FlagFrameName(nation->FlagFile))
                                     : nullptr;
    if (m_nationFlag && frame) {
        m_nationFlag->setDisplayFrame(frame);
    }
}

void SettingPopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    if (!m_frame) {
        return;
    }
    // The frame is put at its small starting state before the actions run, as both start from
    // where the node is. They last the same 0.2 seconds, so it arrives just as it reaches full
    // size.
    m_frame->setPosition(kGrowFrom);
    m_frame->setScale(kGrowFromScale);
    m_frame->runAction(eng::Spawn::create(eng::MoveTo::create(kGrowSeconds, position),
                                          eng::ScaleTo::create(kGrowSeconds, 1.0f)));
}

void SettingPopup::DelegateClosePopupWithYES(eng::Ref*) {
    // Every child answers here, whatever it was for, so both the language and the flag are read
    // again from the account without asking which one changed.
    RefreshLanguageAndFlag();
    SetMenuActive(true);
}

void SettingPopup::DelegateClosePopupWithNO(eng::Ref*) {
    // Nothing was chosen, so the board keeps what it shows and only the menu comes back.
    SetMenuActive(true);
}

bool SettingPopup::Flip(const Switch& row, eng::Ref* sender) {
    // Pressing the visible "on" button means the switch was on, so the new state is off; any other
    // sender turns it on. The pictures are swapped to match, and the caller stores the returned
    // state.
    const bool on = sender != row.on;
    if (row.on) {
        row.on->setVisible(on);
    }
    if (row.off) {
        row.off->setVisible(!on);
    }
    return on;
}

void SettingPopup::FlipVolume(const Switch& row, eng::Ref* sender, std::uint8_t& flag, float& volume,
                              void (GGSoundManager::*apply)(float)) {
    // Played before the new volume is applied, so the click that switches the effects off still
    // starts at the old volume.
    PlayClick();
    const bool on = Flip(row, sender);
    flag = on ? 1 : 0;
    // The switch knows two volumes, so turning it on sets the full 1.0 whatever value was stored
    // before. The flag and the volume are changed together to keep them in agreement.
    volume = on ? 1.0f : 0.0f;
    (GGSoundManager::sharedSoundManager()->*apply)(volume);
    Save();
}

void SettingPopup::SoundCallback(eng::Ref* sender) {
    AccountInfo& account = Account();
    FlipVolume(m_music, sender, account.BGMOn, account.BGMVolume, &GGSoundManager::SetBGMVolume);
}

void SettingPopup::EffectCallback(eng::Ref* sender) {
    AccountInfo& account = Account();
    FlipVolume(m_effect, sender, account.EffectOn, account.EffecVolume, &GGSoundManager::SetEffVolume);
}

void SettingPopup::PushCallback(eng::Ref* sender) {
    PlayClick();
    AccountInfo& account = Account();
    // Stored first, because the platform call below reads its new state from the account.
    account.Push = Flip(m_push, sender) ? 1 : 0;
    // The push setting hears nothing back, so no listener is given.
    PlatformManager::sharedPlatformManager()->PushState(nullptr, KAV_PUSH_ALL, account.Push != 0);
    Save();
}

void SettingPopup::FlipAndSave(std::uint8_t& flag) {
    // Any nonzero value becomes 0, and 0 becomes 1.
    flag = flag != 0 ? 0 : 1;
    Save();
}

void SettingPopup::ShowGoogleADCallback(eng::Ref*) {
    PlayClick();
    // The mark and the field are flipped separately and stay opposite because AddAdvertisingBox
    // set them up so. With Reserve1 at 0 and the mark showing, a press hides the mark and stores
    // 1.
    if (eng::Node* check = m_advertisingBox ? m_advertisingBox->getChildByTag(kAdCheckTag) : nullptr) {
        check->setVisible(!check->isVisible());
    }
    FlipAndSave(Account().Reserve1);
}

void SettingPopup::MarketingPushCallback(eng::Ref*) {
    PlayClick();
    FlipAndSave(Account().MarketingPush);
}

void SettingPopup::NightMarketingPushCallback(eng::Ref*) {
    PlayClick();
    FlipAndSave(Account().NightMarketingPush);
}

void SettingPopup::OtherSelectCallback(eng::Ref* sender) {
    PlayClick();
    // A sender that is not a node has no tag to compare, so nothing opens for it.
    auto* button = dynamic_cast<eng::Node*>(sender);
    for (const LinkButton& link : kLinkButtons) {
        if (button && button->getTag() == link.tag) {
            // The address is the text of a string id, so it is changed in the string data and not
            // here.
            PlatformManager::sharedPlatformManager()->OpenWebLink(
                GGGameData::sharedGameData()->GetStringData(link.address));
        }
    }
}

void SettingPopup::LanguageCallback(eng::Ref*) {
    PlayClick();
    OpenChild(CountryPopup::create(kCountryLanguage));
}

void SettingPopup::NationCallback(eng::Ref*) {
    PlayClick();
    OpenChild(CountryPopup::create(kCountryNation));
}

void SettingPopup::GoogleLoginCallback(eng::Ref*) {
    PlayClick();
    // The child makes the offer first; the press itself starts no sign-in here.
    OpenChild(AccountChangePopup::OfferTo(ePLAT_LOGIN_GOOGLE));
}

void SettingPopup::GameCenterLoginCallback(eng::Ref*) {
    PlayClick();
    OpenChild(AccountChangePopup::OfferTo(ePLAT_LOGIN_GAMECENTER));
}

void SettingPopup::FacebookLoginCallback(eng::Ref*) {
    PlayClick();
    // No child is opened: the platform gets this popup as its listener, and the answer comes back
    // through EventCallback.
    PlatformManager::sharedPlatformManager()->Login(this, ePLAT_LOGIN_FACEBOOK);
}

void SettingPopup::LanguageSelectCallback(eng::Ref* sender) {
    AskToConfirm(sender, kConfirmLanguage);
}

void SettingPopup::NationSelectCallback(eng::Ref* sender) {
    AskToConfirm(sender, kConfirmNation);
}

void SettingPopup::AskToConfirm(eng::Ref* sender, int message) {
    PlayClick();
    // The tag tells the answer which choice asked; the YES and NO answers give the menu back either way.
    if (auto* control = dynamic_cast<eng::Node*>(sender)) {
        setTag(control->getTag());
    }
    // A question, so the layout of the other confirmations: a YES button and the close cross.
    OpenChild(MessagePopup::create(kConfirmSize, kPopupBtn3, message));
}

void SettingPopup::ClosePopup() {
    // The base expects a sender, so the popup names itself.
    BasePopup::ClosePopup(this);
}

void SettingPopup::SettingClosePopup(float) {
    ClosePopup();
}

void SettingPopup::onExit() {
    // The platform may still hold this popup from a sign-in that hasn't answered. Withdrawing it
    // on leaving keeps a late answer from reaching a popup that is gone.
    PlatformManager::sharedPlatformManager()->RemoveDelegate(this);
    BasePopup::onExit();
}

void SettingPopup::EventCallback(int code, const char*) {
    // The code alone decides the answer; the accompanying text is ignored.
    SignInAnswer::Answer(code, this);
}

void SettingPopup::CreditCallback(eng::Ref*) {
    PlayClick();
    OpenChild(CreditPopup::create(kCreditSize));
}

void SettingPopup::OpenChild(BasePopup* child) {
    // A child that couldn't be created is dropped here, so callers can pass a create call's result
    // unchecked.
    if (!child) {
        return;
    }
    child->setPosition(kChildPosition);
    // The delegate and the parent are set before the child is added, so it knows where to send its
    // answer by the time it is on screen.
    child->SetDelegate(this);
    child->SetParentType(this, POPUP_PARENT_POPUP);
    addChild(child, kPopupZOrderOverPopup);
}
