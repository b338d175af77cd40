#pragma once

#include "ScreenTest.h"

#include "app/BaseScene.h"
#include "app/PopupDelegate.h"

#include <json/value.h>

#include <string>
#include <vector>

namespace eng {
class MenuItem;
class ScrollView;
class ScrollViewDelegate;
} // namespace eng
class GGButtonItem;
class MessagePopup;

namespace social_test {

// The account the social popups read: nickname, nation, level and money, the ranking score, the extreme
// record, the last period's winning country. Until the title brings the shared fixture account, the tests
// set it here.
void SignInFixtureAccount();

// A lobby-kind scene (kind 1, top bar) with one button per social popup, opening each as the lobby does:
// centred, parented to the scene, at z-order 63, the scene as delegate. The notice's OK opens the country
// ranking, as in the lobby.
class TestLobby : public BaseScene, public PopupDelegate {
public:
    ENG_CREATE_FUNC(TestLobby)
    bool init() override;

    void DelegateClosePopupWithYES(eng::Ref* sender) override;
    void DelegateClosePopupWithOK(eng::Ref* sender) override;

    void menuFriends(eng::Ref* sender);
    void menuMail(eng::Ref* sender);
    void menuRanking(eng::Ref* sender);
    void menuCountryRanking(eng::Ref* sender);
    void menuCountryNotice(eng::Ref* sender);
    void menuAchievements(eng::Ref* sender);
    // The event list and the puzzle board as the lobby's buttons open them; the daily reward and the
    // attendance as its start-up queue does.
    void menuEvents(eng::Ref* sender);
    void menuPuzzle(eng::Ref* sender);
    void menuDailyReward(eng::Ref* sender);
    void menuAttendance(eng::Ref* sender);

    GGButtonItem* friendsButton = nullptr;
    GGButtonItem* mailButton = nullptr;
    GGButtonItem* rankingButton = nullptr;
    GGButtonItem* countryRankingButton = nullptr;
    GGButtonItem* countryNoticeButton = nullptr;
    GGButtonItem* achievementsButton = nullptr;
    GGButtonItem* eventsButton = nullptr;
    GGButtonItem* puzzleButton = nullptr;
    GGButtonItem* dailyRewardButton = nullptr;
    GGButtonItem* attendanceButton = nullptr;
    // "YES" and "OK" as the delegate heard them.
    std::vector<std::string> answers;

private:
    GGButtonItem* AddButton(void (TestLobby::*handler)(eng::Ref*), float x, float y = 300);
};

// A fault of a reply and the message the player then meets: an error code's message on the popup, a failed
// transfer's restart message and a malformed body's exit message on the lobby.
struct ReplyFault {
    enum Kind { kErrorCode, kFailedTransfer, kMalformed };

    const char* label;
    Kind kind;
    int errorCode;
    int message;
    bool onLobby;

    void ApplyTo(testing_support::GameServer& server, const std::string& operation) const;
};

// The three faults every request meets, the error code of the communicator's table given.
std::vector<ReplyFault> ReplyFaults(int errorCode, int message);
std::string FaultName(const ::testing::TestParamInfo<ReplyFault>& info);

// A screen test on the test lobby with the fixture account and none of the lists the social popups keep
// for the run (each test starts as a fresh run would).
class SocialTest : public testing_support::ScreenTest {
protected:
    void SetUp() override;

    TestLobby* lobby() const;
    // The lobby's open popup of that class.
    template <class P> P* popup() const { return find<P>(lobby()); }
    // Taps an opener and lets the popup's pop-in finish.
    void open(const eng::Node* button);
    // The open message of that string id (MessagePopup::kRawText for a formatted one) on the root, or null.
    static MessagePopup* message(eng::Node* root, int stringId);
    // Taps the message's YES button.
    void answer(MessagePopup* message);
    // The message a fault shows, on the lobby or on the popup; an error code's is answered, so the popup is
    // usable again (the others would restart or end the game).
    MessagePopup* faultMessage(const ReplyFault& fault, eng::Node* popup);
    // The button of a popup's visible list (its scroll view tagged viewTag) with that tag at that x of the
    // list's layer, or null.
    static eng::MenuItem* listButton(eng::Node* root, int viewTag, int tag, float x);
    // The button placed at that point of its menu (the popup's frame), or null.
    static eng::MenuItem* buttonAt(eng::Node* root, eng::Vec2 at);
    // The visible sprite on the root showing that frame of a loaded sheet, or null; and how many show it.
    static eng::Node* spriteOfFrame(eng::Node* root, const std::string& frame);
    static int framesShown(eng::Node* root, const std::string& frame);

    // A reply value for the server's state, from JSON text.
    static Json::Value JsonOf(const std::string& text);
    // Pushes the list past both ends of its scrolling range, each time telling the popup it scrolled, and
    // checks whether the popup brought it back to that end or left it there.
    static void expectScrollReport(eng::ScrollViewDelegate* popup, eng::ScrollView* view, bool holds);
    // The string table's text of that id.
    static void SetText(int id, const char* text);

    static void ResetKeptLists();
};

} // namespace social_test
