// The gift box's replies: the gift list, and a gift received from a box listing one gift of every kind.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "popups/social/MailPopup.h"

namespace {

// A fixed list of five gifts, with types 0, 1, 2, 4 and 5. The first three carry only a value, the
// fourth only an index and the last both.
const char kGiftBox[] = R"({"ErrorCode":1,"GiftInfo":[
{"DBIdx":1,"FromType":0,"GiftType":0,"GiftValue":100},{"DBIdx":2,"FromType":0,"GiftType":1,"GiftValue":5},
{"DBIdx":3,"FromType":0,"GiftType":2,"GiftValue":10},{"DBIdx":4,"FromType":0,"GiftType":4,"GiftIdx":52010001},
{"DBIdx":5,"FromType":0,"GiftType":5,"GiftIdx":72000101,"GiftValue":3}]})";

MailPopup* OpenMail(BaseScene* scene) {
    MailPopup* mail = MailPopup::create(eng::Size(960, 640));
    if (mail) {
        scene->addChild(mail);
    }
    return mail;
}

void GiftBox(BaseScene* scene, std::string_view body) {
    if (MailPopup* mail = OpenMail(scene)) {
        mail->Response_GiftBox(nullptr, fuzzing::Reply(body));
    }
}

void ReceiveGift(BaseScene* scene, std::string_view body) {
    if (MailPopup* mail = OpenMail(scene)) {
        // The fixed list goes in first, so the request and the reply under test meet a filled box.
        // Only the last reply comes from the input.
        mail->Response_GiftBox(nullptr, fuzzing::Reply(kGiftBox));
        mail->Request_ReceiveGift(1, true);
        mail->Response_ReceiveGift(nullptr, fuzzing::Reply(body));
    }
}

const fuzzing::RegisterReply kGiftBoxReply("get_giftbox", GiftBox);
const fuzzing::RegisterReply kReceiveGift("receive_gift", ReceiveGift);

} // namespace
