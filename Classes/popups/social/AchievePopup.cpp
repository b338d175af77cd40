/*
 * Shows the achievements as a scrolling list of rows with their claimed stars and lets the player
 * claim the next star's reward. Each build takes its rows from AchieveManager's data and replaces
 * the whole list node, along with the menu that holds its claim buttons. A tap goes from
 * CompleteCallback through the request to Response_AchieveReward, which updates the account and
 * the stored star and then rebuilds the list at the scroll offset kept in a file-level variable.
 * Star counts pass through StarsOf before they choose a target, reward or trophy, since those
 * lookups accept 0 to 3 only.
 */
#include "popups/social/AchievePopup.h"

#include "app/BaseScene.h"
#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "app/GGScrollView.h"
#include "app/GGSoundManager.h"
#include "app/ScrollMenu.h"
#include "app/TextFormat.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "platform/PlatformManager.h"
#include "popups/social/PopupList.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"
#include "resources/CreateHelpers.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/ProgressTimer.h"
#include "resources/Sprite.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

const char kFramePicture[] = "UI1/Popup/popup_board_01.png";
const eng::Vec2 kPopInStart(45, 40);
constexpr int kListTag = 100;
constexpr int kClaimMenuTag = 101;
// Height of one place in the list. RefreshAchieveHold scrolls by the same step, so row positions
// and offsets must both use it.
constexpr float kRowPitch = 71;
constexpr float kListMargin = 35;
constexpr int kClaimButtonType = 5;
constexpr int kClaimCaption = 33010266;
constexpr int kCountFormat = 33010209;
constexpr int kClaimSound = 11;
constexpr int kLastStar = 3;

// Where the list was last scrolled to; a rebuild after a claim opens there. Outlives the popup.
float g_lastOffsetY = -1420.0f;

// The claimed stars, as the rows read them: a reply may have stored any number.
int StarsOf(const AchieveInfo& info) {
    // A stored 7 reads as 3 and a stored -1 as 0, which keeps the array lookups below within their
    // four entries.
    return std::clamp(info.star, 0, kLastStar);
}

// The target and gem reward of the star after `stars`; 0 when all three are claimed.
int NextTarget(const AchieveInfo& info, int stars) {
    // Indexed by the stars already claimed: with 1 claimed, Target2 is next. The closing 0 is the
    // entry for 3 stars, so `stars` must be within 0 to 3.
    const int targets[] = {info.Target1, info.Target2, info.Target3, 0};
    return targets[stars];
}

int NextReward(const AchieveInfo& info, int stars) {
    const int rewards[] = {info.Reward1, info.Reward2, info.Reward3, 0};
    return rewards[stars];
}

bool IsClaimable(const AchieveInfo& info) {
    const int stars = StarsOf(info);
    // The star check has to come first: with all three claimed the next target is 0, which
    // ordinary progress would meet.
    return stars < kLastStar && info.progress >= NextTarget(info, stars);
}

// The store-platform id of a claimed star (1 to 3); null for another star.
const std::string* StoreIdOf(const AchieveInfo& info, int star) {
    switch (star) {
    case 1:
        return &info.GoogleId1;
    case 2:
        return &info.GoogleId2;
    case 3:
        return &info.GoogleId3;
    default:
        return nullptr;
    }
}

// Draws the bar and its "progress / target" text. CreateAchieveSprite calls it only while progress
// is below the target, so the fill stays under 100 per cent.
void AddProgressBar(eng::Node* row, int progress, int target) {
    eng::Sprite* back = PopupParts::AddFrame(row, "popup_expbar_01.png", eng::Vec2(559, 48));
    if (!back) {
        return;
    }
    if (eng::Sprite* fill = eng::Sprite::createWithSpriteFrameName("popup_expbar_02.png")) {
        eng::ProgressTimer* bar = eng::ProgressTimer::create(fill);
        bar->setType(eng::ProgressTimer::Type::Bar);
        // Anchored at the left edge and changing in width only, the fill grows from left to right.
        bar->setMidpoint(eng::Vec2(0, 0.5f));
        bar->setBarChangeRate(eng::Vec2(1, 0));
        // The product is taken in 64 bits, since 30,000,000 * 100 would overflow an int. The
        // division drops the fraction, so 7 of 30 shows 23 per cent, and a target of zero or less
        // shows an empty bar instead of dividing by it.
        const std::int64_t percent = target > 0 ? static_cast<std::int64_t>(progress) * 100 / target : 0;
        bar->setPercentage(static_cast<float>(percent));
        bar->setPosition(559, 48);
        row->addChild(bar);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", progress, target);
    PopupParts::AddPlainText(row, text, false, 16, eng::TextHAlignment::Center, eng::Size(186, 18),
                             eng::Vec2(559, 50));
}

} // namespace

AchievePopup* AchievePopup::create(const eng::Size& size) {
    return eng::createWith<AchievePopup>([&](AchievePopup& popup) { return popup.initWithSize(size); });
}

bool AchievePopup::initWithSize(const eng::Size& size) {
    if (!BasePopup::initWithSize(size, kFramePicture, kPopupBtn10, false)) {
        return false;
    }
    SetEnableDimLayer(true);
    setTag(kTagAchievePopup);
    eng::Sprite* tab = PopupParts::AddFrame(m_frame, "popup_tab_01_n.png", eng::Vec2(220.5f, 527.5f));
    PopupParts::AddTabCaption(tab, 33010063, eng::Size(155, 28));
    m_closeButton = PopupParts::CloseButton(this, &AchievePopup::ClosePopup);
    if (m_closeButton) {
        // Stays off until RefreshAchieveHold, called at the end of this method, has built the
        // list.
        m_closeButton->setEnabled(false);
        m_menu = GGMenu::createWithItem(m_closeButton);
        m_menu->setPosition(0, 0);
        m_frame->addChild(m_menu);
    }
    PopupParts::AddFrame(m_frame, "popup_seba_01.png", eng::Vec2(232, 141), 2);
    PopupParts::AddString(m_frame, 33010089, eng::Size(296, 62), eng::Vec2(498, 98), 2);
    PopupParts::AddFrame(m_frame, "popup_trophy_03.png", eng::Vec2(671, 101), 2, 0.8f);
    // Starts empty; BuildList writes the star total into it, so it must exist before the first
    // build.
    m_countLabel = PopupParts::AddPlainText(m_frame, "", true, 24, eng::TextHAlignment::Right,
                                            eng::Size(100, 35), eng::Vec2(740, 99), 2);
    RefreshAchieveHold();
    return true;
}

// Placing the popup also starts its opening animation, so each call to this plays the pop-in
// again, ending at the given position.
void AchievePopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    PopupParts::PopIn(m_frame, kPopInStart, position);
}

void AchievePopup::onExit() {
    AchieveManager::sharedAchieveManager()->RefreshAchieveNew();
    BasePopup::onExit();
}

// --- the list ---

void AchievePopup::RefreshAchieveHold() {
    const int lastClaimable = BuildList(RowsByIndex());
    if (auto* view = dynamic_cast<GGScrollView*>(m_frame->getChildByTag(kListTag))) {
        // The minimum offset shows the top of the list, and each row's height added moves one row
        // further down. With the last claimable row at place 3, the offset is 3 * 71 = 213 above
        // the minimum.
        view->setContentOffset(eng::Vec2(0, view->minContainerOffset().y + kRowPitch * lastClaimable), false);
    }
    if (m_closeButton) {
        m_closeButton->setEnabled(true);
    }
}

// The rebuild after a claim. It returns to the remembered offset instead of looking for a
// claimable row, so the list stays where the player was reading. Rows stand in index order here
// too.
void AchievePopup::RefreshAchieveHoldComplete() {
    BuildList(RowsByIndex());
    if (auto* view = dynamic_cast<GGScrollView*>(m_frame->getChildByTag(kListTag))) {
        view->setContentOffset(eng::Vec2(0, g_lastOffsetY), false);
    }
}

void AchievePopup::RefreshAchieve() {
    std::vector<const AchieveInfo*> groups[3];
    for (const AchieveInfo* info : RowsByIndex()) {
        if (info) {
            // Group 0 can be claimed now, 1 still has stars to earn, 2 is complete. Within a group
            // the index order is kept, and missing entries are dropped, so this order has no empty
            // places.
            const int group = IsClaimable(*info) ? 0 : StarsOf(*info) < kLastStar ? 1 : 2;
            groups[group].push_back(info);
        }
    }
    std::vector<const AchieveInfo*> rows;
    for (const auto& group : groups) {
        rows.insert(rows.end(), group.begin(), group.end());
    }
    // It opens at the top, where the claimable rows stand.
    BuildList(rows);
}

std::vector<const AchieveInfo*> AchievePopup::RowsByIndex() {
    AchieveManager* achievements = AchieveManager::sharedAchieveManager();
    // The table's size serves as its highest index, so entries are expected to be numbered within
    // 1 to that size.
    const int n = static_cast<int>(achievements->GetAchieveList().size());
    // Indices 1 .. N, where the table's indices run; an index it lacks leaves its place empty.
    std::vector<const AchieveInfo*> rows;
    for (int k = 1; k <= n; ++k) {
        rows.push_back(achievements->GetAchieveInfo(k));
    }
    return rows;
}

// Replaces the list with the given rows and writes the star total. Returns the place of the last
// claimable row; 0 means either the first row or none, and both lead to the top of the list.
int AchievePopup::BuildList(const std::vector<const AchieveInfo*>& rows) {
    // The old list has to go first: the new one takes the same tag, by which the refresh methods
    // find the view.
    m_frame->removeChildByTag(kListTag);
    const int places = static_cast<int>(rows.size());
    PopupList list(eng::Size(680, kRowPitch * static_cast<float>(places) + kListMargin));
    int lastClaimable = 0;
    int stars = 0;
    for (int k = 0; k < places; ++k) {
        const AchieveInfo* info = rows[static_cast<std::size_t>(k)];
        if (!info) {
            // A null entry gets no row but keeps its height, as the list size and the positions
            // count places, not rows.
            continue;
        }
        // Positions count up from the bottom, so the first row gets the largest y: of 20 places,
        // place 0 stands at 1420 and place 19 at 71.
        const float y = kRowPitch * static_cast<float>(places - k);
        list.AddRow(CreateAchieveSprite(*info), eng::Vec2(335, y));
        stars += StarsOf(*info);
        if (IsClaimable(*info)) {
            list.AddButton(
                GGButtonItem::create(kClaimButtonType, kClaimCaption, this, &AchievePopup::CompleteCallback),
                eng::Vec2(559, y + 13), info->Idx);
            lastClaimable = k;
        }
    }
    GGScrollView* view =
        list.Show(m_frame, kListTag, 0, eng::Size(680, 342), eng::Vec2(147, 155), kClaimMenuTag, nullptr);
    // The claim menu belongs to the view just built, so the pointer is renewed with each build. It
    // is null without a view, which the request and the reply both check for.
    m_claimMenu = view ? view->getScrollMenu() : nullptr;
    if (view) {
        view->setDelegate(this);
    }
    if (m_countLabel) {
        const int n = static_cast<int>(AchieveManager::sharedAchieveManager()->GetAchieveList().size());
        // The total is three stars for each table entry: 12 entries with 7 stars claimed fill the
        // format with 7 and 36.
        m_countLabel->setString(
            TextFormat::Format(GGGameData::sharedGameData()->GetStringData(kCountFormat), {stars, 3 * n}));
    }
    return lastClaimable;
}

// Draws one row without its claim button, which BuildList adds. A complete row ends with its
// picture and shows no description, bar or reward; the others show the target and gems of the next
// star.
eng::Node* AchievePopup::CreateAchieveSprite(const AchieveInfo& info) const {
    eng::Node* node = eng::Node::create();
    eng::Sprite* row = PopupParts::AddFrame(node, "popup_edit_01.png", eng::Vec2());
    if (!row) {
        return node;
    }
    GGGameData* data = GGGameData::sharedGameData();
    const int stars = StarsOf(info);
    const int target = NextTarget(info, stars);
    PopupParts::AddString(row, static_cast<int>(info.StrIdx), eng::Size(267, 26), eng::Vec2(327, 45));
    const std::string description =
        stars < kLastStar
            ? TextFormat::Format(data->GetStringData(static_cast<int>(info.DescStrIdx)), {target})
            : "";
    PopupParts::AddStyled(row, static_cast<int>(info.DescStrIdx), description, eng::Size(350, 16),
                          eng::Vec2(370, 19));
    for (int i = 0; i < kLastStar; ++i) {
        // The three trophy places stand at x 34, 92 and 150. The blank one is drawn in each, and a
        // claimed star covers it.
        const eng::Vec2 slot(34 + 58 * i, 36);
        PopupParts::AddFrame(row, "popup_trophy_blank.png", slot);
        if (i < stars) {
            char trophy[32];
            std::snprintf(trophy, sizeof trophy, "popup_trophy_%02d.png", i + 1);
            PopupParts::AddFrame(row, trophy, slot);
        }
    }
    if (stars == kLastStar) {
        PopupParts::AddFrame(row, "popup_image_complete.png", eng::Vec2(565, 36));
        return node;
    }
    // Once the target is reached no bar is drawn, which leaves that part of the row to the claim
    // button.
    if (info.progress < target) {
        AddProgressBar(row, info.progress, target);
    }
    PopupParts::AddStyled(row, 33010200, std::to_string(NextReward(info, stars)), eng::Size(39, 15),
                          eng::Vec2(582, 19));
    PopupParts::AddFrame(row, "common_icon_gem.png", eng::Vec2(549, 19), 0, 0.32f);
    return node;
}

void AchievePopup::scrollViewDidScroll(eng::ScrollView* view) {
    // Keeps the offset after it has been held in range, so a rebuild does not open at an
    // overscrolled position.
    g_lastOffsetY = PopupList::HoldInRange(view).y;
}

// --- the claim ---

void AchievePopup::CompleteCallback(eng::Ref* sender) {
    PopupParts::PlayClick();
    const int idx = PopupParts::TagOf(sender);
    GGCommonUtil::LOG("Select Achieve Idx [%d]", idx);
    // The entry is looked up anew by its index, and an unknown index sends nothing. The star sent
    // is the count already claimed, so a row with one star sends 1.
    if (const AchieveInfo* info = AchieveManager::sharedAchieveManager()->GetAchieveInfo(idx)) {
        Request_AchieveReward(info->Idx, StarsOf(*info));
    }
}

void AchievePopup::Request_AchieveReward(int idx, int star) {
    if (m_claimMenu) {
        // Turns off the claim buttons of the whole list, so a second claim cannot be tapped while
        // this one is out.
        m_claimMenu->setEnabled(false);
    }
    ServerQuery query =
        ServerQuery::ForAccount("get_achievereward", GGGameData::sharedGameData()->m_AccountInfo, true);
    query.Int("achieveidx", idx).Int("achievestar", star);
    PopupRequest::Send(this, API_GET_ACHIEVEREWARD, query, &AchievePopup::Response_AchieveReward);
}

void AchievePopup::Response_AchieveReward(eng::HttpClient*, eng::HttpResponse* response) {
    // Done before the reply is examined, so that a failed claim also gives the buttons back. The
    // rebuild further down replaces this menu.
    if (m_claimMenu) {
        m_claimMenu->setEnabled(true);
    }
    Json::Value json;
    if (!PopupRequest::Receive(this, API_GET_ACHIEVEREWARD, response, json, m_closeButton)) {
        return;
    }
    GGGameData* data = GGGameData::sharedGameData();
    AccountInfo& account = data->m_AccountInfo;
    // A reply without CurExp keeps the present value. MaxExp is looked up for the level the
    // account already holds, as no level is read here.
    account.CurExp = JsonRead::Int(json, "CurExp", account.CurExp);
    account.MaxExp = data->GetMaxExp(account.Level);
    account.SetGemFromReply(json);
    account.SetGoldFromReply(json);
    if (auto* scene = dynamic_cast<BaseScene*>(getParent())) {
        scene->UpdateAssetInfo();
    }
    const int idx = JsonRead::Int(json, "AchieveIdx");
    const int star = JsonRead::Int(json, "AchieveStar");
    AchieveManager* achievements = AchieveManager::sharedAchieveManager();
    // The star must be stored before the rebuild, because the rows, their buttons and the total
    // are read from the manager's entries.
    achievements->SetAchieveStar(idx, star, 0);
    achievements->RefreshAchieveNew();
    RefreshAchieveHoldComplete();
    if (const AchieveInfo* info = achievements->GetAchieveInfo(idx)) {
        // The star in the reply picks the platform id: 2 reports GoogleId2. An unknown achievement
        // or a star outside 1 to 3 reports nothing, while the sound below still plays.
        if (const std::string* id = StoreIdOf(*info, star)) {
            PlatformManager::sharedPlatformManager()->SendAchievement(id->c_str());
        }
    }
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, kClaimSound, false);
}
