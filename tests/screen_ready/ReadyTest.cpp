#include "ReadyTest.h"

#include "app/BasePopup.h"
#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "nodes/Scene.h"

namespace ready_test {

void ReadyTest::SetUp() {
    ScreenTest::SetUp();
    SignInFixtureAccount();
}

void ReadyTest::SignInFixtureAccount() {
    GGGameData* data = GGGameData::sharedGameData();
    AccountInfo& a = account();
    a.SetNickName("Fixture");
    a.Gold = 5000;
    a.Gem = 100;
    a.Bulra = 10;
    a.Level = 12;
    a.CanonLevel = 1;
    a.StorageLevel = 1;
    a.KangSkill = 2;
    a.YouSkill = 2;
    a.LeeSkill = 3;
    a.XManSlotCount = 2;
    data->AddStage(1);
    XmanInfo xman;
    xman.XManBaseIdx = 72000100;
    xman.XManLevel = 2;
    a.XmanInfoMap[xman.XManBaseIdx] = xman;
    SkillInfo skill;
    skill.SkillBaseIdx = 61010200;
    skill.SkillLevel = 2;
    a.SkillInfoMap[skill.SkillBaseIdx] = skill;
}

void ReadyTest::SetText(int id, const std::string& text) {
    GGGameData::sharedGameData()->m_mapStringData[id].String = text;
}

ReadyScene* ReadyTest::OpenReady(int stageKind, int stageKey) {
    GGGameData::sharedGameData()->StageKind = stageKind;
    GGGameData::sharedGameData()->StageKey = stageKey;
    runScene(ReadyScene::scene());
    return Ready();
}

void ReadyTest::ShowTab(int tab) {
    tap(Ready()->GetTabButton(tab));
}

void ReadyTest::tapPopupButton(BasePopup* popup, int buttonTag) {
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetButtonMenu(), nullptr);
    seconds(0.25);
    tap(popup->GetButtonMenu()->getChildByTag(buttonTag));
}

bool ReadyTest::LeftFor(const std::string& layerName) {
    return framesUntil([&] {
        eng::Node* layer = firstLayer();
        return layer && (layer->describe() == layerName);
    });
}

} // namespace ready_test
