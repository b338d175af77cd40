#pragma once

#include "SocialTest.h"

#include <string>

class XManCardSelectPopup;

namespace social_test {

// The event list, the attendance calendar, the daily reward and the puzzle board on the test lobby, with
// the shared fixture account signed in first.
class RewardsTest : public SocialTest {
protected:
    void SetUp() override;

    // The reward reveal a popup shows over itself (visible), or null.
    static XManCardSelectPopup* reveal(eng::Node* opener);
    // The reveal's title and, under it, the currency amount when one shows.
    static std::string captions(XManCardSelectPopup* reveal);
    // How often the effect of that name (an entry of the sound tables) has played so far.
    static int soundsPlayed(const char* name);
    // An event of that type (its index the type) in the game data's event map.
    static void AddEvent(int type, const std::string& data = "");
    // Waits until the server has `count` requests of the operation and has answered them, then runs the
    // frames that hand the replies over (one each): the game clock moves by those frames only, whatever
    // the wall clock spent.
    void deliverReplies(const std::string& operation, std::size_t count = 1);
};

} // namespace social_test
