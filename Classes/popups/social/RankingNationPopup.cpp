/*
 * Builds the board's fixed parts once, then fills it from two lists that NationRankLists shares
 * between openings. Opening takes one of two paths: when the refetch rule says nothing is due, the
 * kept lists are drawn at once; otherwise a request goes out, and its reply replaces both lists
 * before the same drawing step runs. The last period's list feeds the podium and the current one
 * the scrolling rows. Both paths must end in RefreshRankUI or in the failure branch of
 * PopupRequest::Receive, because the close button starts hidden.
 */
#include "popups/social/RankingNationPopup.h"

#include "actions/ActionFade.h"
#include "actions/ActionScale.h"
#include "actions/Animate.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "app/GGAnimationManager.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "popups/social/NationFlag.h"
#include "popups/social/NationRankLists.h"
#include "popups/social/PopupList.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"
#include "resources/CreateHelpers.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

namespace {

const eng::Size kSize(960, 640);
const char kFramePicture[] = "UI1/Popup/popup_board_06.png";
const char* const kFlagSheets[] = {"UI1/Popup/pub_flag_packing.plist", "UI1/Popup/pub_flag2_packing.plist"};
const eng::Vec2 kPopInStart(410, 40);

constexpr int kListTag = 100;
constexpr float kRowHeight = 44;
constexpr float kRowFontSize = 16;

// Where the podium's flags stand, by rank, and their scales.
struct PodiumPlace {
    eng::Vec2 at;
    float scale;
};
// Indexed by rank minus one: rank 1 stands at (330, 369) in full size, ranks 2 and 3 at 0.8.
// CreateNationRankLast takes its upper limit from this table's size, so a fourth entry would also
// admit rank 4.
const PodiumPlace kPodium[] = {{{330, 369}, 1.0f}, {{218, 345}, 0.8f}, {{443, 316}, 0.8f}};

// Keeps the rows in the reply's order. The rank is read from each row and not derived from its
// place, so the podium doesn't depend on how the reply is sorted.
std::vector<NationRankInfo> ReadNations(const Json::Value& reply, const char* key) {
    std::vector<NationRankInfo> rows;
    for (const Json::Value& row : JsonRead::Array(reply, key)) {
        NationRankInfo info;
        info.Rank = JsonRead::Int(row, "Rank");
        info.Nation = JsonRead::String(row, "Nation");
        info.TotalScore = JsonRead::Double(row, "TotalScore");
        rows.push_back(info);
    }
    return rows;
}

// The stem chooses between the two sets of flag pictures: "pub_flag2_" for the podium, "pub_flag_"
// for the list rows. When no flag can be made the parent is left as it was, and the result is
// null.
eng::Sprite* AddFlag(eng::Node* parent, const char* stem, const std::string& nation, const eng::Vec2& at,
                     float scale) {
    eng::Sprite* flag = NationFlag::Create(stem, nation);
    if (flag) {
        flag->setPosition(at);
        flag->setScale(scale);
        parent->addChild(flag);
    }
    return flag;
}

} // namespace

RankingNationPopup* RankingNationPopup::create() {
    return eng::createWith<RankingNationPopup>(
        [](RankingNationPopup& popup) { return popup.initWithSize(); });
}

bool RankingNationPopup::initWithSize() {
    // Loaded before anything else, since kept lists can draw their flags within this same call.
    for (const char* sheet : kFlagSheets) {
        eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(sheet));
    }
    if (!BasePopup::initWithSize(kSize, kFramePicture, kPopupBtn10, false)) {
        return false;
    }
    SetEnableDimLayer(true);
    m_closeButton = PopupParts::CloseButton(this, &RankingNationPopup::ClosePopup);
    if (m_closeButton) {
        // Shown once the lists are drawn, or when the request for them fails.
        m_closeButton->setVisible(false);
        m_menu = GGMenu::createWithItem(m_closeButton);
        m_menu->setPosition(0, 0);
        m_frame->addChild(m_menu);
    }
    PopupParts::AddFrame(m_frame, "popup_tab_03_n.png", eng::Vec2(268.5f, 527.5f));
    PopupParts::AddString(m_frame, 33010360, eng::Size(253, 30), eng::Vec2(259, 524));
    PopupParts::AddString(m_frame, 33010361, eng::Size(373, 32), eng::Vec2(329, 474));
    PopupParts::AddString(m_frame, 33010362, eng::Size(283, 32), eng::Vec2(676, 474));
    PopupParts::AddFrame(m_frame, "popup_seba_01.png", eng::Vec2(232, 141), 5);
    PopupParts::AddString(m_frame, 33010363, eng::Size(450, 62), eng::Vec2(580, 98));
    AddPodiumDecoration();

    NationRankLists& kept = NationRankLists::Shared();
    const std::time_t now = GGCommonUtil::getCurrentTime();
    if (!kept.refetch.IsDue(now, kept.current.empty())) {
        RefreshRankUI();
        return true;
    }
    // The interval counts from the moment the request leaves, not from the arrival of its reply.
    kept.refetch.Restart(now);
    PopupRequest::Send(
        this, API_GET_RANKINGNATION,
        ServerQuery::ForAccount("get_rankingnation", GGGameData::sharedGameData()->m_AccountInfo, false),
        &RankingNationPopup::Response_RankingNation);
    return true;
}

void RankingNationPopup::AddPodiumDecoration() {
    if (eng::Sprite* halo = PopupParts::AddFrame(m_frame, "popup_halo_02.png", eng::Vec2(330, 193), 1)) {
        eng::FadeIn* fade = eng::FadeIn::create(1.0f);
        // One second in and one second out, the same two-second cycle as the scaling below, so the
        // halo is brightest when it is largest.
        halo->runAction(eng::RepeatForever::create(eng::Sequence::create(fade, fade->reverse())));
        halo->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(1.0f, 1.0f), eng::ScaleTo::create(1.0f, 0.8f))));
    }
    const std::pair<const char*, float> effects[] = {{"Fx_rank_02", 1.2f}, {"Fx_rank_01", 0.4f}};
    int zOrder = 2;
    for (const auto& [name, seconds] : effects) {
        eng::Animate* animate =
            GGAnimationManager::sharedAnimationManager()->GetEffAnimateName(name, seconds);
        if (animate) {
            // Created without a picture of its own; the repeated animation supplies the frames.
            eng::Sprite* effect = eng::Sprite::create();
            effect->setPosition(330, 296);
            effect->runAction(eng::RepeatForever::create(animate));
            m_frame->addChild(effect, zOrder);
        }
        // Counted even when an animation is missing, so each effect keeps its depth: the first 2,
        // the second 3, both above the halo at 1.
        ++zOrder;
    }
}

void RankingNationPopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    PopupParts::PopIn(m_frame, kPopInStart, position);
}

void RankingNationPopup::Response_RankingNation(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    // A failure returns before the shared lists are touched, so what an earlier opening fetched
    // stays in place.
    if (!PopupRequest::Receive(this, API_GET_RANKINGNATION, response, json, m_closeButton)) {
        return;
    }
    NationRankLists& kept = NationRankLists::Shared();
    kept.current = ReadNations(json, "RankingNation");
    kept.last = ReadNations(json, "RankingNationLast");
    RefreshRankUI();
}

// The list is replaced by its tag on a repeated call, while podium flags are only added. Each
// opening reaches this at most once, either from initWithSize or from the reply.
void RankingNationPopup::RefreshRankUI() {
    const NationRankLists& kept = NationRankLists::Shared();
    for (const NationRankInfo& podium : kept.last) {
        CreateNationRankLast(podium.Rank, podium.Nation);
    }
    if (!kept.current.empty()) {
        m_frame->removeChildByTag(kListTag);
        // The content is as tall as all its rows, and y grows upwards, so the first row gets the
        // largest y. With 10 rows the height is 440: row 0 sits at 440 - 25 = 415 and row 9 at 415
        // - 396 = 19.
        const float height = kRowHeight * static_cast<float>(kept.current.size());
        PopupList list(eng::Size(284, height));
        for (std::size_t k = 0; k < kept.current.size(); ++k) {
            list.AddRow(CreateNationRankingInfo(kept.current[k]),
                        eng::Vec2(142, height - 25 - kRowHeight * static_cast<float>(k)));
        }
        const eng::Rect touch(143, 155, 662, 342);
        list.Show(m_frame, kListTag, 0, eng::Size(284, 284), eng::Vec2(535, 154), eng::Node::kInvalidTag,
                  &touch);
    }
    if (m_closeButton) {
        m_closeButton->setVisible(true);
    }
}

void RankingNationPopup::CreateNationRankLast(int rank, const std::string& nation) {
    // Ranks outside 1 to 3 and rows without a nation are passed over, which keeps the index below
    // within the table. Rank 2, for instance, reads kPodium[1].
    if (nation.empty() || rank < 1 || rank > static_cast<int>(std::size(kPodium))) {
        return;
    }
    const PodiumPlace& place = kPodium[rank - 1];
    AddFlag(m_frame, "pub_flag2_", nation, place.at, place.scale);
}

eng::Node* RankingNationPopup::CreateNationRankingInfo(const NationRankInfo& row) const {
    eng::Node* node = eng::Node::create();
    eng::Sprite* background = PopupParts::AddFrame(node, "popup_edit_10.png", eng::Vec2());
    // Without its background a row is an empty node, never null, so the list still gets one node
    // per entry and the other rows keep their places.
    if (!background) {
        return node;
    }
    PopupParts::AddRankMark(background, row.Rank, eng::Vec2(23, 23), 0.68f);
    PopupParts::AddStyled(background, 33010049, std::to_string(row.Rank), eng::Size(30, 20),
                          eng::Vec2(23, 22), 0, kRowFontSize);
    PopupParts::AddStyled(background, 33010050, row.Nation, eng::Size(50, 21), eng::Vec2(58, 24), 0,
                          kRowFontSize);
    AddFlag(background, "pub_flag_", row.Nation, eng::Vec2(94, 23), 0.7f);
    // Added after the flag and at the same point, so that it frames the flag.
    PopupParts::AddFrame(background, "popup_thumcover_01.png", eng::Vec2(94, 23), 0, 0.8f);
    if (eng::LabelTTF* score =
            PopupParts::AddStyled(background, 33010052, GGCommonUtil::AddComma(row.TotalScore),
                                  eng::Size(119, 21), eng::Vec2(205, 23))) {
        score->disableShadow();
    }
    return node;
}
