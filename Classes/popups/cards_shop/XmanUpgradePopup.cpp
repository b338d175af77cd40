/*
 * Lays out the X-Man upgrade screen and handles its taps. init builds the board, then the parts
 * that hang on it, and ends with RefreshUI, which fills them for the picked X-Man. The pick is
 * held as a slot in m_nSelectedSlot, while list buttons carry the base index as their tag, so
 * GetListButton and menuXmanSelectCallback convert between the two. The slot machine reports back
 * through two callbacks, and Update also polls it each frame to lock the screen once a spin has
 * begun.
 */
#include "popups/cards_shop/XmanUpgradePopup.h"

#include "actions/ActionProgress.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGScrollView.h"
#include "app/ScrollMenu.h"
#include "data/GGGameData.h"
#include "input/MenuItemSprite.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "popups/cards_shop/SlotMachine.h"
#include "popups/cards_shop/XManBookPopup.h"
#include "popups/social/PopupParts.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>
#include <string>
#include <vector>

// The detail area, the materials and the options stand inside the panel on the right, below the list; the
// chance bar with its bell and the pipe above and beside the machine on the left.
namespace {

const char* const kSheets[] = {"UI2/Ready/xman_slot_packing.plist", "UI2/Ready/xman_full_packing.plist",
                               "BasicUI/xman_thumb_packing.plist",
                               "UI1/Popup/popup_slotmachine_packing.plist",
                               "BasicUI/Pub/pub_button_packing.plist"};
const char kPanel[] = "UI1/Popup/popup_small_10.png";
const eng::Size kPanelSize(367, 299);
const eng::Size kBoardSize(960, 640);
// These positions are measured on the 960 x 640 board. With the popup at (480, 320) the centred
// board starts at (0, 0), so they are screen positions as well.
const eng::Vec2 kPanelPosition(753, 396);

constexpr int kXmanCount = 20;
// Also the number of stars drawn. AddDetail uses it to index m_pStars, which holds 5, so the two
// must change together.
constexpr int kTopLevel = 5;
// Five buttons take 310 of the list's 329 units and fit without scrolling; six take 372 and do
// not.
constexpr float kListPitch = 62;
constexpr float kListY = 32;
const eng::Rect kListArea(589, 462, 329, 65);

const eng::Vec2 kTopBarPosition(480, 604);
const eng::Vec2 kGoldPosition(772, 583);
const eng::Vec2 kGemPosition(772, 611);
const eng::Vec2 kBulraPosition(674, 611);
const eng::Vec2 kTimerPosition(671, 583);
constexpr int kGoldStyle = 33010135;
constexpr int kGemStyle = 33010136;
constexpr int kBulraStyle = 33010137;
const eng::Vec2 kChargePosition(880, 597);
constexpr int kChargeCaption = 33010282;

const eng::Vec2 kThumbnailPosition(623, 410);
constexpr float kStarX = 672;
constexpr float kStarPitch = 17;
constexpr float kStarY = 435;
constexpr int kNameStyle = 31010075;
const eng::Size kNameBox(230, 24);
const eng::Vec2 kNamePosition(800, 436);
constexpr int kDescriptionStyle = 33010310;
const eng::Size kDescriptionBox(230, 56);
const eng::Vec2 kDescriptionPosition(800, 396);

const eng::Vec2 kGoldOptionPosition(661, 287);
const eng::Vec2 kGemOptionPosition(845, 287);
constexpr int kGoldChanceStyle = 33010316;
constexpr int kGemChanceStyle = 33010315;
constexpr int kCostStyle = 33010216;
constexpr float kOptionIconScale = 0.45f;
const char kMaxLevel[] = "MAX LEVEL";

// The fourth material is never needed.
constexpr int kHiddenMaterial = 3;
// The holders stand at 616, 680, 744, 808 and 872. The hidden one is at 808, which leaves a gap
// before the last.
constexpr float kMaterialX = 616;
constexpr float kMaterialPitch = 64;
constexpr float kMaterialY = 352;

const eng::Vec2 kChanceBarPosition(284, 542);
const eng::Vec2 kBellPosition(462, 542);
const eng::Vec2 kPipePosition(530, 396);

constexpr float kChanceResetSeconds = 0.25f;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

// The format must take exactly one int. A result longer than 63 characters is cut off and does not
// overrun the buffer.
std::string Printed(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The slot goes in as it is, counted from 0: slot 4 gives xman_thumb_04_a.png. The hero card
// pictures of the training popup count from 1 instead.
std::string Thumbnail(int slot) {
    return Printed("xman_thumb_%02d_a.png", slot);
}

// A midpoint at the left edge and a change rate along x alone make the bar grow from left to right
// at full height. It starts empty, and a missing frame gives null and adds nothing.
eng::ProgressTimer* AddBar(eng::Node* parent, const char* frame, const eng::Vec2& at) {
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(frame);
    eng::ProgressTimer* bar = picture ? eng::ProgressTimer::create(picture) : nullptr;
    if (bar) {
        bar->setType(eng::ProgressTimer::Type::Bar);
        bar->setMidpoint(eng::Vec2(0, 0.5f));
        bar->setBarChangeRate(eng::Vec2(1, 0));
        bar->setPercentage(0);
        bar->setPosition(at);
        parent->addChild(bar);
    }
    return bar;
}

} // namespace

XmanUpgradePopup* XmanUpgradePopup::create(int slot) {
    return eng::createAutoreleased<XmanUpgradePopup>(slot);
}

bool XmanUpgradePopup::init(int slot) {
    for (const char* sheet : kSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    // This creates the m_frame that AddBoard then replaces, so it has to come before the Add
    // steps.
    if (!BasePopup::initWithSize(kPanelSize, kPanel, kPopupBtn10, true)) {
        return false;
    }
    schedule(&XmanUpgradePopup::Update);
    setTag(kTagCardUpgradePopup);
    // m_shop is a plain pointer. Being a child of the popup keeps the object alive until a tap on
    // the charge button needs it.
    m_shop = ShortageRoad::create(nullptr);
    addChild(m_shop);
    // The order of these steps matters. The board comes first because the others attach to it,
    // AddDetail reads the slot that AddList picks, and AddOptions puts the charge button from
    // AddTopBar into its menu. RefreshUI comes last because it writes to the labels and options
    // made before it.
    AddBoard();
    AddList(slot);
    AddTopBar();
    AddDetail();
    AddOptions();
    AddMaterials();
    AddMachine();
    RefreshUI();
    return true;
}

// The base's frame gives way to a screen-sized board holding the panel.
void XmanUpgradePopup::AddBoard() {
    // Removing the frame can free it, so m_frame is pointed at the new board straight away.
    m_frame->removeFromParent(true);
    m_frame = eng::NineSliceSprite::create();
    m_frame->setPreferredSize(kBoardSize);
    m_frame->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_frame->setPosition(m_position);
    addChild(m_frame, 0);
    PopupParts::AddPicture(m_frame, kPanel, kPanelPosition);
}

// Walks the slots in order and makes a button for each owned X-Man from level 1 to 4. Alongside,
// it notes the first slot listed and whether the requested one was among them, which settles the
// pick after the loop.
void XmanUpgradePopup::AddList(int slot) {
    GGGameData* data = Data();
    std::vector<eng::MenuItem*> buttons;
    int firstListed = -1;
    bool requestedListed = false;
    for (int listed = 0; listed < kXmanCount; ++listed) {
        const XmanInfo* owned =
            data->GetOwnedXmanInfoByBaseIndex(GGGameData::GetAllienceXmanBaseIndexBySlot(listed));
        if (!owned || owned->XManLevel < 1 || owned->XManLevel >= kTopLevel) {
            continue;
        }
        eng::MenuItemSprite* button = PopupParts::Button("xman_button_n.png", "xman_button_c.png", "", this,
                                                         &XmanUpgradePopup::menuXmanSelectCallback);
        if (!button) {
            continue;
        }
        const eng::Size size = button->getContentSize();
        const eng::Vec2 centre(size.width / 2, size.height / 2);
        // The tag is how the button is found again: GetListButton searches by it, and a tap turns
        // it back into a slot.
        button->setTag(owned->XManBaseIdx);
        // The place depends on the buttons made so far and not on the slot, so skipped X-Men leave
        // no holes. The third button stands at 62 * 2 + 31 = 155.
        button->setPosition(kListPitch * static_cast<float>(buttons.size()) + kListPitch / 2, kListY);
        PopupParts::AddFrame(button, Thumbnail(listed), centre);
        if (eng::Sprite* frame = PopupParts::AddFrame(button, "popup_select_01.png", centre, 1)) {
            frame->setTag(kSelectionTag);
            frame->setVisible(listed == slot);
        }
        firstListed = firstListed < 0 ? listed : firstListed;
        requestedListed = requestedListed || listed == slot;
        buttons.push_back(button);
    }
    // Nothing listed: the requested X-Man stays in view (a top-level one shows its maximum).
    m_nSelectedSlot = slot >= 0 && slot < kXmanCount ? slot : -1;
    // With slots 2, 5 and 9 listed, a request for 5 keeps 5, while a request for 7 falls back to
    // 2. Only an out-of-range request with nothing listed leaves -1.
    if (firstListed >= 0 && !requestedListed) {
        m_nSelectedSlot = firstListed;
    }
    eng::Layer* container = eng::Layer::create();
    container->setContentSize(
        eng::Size(kListPitch * static_cast<float>(buttons.size()), kListArea.size.height));
    m_pListMenu = ScrollMenu::createWithArray(buttons);
    m_pList = GGScrollView::create(kListArea.size, container);
    if (!m_pList || !m_pListMenu) {
        return;
    }
    container->addChild(m_pListMenu);
    m_pList->setDirection(eng::ScrollView::Direction::Horizontal);
    m_pList->setPosition(kListArea.origin);
    m_pList->setDelegate(this);
    m_pList->setScrollMenu(m_pListMenu);
    // The same rectangle places the list on the board and limits its touches, so a moved list
    // needs both changed.
    m_pList->EnableTouchArea(kListArea);
    m_frame->addChild(m_pList, 1);
    // The loop showed the selection frame on the requested slot only. After a fall back to the
    // first listed one, its frame is still hidden and is shown here.
    if (eng::MenuItem* selected = GetListButton(m_nSelectedSlot)) {
        if (eng::Node* frame = selected->getChildByTag(kSelectionTag)) {
            frame->setVisible(true);
        }
    }
}

void XmanUpgradePopup::AddTopBar() {
    const AccountInfo& account = Data()->m_AccountInfo;
    PopupParts::AddPicture(m_frame, "UI2/Select/map_upper_01.png", kTopBarPosition);
    PopupParts::AddStyled(m_frame, kGoldStyle, GGCommonUtil::AddComma(account.Gold), eng::Size(),
                          kGoldPosition);
    PopupParts::AddStyled(m_frame, kGemStyle, GGCommonUtil::AddComma(account.Gem), eng::Size(), kGemPosition);
    PopupParts::AddStyled(m_frame, kBulraStyle, std::string("x ") + GGCommonUtil::AddComma(account.Bulra),
                          eng::Size(), kBulraPosition);
    PopupParts::AddStyled(m_frame, kBulraStyle, "00:00", eng::Size(), kTimerPosition);
    // The button has no parent yet; AddOptions places it in the shared menu.
    m_pChargeButton = GGButtonItem::NewCreate(
        this, "common01_button_10", &XmanUpgradePopup::menuChargeCallback, kChargeCaption, 0, eng::Vec2());
    if (m_pChargeButton) {
        m_pChargeButton->setPosition(kChargePosition);
    }
}

void XmanUpgradePopup::AddDetail() {
    PopupParts::AddFrame(m_frame, "popup_thumb_slot.png", kThumbnailPosition);
    // Slot -1 has no picture, so slot 0's stands in and m_pThumbnail still gets a sprite.
    m_pThumbnail = PopupParts::AddFrame(m_frame, Thumbnail(m_nSelectedSlot < 0 ? 0 : m_nSelectedSlot),
                                        kThumbnailPosition, 1);
    for (int star = 0; star < kTopLevel; ++star) {
        m_pStars[star] = PopupParts::AddFrame(
            m_frame, "xman_star_03.png", eng::Vec2(kStarX + kStarPitch * static_cast<float>(star), kStarY));
    }
    m_pNameLabel = PopupParts::AddStyled(m_frame, kNameStyle, "", kNameBox, kNamePosition);
    m_pDescLabel =
        PopupParts::AddStyled(m_frame, kDescriptionStyle, "", kDescriptionBox, kDescriptionPosition);
}

// Builds one paying option and hands its two labels back through chance and cost. When the face is
// missing it returns null and leaves both references untouched, so the members keep their initial
// null.
eng::MenuItemSprite* XmanUpgradePopup::AddOption(const char* face, const char* disabledFace,
                                                 const eng::Vec2& at, const char* icon, int chanceStyle,
                                                 eng::LabelTTF*& chance, eng::LabelTTF*& cost) {
    // A node can have only one parent, so the normal and pressed states each need a sprite of
    // their own, though they show the same face.
    eng::Sprite* normal = eng::Sprite::create(GGCommonUtil::FilePath_Smart(face));
    eng::Sprite* pressed = eng::Sprite::create(GGCommonUtil::FilePath_Smart(face));
    eng::Sprite* disabled = eng::Sprite::create(GGCommonUtil::FilePath_Smart(disabledFace));
    eng::MenuItemSprite* option = normal
                                      ? eng::MenuItemSprite::create(normal, pressed, disabled, this,
                                                                    &XmanUpgradePopup::menuGoldSelectCallback)
                                      : nullptr;
    if (!option) {
        GGCommonUtil::LOG("XmanUpgradePopup: option face %s is missing", face);
        return nullptr;
    }
    option->setPosition(at);
    // The marks, the icon and the labels are placed as fractions of the face's size, so they keep
    // their relative places on a face of another size.
    const eng::Size size = option->getContentSize();
    const eng::Vec2 mark(size.width * 0.15f, size.height * 0.5f);
    if (eng::Sprite* box = PopupParts::AddFrame(option, "popup_checkbox_02.png", mark, 1)) {
        box->setTag(kSecondMarkTag);
    }
    if (eng::Sprite* check = PopupParts::AddFrame(option, "popup_check_01.png", mark, 2)) {
        // The check's tag has the same value as kSelectionTag, 100. They do not clash, because one
        // is looked up on an option and the other on a list button.
        check->setTag(kCheckTag);
        check->setVisible(false);
    }
    PopupParts::AddFrame(option, icon, eng::Vec2(size.width * 0.35f, size.height * 0.65f), 1,
                         kOptionIconScale);
    chance = PopupParts::AddStyled(option, chanceStyle, kMaxLevel, eng::Size(size.width * 0.6f, 24),
                                   eng::Vec2(size.width * 0.62f, size.height * 0.65f), 1);
    cost = PopupParts::AddStyled(option, kCostStyle, "", eng::Size(size.width * 0.6f, 24),
                                 eng::Vec2(size.width * 0.62f, size.height * 0.3f), 1);
    return option;
}

void XmanUpgradePopup::AddOptions() {
    m_pGoldOption =
        AddOption("UI1/Popup/popup_small_11_a.png", "UI1/Popup/popup_small_11_d.png", kGoldOptionPosition,
                  "common_icon_gold.png", kGoldChanceStyle, m_pGoldChance, m_pGoldCost);
    m_pGemOption =
        AddOption("UI1/Popup/popup_small_12_a.png", "UI1/Popup/popup_small_12_d.png", kGemOptionPosition,
                  "common_icon_gem.png", kGemChanceStyle, m_pGemChance, m_pGemCost);
    // The charge button shares the options' menu, so a spin locks it too.
    AddButtonMenu({m_pGoldOption, m_pGemOption, m_pChargeButton});
}

void XmanUpgradePopup::AddMaterials() {
    for (int material = 0; material < kMaterialCount; ++material) {
        eng::Node* holder = eng::Node::create();
        holder->setPosition(kMaterialX + kMaterialPitch * static_cast<float>(material), kMaterialY);
        // The hidden material is built like the others, so the arrays keep one entry per material
        // and an index means the same one everywhere.
        holder->setVisible(material != kHiddenMaterial);
        m_frame->addChild(holder);
        m_pMaterialOwned[material] =
            PopupParts::AddStyled(holder, kCostStyle, "0", eng::Size(60, 20), eng::Vec2(0, 10));
        m_pMaterialNeed[material] =
            PopupParts::AddStyled(holder, kCostStyle, "0", eng::Size(60, 20), eng::Vec2(0, -10));
        m_pMaterials[material] = holder;
    }
}

void XmanUpgradePopup::AddMachine() {
    // Both callbacks hold a bare this. The machine hangs on the popup's own board and so goes away
    // with it; under a longer-lived parent it could call into a destroyed popup.
    m_pMachine = SlotMachine::create([this] { Response_SlotMachineStart(); }, [this] { SlotFinish(); });
    if (m_pMachine) {
        m_frame->addChild(m_pMachine, 1);
    }
    PopupParts::AddFrame(m_frame, "popup_slotmachine_chancebar_01.png", kChanceBarPosition);
    m_pChanceBar = AddBar(m_frame, "popup_slotmachine_chancebar_02.png", kChanceBarPosition);
    AddBar(m_frame, "popup_slotmachine_chancebar_03.png", kChanceBarPosition);
    PopupParts::AddFrame(m_frame, "popup_slotmachine_chancegauge.png", kChanceBarPosition, 1);
    PopupParts::AddFrame(m_frame, "popup_slotmachine_bell.png", kBellPosition);
    PopupParts::AddFrame(m_frame, "popup_slotmachine_pipe.png", kPipePosition);
}

// Each call runs spawnPopup again, so this is meant for opening the popup and not for small moves
// while it is shown.
void XmanUpgradePopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    spawnPopup();
}

void XmanUpgradePopup::scrollViewDidScroll(eng::ScrollView*) {}

// Locking again on every frame of a spin does no harm, but it also undoes any unlock made while
// the machine still reports a spin. Touches stay on only once IsStartSlotMachine returns false.
void XmanUpgradePopup::Update(float) {
    if (m_pMachine && m_pMachine->IsStartSlotMachine()) {
        Lock();
    }
}

// Unlike SetMenuActive(false), this leaves the machine's own touch state and the base's alone.
void XmanUpgradePopup::Lock() {
    if (m_menu) {
        m_menu->setTouchEnabled(false);
    }
    if (m_pList) {
        m_pList->setTouchEnabled(false);
    }
}

void XmanUpgradePopup::SetMenuActive(bool active) {
    if (m_menu) {
        m_menu->setTouchEnabled(active);
    }
    if (m_pList) {
        m_pList->setTouchEnabled(active);
    }
    if (m_pMachine) {
        m_pMachine->setTouchEnabled(active);
    }
    BasePopup::SetMenuActive(active);
}

// The redraw comes before the base's close, while getParent() still leads to the showcase. Over
// another parent the cast gives null, and with a null sender the popup closes without a redraw.
void XmanUpgradePopup::ClosePopup(eng::Ref* sender) {
    if (sender && !IsBusy()) {
        if (auto* showcase = dynamic_cast<XManBookPopup*>(getParent())) {
            showcase->RefreashUI();
        }
    }
    BasePopup::ClosePopup(sender);
}

// Turns the slot into the base index that AddList set as the tag. The range check also covers
// m_nSelectedSlot at -1, so callers may pass it unchecked.
eng::MenuItem* XmanUpgradePopup::GetListButton(int slot) const {
    if (!m_pListMenu || slot < 0 || slot >= kXmanCount) {
        return nullptr;
    }
    return dynamic_cast<eng::MenuItem*>(
        m_pListMenu->getChildByTag(GGGameData::GetAllienceXmanBaseIndexBySlot(slot)));
}

eng::LabelTTF* XmanUpgradePopup::GetMaterialNeed(int material) const {
    return material >= 0 && material < kMaterialCount ? m_pMaterialNeed[material] : nullptr;
}

eng::Node* XmanUpgradePopup::GetMaterial(int material) const {
    return material >= 0 && material < kMaterialCount ? m_pMaterials[material] : nullptr;
}

void XmanUpgradePopup::menuXmanSelectCallback(eng::Ref* sender) {
    PopupParts::PlayClick();
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button || !m_pListMenu) {
        return;
    }
    // One pass shows the tapped button's frame and hides the others, so no earlier pick has to be
    // remembered.
    for (eng::Node* listed : m_pListMenu->getChildren()) {
        if (eng::Node* frame = listed->getChildByTag(kSelectionTag)) {
            frame->setVisible(listed == button);
        }
    }
    // The slot has to be set before RefreshUI, which draws whichever X-Man it names.
    m_nSelectedSlot = GGGameData::GetXmanSlotNumByIndex(button->getTag());
    if (m_pChanceBar) {
        // The bar runs back to 0 over a quarter of a second, so a new pick does not start with the
        // last one's filling.
        m_pChanceBar->runAction(eng::ProgressTo::create(kChanceResetSeconds, 0));
    }
    RefreshUI();
}

void XmanUpgradePopup::menuGoldSelectCallback(eng::Ref* sender) {
    PopupParts::PlayClick();
    if (m_pMachine) {
        m_pMachine->SetCanUseSlotMachine(true);
    }
    // Only the gem option is tested for; a tap from any other sender ticks gold.
    Tick(sender == m_pGemOption ? m_pGemOption : m_pGoldOption);
}

// Shows the check on the given option and hides it on the other, so the two are never ticked
// together. Passing null clears both, and an option that could not be built is skipped.
void XmanUpgradePopup::Tick(eng::MenuItemSprite* option) {
    for (eng::MenuItemSprite* each : {m_pGoldOption, m_pGemOption}) {
        if (eng::Node* check = each ? each->getChildByTag(kCheckTag) : nullptr) {
            check->setVisible(each == option);
        }
    }
}

void XmanUpgradePopup::menuChargeCallback(eng::Ref*) {
    PopupParts::PlayClick();
    m_shop->OpenShop(this, kTreasureTypeCard, 0);
}
