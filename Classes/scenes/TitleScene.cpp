/*
 * Runs the start-up from the title screen: it waits for the version check, patches, loads the game
 * data, signs the player in and leaves for the next scene on a touch. Most steps are asynchronous,
 * so they are joined by flags that Update_HalfSec reads twice a second: OnSuccess requests the
 * load, and the finished load starts the login once. Platform answers all arrive in EventCallback,
 * which leads from the login result through the user information to Request_Login. Popups are told
 * apart by their tag when DelegateClosePopupWithYES decides what to do next.
 */
#include "scenes/TitleScene.h"

#include "actions/ActionFade.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/EmptyScene.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGSoundManager.h"
#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "base/Director.h"
#include "base/RefPtr.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/TutorialManager.h"
#include "input/MenuItemSprite.h"
#include "net/GGPatchManager.h"
#include "platform/PlatformCode.h"
#include "platform/PlatformManager.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "scenes/IntroScene.h"
#include "scenes/NewStageSelectScene.h"
#include "scenes/PubScene.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

constexpr float kTickSeconds = 0.5f;
constexpr float kLogoSeconds = 3.0f;
constexpr float kReconnectDelay = 0.3f;
// Ticks counted before patching may start: 4.5 s after the title appeared.
constexpr int kPatchWaitTicks = 8;
constexpr int kMenuZOrder = 61;
// One above the menu, so a confirmation is drawn over the sign-in buttons that opened it.
constexpr int kConfirmZOrder = 62;
constexpr int kPatchFailureZOrder = 0;
constexpr float kBlinkSeconds = 0.8f;
constexpr char kVersionText[] = "v2.0.34.170316";
constexpr char kTouchText[] = "Touch to Play!!!";

constexpr int kMessagePatchFailure = 40010039;
constexpr int kMessageGuestConfirm = 40010041;
constexpr int kMessageGoogleConfirm = 40010043;
constexpr int kMessageLoginFailed = 33010202;

const eng::Size kMessageSize(340, 230);
const eng::Vec2 kCenter(kPopupCenterX, kPopupCenterY);
const eng::Color4B kWhite{255, 255, 255, 255};

void PlayClick() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
}

// The user-information "Type" is the platform's own numbering (4 to 6 repeat 1 to 3); -1 for a type
// that names no login type.
int LoginTypeOf(int platformType) {
    if (platformType < 0 || platformType > 6) {
        return ePLAT_LOGIN_NONE;
    }
    return platformType <= ePLAT_LOGIN_GAMECENTER ? platformType : platformType - 3;
}

// The platform account index is sent as kavidx: only a whole positive decimal number is one.
bool ParseAccountIndex(const std::string& text, std::int64_t& index) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    // strtoll reports overflow through errno but does not clear it on success, so an older ERANGE
    // would otherwise reject a good number.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value <= 0) {
        return false;
    }
    index = value;
    return true;
}

// Builds a hidden button from the frames ending in _n and _c. Returns null if either is missing,
// which is why ShowSignInButtons checks its pointers.
eng::MenuItem* MakeSignInButton(TitleScene* title, const char* frame, void (TitleScene::*handler)(eng::Ref*),
                                eng::Vec2 position) {
    const std::string base(frame);
    eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName(base + "_n.png");
    eng::Sprite* pressed = eng::Sprite::createWithSpriteFrameName(base + "_c.png");
    if (!normal || !pressed) {
        GGCommonUtil::LOG("Error : title button frames [%s] not found", frame);
        return nullptr;
    }
    eng::MenuItem* button = eng::MenuItemSprite::create(normal, pressed, title, handler);
    button->setPosition(position);
    button->setVisible(false);
    return button;
}

} // namespace

TitleScene::TitleScene() {
    SceneKind = 0;
    GGPatchManager::sharedPatchManager()->init();
    TutorialManager::GlobalInit();
}

TitleScene::~TitleScene() {
    // The qualified name makes plain that this class's own destroy runs: a virtual call in a
    // destructor does not reach a derived class.
    TitleScene::destroy();
}

// Returns a reference into the shared game data, so what is written through it is seen by the rest
// of the game.
AccountInfo& TitleScene::Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

eng::Scene* TitleScene::scene() {
    return MakeScene<TitleScene>(kSceneLayerTitle);
}

bool TitleScene::init() {
    GGGameData* data = GGGameData::sharedGameData();
    // Texts and the holiday flag before anything shows; the configured language comes with the data.
    data->LoadStringData();
    data->LoadGameUpdatInfo();
    // The cache is emptied before the button sheet is added; the other way round the frames
    // BuildScreen needs for the sign-in buttons would be gone again.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(
        GGCommonUtil::FilePath_Smart("BasicUI/common_button_packing.plist"));

    schedule(&TitleScene::Update_HalfSec, kTickSeconds);
    if (!BaseScene::init()) {
        return false;
    }
    BuildScreen();

    // The title registers with the patcher before the platform is started, so it is in place by
    // the time Update_HalfSec calls DoPatch.
    GGPatchManager::sharedPatchManager()->SetDelegate(this);
    PlatformManager* platform = PlatformManager::sharedPlatformManager();
    // A bridge that is already running goes straight to the URL request. Otherwise EventCallback
    // makes the same request once initialization succeeds.
    if (platform->IsInitialized()) {
        Request_URLInfo();
    } else {
        platform->Initialize(this);
    }
    platform->ReceiveReconnect(this);
    return true;
}

void TitleScene::BuildScreen() {
    GGGameData* data = GGGameData::sharedGameData();
    const eng::Size window = eng::Director::instance().getWinSize();
    const eng::Vec2 middle(window.width * 0.5f, window.height * 0.5f);
    if (eng::Sprite* logo = eng::Sprite::create(GGCommonUtil::FilePath_Smart(
            data->m_HolidayEvent ? "BasicUI/Title/logo_xmas.png" : "BasicUI/Title/logo.png"))) {
        logo->setPosition(middle);
        addChild(logo, 0);
    }
    if ((m_pPublisherLogo = eng::Sprite::create(GGCommonUtil::FilePath_Smart("BasicUI/Title/JEM.png")))) {
        m_pPublisherLogo->setPosition(middle);
        addChild(m_pPublisherLogo, 1);
    }
    schedule(&TitleScene::logoUnVisible, kLogoSeconds);

    // The start item covers the whole window, so a touch anywhere counts. It begins disabled
    // because the title must not be left before start-up is done.
    m_pStartItem = eng::MenuItem::create(this, &TitleScene::menuStartCallback);
    m_pStartItem->setContentSize(window);
    m_pStartItem->setPosition(middle);
    m_pStartItem->setEnabled(false);
    m_pGuestButton =
        MakeSignInButton(this, "common_button_guest", &TitleScene::menuGuestLoingCallback, {480, 227});
    m_pGoogleButton = MakeSignInButton(this, "common_button_aos", &TitleScene::menuLoingCallback, {480, 149});
    m_pMainMenu = GGMenu::createWithArray({m_pStartItem, m_pGuestButton, m_pGoogleButton});
    m_pMainMenu->setPosition(0, 0);
    addChild(m_pMainMenu, kMenuZOrder);

    const AccountInfo& account = data->m_AccountInfo;
    m_pProgressLabel = data->CreateTTF("", account.RegularFontName, 22, kWhite, eng::TextHAlignment::Center,
                                       eng::TextVAlignment::Center, false, eng::Size());
    m_pProgressLabel->setPosition(480, 57);
    addChild(m_pProgressLabel, kMenuZOrder);

    m_pTouchLabel = data->CreateTTF(kTouchText, account.BoldFontName, 36, kWhite, eng::TextHAlignment::Center,
                                    eng::TextVAlignment::Center, true, eng::Size());
    // Shares its place with the progress label, so the two are not meant to show text at the same
    // time; this one starts hidden.
    m_pTouchLabel->setPosition(480, 57);
    m_pTouchLabel->setVisible(false);
    addChild(m_pTouchLabel, kMenuZOrder);
    eng::FadeIn* fadeIn = eng::FadeIn::create(kBlinkSeconds);
    // One blink lasts 1.6 seconds: 0.8 fading in and 0.8 fading out, repeated without end even
    // while the label is hidden.
    m_pTouchLabel->runAction(eng::RepeatForever::create(eng::Sequence::create(fadeIn, fadeIn->reverse())));

    const std::string version = std::string("Ver : ") + kVersionText;
    eng::LabelTTF* versionLabel =
        data->CreateTTF(version.c_str(), account.RegularFontName, 12, kWhite, eng::TextHAlignment::Left,
                        eng::TextVAlignment::Center, false, eng::Size(200, 30));
    versionLabel->setPosition(105, 11);
    addChild(versionLabel, kMenuZOrder);
}

void TitleScene::onExit() {
    // The patcher, the bridge and the server's replies outlive the title: nothing of theirs may reach it once
    // it is gone.
    m_bLeft = true;
    GGPatchManager::sharedPatchManager()->RemoveDelegate(this);
    PlatformManager::sharedPlatformManager()->RemoveDelegate(this);
    BaseScene::onExit();
}

void TitleScene::destroy() {
    unschedule(&TitleScene::Update_HalfSec);
    removeAllChildren(true);
}

// schedule repeats the call every 3 seconds; after the first time it just hides a logo that is
// already hidden.
void TitleScene::logoUnVisible(float) {
    if (m_pPublisherLogo) {
        m_pPublisherLogo->setVisible(false);
    }
}

// Drives the start-up from one place. The order of the three checks matters: a load that finishes
// in the second is seen by the third, so the login starts in the same tick.
void TitleScene::Update_HalfSec(float) {
    if (m_bPatchWait) {
        ++m_nTickCount;
    }
    // The count must exceed 8, so the ninth tick is the earliest, and the version must be
    // confirmed too. Clearing m_bPatchWait keeps the next tick from starting the patch again.
    if (m_bPatchWait && m_nTickCount > kPatchWaitTicks && m_bVersionConfirmed) {
        m_bPatchWait = false;
        m_nTickCount = 0;
        GGPatchManager::sharedPatchManager()->DoPatch(false);
    }
    if (m_bLoadRequested) {
        // The load runs here rather than in OnSuccess, so its "Loading Data..." text can be drawn
        // before this blocking call. The request flag stays set until the load returns.
        LoadData();
        m_bLoadRequested = false;
    }
    if (m_bDataLoaded && !m_bLoginStarted) {
        m_pProgressLabel->setString("Loading Data Completed.");
        StartLoginNew();
        // Keeps the following ticks from starting the login again, as m_bDataLoaded stays true.
        m_bLoginStarted = true;
    }
}

void TitleScene::OnProgress(const char* text) {
    m_pProgressLabel->setString(text ? text : "");
}

void TitleScene::OnSuccess() {
    m_pProgressLabel->setString("Loading Data...");
    m_bLoadRequested = true;
}

// Any failure shows its code, but a network failure alone offers a retry. The tag test prevents a
// second popup while the first is still open.
void TitleScene::OnFailed(PackageUpdater::ErrorCode code) {
    m_pProgressLabel->setString("Patch error..code: " + std::to_string(code));
    if (code == PackageUpdater::kNetwork && !getChildByTag(kTagPatchFailure)) {
        OpenMessage(kMessagePatchFailure, kPopupBtn2, kTagPatchFailure, kPatchFailureZOrder);
    }
}

// The configuration file is read first because the sound volumes are taken from the account
// information right after it. The update information, already read in init, is read again after
// Clear.
void TitleScene::LoadData() {
    GGGameData* data = GGGameData::sharedGameData();
    data->LoadClientConfigFile();
    GGSoundManager* sound = GGSoundManager::sharedSoundManager();
    sound->init();
    sound->SetBGMVolume(data->m_AccountInfo.BGMVolume);
    sound->SetEffVolume(data->m_AccountInfo.EffecVolume);
    // The loaders' results are not looked at: each logs its own failure and the start-up goes on.
    data->Clear();
    data->LoadContentTables();
    AchieveManager::sharedAchieveManager()->LoadListAchieveData();
    data->LoadGameUpdatInfo();
    m_bDataLoaded = true;
}

// A type outside the guest to game center range is ignored, so a stray stored value starts no
// login.
void TitleScene::StartLogin(int type) {
    if (type >= ePLAT_LOGIN_GUEST && type <= ePLAT_LOGIN_GAMECENTER) {
        PlatformManager::sharedPlatformManager()->Login(this, static_cast<ePLAT_LOGIN_STATE>(type));
    }
}

// A stored login type signs in without asking; with none stored the player gets the buttons. It
// also serves as the retry when a YES comes from a popup with no case of its own.
void TitleScene::StartLoginNew() {
    PlatformManager::sharedPlatformManager()->InitTarvolt(std::to_string(Account().UIDX).c_str());
    const int type = Account().LoginType;
    if (type == ePLAT_LOGIN_NONE) {
        ShowSignInButtons(true);
    } else {
        StartLogin(type);
    }
}

void TitleScene::ShowSignInButtons(bool show) {
    for (eng::MenuItem* button : {m_pGuestButton, m_pGoogleButton}) {
        if (button) {
            button->setVisible(show);
        }
    }
}

void TitleScene::menuGuestLoingCallback(eng::Ref*) {
    PlayClick();
    OpenMessage(kMessageGuestConfirm, kPopupBtn3, kTagGuestConfirm, kConfirmZOrder);
}

void TitleScene::menuLoingCallback(eng::Ref*) {
    PlayClick();
    OpenMessage(kMessageGoogleConfirm, kPopupBtn3, kTagGoogleConfirm, kConfirmZOrder);
}

void TitleScene::menuStartCallback(eng::Ref*) {
    // One touch leaves the title: a second one would build the next scene again.
    m_pStartItem->setEnabled(false);
    PlayClick();
    eng::Scene* next = nullptr;
    switch (m_nNextScene) {
    case kNextIntro:
        next = EmptyScene<IntroScene>::scene();
        break;
    case kNextStageMap:
        next = EmptyScene<NewStageSelectScene>::scene();
        break;
    default:
        next = EmptyScene<PubScene>::scene();
        break;
    }
    eng::Director::instance().replaceScene(next);
}

// Opens a message popup that reports back to this scene. The tag has to be distinct for each
// question, because DelegateClosePopupWithYES has nothing else to tell them by. If the popup
// cannot be created, nothing opens.
void TitleScene::OpenMessage(int stringId, _kPopupBtn layout, int tag, int zOrder) {
    MessagePopup* popup = MessagePopup::create(kMessageSize, layout, stringId);
    if (!popup) {
        return;
    }
    popup->setTag(tag);
    popup->SetDelegate(this);
    popup->SetParentType(this, POPUP_PARENT_SCENE);
    popup->setPosition(kCenter);
    addChild(popup, zOrder);
}

// Takes a popup that is already built and leaves its tag and delegate as its maker set them. Null
// is accepted and ignored.
void TitleScene::OpenExitMessage(MessagePopup* popup) {
    if (!popup) {
        return;
    }
    popup->SetParentType(this, POPUP_PARENT_SCENE);
    popup->setPosition(kCenter);
    addChild(popup, kPopupZOrder);
}

// One number carries both the event and its result, and PlatformCode splits them. Events without a
// case are ignored.
void TitleScene::EventCallback(int code, const char* data) {
    const int result = PlatformCode::ResultOf(code);
    switch (PlatformCode::EventOf(code)) {
    case ePLAT_EVENT_INITIALIZE:
        if (result == PlatformCode::kResultSuccess) {
            Request_URLInfo();
        }
        break;
    case ePLAT_EVENT_LOGIN:
        OnLoginResult(result);
        break;
    case ePLAT_EVENT_USER_INFO:
        OnUserInfo(result, data);
        break;
    case ePLAT_EVENT_SAVED_GAME_UI:
        OnSavedGame(result, data);
        break;
    case ePLAT_EVENT_RECONNECT:
        OnReconnect(result);
        break;
    default:
        break;
    }
}

// Also called by OnUserInfo when the account index is unusable, so both failures end in the same
// message. On success the tutorial data is set up before the user information is requested; that
// answer returns through EventCallback.
void TitleScene::OnLoginResult(int result) {
    if (result != PlatformCode::kResultSuccess) {
        OpenMessage(kMessageLoginFailed, kPopupBtn5, kTagMessagePopup, kPopupZOrder);
        return;
    }
    if (TutorialManager* tutorial = TutorialManager::GetInstance()) {
        tutorial->Initialize();
    }
    PlatformManager::sharedPlatformManager()->GetUserInfo(this);
}

void TitleScene::OnUserInfo(int result, const char* data) {
    if (result != PlatformCode::kResultSuccess) {
        return;
    }
    Json::Value info;
    std::int64_t accountIndex = 0;
    // Without a usable account index there is nothing to log in with: the player hears it as a failed
    // sign-in and can try again.
    if (!data || !JsonRead::Parse(data, info) || !info.isObject() ||
        !ParseAccountIndex(JsonRead::String(info, "ID"), accountIndex)) {
        GGCommonUtil::LOG("Title: the user information names no account index");
        OnLoginResult(PlatformCode::kResultFailure);
        return;
    }
    AccountInfo& account = Account();
    const int type = LoginTypeOf(JsonRead::Int(info, "Type", -1));
    // An unknown type keeps the stored one: 7, or a missing Type, changes nothing, while the
    // account index is still taken over.
    if (type != ePLAT_LOGIN_NONE) {
        account.LoginType = type;
    }
    account.PlatformAccountIdx = accountIndex;
    // Saved before the login request, so the sign-in choice is kept even if the server does not
    // answer.
    GGGameData::sharedGameData()->SaveClientConfigFile();
    Request_Login();
}

// A failed result skips the tutorial data but still asks for the user information, so the sign-in
// goes on either way.
void TitleScene::OnSavedGame(int result, const char* data) {
    TutorialManager* tutorial = TutorialManager::GetInstance();
    if (result == PlatformCode::kResultSuccess && tutorial) {
        tutorial->SetClearData(data);
    }
    PlatformManager::sharedPlatformManager()->GetUserInfo(this);
}

void TitleScene::OnReconnect(int result) {
    // Patching again makes sense just between the confirmed version and the load: earlier the
    // first patch has yet to be allowed, and while a load is requested the patch is already done.
    if (result != PlatformCode::kResultSuccess || m_bLoadRequested || !m_bVersionConfirmed) {
        return;
    }
    if (auto* failure = dynamic_cast<BasePopup*>(getChildByTag(kTagPatchFailure))) {
        // The network is back, so the retry question is closed before its YES can ask for another
        // patch.
        failure->ClosePopup(failure);
    }
    m_pProgressLabel->setString("Reconnecting..");
    GGPatchManager* patcher = GGPatchManager::sharedPatchManager();
    patcher->SetProgressReported(false);
    patcher->DoPatch(true);
}

// Runs 0.3 seconds after the player's YES. If progress was reported meanwhile, for instance
// through a patch begun by OnReconnect, no second one is started.
void TitleScene::Reconnect(float) {
    GGPatchManager* patcher = GGPatchManager::sharedPatchManager();
    if (!patcher->IsProgressReported()) {
        patcher->DoPatch(true);
    }
}

// Closing a popup, or answering it with OK or NO, changes nothing here; the title stays as it was.
void TitleScene::DelegateClosePopup(eng::Ref*) {}

void TitleScene::DelegateClosePopupWithOK(eng::Ref*) {}

void TitleScene::DelegateClosePopupWithNO(eng::Ref*) {}

// CANCEL quits the game from whichever popup it comes, and the platform bridge is ended before the
// director.
void TitleScene::DelegateClosePopupWithCANCEL(eng::Ref*) {
    PlatformManager::sharedPlatformManager()->End();
    eng::Director::instance().end();
}

void TitleScene::DelegateClosePopupWithYES(eng::Ref* sender) {
    eng::Node* node = AnsweringChild(this, sender);
    // A sender that matches no child gets the invalid tag and so takes the default branch, which
    // starts the login again.
    switch (node ? node->getTag() : eng::Node::kInvalidTag) {
    case kTagPatchFailure: {
        m_pProgressLabel->setString("Reconnecting..");
        // Cleared before the delay begins, so that Reconnect sees just the progress reported after
        // this answer.
        GGPatchManager::sharedPatchManager()->SetProgressReported(false);
        scheduleOnce(&TitleScene::Reconnect, kReconnectDelay);
        break;
    }
    case kTagGoogleConfirm:
        StartLogin(ePLAT_LOGIN_GOOGLE);
        break;
    case kTagGuestConfirm:
        StartLogin(ePLAT_LOGIN_GUEST);
        break;
    default:
        StartLoginNew();
        break;
    }
}
