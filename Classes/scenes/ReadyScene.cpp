/*
 * Runs the screen between choosing a stage and fighting it: three tab pages to prepare on, and a
 * start button that asks the server for the battle. Setup loads the sprite sheets, builds the
 * menus and pages, lets the tutorial check move the opening tab and then shows one page; a tab tap
 * later hides that page and shows another. A start tap goes by the game data's StageKind: it sends
 * a request, opens the shortage popup, or in combo mode goes straight to loading. Start replies
 * share one check before their data are stored and the scene is replaced.
 */
#include "scenes/ReadyScene.h"

#include "scenes/ReadySceneUi.h"

#include "app/EmptyScene.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/TutorialManager.h"
#include "input/KeypadDispatcher.h"
#include "input/MenuItemSprite.h"
#include "net/GGHttpCommunicator.h"
#include "net/ServerQuery.h"
#include "platform/PlatformManager.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"
#include "scenes/LoadingScene.h"
#include "scenes/NewStageSelectScene.h"
#include "scenes/PubScene.h"
#include "scenes/ReadySceneItemPage.h"
#include "scenes/ReadySceneSkillPage.h"
#include "scenes/ReadySceneXmanPage.h"

using namespace ready_ui;

namespace {

const char* const kSheets[] = {
    "UI2/Ready/item_cannon_packing.plist",   "UI2/Ready/item_detailview_packing.plist",
    "BasicUI/item_thumb_packing.plist",      "UI2/Ready/skill_preview_01.plist",
    "UI2/Ready/skill_card_packing.plist",    "BasicUI/skill_thumb_01.plist",
    "UI2/Ready/xman_slot_packing.plist",     "UI2/Ready/xman_full_packing.plist",
    "BasicUI/xman_thumb_packing.plist",      "Eff/Fx_floor_01.plist",
    "BasicUI/common01_button_packing.plist",
};
const char kFloorSheet[] = "Eff/Fx_floor_01.plist";

// The background and the tab menu are added at 0 and the pages at 1, so a page covers the tabs
// while the home, free and start buttons stay above whichever page is open.
constexpr int kMainMenuZOrder = 2;
constexpr int kPageZOrder = 1;
constexpr int kStartLabel = 33010280;
constexpr int kFreeLabel = 33010239;
constexpr int kReadyMusic = 1;
constexpr int kSoundClick = 0;
constexpr int kSoundStart = 7;
constexpr int kOfferwall = 1;
// A start with no Bulra lacks exactly one.
constexpr int kStartBulra = 1;

// The X-Man tutorial's Z-Uzi: slots 0 to 19 from 72000100.
constexpr int kXmanSlotCount = 20;
constexpr int kReadySceneTutorial = 3;
// These three groups are single bits, but TutorialCheck assigns m_nPendingTutorialMask instead of
// combining values, so it holds one group at a time.
constexpr int kXmanTutorial = 16;
constexpr int kFusionTutorial = 32;
constexpr int kSkillTutorial = 64;
constexpr int kSkillTutorialCount = 4;

struct TabRow {
    int header;
    int button;
};
const TabRow kTabs[ReadyScene::kTabCount] = {
    {33010258, 33010262}, {33010257, 33010261}, {33010259, 33010263}};

// A label of a string id centred on the node, moved by the offset.
void AddCentredLabel(eng::Node* node, int stringId, const eng::Size& box, const eng::Vec2& offset) {
    // A null node is accepted and gets no label, so callers need not check. On a node of 100 by 40
    // with the offset (-8, 2) the label's position is (42, 22).
    eng::LabelTTF* label = node ? Data()->GetStringLabelTTF(stringId, box) : nullptr;
    if (label) {
        const eng::Size& size = node->getContentSize();
        label->setPosition(size.width * 0.5f + offset.x, size.height * 0.5f + offset.y);
        node->addChild(label);
    }
}

} // namespace

ReadyScene::ReadyScene() {
    SceneKind = 3;
    const int remembered = Data()->m_ReadyPage;
    // The remembered page indexes m_pages later on, so a value outside 0 to 2 falls back to the
    // skill tab.
    m_nCurrentTab = remembered >= 0 && remembered < kTabCount ? remembered : kTabSkill;
}

eng::Scene* ReadyScene::scene() {
    return MakeScene<ReadyScene>();
}

bool ReadyScene::init() {
    // The cached frames go first and the sheets below are loaded afterwards. Both must precede the
    // buttons and tabs, which look their sprites up by frame name.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    GGCommonUtil::LOG("ReadyScene::init()");
    if (!BaseScene::init()) {
        return false;
    }
    for (const char* sheet : kSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (eng::Sprite* background =
            eng::Sprite::create(GGCommonUtil::FilePath_Smart("UI2/Ready/ready_bg_01.png"))) {
        const eng::Size window = eng::Director::instance().getWinSize();
        background->setPosition(window.width * 0.5f, window.height * 0.5f);
        addChild(background, 0);
    }
    m_shortage = ShortageRoad::create(this);
    m_pMainMenu = GGMenu::create();
    // Later code uses both pointers without a check, for example SetStartBusy and the shortage
    // branch of menuStartCallback, so the scene is not created without them.
    if (!m_shortage || !m_pMainMenu) {
        return false;
    }
    addChild(m_shortage);
    m_pMainMenu->setPosition(0, 0);
    addChild(m_pMainMenu, kMainMenuZOrder);
    AddMainButtons();

    m_pages[kTabSkill] = ReadySceneSkillPage::create();
    m_pages[kTabItem] = ReadySceneItemPage::create();
    m_pages[kTabXman] = ReadySceneXmanPage::create();
    for (ReadyScenePage* page : m_pages) {
        if (!page) {
            return false;
        }
        // Pages start hidden. ShowTab reveals and fills just the one that opens, so a page's
        // contents are drawn when the player gets to it.
        page->setVisible(false);
        page->setPosition(0, 0);
        addChild(page, kPageZOrder);
    }
    // The tutorial check must run before ShowTab, as it may turn m_nCurrentTab to the X-Man tab.
    // AddTabs needs the pages to exist, since it hangs a header on each.
    TutorialCheck();
    AddTabs();
    ShowTab(m_nCurrentTab);

    GGSoundManager::sharedSoundManager()->StopBGM();
    GGSoundManager::sharedSoundManager()->PlayBGM(kReadyMusic, true);
    PlatformManager::sharedPlatformManager()->CheckReward();
    return true;
}

void ReadyScene::AddMainButtons() {
    const int kind = Data()->StageKind;
    // Read once here and kept: onBackKey and menuHomeCallback rely on the same flag, so the hidden
    // button and the back key agree.
    m_bHomeAllowed = kind != kStageKind_Extreme && kind != kStageKind_Event;
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName("common_button_back_n.png");
    if (normal) {
        m_pHomeButton = eng::MenuItemSprite::create(
            normal, eng::Sprite::createWithSpriteFrameName("common_button_back_c.png"),
            eng::Sprite::createWithSpriteFrameName("common_button_back_d.png"), this,
            &ReadyScene::menuHomeCallback);
    }
    if (m_pHomeButton) {
        m_pHomeButton->setPosition(45, 40);
        m_pHomeButton->setVisible(m_bHomeAllowed);
        m_pMainMenu->addChild(m_pHomeButton);
    }
    if (GGButtonItem* free = GGButtonItem::NewCreate(
            this, "common01_button_15", &ReadyScene::menuFreeCallback, kFreeLabel, 18, eng::Vec2(0, -20))) {
        free->setPosition(495, 64);
        m_pMainMenu->addChild(free);
    }
    // The centred caption goes with the kinds that menuStartCallback starts without looking at
    // Bulra: extreme, event and combo. The others use the second button picture, with the caption
    // 30 units further left.
    const bool centred = !m_bHomeAllowed || kind == kStageKind_Combo;
    m_pStartButton = GGButtonItem::NewCreate(this, centred ? "common01_button_03" : "common01_button_04",
                                             &ReadyScene::menuStartCallback, kStartLabel, 0,
                                             centred ? eng::Vec2() : eng::Vec2(-30, 0));
    if (m_pStartButton) {
        m_pStartButton->setPosition(794, 64);
        m_pMainMenu->addChild(m_pStartButton);
    }
}

void ReadyScene::AddTabs() {
    std::vector<eng::MenuItem*> items;
    for (int tab = 0; tab < kTabCount; ++tab) {
        // Tab centres lie 91 apart: x is 471.5, 562.5 and 653.5.
        const eng::Vec2 point(471.5f + 91.0f * static_cast<float>(tab), 531.5f);
        eng::Sprite* face = eng::Sprite::createWithSpriteFrameName("common_tab_01_d.png");
        eng::MenuItemSprite* item =
            face ? eng::MenuItemSprite::create(face,
                                               eng::Sprite::createWithSpriteFrameName("common_tab_01_d.png"),
                                               this, &ReadyScene::menuCategoryCallback)
                 : nullptr;
        if (item) {
            item->setPosition(point);
            item->setTag(tab);
            AddCentredLabel(item, kTabs[tab].button, eng::Size(80, 25), eng::Vec2(-8, 0));
            items.push_back(item);
        }
        // The header belongs to the page and sits exactly over the tab's button. It appears and
        // vanishes with the page, so the open tab looks selected without any switching of the
        // button itself.
        if (eng::Sprite* header = eng::Sprite::createWithSpriteFrameName(tab == 0 ? "common_tab_01_n.png"
                                                                                  : "common_tab_02_n.png")) {
            header->setPosition(point);
            AddCentredLabel(header, kTabs[tab].header, eng::Size(80, 27), eng::Vec2(-8, 2));
            m_pages[tab]->addChild(header);
        }
    }
    m_pTabMenu = GGMenu::createWithArray(items);
    if (!m_pTabMenu) {
        return;
    }
    m_pTabMenu->setPosition(0, 0);
    addChild(m_pTabMenu, 0);
    // Counts down 3, 2, 1 from left to right, so where neighbouring tabs overlap the left one is
    // on top.
    int zOrder = kTabCount;
    for (eng::MenuItem* item : items) {
        m_pTabMenu->reorderChild(item, zOrder--);
    }
    m_vExtraMenu.push_back(m_pTabMenu);
}

eng::MenuItem* ReadyScene::GetTabButton(int tab) const {
    return m_pTabMenu ? dynamic_cast<eng::MenuItem*>(m_pTabMenu->getChildByTag(tab)) : nullptr;
}

void ReadyScene::ShowTab(int tab) {
    // Only the new page is handled here. A caller that changes tabs has to hide the old page
    // first, while m_nCurrentTab still names it.
    m_nCurrentTab = tab;
    m_pages[tab]->setVisible(true);
    m_pages[tab]->RefreshPage();
}

void ReadyScene::onExit() {
    BaseScene::onExit();
    // The frames are dropped before the purge, so that they no longer keep the floor sheet's
    // texture in use when unused textures are collected.
    eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(GGCommonUtil::FilePath_Smart(kFloorSheet));
    eng::TextureCache::instance().removeUnusedTextures();
}

bool ReadyScene::IsTutorialFinished(int group) {
    const TutorialManager* tutorial = TutorialManager::GetInstance();
    // Without a tutorial manager every group counts as finished, so no tutorial is set off.
    return !tutorial || tutorial->IsTutorialFinish(group, kReadySceneTutorial);
}

// Picks the tutorial to offer, in a fixed order: an unfinished X-Man tutorial ends the search at
// once, an open fusion popup comes next, and the skills are looked at last. Update repeats the
// check as long as that popup is a child of the scene.
void ReadyScene::TutorialCheck() {
    m_nPendingTutorialMask = 0;
    GGGameData* data = Data();
    for (int slot = 0; slot < kXmanSlotCount; ++slot) {
        const XmanInfo* xman =
            data->GetOwnedXmanInfoByBaseIndex(GGGameData::GetAllienceXmanBaseIndexBySlot(slot));
        if (xman && xman->XManLevel == 1) {
            m_nPendingTutorialMask = kXmanTutorial;
            if (!IsTutorialFinished(kXmanTutorial)) {
                m_nCurrentTab = kTabXman;
                return;
            }
        }
    }
    if (getChildByTag(kTagCardUpgradePopup)) {
        m_nPendingTutorialMask = kFusionTutorial;
        return;
    }
    int firstLevelSkills = 0;
    for (const int owner : {kSkillOwner_You, kSkillOwner_Lee, kSkillOwner_Kang}) {
        for (int type = 1; type <= 4; ++type) {
            const SkillInfo* skill = data->GetOwnedSkillInfoByTypeNum(owner, type);
            // The increment stands last in the chain, so it counts only owned skills of level 1
            // with a card number of 0 or more. Of the twelve skills looked up, the fourth match
            // ends the search, whether or not its tutorial is finished.
            if (skill && skill->SkillLevel == 1 && skill->SkillCardNum >= 0 &&
                ++firstLevelSkills == kSkillTutorialCount) {
                if (!IsTutorialFinished(kSkillTutorial)) {
                    m_nPendingTutorialMask = kSkillTutorial;
                }
                return;
            }
        }
    }
}

void ReadyScene::Update(float) {
    if (getChildByTag(kTagCardUpgradePopup)) {
        TutorialCheck();
    }
}

void ReadyScene::SetMenuActive(bool active) {
    // Returning here skips the base class as well, so neither the page nor the scene's other menus
    // change while the tutorial runs over the popup.
    if (getChildByTag(kTagCardUpgradePopup) && IsTutorialShowing()) {
        return;
    }
    if (ReadyScenePage* page = m_pages[m_nCurrentTab]) {
        page->SetTouchEnable(active);
    }
    BaseScene::SetMenuActive(active);
}

void ReadyScene::SetTouchEnable(bool enable) {
    if (m_pMainMenu) {
        m_pMainMenu->setTouchEnabled(enable);
    }
    if (ReadyScenePage* page = m_pages[m_nCurrentTab]) {
        page->SetTouchEnable(enable);
    }
}

void ReadyScene::RefreshXManPage() {
    if (ReadyScenePage* page = m_pages[kTabXman]) {
        page->RefreshPage();
    }
}

void ReadyScene::onBackKey() {
    // The enabled switch is off while a start request is out: its reply would replace the scene left.
    if (IsTutorialShowing() || m_nChildPopupCount > 0 || !m_pMainMenu || !m_pMainMenu->isTouchEnabled() ||
        !m_pMainMenu->isEnabled()) {
        return;
    }
    if (m_bHomeAllowed) {
        // The press leaves the scene: nothing registered after it acts on it as well.
        eng::Director::instance().getKeypadDispatcher().takeBackKey();
        menuHomeCallback(this);
    } else {
        BaseScene::onBackKey();
    }
}

void ReadyScene::menuCategoryCallback(eng::Ref* sender) {
    PlayUi(kSoundClick);
    auto* item = dynamic_cast<eng::Node*>(sender);
    const int tab = item ? item->getTag() : -1;
    if (tab < 0 || tab >= kTabCount) {
        return;
    }
    // A tap on the open tab does not redraw it, but the choice is still stored below. That matters
    // when the tutorial check opened the X-Man tab: it does not write m_ReadyPage, only a tap
    // does.
    if (tab != m_nCurrentTab) {
        m_pages[m_nCurrentTab]->setVisible(false);
        ShowTab(tab);
    }
    Data()->m_ReadyPage = tab;
}

// Works on the account's maps as a whole, so marks on tabs the player never opened are cleared
// too. Both ways out, home and start, call it.
void ReadyScene::ClearNew() {
    AccountInfo& account = Account();
    for (auto& entry : account.ItemInfoMap) {
        entry.second.IsNew = 0;
    }
    for (auto& entry : account.SkillInfoMap) {
        entry.second.IsNew = 0;
    }
    for (auto& entry : account.XmanInfoMap) {
        entry.second.IsNew = 0;
    }
}

void ReadyScene::menuHomeCallback(eng::Ref*) {
    GGSoundManager::sharedSoundManager()->StopBGM();
    PlayUi(kSoundClick);
    ClearNew();
    const int kind = Data()->StageKind;
    // Training and combo are tested before the flag because home is allowed for them as well;
    // otherwise they would end up at the stage map.
    if (kind == kStageKind_Training || kind == kStageKind_Combo) {
        eng::Director::instance().replaceScene(EmptyScene<PubScene>::scene());
    } else if (m_bHomeAllowed) {
        eng::Director::instance().replaceScene(EmptyScene<NewStageSelectScene>::scene());
    }
}

void ReadyScene::menuFreeCallback(eng::Ref*) {
    PlayUi(kSoundClick);
    PlatformManager::sharedPlatformManager()->ShowTapjoy(nullptr, kOfferwall);
}

void ReadyScene::menuStartCallback(eng::Ref*) {
    GGSoundManager::sharedSoundManager()->StopBGM();
    PlayUi(kSoundStart);
    ClearNew();
    switch (Data()->StageKind) {
    case kStageKind_Event:
        Request_StartEventStagePlay();
        break;
    case kStageKind_Extreme:
        Request_StartExtreamStagePlay();
        break;
    case kStageKind_Combo:
        EnterLoading();
        break;
    default:
        // Only this branch checks Bulra before asking the server. With none left no request goes
        // out and the shortage popup opens instead.
        if (Account().Bulra != 0) {
            Request_StartPlay();
        } else {
            m_shortage->Open(this, kNotEnoughBulra, 0, kStartBulra, 0);
        }
        break;
    }
}

// Uses the enabled switch, not touch. Popups and SetTouchEnable turn touch on and off by
// themselves, and with a shared switch a closing popup could free the start button while a request
// is still out.
void ReadyScene::SetStartBusy(bool busy) {
    m_pMainMenu->setEnabled(!busy);
    if (m_pStartButton) {
        m_pStartButton->setEnabled(!busy);
    }
}

void ReadyScene::SendStartRequest(kHTTPSendAPI id, const ServerQuery& query,
                                  void (ReadyScene::*handler)(eng::HttpClient*, eng::HttpResponse*)) {
    // Locked before sending, so a second tap cannot start a second request. TakeStartReply is the
    // counterpart that unlocks.
    SetStartBusy(true);
    GGHttpCommunicator::sharedHttpCommunicator()->SendRequest(id, query.Url(), handler, this, true);
}

void ReadyScene::Request_StartPlay() {
    ServerQuery query = ServerQuery::ForAccount("start_play", Account(), true);
    query.Int("stagekey", Data()->StageKey).Text("nation", Account().Nation);
    SendStartRequest(API_START_PLAY, query, &ReadyScene::Response_StartPlay);
}

void ReadyScene::Request_StartExtreamStagePlay() {
    ServerQuery query = ServerQuery::ForAccount("start_extreamstageplay", Account(), true);
    query.Int("stagekey", Data()->StageKey)
        .Text("nation", Account().Nation)
        .Int("continue", Account().ExtremeContinueKind);
    SendStartRequest(API_START_EXTREAMSTAGEPLAY, query, &ReadyScene::Response_StartExtreamStagePlay);
}

void ReadyScene::Request_StartEventStagePlay() {
    ServerQuery query = ServerQuery::ForAccount("start_eventstageplay", Account(), true);
    query.Int("stagekey", Data()->StageKey);
    SendStartRequest(API_START_EVENTSTAGEPLAY, query, &ReadyScene::Response_StartEventStagePlay);
}

bool ReadyScene::TakeStartReply(kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& json) {
    // Unlocked before the reply is checked, so after a failed one the player can press start or go
    // home again. CheckResponse answers null for a good reply.
    SetStartBusy(false);
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string reply = server->EndResponse(id, response, false);
    return server->CheckResponse(reply, json, this, this) == nullptr;
}

// A new account's first start is answered like any other, its errors included.
void ReadyScene::Response_StartPlay(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeStartReply(API_START_PLAY, response, json)) {
        return;
    }
    AccountInfo& account = Account();
    account.SetBulraFromReply(json);
    account.SetGemFromReply(json);
    // The present value is the default, so a reply without RewardPoint leaves the points as they
    // are.
    account.RewardPoint = JsonRead::Int(json, "RewardPoint", account.RewardPoint);
    // A key of 0 means there is no stage to add; the battle is entered all the same.
    if (const int castle = JsonRead::Int(json, "StageKey")) {
        Data()->AddStage(castle);
    }
    EnterLoading();
}

void ReadyScene::Response_StartExtreamStagePlay(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeStartReply(API_START_EXTREAMSTAGEPLAY, response, json)) {
        return;
    }
    if (const int castle = JsonRead::Int(json, "StageKey")) {
        Data()->AddStage(castle);
    }
    EnterLoading();
}

void ReadyScene::Response_StartEventStagePlay(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeStartReply(API_START_EVENTSTAGEPLAY, response, json)) {
        return;
    }
    if (const int key = JsonRead::Int(json, "StageKey")) {
        Data()->UpdateEventStageInfo(key, 0, 0, 0, 0);
    }
    EnterLoading();
}

void ReadyScene::EnterLoading() {
    eng::Director::instance().replaceScene(EmptyScene<LoadingScene>::scene());
}

void ReadyScene::DelegateClosePopupWithYES(eng::Ref*) {
    m_shortage->OpenShop(this);
}

void ReadyScene::DelegateClosePopupWithOK(eng::Ref*) {
    // Gives back touch only. If a start request is out, the enabled switch set by SetStartBusy
    // still holds the menu.
    if (m_pMainMenu) {
        m_pMainMenu->setTouchEnabled(true);
    }
}
