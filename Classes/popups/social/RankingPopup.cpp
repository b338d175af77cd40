/*
 * Shows one month's ranking beside the player's own standing, driven by a chain of requests.
 * Building the board ends with the own-rank request; its reply either draws the list kept in the
 * game data or, when that is due, asks for a new one and draws on that reply. The arrows step a
 * separate year and month, which become the shown month only once a past month's reply is accepted
 * and are otherwise put back. Current and past rows live in different vectors, so returning to the
 * current month needs no request.
 */
#include "popups/social/RankingPopup.h"

#include "app/GGCommonUtil.h"
#include "app/GGMenu.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/RankingRows.h"
#include "popups/social/NationFlag.h"
#include "popups/social/PopupList.h"
#include "popups/social/PopupParts.h"
#include "popups/social/PopupRequest.h"
#include "resources/CreateHelpers.h"
#include "resources/LabelTTF.h"
#include "resources/NineSliceSprite.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>

namespace {

const eng::Size kSize(960, 640);
const char kFramePicture[] = "UI1/Popup/popup_board_04.png";
const char kFlagSheet[] = "UI1/Popup/pub_flag_packing.plist";
const eng::Vec2 kPopInStart(337, 40);
// The castle number of the stage whose high score goes out with the ranking request.
constexpr int kExtremeCastle = 10001;

constexpr int kTitleStyle = 33010296;
constexpr int kListTag = 100;
constexpr float kRowHeight = 44;
constexpr float kWaveFontSize = 14;
constexpr float kNicknameFontSize = 16;

AccountInfo& Account() {
    return GGGameData::sharedGameData()->m_AccountInfo;
}

// The conversion to double loses nothing, as a double holds every int exactly.
std::string Grouped(int value) {
    return GGCommonUtil::AddComma(static_cast<double>(value));
}

// Passes null through, so it can wrap a label's creation directly.
eng::LabelTTF* Unshadowed(eng::LabelTTF* label) {
    if (label) {
        label->disableShadow();
    }
    return label;
}

// A label of a text in a string id's style, without its shadow.
eng::LabelTTF* AddUnshadowed(eng::Node* parent, int stringId, const std::string& text, const eng::Size& box,
                             const eng::Vec2& at) {
    return Unshadowed(PopupParts::AddStyled(parent, stringId, text, box, at));
}

} // namespace

RankingPopup* RankingPopup::create() {
    return eng::createWith<RankingPopup>([](RankingPopup& popup) { return popup.initWithSize(); });
}

bool RankingPopup::initWithSize() {
    // Points into the game data and copies nothing: what Response_Ranking writes through it is
    // still there for the next opening.
    m_pRankingList = &GGGameData::sharedGameData()->m_vecRankingInfo;
    m_myRecord = RankingInfo();
    // Read once, so the popup's idea of the current month stays fixed while it is open. Months are
    // kept as YYYYMM, so plain integer comparison puts them in calendar order.
    m_currentMonth = GGCommonUtil::GetCurYearMonthDate();
    m_shownMonth = m_currentMonth;
    // Splits the month into the year and month number that SetTitle needs further down.
    RestoreShownMonth();
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(GGCommonUtil::FilePath_Smart(kFlagSheet));
    if (!BasePopup::initWithSize(kSize, kFramePicture, kPopupBtn10, false)) {
        return false;
    }
    SetEnableDimLayer(true);
    setTag(kTagRankingPopup);
    AddButtons();
    PopupParts::AddFrame(m_frame, "popup_tab_01_n.png", eng::Vec2(220.5f, 527.5f));
    PopupParts::AddString(m_frame, 33010295, eng::Size(155, 30), eng::Vec2(210, 524));
    m_titleLabel = PopupParts::AddStyled(m_frame, kTitleStyle, "", eng::Size(427, 32), eng::Vec2(579, 474));
    SetTitle(m_shownYear, m_shownMonthNumber);
    PopupParts::AddFrame(m_frame, "popup_seba_01.png", eng::Vec2(232, 141));
    PopupParts::AddString(m_frame, 33010087, eng::Size(450, 62), eng::Vec2(580, 98));
    AddOwnStanding();
    // Sent last, when the labels and buttons that its reply changes have been built.
    Request_MyRank();
    return true;
}

void RankingPopup::AddButtons() {
    // Only the buttons that could be created go into the list, so a missing one costs no more than
    // itself.
    std::vector<eng::MenuItem*> items;
    m_closeButton = PopupParts::CloseButton(this, &RankingPopup::ClosePopup);
    if (m_closeButton) {
        // Shown once the month's list is drawn, or when a request for it fails.
        m_closeButton->setVisible(false);
        items.push_back(m_closeButton);
    }
    m_prevButton = PopupParts::Button("common_button_left_n.png", "common_button_left_c.png",
                                      "common_button_left_d.png", this, &RankingPopup::menuPrevCallback);
    if (m_prevButton) {
        m_prevButton->setPosition(365, 468);
        items.push_back(m_prevButton);
    }
    m_nextButton = PopupParts::Button("common_button_right_n.png", "common_button_right_c.png",
                                      "common_button_right_d.png", this, &RankingPopup::menuNextCallback);
    if (m_nextButton) {
        m_nextButton->setPosition(795, 468);
        // The current month has no next.
        m_nextButton->setEnabled(false);
        items.push_back(m_nextButton);
    }
    m_menu = GGMenu::createWithArray(items);
    // With the menu at the frame's origin, the buttons' positions are in the frame's coordinates.
    m_menu->setPosition(0, 0);
    m_frame->addChild(m_menu);
}

void RankingPopup::AddOwnStanding() {
    PopupParts::AddString(m_frame, 33010045, eng::Size(100, 22), eng::Vec2(200, 481));
    // This label and the three score labels start empty; RefreshRank fills them once the month's
    // list is ready too.
    m_rankLabel = PopupParts::AddStyled(m_frame, 33010045, "", eng::Size(100, 22), eng::Vec2(264, 481));
    if (m_rankLabel) {
        m_rankLabel->setHorizontalAlignment(eng::TextHAlignment::Right);
    }
    PopupParts::AddString(m_frame, 33010335, eng::Size(170, 22), eng::Vec2(232, 433));
    m_totalScoreLabel = PopupParts::AddStyled(m_frame, 33010336, "", eng::Size(134, 22), eng::Vec2(250, 401));
    Unshadowed(PopupParts::AddString(m_frame, 33010337, eng::Size(167, 19), eng::Vec2(232, 361)));
    m_extremeScoreLabel = AddUnshadowed(m_frame, 33010338, "", eng::Size(133, 21), eng::Vec2(249, 334));
    Unshadowed(PopupParts::AddString(m_frame, 33010339, eng::Size(167, 19), eng::Vec2(232, 282)));
    m_stageScoreLabel = AddUnshadowed(m_frame, 33010340, "", eng::Size(133, 21), eng::Vec2(249, 255));
}

void RankingPopup::SetTitle(int year, int month) {
    // The label is optional: without it the popup works on and shows no title.
    if (!m_titleLabel) {
        return;
    }
    const char* word = GGGameData::sharedGameData()->GetStringData(kTitleStyle);
    char title[128];
    // The month comes first and is padded to two digits, so 201703 ends the title with
    // "(03.2017)". A missing string leaves just that part, and snprintf cuts longer text to the
    // buffer.
    std::snprintf(title, sizeof title, "%s(%02d.%04d)", word ? word : "", month, year);
    m_titleLabel->setString(title);
}

void RankingPopup::setPosition(const eng::Vec2& position) {
    BasePopup::setPosition(position);
    PopupParts::PopIn(m_frame, kPopInStart, position);
}

// --- requests ---

void RankingPopup::Request_MyRank() {
    // First link of the chain. Response_MyRank decides whether Request_Ranking has to follow.
    ServerQuery query = ServerQuery::ForAccount("get_myrank2", Account(), false);
    query.Int("score", Account().MyRankScore).Text("nation", Account().Nation);
    PopupRequest::Send(this, API_GET_MYRANK2, query, &RankingPopup::Response_MyRank);
}

void RankingPopup::Request_Ranking() {
    const StageInfo* extreme = GGGameData::sharedGameData()->GetStageInfoWithCastleNum(kExtremeCastle);
    ServerQuery query = ServerQuery::ForAccount("get_ranking", Account(), false);
    // This score is the extreme stage's high score, or 0 when there is no such stage; the own-rank
    // request sends the account's MyRankScore instead.
    query.Int("score", extreme ? extreme->HighScore : 0).Text("nation", Account().Nation);
    PopupRequest::Send(this, API_GET_RANKING, query, &RankingPopup::Response_Ranking);
}

void RankingPopup::Request_OldRanking(int month) {
    ServerQuery query("get_oldranking");
    // The month travels as one YYYYMM number, for example 201612, beside the account's index.
    query.UserIndex("uidx", Account().UIDX).Int("rankingdate", month);
    PopupRequest::Send(this, API_GET_OLDRANKING, query, &RankingPopup::Response_OldRanking);
}

void RankingPopup::Response_MyRank(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    // A failure here ends the chain: the month's list is neither requested nor drawn.
    if (!PopupRequest::Receive(this, API_GET_MYRANK2, response, json, m_closeButton)) {
        return;
    }
    AccountInfo& account = Account();
    m_myRecord.UIDX = static_cast<unsigned>(account.UIDX);
    m_myRecord.NickName = account.NickName;
    m_myRecord.Rank = JsonRead::Int(json, "MyGlobalRank");
    account.MyGlobalRank = m_myRecord.Rank;
    // The total score stays the popup's: the account's ranking score comes from the account and result
    // replies, and is what this request sends.
    const Json::Value& info = JsonRead::Member(json, "MyRankInfo");
    // When the reply carries no own record, the three scores keep the values of the fresh
    // RankingInfo set at opening.
    if (info.isObject() && !info.empty()) {
        m_myRecord.TotalScore = JsonRead::Int(info, "TotalScore");
        m_myRecord.ExtreamScore = JsonRead::Int(info, "ExtreamScore");
        m_myRecord.StageScore = JsonRead::Int(info, "StageScore");
    }
    GGGameData* data = GGGameData::sharedGameData();
    const std::time_t now = GGCommonUtil::getCurrentTime();
    if (data->m_RankingRefetch.IsDue(now, m_pRankingList->empty())) {
        // Restarted as the request leaves, before its reply is known. The own values wait for that
        // reply as well, because RefreshRank draws them together with the list.
        data->m_RankingRefetch.Restart(now);
        Request_Ranking();
    } else {
        RefreshRank();
    }
}

void RankingPopup::Response_Ranking(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    // On failure the kept list stays as it was.
    if (!PopupRequest::Receive(this, API_GET_RANKING, response, json, m_closeButton)) {
        return;
    }
    *m_pRankingList = ReadRankingRows(json, "HighScore");
    RefreshRank();
}

void RankingPopup::Response_OldRanking(eng::HttpClient*, eng::HttpResponse* response) {
    Json::Value json;
    // A failed step leaves the month where it was, so the next step counts from the month shown.
    if (!PopupRequest::Receive(this, API_GET_OLDRANKING, response, json, m_closeButton)) {
        RestoreShownMonth();
        return;
    }
    const int date = JsonRead::Int(json, "Date");
    // A zero date is treated like a failed request: the stepped month goes back, and the title and
    // list on screen stay.
    if (date == 0) {
        RestoreShownMonth();
        return;
    }
    // The month is taken from the reply and not from what was asked. It has to be stored before
    // RestoreShownMonth, which derives the year and month for the title from it.
    m_shownMonth = date;
    RestoreShownMonth();
    m_oldRanking = ReadRankingRows(json, "TotalScore");
    SetTitle(m_shownYear, m_shownMonthNumber);
    RefreshOldRank();
    if (m_nextButton) {
        // The step callbacks check no limits and rely on the arrows' state. At 201511 the previous
        // arrow goes off, and any month before the current one has the next arrow on.
        m_nextButton->setEnabled(m_shownMonth < m_currentMonth);
    }
    if (m_prevButton) {
        m_prevButton->setEnabled(m_shownMonth > kFirstMonth);
    }
}

// --- months ---

void RankingPopup::RestoreShownMonth() {
    // 201703 gives year 2017 and month 3.
    m_shownYear = m_shownMonth / 100;
    m_shownMonthNumber = m_shownMonth % 100;
}

void RankingPopup::menuPrevCallback(eng::Ref*) {
    PopupParts::PlayClick();
    // January wraps into the year before: from 201701 the month falls to 0, becomes 12 of 2016,
    // and 201612 is requested. m_shownMonth doesn't change until the reply is accepted.
    if (--m_shownMonthNumber < 1) {
        m_shownMonthNumber = 12;
        --m_shownYear;
    }
    Request_OldRanking(m_shownYear * 100 + m_shownMonthNumber);
}

void RankingPopup::menuNextCallback(eng::Ref*) {
    PopupParts::PlayClick();
    // December wraps the other way: from 201612 the month reaches 13, becomes 1 of 2017, and gives
    // 201701.
    if (++m_shownMonthNumber > 12) {
        m_shownMonthNumber = 1;
        ++m_shownYear;
    }
    const int month = m_shownYear * 100 + m_shownMonthNumber;
    // The current month isn't served by the past-month request; its rows are in the kept list.
    if (month != m_currentMonth) {
        Request_OldRanking(month);
        return;
    }
    // No reply will follow, so the step is made final here, and the title, list and arrows are set
    // in the same call.
    m_shownMonth = m_currentMonth;
    SetTitle(m_shownYear, m_shownMonthNumber);
    RefreshRank();
    if (m_nextButton) {
        m_nextButton->setEnabled(false);
    }
    if (m_prevButton) {
        m_prevButton->setEnabled(true);
    }
}

// --- lists ---

void RankingPopup::RefreshRank() {
    // The own values belong to the current standings. RefreshOldRank leaves these labels alone, so
    // they stay the same while past months are shown.
    const std::pair<eng::LabelTTF*, int> values[] = {{m_rankLabel, m_myRecord.Rank},
                                                     {m_stageScoreLabel, m_myRecord.StageScore},
                                                     {m_extremeScoreLabel, m_myRecord.ExtreamScore},
                                                     {m_totalScoreLabel, m_myRecord.TotalScore}};
    for (const auto& [label, value] : values) {
        if (label) {
            label->setString(Grouped(value));
        }
    }
    ShowList(*m_pRankingList);
    if (m_closeButton) {
        m_closeButton->setVisible(true);
    }
}

void RankingPopup::RefreshOldRank() {
    ShowList(m_oldRanking);
}

void RankingPopup::ShowList(const std::vector<RankingInfo>& rows) {
    // Removed before the empty check, so a month without rows clears the list instead of leaving
    // the previous month's on screen.
    m_frame->removeChildByTag(kListTag);
    if (rows.empty()) {
        return;
    }
    // Rows are stacked from the top down in content as tall as all of them. Three rows give a
    // height of 132 and centres at 110, 66 and 22.
    const float height = kRowHeight * static_cast<float>(rows.size());
    PopupList list(eng::Size(477, height));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        list.AddRow(CreateRankingInfo(rows[k]),
                    eng::Vec2(238, height - kRowHeight / 2 - kRowHeight * static_cast<float>(k)));
    }
    const eng::Rect touch(143, 155, 662, 342);
    list.Show(m_frame, kListTag, 0, eng::Size(477, 282), eng::Vec2(343, 155), eng::Node::kInvalidTag, &touch);
}

eng::Node* RankingPopup::CreateRankingInfo(const RankingInfo& row) const {
    eng::Node* node = eng::Node::create();
    eng::Sprite* background = PopupParts::AddFrame(node, "popup_edit_06.png", eng::Vec2());
    // The bare node still fills the row's slot, so CreateRankingInfo never hands the list a null.
    if (!background) {
        return node;
    }
    PopupParts::AddRankMark(background, row.Rank, eng::Vec2(25, 22));
    PopupParts::AddStyled(background, 33010049, std::to_string(row.Rank), eng::Size(30, 20),
                          eng::Vec2(25, 24));
    PopupParts::AddStyled(background, 33010050, row.NickName, eng::Size(115, 21), eng::Vec2(103, 24), 0,
                          kNicknameFontSize);
    // A nation without a flag picture leaves the rest of the row intact; the cover below is placed
    // either way.
    if (eng::Sprite* flag = NationFlag::Create("pub_flag_", row.Nation)) {
        flag->setPosition(183, 24);
        flag->setScale(0.7f);
        background->addChild(flag);
    }
    PopupParts::AddFrame(background, "popup_thumcover_01.png", eng::Vec2(183, 24), 0, 0.8f);
    PopupParts::AddPlainText(background, "WAVE", false, kWaveFontSize, eng::TextHAlignment::Right,
                             eng::Size(50, 21), eng::Vec2(233, 24));
    AddUnshadowed(background, 33010318, Grouped(row.MaxExtreamWave), eng::Size(58, 21), eng::Vec2(278, 24));
    AddUnshadowed(background, 33010052, Grouped(row.Score), eng::Size(109, 21), eng::Vec2(404, 24));
    return node;
}
