/*
 * Rolls a die, stores the face for the battle and shows the result before play goes on.
 * StartAction drops the die and, after the roll, its sequence calls ShowFace, which draws the
 * number, swaps the die for a still face and puts up a text bar. The bar's timer then calls
 * EndAutoUsing, so the chain depends on each sprite's actions running to their end.
 */
#include "battle/ItemDice.h"

#include "actions/ActionMove.h"
#include "actions/ActionScale.h"
#include "actions/Delay.h"
#include "actions/EaseElastic.h"
#include "actions/Sequence.h"
#include "app/GGCommonUtil.h"
#include "battle/PlayScene.h"
#include "data/GGGameData.h"
#include "resources/LabelTTF.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>

namespace {

constexpr int kDieTag = 201;
constexpr int kOverlayZ = 61;
constexpr float kDieScale = 2.0f;
constexpr float kDropSeconds = 0.25f;
constexpr float kRollSeconds = 1.3f;
constexpr float kBarSeconds = 2.0f;
constexpr float kElasticPeriod = 0.3f;
constexpr int kDiceTextId = 33010208;
constexpr int kRollSound = 90;
const eng::Vec2 kLanding(480, 320);
const eng::Vec2 kBarPosition(480, 180);

constexpr int kFaces = 6;

// 91 for faces 1 and 2, 92 for 3 and 4, 93 for 5 and 6.
int FaceSound(int face) {
    return 91 + (face - 1) / 2;
}

eng::FiniteTimeAction* ElasticScale(float scale) {
    return eng::EaseElasticOut::create(eng::ScaleTo::create(1.0f, scale), kElasticPeriod);
}

} // namespace

bool ItemDice::init() {
    if (!GGItem::init()) {
        return false;
    }
    SetInfo(kUseItem_Dice, true);
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(
        GGCommonUtil::FilePath_Smart("Eff/Fx_dice_b.plist"));
    return true;
}

std::string ItemDice::FaceText(const char* text, int face) {
    std::string shown = text ? text : "";
    // Only the first "%d" is replaced, as plain text, so "x%d" with face 4 becomes "x4" and other
    // percent signs stay as they are. Null text gives an empty string.
    const std::size_t at = shown.find("%d");
    if (at != std::string::npos) {
        shown.replace(at, 2, std::to_string(face));
    }
    return shown;
}

// The end action passed in is not used; this item finishes through the bar's timer in ShowFace.
void ItemDice::StartAction(eng::FiniteTimeAction*) {
    PlaySound(kRollSound, false);
    EffAnim* die =
        AddLoopingEffect(kAnimEff_Fx_dice_a, 6201, kDieTag, kDieScale, eng::Vec2(480, 640), kOverlayZ);
    if (!die) {
        return;
    }
    // The die falls from y = 640 to 320 in 0.25 s and rolls there for 1.3 s, so the face appears
    // after 1.55 s.
    die->runAction(eng::Sequence::create(eng::MoveTo::create(kDropSeconds, kLanding),
                                         eng::Delay::create(kRollSeconds),
                                         eng::CallbackAction::create(this, &ItemDice::ShowFace)));
}

void ItemDice::ShowFace(eng::Node* die) {
    PlayScene* battle = Battle();
    if (!battle || !die) {
        return;
    }
    GGGameData* data = GGGameData::sharedGameData();
    // Drawn once and reused for the sound, the stored value, the picture and the text, so they all
    // agree.
    const int face = data->GetItemDiceNum();
    // A face the die does not have (a bad dice table) would borrow another item's sound.
    if (face >= 1 && face <= kFaces) {
        PlaySound(FaceSound(face), false);
    } else {
        GGCommonUtil::LOG("ItemDice: the dice table gave face %d; no face sound", face);
    }
    data->m_PlayInfo.DiceNum = face;

    eng::Node* shown = eng::Node::create();
    char faceFrame[32];
    std::snprintf(faceFrame, sizeof faceFrame, "Fx_dice_b_%02d.png", face);
    // The halo is added first so that the face is drawn over it; a frame that is missing is
    // skipped. Face 3 uses "Fx_dice_b_03.png".
    for (const char* frame : {"Fx_dice_halo.png", static_cast<const char*>(faceFrame)}) {
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) {
            shown->addChild(sprite);
        }
    }
    shown->setPosition(die->getPosition());
    shown->runAction(eng::Sequence::create(ElasticScale(1.1f), ElasticScale(1.0f), LeaveAction()));
    battle->addChild(shown, kOverlayZ);
    {
        // This runs from the die's own action, and removal may drop the last reference to it, so
        // the extra one keeps the die alive until the block ends.
        eng::RefPtr<eng::Node> keep(die);
        die->stopAllActions();
        die->removeFromParent(true);
    }

    // The battle waits on the bar's timer even when its picture or text is missing.
    eng::Node* bar = eng::Node::create();
    bar->setPosition(kBarPosition);
    if (eng::Sprite* picture =
            eng::Sprite::create(GGCommonUtil::FilePath_Smart("UI1/Popup/common_textbar_01.png"))) {
        bar->addChild(picture);
    }
    const std::string text = FaceText(data->GetStringData(kDiceTextId), face);
    if (eng::LabelTTF* label = data->CreateTTF(text.c_str(), nullptr, 28, eng::Color4B{255, 255, 255, 255},
                                               eng::TextHAlignment::Center, eng::TextVAlignment::Center,
                                               false, eng::Size(400, 100))) {
        bar->addChild(label);
    }
    // The timer sits on the bar node itself, so it needs neither child.
    bar->runAction(eng::Sequence::create(eng::Delay::create(kBarSeconds),
                                         eng::CallbackAction::create(this, &ItemDice::EndAutoUsing)));
    battle->addChild(bar, kOverlayZ);
}
