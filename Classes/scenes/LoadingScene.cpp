/*
 * Fills the pause before a battle with a random picture, its caption, a tip and a looping
 * animation, and meanwhile drops sprite frames from the cache. init schedules Update_HalfSec,
 * whose tick count alone decides when PlayScene takes over; nothing here waits for a load to
 * finish. Leaving the scene runs destroy, which stops the timer and frees the effect, its
 * animation and the unused textures.
 */
#include "scenes/LoadingScene.h"

#include "app/EmptyScene.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "base/Director.h"
#include "base/Random.h"
#include "battle/EffAnim.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"
#include "resources/TextureCache.h"
#include "scenes/LoadingTips.h"

#include <cstdio>

namespace {

constexpr float kTickSeconds = 0.5f;
// The battle starts on the tick after this many (5.5 s).
constexpr int kTicksBeforeBattle = 10;
constexpr int kCaptionBase = 31010210;
constexpr int kLoadingFrames = 17;
constexpr float kLoadingSeconds = 1.5f;

const char* const kDroppedSheets[] = {
    "BasicUI/common_button_packing.plist",
    "BasicUI/item_thumb_packing.plist",
    "BasicUI/skill_thumb_01.plist",
    "BasicUI/xman_thumb_packing.plist",
    "BasicUI/popup_button_packing.plist",
    "UI1/Popup/pub_flag_packing.plist",
    "BasicUI/Pub/pub_button_packing.plist",
    "UI2/Ready/item_cannon_packing.plist",
    "UI2/Ready/item_detailview_packing.plist",
    "UI2/Ready/skill_card_packing.plist",
    "UI2/Ready/skill_preview_01.plist",
    "UI2/Ready/xman_full_packing.plist",
    "UI2/Ready/xman_slot_packing.plist",
    "UI2/Result/result_button_packing.plist",
    "UI2/Select/map_button_castle_packing.plist",
    "UI2/Select/map_enemy_packing.plist",
    "Event/popup_banner_packing.plist",
    "Eff/Fx_floor_01.plist",
    "Eff/Fx_click_01.plist",
    "Eff/Fx_click_02.plist",
    "Eff/Fx_unlock_01.plist",
    "Eff/Fx_dice_b.plist",
    "Eff/Fx_full_01.plist",
};

void AddLabel(eng::Node* parent, int stringId, const eng::Size& box, const eng::Vec2& position) {
    if (eng::LabelTTF* label = GGGameData::sharedGameData()->GetStringLabelTTF(stringId, box)) {
        label->setPosition(position);
        parent->addChild(label);
    }
}

} // namespace

eng::Scene* LoadingScene::scene() {
    return MakeScene<LoadingScene>(kSceneLayerLoading);
}

int LoadingScene::PictureNumber(long draw) {
    // The draw gives 1 to 9, and 7 is replaced by 1, which makes picture 1 twice as likely as the
    // others. A draw of 15 gives 15 % 9 + 1 = 7, hence 1.
    const int number = static_cast<int>(draw % 9) + 1;
    return number == 7 ? 1 : number;
}

bool LoadingScene::init() {
    // Emptied before the base scene and the menu are built, so that any frames they load are kept.
    eng::SpriteFrameCache::instance().removeSpriteFrames();
    if (!BaseScene::init() || !AddMainMenu()) {
        return false;
    }
    m_nTicks = 0;
    schedule(&LoadingScene::Update_HalfSec, kTickSeconds);

    const int number = PictureNumber(eng::Random::next());
    char file[32];
    std::snprintf(file, sizeof file, "Eff/Img/intro_%02d.png", number);
    const eng::Size window = eng::Director::instance().getWinSize();
    if (eng::Sprite* picture = eng::Sprite::create(GGCommonUtil::FilePath_Smart(file))) {
        picture->setPosition(window.width / 2, window.height / 2);
        addChild(picture, 0);
        // Caption and file share the number, so they belong together: picture 3 takes string
        // 31010213. Caption and tip are children of the picture and are missing when it is.
        AddLabel(picture, kCaptionBase + number, {870, 100}, {480, 576});
        AddTip(picture);
    }

    // Has to be loaded before the effect below plays it; destroy unloads it again.
    GGAnimationManager::sharedAnimationManager()->LoadEffAnim(kAnimEff_loading_circle, kLoadingFrames,
                                                              kLoadingSeconds);
    if ((m_pEffect = EffAnim::create())) {
        m_pEffect->SetInfo(kAnimEff_loading_circle, 0, 0, 0);
        m_pEffect->PlayAnim(true);
        m_pEffect->setPosition(480, 124);
        addChild(m_pEffect);
    }
    RemoveAllPList();
    return true;
}

void LoadingScene::AddTip(eng::Node* picture) {
    LoadingTips& tips = LoadingTips::Shared();
    tips.LoadIfEmpty();
    const int tip = tips.Draw();
    // A draw of 0 or less means that there is no tip to show.
    if (tip > 0) {
        AddLabel(picture, tip, {870, 74}, {480, 57});
    }
}

void LoadingScene::RemoveAllPList() {
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    for (const char* sheet : kDroppedSheets) {
        // This drops the frames; their textures stay in the texture cache until destroy removes
        // the unused ones.
        frames.removeSpriteFramesFromFile(GGCommonUtil::FilePath_Smart(sheet));
    }
}

void LoadingScene::Update_HalfSec(float) {
    GGGameData::sharedGameData()->m_LobbyLeft = 0;
    if (++m_nTicks <= kTicksBeforeBattle) {
        return;
    }
    // Starting again from 0 keeps a further tick, should one come before the scene is gone, from
    // replacing it a second time.
    m_nTicks = 0;
    eng::Director::instance().replaceScene(EmptyScene<PlayScene>::scene());
}

void LoadingScene::onExit() {
    BaseScene::onExit();
    destroy();
}

// The order matters. The effect is stopped and removed before its animation is unloaded, and the
// children go before the texture purge, since a texture that a sprite still holds counts as used
// and would stay in memory.
void LoadingScene::destroy() {
    unschedule(&LoadingScene::Update_HalfSec);
    if (m_pEffect) {
        m_pEffect->stopAllActions();
        m_pEffect->removeFromParent(true);
        // Cleared so that a second call skips the effect instead of touching a removed node.
        m_pEffect = nullptr;
    }
    GGAnimationManager::sharedAnimationManager()->UnLoadEffAnimation(kAnimEff_loading_circle);
    removeAllChildren(true);
    m_pMainMenu = nullptr;
    eng::TextureCache::instance().removeUnusedTextures();
}
