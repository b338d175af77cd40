// The code and coupon faces: typed codes checked and registered, the Zenda code the server checks, the
// partner coupons the server hands out, and the partner pages.
#include "EventPopupTest.h"

#include "EventCodes.h"

#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "input/EditBox.h"
#include "input/MenuItem.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"

#include <algorithm>
#include <cctype>

namespace event_popups_test {
namespace {

// These ids tell MessageOf which message to look for above a popup, so a different message does
// not satisfy a test.
constexpr int kMismatch = 40010032;
constexpr int kZendaReward = 39010035;
// Buttons are looked up by their image name. The three registration faces share this one, while
// the face of type 9 has another.
const char kReceive[] = "event_button_receive_n.png";

std::string Lower(std::string text) {
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Keeps what the player types apart from the code that must be sent, since the request carries the
// fixed code and not the typed text. The fields listed are those that must be present; further
// fields in the request are not checked.
struct RegistrationCase {
    const char* label;
    int type;
    const char* code;
    std::string typed;
    const char* operation;
    std::map<std::string, std::string> fields;
};

// The first row types extra text after the code, which must still match because that face compares
// only the first ten characters. The rows also differ in operation, and the last one sends the
// event's number along with the code.
const std::vector<RegistrationCase> kRegistrations = {
    {"PreRegistration",
     3,
     kReservationCode,
     Lower(kReservationCode) + " and more",
     "regist_reservation.do",
     {{"code", kReservationCode}}},
    {"Tolvane", 6, kTolvaneCode, Lower(kTolvaneCode), "regist_tolvanecoupon.do", {{"code", kTolvaneCode}}},
    {"PartnerEvent",
     8,
     kPartnerEventCode,
     Lower(kPartnerEventCode),
     "regist_eventcoupon.do",
     {{"eventidx", "8"}, {"code", kPartnerEventCode}}}};

// GoogleTest finds this overload through the argument's namespace and prints the label of a
// failing case instead of its raw bytes.
void PrintTo(const RegistrationCase& registration, std::ostream* out) {
    *out << registration.label;
}

std::string CaseName(const ::testing::TestParamInfo<RegistrationCase>& info) {
    return info.param.label;
}

class RegistrationTest : public EventPopupTest, public ::testing::WithParamInterface<RegistrationCase> {
protected:
    // The base class prepares the account, so the badge is cleared after it. The tests can then
    // expect exactly 1 after a registration and 0 after a refusal.
    void SetUp() override {
        EventPopupTest::SetUp();
        // The fixture account's gift box is not empty.
        account().NewMailBadge = 0;
    }
    // Turns the event on before opening its popup and then types and sends. It answers null when
    // the popup did not open, and the caller must check that, because a fatal assertion cannot be
    // used in a function that returns a value.
    NewEventPopup* TypeAndSend(const std::string& typed) {
        TurnOn(GetParam().type);
        NewEventPopup* popup = Open(GetParam().type);
        if (popup) {
            Type(popup, typed);
            tap(Button(popup, kReceive));
        }
        return popup;
    }
};

TEST_P(RegistrationTest, AMatchingCodeRegistersTheFixedCodeAndTheRewardWaitsInTheGiftBox) {
    ASSERT_NE(TypeAndSend(GetParam().typed), nullptr);
    ASSERT_TRUE(awaitRequests(GetParam().operation));
    // Read after the wait has succeeded, so there is at least one request to index.
    const auto sent = requestsOf(GetParam().operation);
    EXPECT_TRUE(sent[0].enciphered);
    for (const auto& [name, value] : GetParam().fields) {
        // A missing field makes at() throw, which fails the test as well.
        EXPECT_EQ(sent[0].fields.at(name), value) << name;
    }
    // A successful registration closes the popup without a tap, and the scene's count of open
    // popups has to fall back with it.
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Scene()->m_nChildPopupCount, 0);
    EXPECT_EQ(account().NewMailBadge, 1);
    EXPECT_EQ(account().Gold, 12500) << "nothing is added to the account";
    // The events of types 3 and 6 stay on after a registration; the one of type 8 is switched off.
    EXPECT_EQ(IsOn(GetParam().type), GetParam().type != 8) << "only the partner event ends";
}

TEST_P(RegistrationTest, ACodeThatDoesNotMatchIsToldAndNothingIsSent) {
    for (const std::string& typed :
         {std::string(), std::string("WRONG"), std::string(GetParam().code) + "X"}) {
        // For type 3 the last text, the code with an "X" added, could match, since what follows
        // the tenth character is ignored. It is left out here, while the two shorter texts are
        // still tried.
        if (GetParam().type == 3 && typed.size() > 10) {
            continue; // only the first ten characters count on this face
        }
        NewEventPopup* popup = TypeAndSend(typed);
        ASSERT_NE(popup, nullptr);
        MessagePopup* mismatch = MessageOf(popup, kMismatch);
        ASSERT_NE(mismatch, nullptr) << typed;
        EXPECT_EQ(mismatch->GetPopupPosition(), eng::Vec2(480, 400));
        EXPECT_EQ(popup->GetEditBox()->getText(), typed) << "left as typed";
        // The message is answered before the popup is closed, and both must be gone before the
        // next round opens a fresh popup.
        Answer(mismatch);
        TapClose(popup);
        EXPECT_EQ(Popup(), nullptr) << typed;
    }
    // The counts are taken after settling, so that a request sent late would still be noticed.
    settle();
    EXPECT_EQ(server.requestCount(GetParam().operation), 0u);
    EXPECT_EQ(account().NewMailBadge, 0);
}

INSTANTIATE_TEST_SUITE_P(Faces, RegistrationTest, ::testing::ValuesIn(kRegistrations), CaseName);

// Pairs a registration with one way its reply can fail; RegistrationFaults builds the pairs.
struct RegistrationFault {
    RegistrationCase registration;
    ReplyFault fault;
};

void PrintTo(const RegistrationFault& fault, std::ostream* out) {
    *out << fault.registration.label << ", " << fault.fault.label;
}

class RegistrationFaultTest : public EventPopupTest,
                              public ::testing::WithParamInterface<RegistrationFault> {};

TEST_P(RegistrationFaultTest, AFailedRegistrationChangesNothingAndLeavesThePopupOpen) {
    const RegistrationCase& registration = GetParam().registration;
    account().NewMailBadge = 0;
    // The fault is set before anything is sent, so the first reply already carries it.
    GetParam().fault.ApplyTo(server, registration.operation);
    TurnOn(registration.type);
    NewEventPopup* popup = Open(registration.type);
    ASSERT_NE(popup, nullptr);
    // The exact code is typed, so the local check passes and the failure can come from the reply
    // alone.
    Type(popup, registration.code);
    tap(Button(popup, kReceive));
    ASSERT_TRUE(awaitRequests(registration.operation));
    EXPECT_EQ(Popup(), popup);
    EXPECT_FALSE(popup->IsBusy());
    EXPECT_EQ(account().NewMailBadge, 0);
    // The event stays on after a failure, also for type 8, which a successful registration would
    // have ended.
    EXPECT_TRUE(IsOn(registration.type));
    // Just this kind of fault is expected to show a message here. It is answered first, and the
    // typed text must still be in the field behind it.
    if (GetParam().fault.kind == ReplyFault::kErrorCode) {
        Answer(MessageOf(popup, kFaultMessage));
        EXPECT_EQ(popup->GetEditBox()->getText(), registration.code) << "the player may send again";
        TapClose(popup);
        EXPECT_EQ(Popup(), nullptr);
    }
}

// Crosses each registration with each reply fault, so a new entry in either list is covered
// without a change here.
std::vector<RegistrationFault> RegistrationFaults() {
    std::vector<RegistrationFault> cases;
    for (const RegistrationCase& registration : kRegistrations) {
        for (const ReplyFault& fault : kReplyFaults) {
            cases.push_back({registration, fault});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Faults, RegistrationFaultTest, ::testing::ValuesIn(RegistrationFaults()),
                         [](const auto& info) {
                             // Joining both labels keeps the names apart, as GoogleTest demands
                             // for the cases of one suite.
                             return std::string(info.param.registration.label) + info.param.fault.label;
                         });

// The place, size and font size of the code field for one event type. Types 3 and 6 share a
// layout; 8 has a wider field and 9 a smaller font.
struct FieldCase {
    int type;
    eng::Size box;
    eng::Vec2 at;
    float fontSize;
};

class CodeFieldTest : public EventPopupTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(CodeFieldTest, TheCodeFieldTakesThirtyCharactersInTheAccountsBoldFont) {
    NewEventPopup* popup = Open(GetParam().type);
    ASSERT_NE(popup, nullptr);
    eng::EditBox* field = popup->GetEditBox();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getContentSize(), GetParam().box);
    EXPECT_EQ(field->getPosition(), GetParam().at);
    EXPECT_EQ(field->getFontName(), std::string("Fonts/") + account().BoldFontName);
    EXPECT_EQ(field->getFontSize(), GetParam().fontSize);
    EXPECT_EQ(field->getPlaceHolder(), GGGameData::sharedGameData()->GetStringData(40010037));
    EXPECT_EQ(field->getMaxLength(), 30);
    EXPECT_EQ(field->getReturnType(), eng::EditBox::ReturnType::Send);
    EXPECT_EQ(field->getDelegate(), popup);
    // Forty characters are typed to show that the limit is applied to the input and not merely
    // stored: thirty remain.
    EXPECT_EQ(field->typeText(std::string(40, 'a')).size(), 30u);
}

INSTANTIATE_TEST_SUITE_P(Faces, CodeFieldTest,
                         ::testing::Values(FieldCase{3, {314, 36}, {194, 54}, 30},
                                           FieldCase{6, {314, 36}, {194, 54}, 30},
                                           FieldCase{8, {585, 36}, {330, 54}, 30},
                                           FieldCase{9, {384, 36}, {226, 47}, 24}),
                         [](const auto& info) { return "Type" + std::to_string(info.param.type); });

class ZendaTest : public EventPopupTest {
protected:
    void SetUp() override {
        EventPopupTest::SetUp();
        TurnOn(9);
    }
    // Counterpart of TypeAndSend for type 9, whose event SetUp has already turned on. It too
    // answers null when the popup did not open.
    NewEventPopup* Send(const std::string& typed) {
        NewEventPopup* popup = Open(9);
        if (popup) {
            Type(popup, typed);
            tap(Button(popup, "event_button_01_n.png"));
        }
        return popup;
    }
};

TEST_F(ZendaTest, TheCodeGoesAsTypedAndTheRewardIsAddedAndShown) {
    // The server's gold is set apart from the account's 12500. The 15500 expected below is 500
    // above the server's figure, so the account has to follow the server's total and not add to
    // its own.
    server.setState("Gold", 15000);
    // These characters would break a form field if sent plainly: the "&" would end the code after
    // "ab c", and "d" would become a field of its own. Encoded, the space becomes %20, "&" %26,
    // "=" %3d and "%" %25.
    const std::string typed = "ab c&d=1%";
    NewEventPopup* popup = Send(typed);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(awaitRequests("event_zenda.do"));
    const auto sent = requestsOf("event_zenda.do");
    EXPECT_TRUE(sent[0].enciphered);
    EXPECT_EQ(sent[0].fields.at("code"), "ab%20c%26d%3d1%25")
        << "percent-encoded: one field, whatever it holds";
    EXPECT_EQ(sent[0].fields.count("d"), 0u);

    MessagePopup* reward = MessageOf(popup, kZendaReward);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getZOrder(), kPopupZOrder);
    EXPECT_EQ(account().Gold, 15500);
    // The card must have been added under this key; at() throws if it was not.
    const XmanCardInfo& card = account().XmanCardInfoMap.at(941);
    EXPECT_EQ(card.XManBaseIdx, 72000400);
    EXPECT_EQ(card.XManLevel, 2);
    EXPECT_EQ(card.XManExp, 0);
    EXPECT_EQ(card.IsNew, 1);
    EXPECT_EQ(account().TopBarCardBadge, 1);
    EXPECT_EQ(account().ItemInfoMap.at(52010004).ItemNum, 8);
    EXPECT_FALSE(IsOn(9));

    Answer(reward);
    // Unlike the registration faces, this one does not close by itself after a success, so the
    // test closes it by hand.
    EXPECT_EQ(Popup(), popup) << "the face stays under its message";
    TapClose(popup);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Scene()->m_nChildPopupCount, 0);
}

TEST_F(ZendaTest, AnEmptyCodeSendsNothingAndShowsNothing) {
    NewEventPopup* popup = Send("");
    ASSERT_NE(popup, nullptr);
    settle();
    EXPECT_EQ(server.requestCount("event_zenda.do"), 0u);
    // Looks for a message of any id, so neither a mismatch nor a reward may appear.
    EXPECT_EQ(find<MessagePopup>(popup), nullptr);
    EXPECT_TRUE(IsOn(9));
}

// Builds on ZendaTest, so the event is already on and Send is at hand for each fault.
class ZendaFaultTest : public ZendaTest, public ::testing::WithParamInterface<ReplyFault> {};

TEST_P(ZendaFaultTest, AFailedReplyAddsNothingButStillEndsTheEvent) {
    GetParam().ApplyTo(server, "event_zenda.do");
    NewEventPopup* popup = Send("CODE-1");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(awaitRequests("event_zenda.do"));
    // This is where the face differs from the registrations: the event ends even though the reply
    // failed and nothing was granted.
    EXPECT_FALSE(IsOn(9));
    EXPECT_EQ(account().Gold, 12500);
    // Uses count because the entry must be absent, and at() would throw here.
    EXPECT_EQ(account().XmanCardInfoMap.count(941), 0u);
    EXPECT_EQ(MessageOf(popup, kZendaReward), nullptr);
    EXPECT_FALSE(popup->IsBusy());
    if (GetParam().kind == ReplyFault::kErrorCode) {
        Answer(MessageOf(popup, kFaultMessage));
        TapClose(popup);
        EXPECT_EQ(Popup(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ZendaFaultTest, ::testing::ValuesIn(kReplyFaults),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ZendaTest, ThePartnerShopButtonOpensTheShopsPageWhileTheEventRunsAndNothingIsOut) {
    NewEventPopup* popup = Open(9);
    ASSERT_NE(popup, nullptr);
    eng::MenuItem* shop = Button(popup, "event_button_quayfair_n.png");
    ASSERT_NE(shop, nullptr);
    tap(shop);
    ASSERT_EQ(JavaCalls("OpenLink").size(), 1u);
    EXPECT_NE(JavaCalls("OpenLink")[0].describe().find("https://example.com/shop"), std::string::npos);

    // Holding the answer keeps the popup busy for as long as the test needs, so the second tap on
    // the shop button certainly falls into that time.
    server.holdAnswers("event_zenda.do");
    Type(popup, "CODE-1");
    tap(Button(popup, "event_button_01_n.png"));
    // Waits for the arrival of the request and not for its answer, which is being held back.
    ASSERT_TRUE(server.waitForRequests("event_zenda.do", 1));
    tap(shop);
    // The answer is let through before the shop's event is erased, so the last tap no longer meets
    // a popup waiting for its reply.
    server.releaseHeld();
    settle();
    GGGameData::sharedGameData()->EraseEventType(18);
    tap(shop);
    EXPECT_EQ(JavaCalls("OpenLink").size(), 1u) << "not while busy, nor without the shop's event";
}

class CouponTest : public EventPopupTest {
protected:
    eng::MenuItem* CouponButton(NewEventPopup* popup) const {
        // The coupon faces use different images for the same button: type 7 has its own, and type
        // 11, the other one opened here, takes the second.
        return Button(popup, popup->GetType() == 7 ? "event_button_coupon_n.png" : "event_button_02_n.png");
    }
};

// Relies on the coupon the fixture account starts with. The other coupon tests clear it first,
// since a held coupon switches the button off.
TEST_F(CouponTest, AHeldCouponIsShownAtOnceAndItsButtonIsOff) {
    NewEventPopup* popup = Open(7);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetCouponLabel(), nullptr);
    EXPECT_EQ(popup->GetCouponLabel()->getString(), "TV-2041");
    EXPECT_EQ(popup->GetCouponLabel()->getPosition(), eng::Vec2(358, 54));
    EXPECT_FALSE(CouponButton(popup)->isEnabled());
}

TEST_F(CouponTest, TheTolvaneCouponIsAskedForShownAndKeptAndMayBeAskedForAgain) {
    account().TolvaneCoupon.clear();
    NewEventPopup* popup = Open(7);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetCouponLabel()->getString(), "");
    ASSERT_TRUE(CouponButton(popup)->isEnabled());
    tap(CouponButton(popup));
    ASSERT_TRUE(awaitRequests("request_tolvanecoupon.do"));
    EXPECT_TRUE(requestsOf("request_tolvanecoupon.do")[0].enciphered);
    EXPECT_EQ(popup->GetCouponLabel()->getString(), "TV-5150");
    EXPECT_EQ(account().TolvaneCoupon, "TV-5150");
    // A coupon received while the popup is open does not switch the button off, although one
    // already held when it opens does. The second tap can therefore send another request.
    EXPECT_TRUE(CouponButton(popup)->isEnabled());
    EXPECT_EQ(Popup(), popup);
    tap(CouponButton(popup));
    // The number is a total, so the first request is included.
    EXPECT_TRUE(awaitRequests("request_tolvanecoupon.do", 2));
}

class CouponFaultTest : public CouponTest, public ::testing::WithParamInterface<ReplyFault> {};

TEST_P(CouponFaultTest, AFailedCouponReplyKeepsTheAccountsCoupon) {
    GetParam().ApplyTo(server, "request_tolvanecoupon.do");
    account().TolvaneCoupon.clear();
    NewEventPopup* popup = Open(7);
    ASSERT_NE(popup, nullptr);
    tap(CouponButton(popup));
    ASSERT_TRUE(awaitRequests("request_tolvanecoupon.do"));
    EXPECT_EQ(account().TolvaneCoupon, "");
    // The label and the account must agree after a failure: both stay as they were when the popup
    // opened.
    EXPECT_EQ(popup->GetCouponLabel()->getString(), "");
    EXPECT_FALSE(popup->IsBusy());
}

INSTANTIATE_TEST_SUITE_P(Faults, CouponFaultTest, ::testing::ValuesIn(kReplyFaults),
                         [](const auto& info) { return std::string(info.param.label); });

struct ParvexCase {
    int level;
    bool enabled;
};

class ParvexTest : public CouponTest, public ::testing::WithParamInterface<ParvexCase> {};

// The two cases sit on either side of the limit, 4 refused and 5 allowed. The button is tapped in
// both, so the refusal is checked by the missing request and not just by how the button looks.
TEST_P(ParvexTest, TheParvexCouponIsForAccountsAboveLevelFour) {
    account().TolvaneCoupon.clear();
    account().Level = GetParam().level;
    NewEventPopup* popup = Open(11);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CouponButton(popup)->isEnabled(), GetParam().enabled);
    EXPECT_EQ(popup->GetCouponLabel()->getPosition(), eng::Vec2(226, 47));
    tap(CouponButton(popup));
    settle();
    EXPECT_EQ(server.requestCount("request_parvexcoupon.do"), GetParam().enabled ? 1u : 0u);
    // This partner's coupon is kept in the same account field as the one of type 7, so the two
    // faces show and overwrite one value.
    EXPECT_EQ(account().TolvaneCoupon, GetParam().enabled ? "TV-5150" : "");
    EXPECT_EQ(popup->GetCouponLabel()->getString(), account().TolvaneCoupon);
}

INSTANTIATE_TEST_SUITE_P(Levels, ParvexTest, ::testing::Values(ParvexCase{4, false}, ParvexCase{5, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

class StorePageTest : public EventPopupTest, public ::testing::WithParamInterface<int> {};

TEST_P(StorePageTest, TheDownloadButtonOpensThePartnerGamesStorePageEvenWhileBusy) {
    NewEventPopup* popup = Open(GetParam());
    ASSERT_NE(popup, nullptr);
    // Busy is set by hand, with no request under way. The tap must work all the same, in contrast
    // to the shop button of type 9, which does nothing while its popup is busy.
    popup->SetBusy(true);
    tap(Button(popup, "event_button_down_n.png"));
    ASSERT_EQ(JavaCalls("OpenLink").size(), 1u);
    EXPECT_NE(JavaCalls("OpenLink")[0].describe().find(kTolvaneStoreURL), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Faces, StorePageTest, ::testing::Values(6, 7));

} // namespace
} // namespace event_popups_test
