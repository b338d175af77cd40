/*
 * Gives scenes their common frame: a per-frame tick, a bar with level, name and currency counts, a
 * timed check on the server connection, and the dialogs that leave or restart the game. After init
 * has scheduled the work, OnUpdate runs the shared timers, then calls Update, then brings the
 * badges in line with the account. The account data sits in a shared singleton, so labels here are
 * only views that must be refreshed after a change. Popups report back through
 * NotifyFromChildPopup, where the popup's tag decides what follows. SceneKind gates much of this
 * and must be set before init.
 */
#include "app/BaseScene.h"

#include "actions/ActionProgress.h"
#include "actions/Sequence.h"
#include "app/EmptyScene.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/LevelInfoPopup.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/Random.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/TutorialManager.h"
#include "input/KeypadDispatcher.h"
#include "input/MenuItemSprite.h"
#include "net/GGEncryptManager.h"
#include "net/GGHttpCommunicator.h"
#include "net/LoginQuery.h"
#include "nodes/Scene.h"
#include "platform/PlatformManager.h"
#include "popups/cards_shop/CardUpgradePopup.h"
#include "popups/cards_shop/TreasurePopup.h"
#include "resources/LabelTTF.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/TitleScene.h"

#include <cstdarg>
#include <cstdio>
#include <json/value.h>

namespace {

constexpr float kWatchdogInterval = 3.0f;
constexpr int kTopBarZOrder = 61;
// The shop badge and the menu at 61 are both children of the scene, so the badge needs the higher
// order to be drawn over its button. The card badge is a child of its button, so its 2 counts only
// among that button's children.
constexpr int kShopBadgeZOrder = 62;
constexpr int kCardBadgeZOrder = 2;
constexpr int kExpGaugeTag = 244;
// Length of one gauge movement. A level change plays two of them, so it takes one second.
constexpr float kGaugeSeconds = 0.5f;
constexpr int kExitConfirmString = 34010118;
constexpr int kRestartString = 40010040;
// The standard popups are asked for at this size; the message popup keeps its own.
const eng::Size kStandardPopupSize(340, 230);
const eng::Vec2 kPopupCenter(kPopupCenterX, kPopupCenterY);
// Formatted messages are printed into this much before the popup cuts them to what it keeps.
constexpr std::size_t kFormatBufferBytes = 1024;

const char* const kTopBarSheets[] = {
    "BasicUI/common01_button_packing.plist",
    "BasicUI/common_button_packing.plist",
    "BasicUI/Pub/pub_button_packing.plist",
};

// Null while there is no game data. The pointer leads into the shared object, so writing through
// it changes what other users of the account see.
AccountInfo* Account() {
    GGGameData* data = GGGameData::sharedGameData();
    return data ? &data->m_AccountInfo : nullptr;
}

// Counts are unsigned 32-bit on screen, thousands grouped.
std::string Grouped(int count) {
    // A count of -1 becomes 4294967295 here. A double holds every 32-bit integer exactly, so the
    // conversion loses no digits.
    return GGCommonUtil::AddComma(static_cast<double>(static_cast<std::uint32_t>(count)));
}

// Needs a matching ResumeGame: onBackKey leaves that to the answer of the exit dialog,
// DidEnterBackground to WillEnterForeground.
void PauseGame() {
    eng::Director::instance().pause();
    GGSoundManager::sharedSoundManager()->PauseBGM();
    GGSoundManager::sharedSoundManager()->PauseAllEff();
}

void ResumeGame() {
    eng::Director::instance().resume();
    GGSoundManager::sharedSoundManager()->ResumeBGM();
    GGSoundManager::sharedSoundManager()->ResumeAllEff();
}

void EndGame() {
    PlatformManager::sharedPlatformManager()->End();
    eng::Director::instance().end();
}

void PlayClick() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
}

// A top-bar label: the style of a string id showing the given text, coloured, without shadow.
eng::LabelTTF* AddTopBarLabel(eng::Node* parent, int styleId, const std::string& text,
                              const eng::Vec2& position, const eng::Size& box, const eng::Color3B& colour) {
    eng::LabelTTF* label = GGGameData::sharedGameData()->GetStringLabelTTF(styleId, text.c_str(), box);
    // The caller stores this null in its member, which is why later updates test each label before
    // using it.
    if (!label) {
        return nullptr;
    }
    label->setPosition(position);
    label->setColor(colour);
    label->disableShadow();
    parent->addChild(label, kTopBarZOrder);
    return label;
}

// The popup comes back unattached, and null if creation failed. The tag matters beyond lookup:
// NotifyFromChildPopup reads it to choose what closing the popup does.
MessagePopup* MakeStandardPopup(int stringId, int tag) {
    MessagePopup* popup = MessagePopup::create(kStandardPopupSize, kPopupBtn10, stringId);
    if (popup) {
        popup->setTag(tag);
    }
    return popup;
}

MessagePopup* MakeFormattedPopup(int tag, const char* format, va_list args) {
    char text[kFormatBufferBytes];
    // Output is cut to 1023 bytes plus the terminator. This call uses up args, so the list cannot
    // be read again; the caller that started it also ends it.
    std::vsnprintf(text, sizeof text, format, args);
    MessagePopup* popup = MessagePopup::create(kStandardPopupSize, kPopupBtn10, text);
    if (popup) {
        popup->setTag(tag);
    }
    return popup;
}

} // namespace

BaseScene::BaseScene() = default;

BaseScene::~BaseScene() {
    setKeypadEnabled(false);
    // A derived class is already destroyed at this point, so its own override of the teardown is
    // not reached from here; it has to clean up in its own destructor.
    BaseScene::destroy();
}

BaseScene* BaseScene::create() {
    return eng::createAutoreleased<BaseScene>();
}

eng::Scene* BaseScene::scene() {
    return MakeScene<BaseScene>();
}

bool BaseScene::init() {
    if (!eng::Layer::init()) {
        return false;
    }
    m_fDeltaTime = 0;
    eng::Random::seedFromTimeOfDay();
    // Deleting null is harmless, so this serves a first init as well as a repeated one.
    delete m_pLastTime;
    m_pLastTime = new eng::TimeOfDay();
    // Makes the next CalcDeltaTime only record the time and report 0, as there is no earlier
    // reading to measure from.
    m_bFirstCalc = true;

    UnSchedule();
    schedule(&BaseScene::OnUpdate);
    // Kinds of 0 or below and kind 4 go without the top bar, so its labels, badges and gauge stay
    // unset there. Response_RefreshBulra repeats this test before it refreshes the counts.
    if (SceneKind > 0 && SceneKind != 4) {
        BuildTopBar();
    }
    schedule(&BaseScene::CheckNetwork, kWatchdogInterval);
    // The first frame turns it back on, so a key pressed while the scene is being built is lost.
    if (isKeypadEnabled()) {
        setKeypadEnabled(false);
    }
    // AddMainMenu therefore has to be called after init; a menu made earlier would be forgotten
    // here.
    m_pMainMenu = nullptr;
    return true;
}

void BaseScene::onExit() {
    // Shared state goes when the scene leaves the stage, not in a destructor that a pending request can
    // put off until the next scene has sent requests of its own.
    GGHttpCommunicator::sharedHttpCommunicator()->ClearPendingRequests();
    // destroy makes the same call again, so the tutorial manager can be told twice about one
    // scene. The base class's exit runs after this, while the scene is still intact.
    if (TutorialManager* tutorial = TutorialManager::GetInstance()) {
        tutorial->OnSceneTeardown(this);
    }
    eng::Layer::onExit();
}

void BaseScene::destroy() {
    m_vExtraMenu.clear();
    delete m_pLastTime;
    // With this pointer null, a later CalcDeltaTime returns at once and a second destroy has
    // nothing left to delete.
    m_pLastTime = nullptr;
    UnSchedule();
    if (TutorialManager* tutorial = TutorialManager::GetInstance()) {
        tutorial->OnSceneTeardown(this);
    }
}

// Starts with an empty menu for the scene to fill. Until this has succeeded, onBackKey ignores the
// back key, since it requires a main menu that accepts touch.
bool BaseScene::AddMainMenu() {
    m_pMainMenu = GGMenu::create();
    if (!m_pMainMenu) {
        return false;
    }
    addChild(m_pMainMenu);
    return true;
}

// Per-frame hook. OnUpdate calls it after m_fDeltaTime and m_dTotalTime have been brought up to
// date, so both can be read from here.
void BaseScene::Update(float) {}

void BaseScene::SetScrollActive(bool) {}

// The three touch hooks receive only what touchesBegan, touchesMoved and touchesEnded let through:
// a non-empty set, a positive SceneKind and no running tutorial.
void BaseScene::OnTouchesBegan(const eng::TouchSet&, eng::Event*) {}

void BaseScene::OnTouchesMoved(const eng::TouchSet&, eng::Event*) {}

void BaseScene::OnTouchesEnded(const eng::TouchSet&, eng::Event*) {}

void BaseScene::PausePlay() {}

void BaseScene::ResumePlay() {}

bool BaseScene::IsTutorialRunning() {
    TutorialManager* tutorial = TutorialManager::GetInstance();
    return tutorial && tutorial->IsTutorial();
}

void BaseScene::OnUpdate(float dt) {
    PlatformManager::sharedPlatformManager()->ScheduleUpdate(dt);
    if (!isKeypadEnabled()) {
        setKeypadEnabled(true);
    }
    // A negative mask means nothing is pending. A pending one waits, frame after frame, until no
    // other tutorial is running, and is then reset to -1 so that it starts once.
    if (SceneKind > 0 && m_nPendingTutorialMask >= 0) {
        TutorialManager* tutorial = TutorialManager::GetInstance();
        if (tutorial && !tutorial->IsTutorial()) {
            tutorial->StartTutorial(m_nPendingTutorialMask);
            m_nPendingTutorialMask = -1;
        }
    }

    if (AccountInfo* account = Account()) {
        // A reference, so the countdown continues in the account itself and carries on in the next
        // scene.
        float& timer = account->BulraRechargeTimer;
        if (timer > 0) {
            timer -= dt;
            if (m_pRechargeLabel) {
                // The cast drops the fraction: 59.9 seconds left is shown as 59.
                m_pRechargeLabel->setString(GGCommonUtil::GetTimeToString(static_cast<long>(timer)));
            }
            // Tested inside the branch for a positive timer, so the request goes out once, on the
            // frame that crosses zero. With 0.01 left and a dt of 0.016 the timer becomes -0.006,
            // and the next frame takes the other branch.
            if (timer <= 0) {
                Request_RefreshBulra();
            }
        } else if (m_pRechargeLabel) {
            m_pRechargeLabel->setString("00:00");
        }
        for (float* countdown : {&account->EventStageStartCountdown, &account->EventStageEndCountdown}) {
            // Each countdown stops after the first step that reaches zero or less, so it can rest
            // slightly below zero; test for <= 0, not for equality.
            if (*countdown > 0) {
                *countdown -= dt;
            }
        }
    }

    eng::Director& director = eng::Director::instance();
    // While m_bPause is set, the scene's own clock stands still, but Update below is still called
    // and still receives the real dt.
    m_fDeltaTime = m_bPause ? 0 : director.getDeltaTime();
    m_dTotalTime += m_fDeltaTime;

    Update(dt);

    // The account is fetched again after Update, and visibility is touched only when it differs
    // from the wanted state.
    if (AccountInfo* account = Account()) {
        if (m_pCardBadge && m_pCardBadge->isVisible() != (account->TopBarCardBadge != 0)) {
            m_pCardBadge->setVisible(account->TopBarCardBadge != 0);
        }
        if (m_pShopBadge && m_pShopBadge->isVisible() != IsFreeOfferReady()) {
            m_pShopBadge->setVisible(IsFreeOfferReady());
        }
    }
}

void BaseScene::CheckNetwork(float) {
    if (getTag() == kSceneLayerTitle) {
        return;
    }
    // Only a result of 0 leads to the restart message; any other value ends the check until the
    // next interval.
    if (GGHttpCommunicator::sharedHttpCommunicator()->CheckRequest() != 0) {
        return;
    }
    // A failed reply has usually opened one already; a second would only stack on it.
    if (getChildByTag(kTagRestartMessage)) {
        return;
    }
    if (MessagePopup* popup = ShowRestartMessagePopup()) {
        AttachPopup(popup, kPopupZOrder);
    }
}

void BaseScene::UnSchedule() {
    unschedule(&BaseScene::CheckNetwork);
    unschedule(&BaseScene::Update);
}

// Measures wall-clock time between two calls, unlike OnUpdate, which takes the director's delta.
// Both write m_fDeltaTime and add to m_dTotalTime.
void BaseScene::CalcDeltaTime() {
    if (!m_pLastTime) {
        return;
    }
    eng::TimeOfDay now;
    if (!eng::Clock::current().timeOfDay(now)) {
        GGCommonUtil::LOG("error in gettimeofday");
        // The stored reading is left alone on failure, so the next successful call covers the
        // whole gap.
        m_fDeltaTime = 0;
        return;
    }
    if (m_bFirstCalc) {
        m_bFirstCalc = false;
        m_fDeltaTime = 0;
    } else {
        // The microsecond part may be negative and still comes out right: from 10 s 900000 to 12 s
        // 100000 gives 2 - 0.8 = 1.2 seconds.
        const double elapsed = static_cast<double>(now.seconds - m_pLastTime->seconds) +
                               static_cast<double>(now.microseconds - m_pLastTime->microseconds) / 1e6;
        // If the system clock was set back, the step counts as 0, so total time does not run
        // backwards.
        m_fDeltaTime = elapsed > 0 ? static_cast<float>(elapsed) : 0;
    }
    *m_pLastTime = now;
    m_dTotalTime += m_fDeltaTime;
}

// Switches touch only; the menus stay in place. Because onBackKey looks at the main menu's touch,
// passing false also stops the back key from opening the exit dialog.
void BaseScene::SetMenuActive(bool active) {
    if (m_pMainMenu) {
        m_pMainMenu->setTouchEnabled(active);
    }
    for (GGMenu* menu : m_vExtraMenu) {
        menu->setTouchEnabled(active);
    }
}

bool BaseScene::IsFreeOfferReady() {
    const AccountInfo* account = Account();
    // Zero in either field means that offer is free now. Without an account nothing is offered.
    return account && (account->CanFreeXManCardMin == 0 || account->CanFreeGemMin == 0);
}

float BaseScene::ExpPercentage() {
    const AccountInfo* account = Account();
    // Keeps the division below from dividing by zero. With CurExp 30 and MaxExp 120 the result is
    // 25; a CurExp above MaxExp is not capped here.
    if (!account || account->MaxExp == 0) {
        return 0;
    }
    return 100.0f * static_cast<float>(account->CurExp) / static_cast<float>(account->MaxExp);
}

void BaseScene::BuildTopBar() {
    GGGameData* data = GGGameData::sharedGameData();
    if (!data) {
        return;
    }
    // The sheets have to be loaded first, because the sprites and buttons below are looked up by
    // frame name.
    for (const char* sheet : kTopBarSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    const AccountInfo& account = data->m_AccountInfo;
    m_pGemLabel = AddTopBarLabel(this, 33010136, Grouped(account.Gem), {772, 611}, {91, 18}, {0, 255, 0});
    m_pGoldLabel = AddTopBarLabel(this, 33010135, Grouped(account.Gold), {772, 583}, {91, 18}, {255, 255, 0});
    m_pBulraLabel =
        AddTopBarLabel(this, 33010137, Grouped(account.Bulra), {669, 611}, {55, 18}, {255, 252, 255});
    m_pRechargeLabel = AddTopBarLabel(this, 33010137, "", {671, 583}, {50, 18}, {255, 255, 255});

    std::vector<eng::MenuItem*> items;
    // Items that cannot be created are skipped, so the rest of the bar is still built.
    if (GGButtonItem* shop = GGButtonItem::NewCreate(
            this, "common01_button_10", &BaseScene::menuChargeCallback, 33010282, 0, eng::Vec2())) {
        shop->setPosition(880, 597);
        items.push_back(shop);
    }
    if ((m_pShopBadge = eng::Sprite::createWithSpriteFrameName("common_new.png"))) {
        m_pShopBadge->setPosition(927, 614);
        m_pShopBadge->setVisible(IsFreeOfferReady());
        addChild(m_pShopBadge, kShopBadgeZOrder);
    }
    if (GGButtonItem* card = GGButtonItem::NewCreate(
            this, "common01_button_06", &BaseScene::menuXmanBookCallback, 33010359, 0, eng::Vec2())) {
        card->setPosition(559, 597);
        items.push_back(card);
        if ((m_pCardBadge = eng::Sprite::createWithSpriteFrameName("common_new.png"))) {
            const eng::Size& size = card->getContentSize();
            // Measured inside the button: 10 units in from its right and top edges, so the badge
            // moves along with it.
            m_pCardBadge->setPosition(size.width - 10, size.height - 10);
            m_pCardBadge->setVisible(account.TopBarCardBadge != 0);
            card->addChild(m_pCardBadge, kCardBadgeZOrder);
        }
    }
    eng::Sprite* levelNormal = eng::Sprite::createWithSpriteFrameName("common_lvbar_01_n.png");
    eng::Sprite* levelPressed = eng::Sprite::createWithSpriteFrameName("common_lvbar_01_c.png");
    if (eng::MenuItemSprite* level =
            eng::MenuItemSprite::create(levelNormal, levelPressed, this, &BaseScene::menuLevelCallback)) {
        level->setPosition(44, 596);
        items.push_back(level);
        const eng::Size& size = level->getContentSize();
        // Room enough for any 32-bit level: the longest, -2147483648, takes 11 characters and the
        // terminator.
        char levelText[16];
        std::snprintf(levelText, sizeof levelText, "%d", account.Level);
        if ((m_pLevelLabel = data->GetStringLabelTTF(33010193, levelText, eng::Size(49, 29)))) {
            m_pLevelLabel->setPosition(size.width * 0.5f, size.height * 0.6f);
            level->addChild(m_pLevelLabel);
        }
        if (eng::Sprite* gaugeSprite = eng::Sprite::createWithSpriteFrameName("common_lvbargauge_01.png")) {
            if ((m_pExpGauge = eng::ProgressTimer::create(gaugeSprite))) {
                // The fill sweeps around the midpoint, here the middle of the sprite, and starts
                // at the current percentage without animation.
                m_pExpGauge->setType(eng::ProgressTimer::Type::Radial);
                m_pExpGauge->setMidpoint(eng::Vec2(0.5f, 0.5f));
                m_pExpGauge->setPosition(size.width * 0.5f, size.height * 0.5f);
                m_pExpGauge->setPercentage(ExpPercentage());
                level->addChild(m_pExpGauge, 0, kExpGaugeTag);
            }
        }
    }

    if (eng::Sprite* nameBar = eng::Sprite::createWithSpriteFrameName("common_namebar_01.png")) {
        nameBar->setPosition(118, 596);
        addChild(nameBar, kTopBarZOrder);
        if (eng::LabelTTF* name = data->GetStringLabelTTF(33010194, account.NickName, eng::Size(127, 25))) {
            name->setPosition(121, nameBar->getContentSize().height * 0.5f);
            nameBar->addChild(name);
        }
    }

    if (GGMenu* menu = GGMenu::createWithArray(items)) {
        // With the menu at the origin, the item positions set above are plain scene coordinates.
        menu->setPosition(0, 0);
        addChild(menu, kTopBarZOrder);
        // Registers the bar with SetMenuActive, which switches it together with the main menu.
        m_vExtraMenu.push_back(menu);
    }
    UpdateAssetInfo();
}

// Call this after changing the account's counts. Scenes without a top bar have null labels, which
// are simply passed over.
void BaseScene::UpdateAssetInfo() {
    const AccountInfo* account = Account();
    if (!account) {
        return;
    }
    if (m_pGemLabel) {
        m_pGemLabel->setString(Grouped(account->Gem));
    }
    if (m_pGoldLabel) {
        m_pGoldLabel->setString(Grouped(account->Gold));
    }
    if (m_pBulraLabel) {
        m_pBulraLabel->setString("x" + Grouped(account->Bulra));
    }
}

void BaseScene::SetLevelExp() {
    const AccountInfo* account = Account();
    if (!account || !m_pLevelLabel || !m_pExpGauge) {
        return;
    }
    const std::string level = std::to_string(account->Level);
    const float percentage = ExpPercentage();
    // Ends a movement still running from an earlier call; otherwise two actions would set the
    // percentage at the same time.
    m_pExpGauge->stopAllActions();
    // The label still shows the old level and serves as the memory of it. Going from 7 to 8 with
    // 40 percent, the gauge fills to 100, then runs from 0 to 40; with the level unchanged it
    // moves straight to the new value.
    if (level != m_pLevelLabel->getString()) {
        m_pExpGauge->runAction(
            eng::Sequence::create(eng::ProgressTo::create(kGaugeSeconds, 100),
                                  eng::ProgressFromTo::create(kGaugeSeconds, 0, percentage)));
    } else {
        m_pExpGauge->runAction(eng::ProgressTo::create(kGaugeSeconds, percentage));
    }
    // Has to come after the comparison above, or a level change would never be noticed.
    m_pLevelLabel->setString(level);
}

void BaseScene::Request_RefreshBulra() {
    const AccountInfo* account = Account();
    if (!account) {
        return;
    }
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    // The base address and the query are joined first and encrypted as one string with the
    // account's key.
    const std::string url = GGEncryptManager::sharedEncrytManager()->Encrypt(
        server->GetBaseURL() + LoginQuery::Build(*account, "refresh_bulra", ""), account->CryptoKey);
    server->SendRequest(API_REFRESH_BULRA, url, &BaseScene::Response_RefreshBulra, this, false);
}

void BaseScene::Response_RefreshBulra(eng::HttpClient*, eng::HttpResponse* response) {
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string reply = server->EndResponse(API_REFRESH_BULRA, response, false);
    Json::Value json;
    // A true result ends the handling here, leaving the stored amount and the labels as they were.
    if (server->CheckResponse(reply, json, this, this)) {
        return;
    }
    AccountInfo* account = Account();
    if (!account) {
        return;
    }
    // The account keeps one amount, the sum of the two reply fields: 3 and 2 are stored as 5.
    account->StoreBulra(JsonRead::AmountSum(json, "Bulra", "FreeBulra"));
    if (SceneKind > 0 && SceneKind != 4) {
        UpdateAssetInfo();
    }
}

void BaseScene::menuChargeCallback(eng::Ref*) {
    TutorialManager* tutorial = TutorialManager::GetInstance();
    // Besides a running tutorial, an unfinished step (0, 2) also keeps the shop shut. Without a
    // tutorial manager the shop opens.
    if (IsTutorialRunning() || (tutorial && !tutorial->IsTutorialFinish(0, 2))) {
        return;
    }
    PlayClick();
    const AccountInfo* account = Account();
    // The gem tab is chosen only when the gem offer is free and the card offer is not. If both or
    // neither are free, the card tab opens.
    const bool gemTab = account && account->CanFreeXManCardMin != 0 && account->CanFreeGemMin == 0;
    if (TreasurePopup* popup = TreasurePopup::create(gemTab ? kTreasureTypeGem : kTreasureTypeCard)) {
        AttachPopup(popup, kPopupZOrder);
    }
}

void BaseScene::menuXmanBookCallback(eng::Ref*) {
    if (IsTutorialRunning()) {
        return;
    }
    PlayClick();
    CardUpgradePopup* popup = CardUpgradePopup::create(0);
    if (!popup) {
        return;
    }
    popup->setPosition(kPopupCenter);
    popup->SetParentType(this, POPUP_PARENT_SCENE);
    popup->SetEnableParentTouch(false);
    popup->SetEnableDimLayer(true);
    addChild(popup, kPopupZOrder);
    SetMenuActive(false);
}

void BaseScene::menuLevelCallback(eng::Ref*) {
    if (IsTutorialRunning()) {
        return;
    }
    PlayClick();
    LevelInfoPopup* popup = LevelInfoPopup::create(eng::Size());
    if (!popup) {
        return;
    }
    popup->setPosition(kPopupCenter);
    popup->SetParentType(this, POPUP_PARENT_SCENE);
    popup->SetEnableParentTouch(false);
    popup->SetEnableDimLayer(true);
    // The popup is given the scene and its kind separately, in addition to the parent type that
    // BasePopup uses for its bookkeeping.
    popup->SetParentScene(this, SceneKind);
    popup->SetParentSceneTouchEnable(false);
    addChild(popup, kPopupZOrder);
}

// The caller has to attach the popup, for instance with AttachPopup. Its tag has no case in
// NotifyFromChildPopup, so closing it has no further effect there.
MessagePopup* BaseScene::ShowMessagePopup(int stringId) {
    return MakeStandardPopup(stringId, kTagMessagePopup);
}

// The format follows printf rules, so a literal percent sign must be doubled and the arguments
// must match their specifiers.
MessagePopup* BaseScene::ShowMessagePopup(const char* format, ...) {
    va_list args;
    va_start(args, format);
    MessagePopup* popup = MakeFormattedPopup(kTagFormattedMessage, format, args);
    va_end(args);
    return popup;
}

// For a message after which the game cannot go on: once NotifyFromChildPopup receives this tag,
// the game ends, whatever the popup's result.
MessagePopup* BaseScene::ShowExitMessagePopup(int stringId) {
    return MakeStandardPopup(stringId, kTagExitMessage);
}

MessagePopup* BaseScene::ShowExitMessagePopup(const char* format, ...) {
    va_list args;
    va_start(args, format);
    MessagePopup* popup = MakeFormattedPopup(kTagExitMessage, format, args);
    va_end(args);
    return popup;
}

// Its tag makes NotifyFromChildPopup replace the running scene on the way back to the title.
MessagePopup* BaseScene::ShowRestartMessagePopup() {
    return MakeStandardPopup(kRestartString, kTagRestartMessage);
}

void BaseScene::NotifyFromChildPopup(eng::Node* popup) {
    if (!popup) {
        return;
    }
    const int tag = popup->getTag();
    if (tag == kTagExitConfirm) {
        auto* confirm = dynamic_cast<BasePopup*>(popup);
        // Anything but YES resumes the game, including a close without an outcome, so the pause
        // set by onBackKey is lifted either way.
        if (confirm && confirm->GetResult() == POPUP_RESULT_YES) {
            EndGame();
        } else {
            ResumeGame();
        }
    }
    if (tag == kTagExitMessage) {
        EndGame();
    }
    if (tag == kTagRestartMessage) {
        eng::Director::instance().replaceScene(EmptyScene<TitleScene>::scene());
    }
}

void BaseScene::onBackKey() {
    // A press refused here is not taken from the dispatcher. Unlike the touch handlers, this
    // accepts a SceneKind of 0 and refuses only negative ones.
    if (IsTutorialRunning() || m_nChildPopupCount > 0 || !m_pMainMenu || !m_pMainMenu->isTouchEnabled() ||
        SceneKind < 0) {
        return;
    }
    // Taken before the popup is created, so the press is used up even if creation fails.
    eng::Director::instance().getKeypadDispatcher().takeBackKey();
    MessagePopup* popup = MessagePopup::create(kStandardPopupSize, kPopupBtn8, kExitConfirmString);
    if (!popup) {
        return;
    }
    popup->SetParentType(this, POPUP_PARENT_SCENE);
    popup->SetEnableParentTouch(false);
    popup->setPosition(kPopupCenter);
    popup->SetEnableDimLayer(true);
    popup->SetPopIn(false);
    popup->setTag(kTagExitConfirm);
    addChild(popup, kPopupZOrderTop);
    // Comes last, so that a failed creation cannot leave the game paused with no dialog to resume
    // it.
    PauseGame();
}

void BaseScene::DidEnterBackground() {
    // The exit dialog has already paused the game. WillEnterForeground makes the same test, so
    // returning to the app does not resume play behind an unanswered dialog, and stop and start
    // stay paired.
    if (getChildByTag(kTagExitConfirm)) {
        return;
    }
    eng::Director& director = eng::Director::instance();
    director.stopAnimation();
    PauseGame();
    PlatformManager::sharedPlatformManager()->Pause();
}

void BaseScene::WillEnterForeground() {
    if (getChildByTag(kTagExitConfirm)) {
        return;
    }
    eng::Director& director = eng::Director::instance();
    director.startAnimation();
    ResumeGame();
    PlatformManager::sharedPlatformManager()->Resume();
}

void BaseScene::touchesBegan(const eng::TouchSet& touches, eng::Event* event) {
    // Touches are dropped, not stored, while a tutorial runs, so a scene may see an end without
    // the matching begin if the tutorial stops in between.
    if (!touches.empty() && SceneKind > 0 && !IsTutorialRunning()) {
        OnTouchesBegan(touches, event);
    }
}

void BaseScene::touchesMoved(const eng::TouchSet& touches, eng::Event* event) {
    if (!touches.empty() && SceneKind > 0 && !IsTutorialRunning()) {
        OnTouchesMoved(touches, event);
    }
}

void BaseScene::touchesEnded(const eng::TouchSet& touches, eng::Event* event) {
    if (!touches.empty() && SceneKind > 0 && !IsTutorialRunning()) {
        OnTouchesEnded(touches, event);
    }
}

// The popup must not be null; callers check first. The parent type is set before addChild because
// attaching acts on it. Dimming is not switched on here, so a caller that wants it asks for it
// separately.
void BaseScene::AttachPopup(BasePopup* popup, int zOrder) {
    popup->setPosition(kPopupCenter);
    popup->SetParentType(this, POPUP_PARENT_SCENE);
    addChild(popup, zOrder);
}
