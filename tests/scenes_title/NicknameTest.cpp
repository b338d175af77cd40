#include "TitleTest.h"

#include "app/MessagePopup.h"
#include "app/PopupTypes.h"
#include "data/GGGameData.h"
#include "input/EditBox.h"
#include "input/MenuItem.h"
#include "platform/PlatformTypes.h"
#include "scenes/NicknamePopup.h"

namespace title_test {
namespace {

// "가", "나", "다" and the lone vowel "ㅏ" in UTF-8.
constexpr char kGa[] = "\xea\xb0\x80";
constexpr char kNa[] = "\xeb\x82\x98";
constexpr char kDa[] = "\xeb\x8b\xa4";
constexpr char kLoneA[] = "\xe3\x85\x8f";

// A new account (no nickname in the login reply) at its nickname popup.
class NicknameTest : public TitleTest {
protected:
    NicknamePopup* untilNicknamePopup() {
        server.setState("NickName", "");
        runReturningGuest();
        if (!framesUntil([this] { return popupTagged(TitleScene::kTagNickname) != nullptr; })) {
            return nullptr;
        }
        return dynamic_cast<NicknamePopup*>(popupTagged(TitleScene::kTagNickname));
    }
    void submit(NicknamePopup* popup, const std::string& typed) {
        popup->GetEditBox()->setText("");
        popup->GetEditBox()->typeText(typed);
        tap(buttonOf(popup));
    }
    // The message shown over the nickname popup, closed by its button; false when there is none.
    bool closeMessageShowing(NicknamePopup* popup, const std::string& text) {
        // The message pops in for 0.2 s before the player can tap it.
        seconds(0.25);
        MessagePopup* message = dynamic_cast<MessagePopup*>(popupTagged(kTagMessagePopup, popup));
        if (!message) {
            return false;
        }
        const bool shown = showsText(message, text);
        tap(buttonOf(message));
        return shown && popupTagged(kTagMessagePopup, popup) == nullptr;
    }
};

TEST_F(NicknameTest, ANewAccountIsNamedRefusedOnceThenAccepted) {
    NicknamePopup* popup = untilNicknamePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(showsText(popup, "Choose your nickname"));
    EXPECT_EQ(title->m_nChildPopupCount, 1);
    EXPECT_EQ(requestsOf("get_userinfo.do").size(), 0u);
    backKey();
    EXPECT_EQ(popupTagged(TitleScene::kTagNickname), popup) << "the back key leaves it open";
    EXPECT_EQ(popupTagged(kTagExitConfirm), nullptr);

    server.answerErrorCode("change_nickname.do", 500);
    submit(popup, " Kim\tLee ");
    ASSERT_TRUE(awaitRequests("change_nickname.do"));
    const auto refused = requestsOf("change_nickname.do");
    EXPECT_FALSE(refused[0].enciphered);
    EXPECT_EQ(refused[0].fields.at("nickname"), "KimLee");
    EXPECT_EQ(refused[0].fields.at("uidx"), "40213");
    EXPECT_EQ(refused[0].fields.at("loginkey"), "7731");
    EXPECT_EQ(refused[0].fields.at("logintype"), "0");
    EXPECT_TRUE(closeMessageShowing(popup, "The nickname cannot be used."));

    server.clearFault("change_nickname.do");
    const std::string korean = std::string(kGa) + kNa + kDa;
    submit(popup, korean);
    ASSERT_TRUE(awaitRequests("change_nickname.do", 2));
    EXPECT_EQ(requestsOf("change_nickname.do")[1].fields.at("nickname"), "%ea%b0%80%eb%82%98%eb%8b%a4");
    EXPECT_EQ(popupTagged(TitleScene::kTagNickname), nullptr);
    EXPECT_EQ(title->m_nChildPopupCount, 0);
    EXPECT_STREQ(account().NickName, korean.c_str());
    EXPECT_EQ(java->callsOf(kPlatformClass, "SetUserLv").at(0).args.at(0).intValue(), 1);
    ASSERT_TRUE(untilReady());

    backKey();
    EXPECT_NE(popupTagged(kTagExitConfirm), nullptr) << "the back key works again";
}

struct NameCase {
    const char* typed;
    // The refusal's text, or null when the name goes to the server as `sent`.
    const char* refusal;
    const char* sent;
};

// Every name the device refuses or sends; the server refuses all, so the popup stays for the next.
TEST_F(NicknameTest, NamesAreCheckedOnTheDeviceBeforeTheyAreSent) {
    const std::string sixKorean = std::string(kGa) + kNa + kDa + kGa + kNa + kDa;
    const std::string sevenKorean = sixKorean + kGa;
    const std::string lettersAndLoneVowel = std::string("ab") + kLoneA;
    const std::string underscoreAndLoneVowel = std::string("a_") + kLoneA;
    const NameCase cases[] = {
        {" a b ", nullptr, "ab"},
        {"   ", "The nickname is too short.", nullptr},
        {"a", "The nickname is too short.", nullptr},
        {"abcdefghijkl", nullptr, "abcdefghijkl"},
        {"abcdefghijklm", "The nickname is too long.", nullptr},
        {kGa, nullptr, "%ea%b0%80"},
        {sixKorean.c_str(), nullptr, "%ea%b0%80%eb%82%98%eb%8b%a4%ea%b0%80%eb%82%98%eb%8b%a4"},
        {sevenKorean.c_str(), "The nickname is too long.", nullptr},
        // The banned word "admin": the word and any piece of it are refused, a name around it is not.
        {"admin", "Letters and digits only.", nullptr},
        {"dmi", "Letters and digits only.", nullptr},
        {"xadminx", nullptr, "xadminx"},
        {lettersAndLoneVowel.c_str(), "Letters and digits only.", nullptr},
        {underscoreAndLoneVowel.c_str(), nullptr, "a_%e3%85%8f"},
    };
    NicknamePopup* popup = untilNicknamePopup();
    ASSERT_NE(popup, nullptr);
    server.answerErrorCode("change_nickname.do", 500);
    std::size_t sent = 0;
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.typed);
        submit(popup, c.typed);
        if (c.refusal) {
            EXPECT_TRUE(closeMessageShowing(popup, c.refusal));
            EXPECT_EQ(server.requestCount("change_nickname.do"), sent);
            continue;
        }
        ASSERT_TRUE(awaitRequests("change_nickname.do", ++sent));
        EXPECT_EQ(requestsOf("change_nickname.do").back().fields.at("nickname"), c.sent);
        EXPECT_TRUE(closeMessageShowing(popup, "The nickname cannot be used."));
    }
    EXPECT_EQ(popupTagged(TitleScene::kTagNickname), popup);
    EXPECT_EQ(title->m_nChildPopupCount, 1);
}

// While the name is with the server, a second OK sends nothing.
TEST_F(NicknameTest, OkWaitsWhileTheNameIsOut) {
    NicknamePopup* popup = untilNicknamePopup();
    ASSERT_NE(popup, nullptr);
    server.holdAnswers("change_nickname.do");
    submit(popup, "Tester");
    ASSERT_TRUE(server.waitForRequests("change_nickname.do", 1));
    tap(buttonOf(popup));
    frames(5);
    EXPECT_EQ(server.requestCount("change_nickname.do"), 1u);

    server.releaseHeld();
    settle();
    EXPECT_EQ(popupTagged(TitleScene::kTagNickname), nullptr);
    EXPECT_TRUE(untilReady());
}

} // namespace
} // namespace title_test
