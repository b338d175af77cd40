/*
 * Builds the small pieces popups are made of: sprites, labels, buttons, tab pages and rank marks,
 * with the click sound and the opening animation beside them. The sprite and label functions make
 * their node and hand it to one of the two Place overloads, which set it up and attach it to the
 * parent. A node that could not be made comes back as null with nothing attached. Strings and
 * fonts come from the shared game data.
 */
#include "popups/social/PopupParts.h"

#include "actions/ActionMove.h"
#include "actions/ActionScale.h"
#include "actions/Spawn.h"
#include "app/GGCommonUtil.h"
#include "app/GGSoundManager.h"
#include "data/GGGameData.h"
#include "resources/LabelTTF.h"
#include "resources/Sprite.h"

#include <cstdio>

namespace {

constexpr float kPopInScale = 0.05f;
constexpr float kPopInSeconds = 0.2f;
constexpr float kTabCaptionShift = 11;
constexpr int kLastRankMark = 4;
const eng::Color4B kWhite{255, 255, 255, 255};

eng::Sprite* Place(eng::Node* parent, eng::Sprite* sprite, const eng::Vec2& at, int zOrder, float scale) {
    if (sprite) {
        sprite->setPosition(at);
        sprite->setScale(scale);
        parent->addChild(sprite, zOrder);
    }
    return sprite;
}

// A font size of 0 keeps the size the label was made with, so callers pass one only to override
// it.
eng::LabelTTF* Place(eng::Node* parent, eng::LabelTTF* label, const eng::Vec2& at, int zOrder,
                     float fontSize) {
    if (label) {
        if (fontSize > 0) {
            label->setFontSize(fontSize);
        }
        label->setPosition(at);
        parent->addChild(label, zOrder);
    }
    return label;
}

} // namespace

eng::Sprite* PopupParts::AddFrame(eng::Node* parent, const std::string& frame, const eng::Vec2& at,
                                  int zOrder, float scale) {
    return Place(parent, eng::Sprite::createWithSpriteFrameName(frame), at, zOrder, scale);
}

eng::Sprite* PopupParts::AddPicture(eng::Node* parent, const std::string& file, const eng::Vec2& at,
                                    int zOrder) {
    return Place(parent, eng::Sprite::create(GGCommonUtil::FilePath_Smart(file)), at, zOrder, 1.0f);
}

eng::MenuItemSprite* PopupParts::Button(const std::string& normal, const std::string& pressed,
                                        const std::string& disabled) {
    eng::Sprite* normalSprite = eng::Sprite::createWithSpriteFrameName(normal);
    eng::Sprite* pressedSprite = eng::Sprite::createWithSpriteFrameName(pressed);
    eng::Sprite* disabledSprite =
        disabled.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(disabled);
    // The disabled picture is optional, but only when its name is empty. A name that is given and
    // not found fails the whole button, just as a missing normal or pressed frame does.
    if (!normalSprite || !pressedSprite || (!disabled.empty() && !disabledSprite)) {
        GGCommonUtil::LOG("Error : button frames of %s not found", normal.c_str());
        return nullptr;
    }
    return eng::MenuItemSprite::create(normalSprite, pressedSprite, disabledSprite);
}

eng::LabelTTF* PopupParts::AddString(eng::Node* parent, int stringId, const eng::Size& box,
                                     const eng::Vec2& at, int zOrder, float fontSize) {
    return Place(parent, GGGameData::sharedGameData()->GetStringLabelTTF(stringId, box), at, zOrder,
                 fontSize);
}

eng::LabelTTF* PopupParts::AddStyled(eng::Node* parent, int stringId, const std::string& text,
                                     const eng::Size& box, const eng::Vec2& at, int zOrder, float fontSize) {
    return Place(parent, GGGameData::sharedGameData()->GetStringLabelTTF(stringId, text.c_str(), box), at,
                 zOrder, fontSize);
}

eng::LabelTTF* PopupParts::AddPlainText(eng::Node* parent, const std::string& text, bool bold, float fontSize,
                                        eng::TextHAlignment alignment, const eng::Size& box,
                                        const eng::Vec2& at, int zOrder) {
    GGGameData* data = GGGameData::sharedGameData();
    const char* font = bold ? data->m_AccountInfo.BoldFontName : data->m_AccountInfo.RegularFontName;
    eng::LabelTTF* label = data->CreateTTF(text.c_str(), font, static_cast<int>(fontSize), kWhite, alignment,
                                           eng::TextVAlignment::Center, false, box);
    // The size was already given to CreateTTF, cut to a whole number, so 0 is passed to keep Place
    // from setting it again.
    return Place(parent, label, at, zOrder, 0);
}

eng::LabelTTF* PopupParts::AddTabCaption(eng::Node* tab, int stringId, const eng::Size& box) {
    // Lets the result of AddFrame be passed in directly, as AddPage does: a missing tab picture
    // costs only its caption and the page is still made.
    if (!tab) {
        return nullptr;
    }
    const eng::Size& size = tab->getContentSize();
    return AddString(tab, stringId, box, eng::Vec2(size.width * 0.5f - kTabCaptionShift, size.height * 0.5f));
}

eng::Node* PopupParts::AddPage(eng::Node* frame, int page, bool open, int zOrder, int caption,
                               const eng::Size& captionBox, int tabZOrder) {
    eng::Node* node = eng::Node::create();
    node->setPosition(0, 0);
    node->setVisible(open);
    frame->addChild(node, zOrder);
    char tab[32];
    // Pages count from 0 and pictures from 1, while tabs stand 160 apart. Page 0 uses
    // popup_tab_01_n.png at x 220.5, and page 2 uses popup_tab_03_n.png at x 540.5.
    std::snprintf(tab, sizeof tab, "popup_tab_%02d_n.png", page + 1);
    AddTabCaption(AddFrame(node, tab, eng::Vec2(220.5f + 160 * page, 527.5f), tabZOrder), caption,
                  captionBox);
    // The tab is a child of this node, so hiding the page hides its tab as well.
    return node;
}

eng::Sprite* PopupParts::AddRankMark(eng::Node* parent, int rank, const eng::Vec2& at, float scale) {
    char frame[32];
    // The first three ranks have their own marks and later ones share the fourth: rank 2 gives
    // popup_grademark_02.png, rank 7 gives popup_grademark_04.png.
    std::snprintf(frame, sizeof frame, "popup_grademark_%02d.png", rank <= 3 ? rank : kLastRankMark);
    return AddFrame(parent, frame, at, 0, scale);
}

void PopupParts::PlayClick() {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, 0, false);
}

int PopupParts::TagOf(eng::Ref* sender) {
    // A null sender, or one that is not a node, makes the cast give null, and the caller receives
    // kInvalidTag.
    const auto* node = dynamic_cast<eng::Node*>(sender);
    return node ? node->getTag() : eng::Node::kInvalidTag;
}

void PopupParts::PopIn(eng::Node* frame, const eng::Vec2& start, const eng::Vec2& target) {
    if (!frame) {
        return;
    }
    // Start position and small scale are set before the action runs, so the frame is not first
    // drawn at full size. Spawn then grows and moves it together, both over 0.2 seconds.
    frame->setPosition(start);
    frame->setScale(kPopInScale);
    frame->runAction(eng::Spawn::create(eng::ScaleTo::create(kPopInSeconds, 1.0f),
                                        eng::MoveTo::create(kPopInSeconds, target)));
}
