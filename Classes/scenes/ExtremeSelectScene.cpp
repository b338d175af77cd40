/*
 * Sets up the extreme mode's select screen and handles its two requests, the month's ranking and
 * the paid entry. On opening, either the kept ranking is shown at once or a new one is fetched,
 * and its reply then draws the ruler. Both requests go out through Send and come back through
 * TakeReply, which lock and unlock the buttons as a pair. The ranking list and friend map belong
 * to the shared game data; the scene holds pointers to them, so a fetched list is there for other
 * users of that data too.
 */
#include "scenes/ExtremeSelectScene.h"

#include "app/EmptyScene.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/GGSoundManager.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "data/RankingRows.h"
#include "input/MenuItem.h"
#include "net/GGEncryptManager.h"
#include "net/GGHttpCommunicator.h"
#include "net/ServerQuery.h"
#include "popups/cards_shop/ShortageRoad.h"
#include "popups/social/PopupParts.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/PubScene.h"
#include "scenes/ReadyScene.h"

#include <ctime>

namespace {

const char* const kSheets[] = {"BasicUI/common_button_packing.plist", "BasicUI/common01_button_packing.plist",
                               "UI2/Select/extreme_packing.plist"};
constexpr int kExtremeCastle = 10001;
constexpr int kReadyCaption = 33010275;
constexpr int kBannerZOrder = 2;
constexpr int kRulerZOrder = 61;

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

AccountInfo& Account() {
    return Data()->m_AccountInfo;
}

} // namespace

ExtremeSelectScene::ExtremeSelectScene() {
    SceneKind = 6;
}

eng::Scene* ExtremeSelectScene::scene() {
    return MakeScene<ExtremeSelectScene>(kSceneLayerExtremeSelect);
}

bool ExtremeSelectScene::init() {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    // Drops the frames of the scene before; the sheets this one needs are loaded again just below,
    // before the buttons look up their frames.
    frames.removeSpriteFrames();
    // Borrowed pointers into the game data, set before anything that could draw the ruler, which
    // reads both without a check.
    m_rankingList = &Data()->m_vecRankingInfo;
    m_friends = &Data()->m_mapBuddyInfo;
    for (const char* sheet : kSheets) {
        frames.addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!BaseScene::init()) {
        return false;
    }
    // Without its picture the background still holds the ruler's view.
    m_background = eng::Sprite::create(GGCommonUtil::FilePath_Smart("UI2/Select/extreme_back.png"));
    if (!m_background) {
        m_background = eng::Sprite::create();
    }
    m_shortage = ShortageRoad::create(this);
    // Later code uses m_shortage and, in SetRequestBusy, m_pMainMenu without a check; failing here
    // is what makes that possible.
    if (!m_shortage || !AddButtons()) {
        return false;
    }
    m_background->setAnchorPoint(eng::Vec2(0, 0));
    m_background->setPosition(0, 0);
    addChild(m_background);
    addChild(m_shortage);
    PopupParts::AddPicture(this, "UI2/Select/map_upper_01.png", eng::Vec2(480, 604), kBannerZOrder);
    m_ruler = PopupParts::AddFrame(this, "extreme_ruler.png", eng::Vec2(685, 141), kRulerZOrder);

    // The lobby's music goes on playing here.
    GGGameData* data = Data();
    const std::time_t now = GGCommonUtil::getCurrentTime();
    // An empty list counts as a reason to fetch, whatever the time of the last fetch.
    if (data->m_RankingRefetch.IsDue(now, m_rankingList->empty())) {
        // The interval starts when the request is sent, not when the reply arrives.
        data->m_RankingRefetch.Restart(now);
        Request_Ranking();
    } else {
        RefreshUI();
    }
    return true;
}

// Fails only when the menu itself cannot be made.
bool ExtremeSelectScene::AddButtons() {
    m_pMainMenu = GGMenu::create();
    if (!m_pMainMenu) {
        return false;
    }
    m_pMainMenu->setPosition(0, 0);
    addChild(m_pMainMenu);
    // A button whose frames are missing is left out (the factories log it); the back key still leaves.
    m_backButton =
        PopupParts::Button("common_button_back_n.png", "common_button_back_c.png", "common_button_back_d.png",
                           this, &ExtremeSelectScene::menuBackCallback);
    m_readyButton =
        GGButtonItem::NewCreate(this, "common01_button_02", &ExtremeSelectScene::menuReadyCallback,
                                kReadyCaption, 0, eng::Vec2(-30, 0));
    if (m_backButton) {
        m_backButton->setPosition(45, 40);
        m_pMainMenu->addChild(m_backButton);
    }
    if (m_readyButton) {
        m_readyButton->setPosition(829, 47);
        m_pMainMenu->addChild(m_readyButton);
    }
    return true;
}

// Touch is a separate switch from the menu's enabled state, which SetRequestBusy uses. Turning
// touch back on after a popup therefore does not lift the lock of a running request.
void ExtremeSelectScene::SetTouchEnable(bool enable) {
    if (m_pMainMenu) {
        m_pMainMenu->setTouchEnabled(enable);
    }
    // The view is null until RefreshUI has run, for example while the ranking is being fetched.
    if (m_waveView) {
        m_waveView->setTouchEnabled(enable);
    }
}

void ExtremeSelectScene::SetMenuActive(bool active) {
    SetTouchEnable(active);
    BaseScene::SetMenuActive(active);
}

void ExtremeSelectScene::scrollViewDidScroll(eng::ScrollView*) {
    if (m_waveView) {
        m_waveView->ClampContentOffset();
    }
}

// --- buttons ---

void ExtremeSelectScene::menuReadyCallback(eng::Ref*) {
    PopupParts::PlayClick();
    const int bulra = Account().Bulra;
    if (bulra >= kEntryBulra) {
        Request_EnterExtream();
    } else {
        // Passes the missing amount: an account with 1 Bulra lacks 2 - 1 = 1.
        m_shortage->Open(this, kNotEnoughBulra, 0, kEntryBulra - bulra, 0);
    }
}

void ExtremeSelectScene::menuBackCallback(eng::Ref*) {
    // Only this way out stops the music; entering the mode leaves it playing for the next scene.
    GGSoundManager::sharedSoundManager()->StopBGM();
    PopupParts::PlayClick();
    eng::Director::instance().replaceScene(EmptyScene<PubScene>::scene());
}

void ExtremeSelectScene::onBackKey() {
    // The back key does not pass through the menu, so it has to repeat by hand what would hold
    // back a tap: a running tutorial, an open child popup, touch switched off or a request under
    // way.
    if (IsTutorialRunning() || m_nChildPopupCount > 0 || !m_pMainMenu || !m_pMainMenu->isTouchEnabled() ||
        !m_pMainMenu->isEnabled()) {
        return;
    }
    menuBackCallback(this);
}

// The sender is not examined: a YES that reaches this scene is taken as the answer to the shortage
// popup.
void ExtremeSelectScene::DelegateClosePopupWithYES(eng::Ref*) {
    m_shortage->OpenShop(this);
}

void ExtremeSelectScene::DelegateClosePopupWithOK(eng::Ref*) {
    if (m_pMainMenu) {
        m_pMainMenu->setTouchEnabled(true);
    }
}

// --- requests ---

void ExtremeSelectScene::SetRequestBusy(bool busy) {
    // onBackKey reads this switch. The wave view is left alone, so the ruler can still be scrolled
    // during a request.
    m_pMainMenu->setEnabled(!busy);
    for (eng::MenuItem* button : {m_backButton, m_readyButton}) {
        if (button) {
            button->setEnabled(!busy);
        }
    }
}

void ExtremeSelectScene::Send(kHTTPSendAPI id, const ServerQuery& query,
                              void (ExtremeSelectScene::*handler)(eng::HttpClient*, eng::HttpResponse*)) {
    // Locked before sending, so a second tap cannot start a second request; TakeReply undoes it.
    SetRequestBusy(true);
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    // Address and query are joined first and then encrypted together with the account's key.
    const std::string url = GGEncryptManager::sharedEncrytManager()->Encrypt(
        server->GetBaseURL() + query.str(), Account().CryptoKey);
    server->SendRequest(id, url, handler, this, true);
}

bool ExtremeSelectScene::TakeReply(kHTTPSendAPI id, eng::HttpResponse* response, Json::Value& json) {
    // Comes first so that a failed reply also gives the buttons back.
    SetRequestBusy(false);
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    const std::string reply = server->EndResponse(id, response, false);
    // CheckResponse returns null when it finds no error, hence the comparison.
    return server->CheckResponse(reply, json, this, nullptr) == nullptr;
}

// The server's format: neither request carries the login key.
void ExtremeSelectScene::Request_Ranking() {
    const StageInfo* extreme = Data()->GetStageInfoWithCastleNum(kExtremeCastle);
    ServerQuery query = ServerQuery::ForAccount("get_ranking", Account(), false);
    // An account without data for the castle reports a score of 0.
    query.Int("score", extreme ? extreme->HighScore : 0).Text("nation", Account().Nation);
    Send(API_GET_RANKING, query, &ExtremeSelectScene::Response_Ranking);
}

void ExtremeSelectScene::Response_Ranking(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeReply(API_GET_RANKING, response, json)) {
        return;
    }
    // The kept list is replaced, not added to: a refetch would otherwise list every player twice.
    *m_rankingList = ReadRankingRows(json, "HighScore");
    RefreshUI();
}

void ExtremeSelectScene::Request_EnterExtream() {
    Send(API_ENTER_EXTREAM, ServerQuery::ForAccount("enter_extream", Account(), false),
         &ExtremeSelectScene::Response_EnterExtream);
}

// The entry's price comes from the reply's Bulra; the scene deducts nothing itself.
void ExtremeSelectScene::Response_EnterExtream(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    if (!TakeReply(API_ENTER_EXTREAM, response, json)) {
        return;
    }
    // The balance, mode and stage are stored before the scene is replaced, as the new scene is
    // created without arguments.
    Account().SetBulraFromReply(json);
    Data()->StageKind = kStageKind_Extreme;
    Data()->StageKey = kExtremeCastle;
    eng::Director::instance().replaceScene(EmptyScene<ReadyScene>::scene());
}
