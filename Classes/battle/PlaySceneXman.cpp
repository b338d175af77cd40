/*
 * Shows the pick-up effect at the cannon and handles the choice and announcement of enemy X-Men.
 * ChooseEnemyXmen fills the g_XMan slots, and the two notice methods later announce a slot through
 * NotifyAppearXman, with enemyXmanIndex marking the current one.
 */
#include "battle/PlayScene.h"

#include "battle/EffAnim.h"
#include "battle/GGStageManager.h"
#include "battle/GGUnitKim.h"
#include "battle/GGUnitManager.h"
#include "data/GGGameData.h"
#include "data/PlayInfo.h"

namespace {

// The cupid train's pick-up tags: two of gold, two of heal, two of mana.
constexpr int kTagGoldFirst = 210;
constexpr int kTagManaLast = 215;

} // namespace

void PlayScene::GetItem(int tag) {
    // Tag 209 must be refused here: (209 - 210) / 2 rounds to 0 and would show the first effect.
    if (tag < kTagGoldFirst || tag > kTagManaLast) {
        return;
    }
    // Each pair of tags shares one effect: 212 and 213 both give 1, the effect after
    // kAnimEff_Fx_get_01.
    const int kindOfPickUp = (tag - kTagGoldFirst) / 2;
    EffAnim* eff = EffAnim::create();
    eff->SetInfo(static_cast<_kAnimEff>(kAnimEff_Fx_get_01 + kindOfPickUp), 0, 0, 0);
    eff->setScale(2.0f);
    const eng::Vec2 at = GGGameData::sharedGameData()->m_CannonPos;
    eff->setPosition(eng::Vec2(at.x, at.y + 50));
    addChild(eff, cannon ? cannon->getZOrder() + 1 : 0);
    eff->PlayAnim(false, this, &PlayScene::onFinishAnimEff);
}

void PlayScene::ChooseEnemyXmen() {
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    const int count = GGGameData::sharedGameData()->StageKind == kStageKind_Event ? 3 : 1;
    for (int i = 0; i < count; ++i) {
        g_XMan[i] = units->SelectXman();
        if (g_XMan[i] != kAnimChar_UnDefined) {
            units->AddXmanAsync(g_XMan[i], i);
        }
    }
}

void PlayScene::NotifyBlockXman() {
    GGUnitManager* units = GGUnitManager::sharedUnitManager();
    if (!GGStageManager::sharedStageManager()->IsAppearXmanForNew()) {
        return;
    }
    enemyXmanIndex = 0;
    g_XMan[0] = units->GetXmanKind(0);
    // A slot whose X-Man is still out, or that has none, has nothing to announce.
    if (g_XMan[0] != kAnimChar_UnDefined && !units->GetXmanUnit(0)) {
        NotifyAppearXman(g_XMan[0]);
    }
}

void PlayScene::NextEventXmanNotice() {
    ++enemyXmanIndex;
    // Slots run from 0 to 2. A step from 2 to 3 is set back to 2 and ends the notices, keeping the
    // index valid for g_XMan.
    if (enemyXmanIndex > 2) {
        enemyXmanIndex = 2;
        firstXmanNotice = false;
        return;
    }
    const int wave = GGUnitManager::sharedUnitManager()->GetXmanAppearWave(enemyXmanIndex);
    // Wave 0 means this slot has no appearance wave, which also ends the notices.
    if (wave == 0) {
        firstXmanNotice = false;
        return;
    }
    if (wave == GGGameData::sharedGameData()->m_PlayInfo.WaveCount &&
        g_XMan[enemyXmanIndex] != kAnimChar_UnDefined) {
        NotifyAppearXman(g_XMan[enemyXmanIndex]);
    }
}
