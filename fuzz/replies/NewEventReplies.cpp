// The event popup's replies: the code registrations, the Zenda code's reward and the partner coupons, each
// fed to the face that sends its request.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "popups/social/NewEventPopup.h"

namespace {

// Both the popup type and the response are template arguments, so each instantiation is a plain
// function that RegisterReply can store as a ReplyHandler. EventReply<9,
// &NewEventPopup::Response_ZendaEvent>, for instance, opens type 9 and feeds the body to that one
// member.
template <int kType, void (NewEventPopup::*kResponse)(eng::HttpClient*, eng::HttpResponse*)>
void EventReply(BaseScene* scene, std::string_view body) {
    NewEventPopup* popup = NewEventPopup::create(kType);
    if (!popup) {
        return;
    }
    // The popup gets its parent and joins the scene before the reply is fed, so the response runs
    // on an attached popup.
    popup->SetParentType(scene, POPUP_PARENT_SCENE);
    scene->addChild(popup, kPopupZOrder);
    (popup->*kResponse)(nullptr, fuzzing::Reply(body));
}

// Constructing this object is what registers the handler. The string must match an input's first
// line exactly, so renaming it cuts off the inputs saved under it.
const fuzzing::RegisterReply kReservation("regist_reservation",
                                          EventReply<3, &NewEventPopup::Response_RegistReservation>);
const fuzzing::RegisterReply kTolvaneCode("regist_tolvanecoupon",
                                          EventReply<6, &NewEventPopup::Response_RegistTolvaneCoupon>);
const fuzzing::RegisterReply kTolvaneCoupon("request_tolvanecoupon",
                                            EventReply<7, &NewEventPopup::Response_TolvaneCoupon>);
const fuzzing::RegisterReply kEventCoupon("regist_eventcoupon",
                                          EventReply<8, &NewEventPopup::Response_RegistEventCoupon>);
const fuzzing::RegisterReply kZenda("event_zenda", EventReply<9, &NewEventPopup::Response_ZendaEvent>);
const fuzzing::RegisterReply kParvexCoupon("request_parvexcoupon",
                                           EventReply<11, &NewEventPopup::Response_ParvexCoupon>);

} // namespace
