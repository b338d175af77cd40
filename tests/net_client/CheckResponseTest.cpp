/*
 * Feeds reply texts to GGHttpCommunicator::CheckResponse and checks which popup comes back, or
 * that success gives null and the parsed JSON. Check() makes the call with the fixture's json as
 * output, and ExpectOn() verifies the parent, parent type and placement of the result. The two
 * layers passed in decide where a popup lands: the second takes ordinary messages, while exit and
 * restart messages go to the scene. Tests that use an opener must open it first, because its place
 * in the scene affects the outcome.
 */
#include "../app_popups/PopupTest.h"

#include "app/MessagePopup.h"

#include <json/value.h>

namespace {

// The kind fixes both the expected tag and the parent: a Message opens on the popup that asked, an
// Exit on the scene.
enum class Kind { Message, Exit };

// The server's error codes and what each must show, as the game's texts define them.
struct ErrorCase {
    int code;
    Kind kind;
    int stringId;
};

// The string id cannot be computed from the code: 1200, 1202, 1203 and 1204 share 40010032, while
// 501 and 704 use ids from other ranges. A new code therefore needs a row of its own.
const ErrorCase kErrorTable[] = {
    {100, Kind::Message, 40010001},  {200, Kind::Message, 40010002},  {201, Kind::Message, 40010026},
    {202, Kind::Message, 40010033},  {203, Kind::Message, 40010034},  {300, Kind::Message, 40010003},
    {400, Kind::Message, 40010004},  {401, Kind::Message, 40010005},  {500, Kind::Message, 40010006},
    {501, Kind::Message, 34010150},  {600, Kind::Message, 40010007},  {601, Kind::Message, 40010027},
    {700, Kind::Message, 40010008},  {701, Kind::Message, 40010009},  {702, Kind::Message, 40010010},
    {703, Kind::Message, 40010011},  {704, Kind::Message, 39010020},  {800, Kind::Message, 40010012},
    {801, Kind::Message, 40010013},  {802, Kind::Message, 40010014},  {900, Kind::Message, 40010015},
    {901, Kind::Message, 40010016},  {902, Kind::Message, 40010017},  {1000, Kind::Message, 40010018},
    {1001, Kind::Message, 40010019}, {1002, Kind::Message, 40010020}, {1003, Kind::Message, 40010021},
    {1004, Kind::Message, 40010022}, {1005, Kind::Message, 40010023}, {1006, Kind::Message, 40010028},
    {1007, Kind::Message, 40010029}, {1008, Kind::Message, 40010030}, {1100, Kind::Message, 40010024},
    {1101, Kind::Message, 40010025}, {1200, Kind::Message, 40010032}, {1201, Kind::Message, 40010031},
    {1202, Kind::Message, 40010032}, {1203, Kind::Message, 40010032}, {1204, Kind::Message, 40010032},
    {1205, Kind::Message, 40010036}, {10000, Kind::Exit, 40020002},   {10001, Kind::Exit, 40020003},
    {10002, Kind::Exit, 40020004},   {10003, Kind::Exit, 40020005},   {10004, Kind::Exit, 40020006},
    {11111, Kind::Exit, 40020007},
};

// The message goes into the JSON unescaped, so it must not contain quotes or backslashes.
std::string Reply(int code, const std::string& message = "") {
    return "{\"ErrorCode\": " + std::to_string(code) + ", \"ErrorMsg\": \"" + message + "\"}";
}

// A popup opened on the scene, which passes itself and its parent to CheckResponse.
class OpenerPopup : public BasePopup {
public:
    static OpenerPopup* create() {
        auto* popup = new OpenerPopup();
        popup->initWithSize(eng::Size(300, 200), "popup_frame.png", kPopupBtn0, true);
        // autorelease hands over the reference that new created, so tests hold a plain pointer and
        // have nothing to release.
        popup->autorelease();
        return popup;
    }
};

class CheckResponseTest : public PopupTest {
protected:
    MessagePopup* Check(const std::string& text, eng::Node* layer, eng::Node* popupLayer) {
        return GGHttpCommunicator::sharedHttpCommunicator()->CheckResponse(text, json, layer, popupLayer);
    }
    void ExpectOn(const MessagePopup* popup, const eng::Node* parent, PopupParentType type) {
        // A fatal assert needs a function returning void, and it ends only this helper, not the
        // test that called it.
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getParent(), parent);
        EXPECT_EQ(popup->GetParentType(), type);
        EXPECT_EQ(popup->getZOrder(), kPopupZOrder);
        // The frame is expected at the same point whether the parent is the scene or the 300 by
        // 200 opener.
        EXPECT_EQ(popup->GetFrame()->getPosition(), eng::Vec2(480, 320));
    }
    // Filled by Check(), so a test can read the parsed reply after the call. Each test starts with
    // an empty value, because gtest builds a new fixture object for it.
    Json::Value json;
};

TEST_F(CheckResponseTest, EveryTableCodeOpensItsPopupOnTheRightParent) {
    OpenerPopup* opener = OpenerPopup::create();
    Open(opener, scene, POPUP_PARENT_SCENE);
    for (const ErrorCase& c : kErrorTable) {
        SCOPED_TRACE("ErrorCode " + std::to_string(c.code));
        const int tag = c.kind == Kind::Exit ? kTagExitMessage : kTagMessagePopup;

        // A scene passes itself twice.
        MessagePopup* onScene = Check(Reply(c.code), scene, scene);
        ExpectOn(onScene, scene, POPUP_PARENT_SCENE);
        EXPECT_EQ(onScene->getTag(), tag);
        EXPECT_EQ(onScene->GetStringId(), c.stringId);

        // A popup passes its parent and itself: messages open on it, exits on the scene.
        MessagePopup* fromPopup = Check(Reply(c.code), scene, opener);
        if (c.kind == Kind::Exit) {
            ExpectOn(fromPopup, scene, POPUP_PARENT_SCENE);
        } else {
            ExpectOn(fromPopup, opener, POPUP_PARENT_POPUP);
        }
        EXPECT_EQ(fromPopup->getTag(), tag);
        EXPECT_EQ(fromPopup->GetStringId(), c.stringId);
        // Both popups go before the next code, so messages do not pile up on the scene and the
        // opener over the table.
        onScene->removeFromParent();
        fromPopup->removeFromParent();
    }
}

// A popup passing itself as both layers is still a popup: the message is its counted child (type 2), so
// its menu stays off until the message closes. As type 1 (a scene's child) it would count nothing.
TEST_F(CheckResponseTest, APopupPassedAsBothLayersGetsTheMessageAsACountedChild) {
    OpenerPopup* opener = OpenerPopup::create();
    Open(opener, scene, POPUP_PARENT_SCENE);
    MessagePopup* message = Check(Reply(100), opener, opener);
    ExpectOn(message, opener, POPUP_PARENT_POPUP);
    EXPECT_EQ(opener->GetChildPopupCount(), 1);
    // Guards the two uses of the menu below, which would otherwise dereference null.
    ASSERT_NE(opener->GetButtonMenu(), nullptr);
    EXPECT_FALSE(opener->GetButtonMenu()->isEnabled());

    // Closing must undo both effects of opening: the opener's count drops back to 0 and its menu
    // works again.
    message->ClosePopup(message);
    EXPECT_EQ(opener->GetChildPopupCount(), 0);
    EXPECT_TRUE(opener->GetButtonMenu()->isEnabled());
}

TEST_F(CheckResponseTest, SuccessReturnsNullWithTheParsedReply) {
    // Code 1 is success. Null tells the caller that no popup was opened and that json may be used.
    EXPECT_EQ(Check("{\"ErrorCode\": 1, \"Bulra\": 7}", scene, scene), nullptr);
    EXPECT_EQ(json["Bulra"].asInt(), 7);
    EXPECT_EQ(scene->m_nChildPopupCount, 0);
}

TEST_F(CheckResponseTest, CodesOutsideTheTableShowTheServersMessage) {
    struct Case {
        std::string reply;
        int tag;
        std::string text;
    };
    // The first four rows fix the split for unknown codes: 10005 and 12345 end the app, 9999 and
    // 777 only show a message. "%s%n" must come out literally, so server text never acts as a
    // format string. A missing ErrorCode or one of the wrong type counts as 0; even the string "1"
    // is not success. An ErrorMsg that is not a string reads as empty.
    const Case cases[] = {
        {Reply(12345, "boom"), kTagExitMessage, "ErrorCode(12345) :: ErrorMsg(boom)"},
        {Reply(10005, "late"), kTagExitMessage, "ErrorCode(10005) :: ErrorMsg(late)"},
        {Reply(9999, "soft"), kTagFormattedMessage, "Msg(soft) : Code(9999)"},
        {Reply(777, "%s%n"), kTagFormattedMessage, "Msg(%s%n) : Code(777)"},
        {"{}", kTagFormattedMessage, "Msg() : Code(0)"},
        {"{\"ErrorCode\": \"1\"}", kTagFormattedMessage, "Msg() : Code(0)"},
        {"{\"ErrorCode\": [1], \"ErrorMsg\": 5}", kTagFormattedMessage, "Msg() : Code(0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        MessagePopup* popup = Check(c.reply, scene, scene);
        ExpectOn(popup, scene, POPUP_PARENT_SCENE);
        EXPECT_EQ(popup->getTag(), c.tag);
        // kRawText says that the popup carries its own text instead of a string id.
        EXPECT_EQ(popup->GetStringId(), MessagePopup::kRawText);
        EXPECT_EQ(popup->GetRawText(), c.text);
        popup->removeFromParent();
    }
}

TEST_F(CheckResponseTest, UnreadableRepliesEndTheApp) {
    // The first two do not parse. The others are valid JSON, but their top level is no object, so
    // they cannot hold an ErrorCode; a bare 1 is not success either.
    for (const char* reply : {"{\"ErrorCode\": 1,", "not json", "[1, 2]", "1", "\"text\"", "null"}) {
        SCOPED_TRACE(reply);
        MessagePopup* popup = Check(reply, scene, scene);
        ExpectOn(popup, scene, POPUP_PARENT_SCENE);
        EXPECT_EQ(popup->getTag(), kTagExitMessage);
        // The text is compared letter for letter, so its spelling is part of the expected result.
        EXPECT_EQ(popup->GetRawText(), "Error : Jason Parsing Is False!!!");
        popup->removeFromParent();
    }
}

TEST_F(CheckResponseTest, EmptyBodyOpensOneRestartMessageOnTheScene) {
    OpenerPopup* opener = OpenerPopup::create();
    Open(opener, scene, POPUP_PARENT_SCENE);
    // The opener is passed as both layers, yet the restart message must find its way to the scene.
    MessagePopup* restart = Check("", opener, opener);
    ExpectOn(restart, scene, POPUP_PARENT_SCENE);
    EXPECT_EQ(restart->getTag(), kTagRestartMessage);
    EXPECT_EQ(restart->GetStringId(), 40010040);
    // Two children count on the scene: the opener and the restart message.
    EXPECT_EQ(scene->m_nChildPopupCount, 2);

    EXPECT_EQ(Check("", scene, scene), restart) << "a second failure reuses the open restart message";
    EXPECT_EQ(scene->m_nChildPopupCount, 2);
}

TEST_F(CheckResponseTest, MissingLayersFallBackOrLeaveThePopupToTheCaller) {
    // Without a second layer the message falls back to the first.
    ExpectOn(Check(Reply(100), scene, nullptr), scene, POPUP_PARENT_SCENE);

    // With no layer at all the popup is still built and tagged but has no parent, so the caller
    // has to attach it. The empty body below follows the same rule.
    MessagePopup* loose = Check(Reply(10000), nullptr, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(loose->getTag(), kTagExitMessage);
    EXPECT_EQ(Check("", nullptr, nullptr)->getParent(), nullptr);
}

TEST_F(CheckResponseTest, MessageForAPopupThatClosedMeanwhileGoesToTheScene) {
    OpenerPopup* opener = OpenerPopup::create();
    Open(opener, scene, POPUP_PARENT_SCENE);
    // The opener has closed before the reply arrives. A message attached to it would not be seen,
    // so the scene takes it and the opener's count stays at 0.
    opener->ClosePopup(opener);
    ExpectOn(Check(Reply(100), scene, opener), scene, POPUP_PARENT_SCENE);
    EXPECT_EQ(opener->GetChildPopupCount(), 0);
}

} // namespace
