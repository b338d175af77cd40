/*
 * Builds a row of digit sprites under one container node. Each character is turned into a frame
 * name, and each frame found becomes a child at the running width, whose final value is the
 * container's width. The integer overload only formats its value and hands it to the string one.
 */
#include "battle/GGNumber.h"

#include "actions/ActionFade.h"
#include "actions/ActionMove.h"
#include "actions/Delay.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "app/GGCommonUtil.h"
#include "base/RefPtr.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* const kComboSheet = "UI1/Play/play_combo_packing.plist";

// Frame number of a digit: '1'..'9' are 01..09 and '0' is 10; 0 for a character without a frame.
int DigitFrameNumber(char c) {
    if (c == '0') {
        return 10;
    }
    return c >= '1' && c <= '9' ? c - '0' : 0;
}

// Appends the frame's sprite at the running width and starts its rise and fade; a missing frame is
// logged and left out.
void AddPiece(eng::Sprite* container, const std::string& frameName, const eng::FiniteTimeAction& riseAndFade,
              float& width, float& height) {
    eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().spriteFrameByName(frameName);
    eng::Sprite* piece = frame ? eng::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (!piece) {
        GGCommonUtil::LOG("GGNumber: no frame %s", frameName.c_str());
        return;
    }
    // Anchored at the left middle, so x is the piece's left edge: pieces 20 and 30 wide land at 0
    // and 20 and leave the running width at 50.
    piece->setAnchorPoint(eng::Vec2(0, 0.5f));
    piece->setPosition(width, 0);
    width += piece->getContentSize().width;
    height = std::max(height, piece->getContentSize().height);
    container->addChild(piece);
    piece->runAction(riseAndFade.clone());
}

} // namespace

GGNumber* GGNumber::sharedGameData() {
    // Created on the first call and kept for the rest of the run.
    static GGNumber* const shared = new GGNumber();
    return shared;
}

eng::Node* GGNumber::CreateNumberCombo(NUMBER_TYPE type, const std::string& digits, bool withSuffix) {
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(kComboSheet));
    const char* style = type == NUMBER_TYPE_BIG ? "b" : "s";

    eng::Sprite* container = eng::Sprite::create();
    if (!container) {
        return nullptr;
    }
    // Only a template: a running action belongs to one node, so AddPiece gives each piece its own
    // clone.
    const eng::RefPtr<eng::FiniteTimeAction> riseAndFade = eng::Sequence::create(
        eng::Delay::create(0.3f),
        eng::Spawn::create(eng::FadeOut::create(1.2f), eng::MoveBy::create(1.2f, eng::Vec2(0, 50))));
    float width = 0;
    float height = 0;
    char name[64];
    for (char c : digits) {
        const int number = DigitFrameNumber(c);
        if (number == 0) {
            GGCommonUtil::LOG("GGNumber: no frame for the character '%c'", c);
            continue;
        }
        // For the big style, '7' gives play_combonum_b_07.png and '0' gives
        // play_combonum_b_10.png.
        std::snprintf(name, sizeof name, "play_combonum_%s_%02d.png", style, number);
        AddPiece(container, name, *riseAndFade, width, height);
    }
    if (withSuffix) {
        std::snprintf(name, sizeof name, "play_combo_%s_01.png", style);
        AddPiece(container, name, *riseAndFade, width, height);
    }
    // The totals are known only now. With the middle anchor, the row is centred horizontally on
    // the position the caller sets.
    container->setContentSize(eng::Size(width, height));
    container->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    container->setOpacity(255);
    return container;
}

eng::Node* GGNumber::CreateNumberCombo(NUMBER_TYPE type, int value, bool withSuffix) {
    char digits[128];
    // A minus sign has no frame, so -25 shows as 25 with a log line.
    std::snprintf(digits, sizeof digits, "%d", value);
    return CreateNumberCombo(type, std::string(digits), withSuffix);
}
