// The ready scene's start replies and its pages' purchase, pick, upgrade and line-up replies.
#include "FuzzEnvironment.h"
#include "ReplyHandlers.h"

#include "app/BaseScene.h"
#include "scenes/ReadyScene.h"
#include "scenes/ReadySceneItemPage.h"
#include "scenes/ReadySceneSkillPage.h"
#include "scenes/ReadySceneXmanPage.h"

namespace {

// Layer is both the class created and the class whose member takes the reply, so the same steps
// serve the ready scene and its three pages. A page is added straight to the given scene, with no
// ReadyScene around it. The qualified fuzzing::Reply wraps the body as a response, while the bare
// name means this handler.
template <class Layer, void (Layer::*kResponse)(eng::HttpClient*, eng::HttpResponse*)>
void Reply(BaseScene* scene, std::string_view body) {
    // If creation fails, the body is dropped and the input ends without reaching a response.
    if (Layer* layer = Layer::create()) {
        scene->addChild(layer);
        (layer->*kResponse)(nullptr, fuzzing::Reply(body));
    }
}

const fuzzing::RegisterReply kStartPlay("start_play", Reply<ReadyScene, &ReadyScene::Response_StartPlay>);
// The registered spelling is compared byte for byte with an input's first line, so it has to stay
// as it is for saved inputs to find this handler.
const fuzzing::RegisterReply kStartExtreme("start_extreamstageplay",
                                           Reply<ReadyScene, &ReadyScene::Response_StartExtreamStagePlay>);
const fuzzing::RegisterReply kStartEvent("start_eventstageplay",
                                         Reply<ReadyScene, &ReadyScene::Response_StartEventStagePlay>);
// The item page takes four replies, each on a page newly created for that input, so no purchase or
// upgrade carries over through the page object itself.
const fuzzing::RegisterReply kBuyItem("buy_item",
                                      Reply<ReadySceneItemPage, &ReadySceneItemPage::Response_BuyItem>);
const fuzzing::RegisterReply kPickItem("pick_item",
                                       Reply<ReadySceneItemPage, &ReadySceneItemPage::Response_PickItem>);
const fuzzing::RegisterReply
    kUpgradeCanon("upgrade_canon", Reply<ReadySceneItemPage, &ReadySceneItemPage::Response_UpgradeCanon>);
const fuzzing::RegisterReply
    kUpgradeStorage("upgrade_manastorage",
                    Reply<ReadySceneItemPage, &ReadySceneItemPage::Response_UpgradeManaStorage>);
const fuzzing::RegisterReply kBuySkill("buy_skill",
                                       Reply<ReadySceneSkillPage, &ReadySceneSkillPage::Response_BuySkill>);
const fuzzing::RegisterReply
    kUpgradeSkill("upgrade_skill", Reply<ReadySceneSkillPage, &ReadySceneSkillPage::Response_UpgradeSkill>);
const fuzzing::RegisterReply
    kChangeSkill("change_skill", Reply<ReadySceneSkillPage, &ReadySceneSkillPage::Response_ChangeSkill>);
const fuzzing::RegisterReply kBuyXman("buy_xman",
                                      Reply<ReadySceneXmanPage, &ReadySceneXmanPage::Response_BuyXMan>);
const fuzzing::RegisterReply
    kUpgradeXman("upgrade_xman", Reply<ReadySceneXmanPage, &ReadySceneXmanPage::Response_UpgradeXMan>);
const fuzzing::RegisterReply kEmploy("employ_xman",
                                     Reply<ReadySceneXmanPage, &ReadySceneXmanPage::Response_EmployXMan>);
const fuzzing::RegisterReply kSlot("buy_xmanslot2",
                                   Reply<ReadySceneXmanPage, &ReadySceneXmanPage::Response_BuyXManSlot>);

} // namespace
