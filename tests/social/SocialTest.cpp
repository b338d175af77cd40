/*
 * Supplies the scene and the helpers that tests of the social popups run on. SetUp clears the
 * lists kept in process-wide singletons, fills in a signed-in account and then runs a TestLobby,
 * whose buttons create popups and attach them through OpenOn. A test taps a button with open,
 * looks nodes up in the running tree with the finders, and uses ReplyFault to pair a server fault
 * with the message expected for it. The account and the lists have to be ready before the scene
 * runs, because the popups read them.
 */
#include "SocialTest.h"

#include "app/GGButtonItem.h"
#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "input/MenuItem.h"
#include "input/ScrollViewDelegate.h"
#include "popups/social/AchievePopup.h"
#include "popups/social/AttendancePopup.h"
#include "popups/social/BuddyLists.h"
#include "popups/social/BuddyPopup.h"
#include "popups/social/DailyRewardPopup.h"
#include "popups/social/EventListPopup.h"
#include "popups/social/MailPopup.h"
#include "popups/social/NationRankLists.h"
#include "popups/social/PuzzlePopup.h"
#include "popups/social/RankingNationNoticePopup.h"
#include "popups/social/RankingNationPopup.h"
#include "popups/social/RankingPopup.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

namespace social_test {

namespace {

constexpr GGButtonType kLobbyButtonType = 7;
const eng::Size kFullScreen(960, 640);
const eng::Size kStartupPopupSize(621, 318);

// Opens a popup the way the lobby does.
template <class P> void OpenOn(TestLobby* lobby, P* popup, bool delegate) {
    // A create that failed arrives here as null; nothing is attached, so most callers need no
    // check of their own.
    if (!popup) {
        return;
    }
    popup->setPosition(eng::Vec2(kPopupCenterX, kPopupCenterY));
    // The parent type and the delegate are set before addChild, so both are in place when the
    // popup joins the scene.
    popup->SetParentType(lobby, POPUP_PARENT_SCENE);
    if (delegate) {
        popup->SetDelegate(lobby);
    }
    lobby->addChild(popup, kPopupZOrder);
}

// A null frame or a node that is no sprite gives false, so callers can pass on the result of a
// frame lookup unchecked.
bool ShowsFrame(const eng::Node* node, const eng::SpriteFrame* frame) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    return frame && sprite && sprite->isFrameDisplayed(frame) && sprite->isVisibleInTree();
}

} // namespace

// errorCode counts for kErrorCode alone; the other kinds ignore it, which is why ReplyFaults gives
// them 0.
void ReplyFault::ApplyTo(testing_support::GameServer& server, const std::string& operation) const {
    switch (kind) {
    case kErrorCode:
        server.answerErrorCode(operation, errorCode);
        break;
    case kFailedTransfer:
        server.failWithStatus(operation, 500);
        break;
    case kMalformed:
        server.answerMalformed(operation);
        break;
    }
}

// The caller's code and message fill the first row alone. The other two rows carry fixed messages
// and set onLobby, which makes faultMessage search the lobby instead of the popup.
std::vector<ReplyFault> ReplyFaults(int errorCode, int message) {
    return {ReplyFault{"ErrorCode", ReplyFault::kErrorCode, errorCode, message, false},
            // The restart message.
            ReplyFault{"FailedTransfer", ReplyFault::kFailedTransfer, 0, 40010040, true},
            ReplyFault{"MalformedBody", ReplyFault::kMalformed, 0, MessagePopup::kRawText, true}};
}

// GoogleTest builds the test's name from this label, so labels must be unique within a table and
// hold nothing but letters, digits and underscores.
std::string FaultName(const ::testing::TestParamInfo<ReplyFault>& info) {
    return info.param.label;
}

void SignInFixtureAccount() {
    GGGameData* data = GGGameData::sharedGameData();
    AccountInfo& account = data->m_AccountInfo;
    account.SetNickName("Tester");
    account.SetNation("KOR");
    account.SetRankNation("JPN");
    // Larger than 32 bits can hold, so a narrowing on the way would change the value.
    account.PlatformAccountIdx = 7000000000123LL;
    account.Level = 12;
    account.CurExp = 30;
    // Needs Level to be set already: the limit is looked up for level 12.
    account.MaxExp = data->GetMaxExp(account.Level);
    account.Gold = 1000;
    account.Gem = 20;
    account.Bulra = 10;
    account.BulraRechargeTimer = 120.0f;
    account.MyRankScore = 4200;
    StageInfo extreme;
    extreme.Castle = 10001;
    extreme.HighScore = 31337;
    account.StageInfoMap[extreme.Castle] = extreme;
}

bool TestLobby::init() {
    SceneKind = 1;
    // The main menu has to exist before the buttons are made, because AddButton puts them into
    // m_pMainMenu.
    if (!BaseScene::init() || !AddMainMenu()) {
        return false;
    }
    // Buttons stand 150 apart in two rows, at the default height of 300 and at 150, so a tap on
    // one does not depend on the order in which they were added.
    friendsButton = AddButton(&TestLobby::menuFriends, 80);
    mailButton = AddButton(&TestLobby::menuMail, 230);
    rankingButton = AddButton(&TestLobby::menuRanking, 380);
    countryRankingButton = AddButton(&TestLobby::menuCountryRanking, 530);
    countryNoticeButton = AddButton(&TestLobby::menuCountryNotice, 680);
    achievementsButton = AddButton(&TestLobby::menuAchievements, 830);
    eventsButton = AddButton(&TestLobby::menuEvents, 80, 150);
    puzzleButton = AddButton(&TestLobby::menuPuzzle, 230, 150);
    dailyRewardButton = AddButton(&TestLobby::menuDailyReward, 380, 150);
    attendanceButton = AddButton(&TestLobby::menuAttendance, 530, 150);
    return true;
}

GGButtonItem* TestLobby::AddButton(void (TestLobby::*handler)(eng::Ref*), float x, float y) {
    GGButtonItem* button = GGButtonItem::create(kLobbyButtonType, 0, this, handler);
    button->setPosition(x, y);
    m_pMainMenu->addChild(button);
    return button;
}

void TestLobby::DelegateClosePopupWithYES(eng::Ref*) {
    answers.push_back("YES");
}

void TestLobby::DelegateClosePopupWithOK(eng::Ref*) {
    answers.push_back("OK");
    // Opened without the lobby as delegate, unlike the same popup opened from its own button.
    OpenOn(this, RankingNationPopup::create(), false);
}

void TestLobby::menuFriends(eng::Ref*) {
    // The tag check keeps a second call from stacking another popup on an open one. Mail, ranking
    // and achievements do the same.
    if (!getChildByTag(kTagBuddyPopup)) {
        OpenOn(this, BuddyPopup::create(kFullScreen), true);
    }
}

void TestLobby::menuMail(eng::Ref*) {
    if (!getChildByTag(kTagMailPopup)) {
        OpenOn(this, MailPopup::create(kFullScreen), true);
    }
}

void TestLobby::menuRanking(eng::Ref*) {
    if (!getChildByTag(kTagRankingPopup)) {
        OpenOn(this, RankingPopup::create(), true);
    }
}

void TestLobby::menuCountryRanking(eng::Ref*) {
    // There is no tag check here, so a repeated call adds another popup.
    OpenOn(this, RankingNationPopup::create(), true);
}

void TestLobby::menuCountryNotice(eng::Ref*) {
    OpenOn(this, RankingNationNoticePopup::create(), true);
}

void TestLobby::menuAchievements(eng::Ref*) {
    if (!getChildByTag(kTagAchievePopup)) {
        OpenOn(this, AchievePopup::create(kFullScreen), true);
    }
}

void TestLobby::menuEvents(eng::Ref*) {
    OpenOn(this, EventListPopup::create(eng::Size()), false);
}

void TestLobby::menuPuzzle(eng::Ref*) {
    PuzzlePopup* puzzle = PuzzlePopup::create();
    OpenOn(this, puzzle, false);
    // OpenOn accepts null but these calls would not, so the check is needed again. They run after
    // the popup has joined the lobby.
    if (puzzle) {
        puzzle->SetEnableParentTouch(false);
        puzzle->SetEnableDimLayer(true);
    }
}

void TestLobby::menuDailyReward(eng::Ref*) {
    OpenOn(this, DailyRewardPopup::create(kStartupPopupSize), true);
}

void TestLobby::menuAttendance(eng::Ref*) {
    OpenOn(this, AttendancePopup::create(kStartupPopupSize), true);
}

void SocialTest::SetUp() {
    ScreenTest::SetUp();
    // The singletons outlive a single test, so what an earlier one left behind is dropped before
    // the new account and scene are built.
    ResetKeptLists();
    SignInFixtureAccount();
    AchieveManager::sharedAchieveManager()->LoadListAchieveData();
    runScene(BaseScene::MakeScene<TestLobby>(kSceneLayerPub));
    ASSERT_NE(lobby(), nullptr);
}

void SocialTest::ResetKeptLists() {
    GGGameData* data = GGGameData::sharedGameData();
    data->m_mapBuddyInfo.clear();
    data->m_vecRankingInfo.clear();
    // Assigning a fresh timer along with clearing the rankings keeps refetch timing from carrying
    // over between tests.
    data->m_RankingRefetch = RefetchTimer();
    BuddyLists::Shared() = BuddyLists();
    NationRankLists::Shared() = NationRankLists();
}

Json::Value SocialTest::JsonOf(const std::string& text) {
    Json::Value value;
    // EXPECT is used because ASSERT cannot return from a function with a result; bad text fails
    // the test and still hands a value back.
    EXPECT_TRUE(JsonRead::Parse(text.c_str(), value)) << text;
    return value;
}

void SocialTest::expectScrollReport(eng::ScrollViewDelegate* popup, eng::ScrollView* view, bool holds) {
    ASSERT_NE(view, nullptr);
    for (const bool top : {true, false}) {
        const float end = top ? view->maxContainerOffset().y : view->minContainerOffset().y;
        // With limits of -45 and 0, the list is pushed to 200 and then to -245. A popup that holds
        // must bring it back to 0 and -45; otherwise the pushed offsets must remain.
        const float pushed = end + (top ? 200.0f : -200.0f);
        view->setContentOffset(eng::Vec2(0, pushed), false);
        popup->scrollViewDidScroll(view);
        EXPECT_FLOAT_EQ(view->getContentOffset().y, holds ? end : pushed) << (top ? "above" : "below");
    }
}

void SocialTest::SetText(int id, const char* text) {
    // Indexing creates the row when the id is new, so a test can replace a text or add one.
    ListStringData& row = GGGameData::sharedGameData()->m_mapStringData[id];
    row.Index = static_cast<unsigned>(id);
    row.String = text;
}

TestLobby* SocialTest::lobby() const {
    return runningLayer<TestLobby>();
}

void SocialTest::open(const eng::Node* button) {
    tap(button);
    seconds(0.25);
}

MessagePopup* SocialTest::message(eng::Node* root, int stringId) {
    return find<MessagePopup>(root, [stringId](MessagePopup* popup) {
        return popup->GetStringId() == stringId && popup->isVisibleInTree() && popup->getParent() != nullptr;
    });
}

void SocialTest::answer(MessagePopup* message) {
    ASSERT_NE(message, nullptr);
    // Gives the message time to finish appearing before its button is tapped.
    seconds(0.25);
    tap(findTagged(message->GetFrame(), kTagPopupStandardButton));
}

MessagePopup* SocialTest::faultMessage(const ReplyFault& fault, eng::Node* popup) {
    MessagePopup* shown = message(fault.onLobby ? static_cast<eng::Node*>(lobby()) : popup, fault.message);
    // A message on the lobby is left unanswered. For an answered one the returned pointer mainly
    // tells the caller that the message was found.
    if (shown && !fault.onLobby) {
        answer(shown);
    }
    return shown;
}

eng::MenuItem* SocialTest::listButton(eng::Node* root, int viewTag, int tag, float x) {
    auto* view = find<GGScrollView>(
        root, [viewTag](GGScrollView* list) { return list->getTag() == viewTag && list->isVisibleInTree(); });
    if (!view) {
        return nullptr;
    }
    return find<eng::MenuItem>(view->getContainer(), [tag, x](eng::MenuItem* item) {
        // Positions are compared exactly, so x must be the very value the popup computed for its
        // button, not a rounded one.
        return item->getTag() == tag && item->getPositionX() == x;
    });
}

eng::MenuItem* SocialTest::buttonAt(eng::Node* root, eng::Vec2 at) {
    return find<eng::MenuItem>(root, [at](eng::MenuItem* item) { return item->getPosition() == at; });
}

eng::Node* SocialTest::spriteOfFrame(eng::Node* root, const std::string& frame) {
    const eng::SpriteFrame* wanted = eng::SpriteFrameCache::instance().spriteFrameByName(frame);
    return find<eng::Node>(root, [wanted](eng::Node* node) { return ShowsFrame(node, wanted); });
}

int SocialTest::framesShown(eng::Node* root, const std::string& frame) {
    const eng::SpriteFrame* wanted = eng::SpriteFrameCache::instance().spriteFrameByName(frame);
    int count = 0;
    // Counts through the same test as spriteOfFrame, so hidden sprites are left out here too.
    walk(root, [&](eng::Node* node) { count += ShowsFrame(node, wanted) ? 1 : 0; });
    return count;
}

} // namespace social_test
