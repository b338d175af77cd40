/*
 * Shows a small framed notice with the flag of the account's RankNation and two buttons, one bound
 * to ClosePopup and the other to ClosePopupWithOK. After create(), the opener calls setPosition,
 * which also starts the pop-in that brings the frame to its place.
 */
#include "popups/social/RankingNationNoticePopup.h"

#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "popups/social/NationFlag.h"
#include "popups/social/PopupParts.h"
#include "resources/CreateHelpers.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

namespace {

const eng::Size kSize(643, 433);
const char kFramePicture[] = "UI1/Popup/popup_rank_notice.png";
const char* const kSheets[] = {"BasicUI/Pub/pub_button_packing.plist", "UI1/Popup/pub_flag_packing.plist",
                               "UI1/Popup/pub_flag2_packing.plist"};
const eng::Vec2 kPopInStart(480, 320);

} // namespace

RankingNationNoticePopup* RankingNationNoticePopup::create() {
    return eng::createWith<RankingNationNoticePopup>(
        [](RankingNationNoticePopup& popup) { return popup.initWithSize(); });
}

bool RankingNationNoticePopup::initWithSize() {
    for (const char* sheet : kSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!BasePopup::initWithSize(kSize, kFramePicture, kPopupBtn10, false)) {
        return false;
    }
    SetEnableDimLayer(true);
    std::vector<eng::MenuItem*> items;
    PopupParts::AddFrame(m_frame, "popup_xbutton_mold.png", eng::Vec2(629, 420));
    if (eng::MenuItemSprite* close = PopupParts::Button("common_xbutton_n.png", "common_xbutton_c.png", "",
                                                        this, &RankingNationNoticePopup::ClosePopup)) {
        close->setPosition(629, 420);
        items.push_back(close);
    }
    if (eng::MenuItemSprite* ranking = PopupParts::Button(
            "pub_button_countryrank_n.png", "pub_button_countryrank_c.png", "pub_button_countryrank_d.png",
            this, &RankingNationNoticePopup::ClosePopupWithOK)) {
        ranking->setPosition(593, 49);
        items.push_back(ranking);
    }
    // The menu sits at the frame's origin, so the buttons' positions are points of the frame and
    // the close button lands on its mold at (629, 420).
    m_menu = GGMenu::createWithArray(items);
    m_menu->setPosition(0, 0);
    m_frame->addChild(m_menu);
    // Without a flag sprite the notice still opens, just with no flag.
    if (eng::Sprite* flag =
            NationFlag::Create("pub_flag2_", GGGameData::sharedGameData()->m_AccountInfo.RankNation)) {
        flag->setPosition(106, 241);
        m_frame->addChild(flag);
    }
    return true;
}

void RankingNationNoticePopup::setPosition(const eng::Vec2& position) {
    // The point serves twice, for the popup and for the frame's end point: the frame jumps to
    // (480, 320) at scale 0.05 and reaches the point at full size 0.2 s later.
    BasePopup::setPosition(position);
    PopupParts::PopIn(m_frame, kPopInStart, position);
}
