#pragma once

#include "app/BasePopup.h"
#include "data/RankingInfo.h"
#include "input/ScrollViewDelegate.h"

#include <string>
#include <vector>

namespace eng {
class HttpClient;
class HttpResponse;
class LabelTTF;
class MenuItem;
} // namespace eng

// The player ranking (tag 108), full screen. Its left side shows the player's own standing (global rank,
// total, extreme and stage scores), asked for at every opening; its right side the month's global ranking,
// which the game data keeps and asks for again only by its refetch rule, and, through two arrows, the
// rankings of past months back to 201511, each asked for when shown.
//
// Opening, as the lobby does it: create(), setPosition(480, 320), SetParentType(lobby, 1), the lobby as
// delegate, add at z-order 63. The close button shows once the month's list is drawn (or a request for the
// popup's first list fails); the back key closes through the base, refused while a request is out.
class RankingPopup : public BasePopup, public eng::ScrollViewDelegate {
public:
    // The earliest month offered.
    static constexpr int kFirstMonth = 201511;

    // Null when the popup cannot be built.
    static RankingPopup* create();
    virtual bool initWithSize();

    // The frame pops in from the lobby's rank button.
    using BasePopup::setPosition;
    void setPosition(const eng::Vec2& position) override;
    // Both empty, and called by nothing: the lists scroll by themselves, and the close button closes
    // through the base's ClosePopup(sender).
    void scrollViewDidScroll(eng::ScrollView*) override {}
    using BasePopup::ClosePopup;
    virtual void ClosePopup() {}

    void menuPrevCallback(eng::Ref* sender);
    void menuNextCallback(eng::Ref* sender);

    // The own rank, then the month's list when the kept one is due; the current list; a past month's.
    void Response_MyRank(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_Ranking(eng::HttpClient* sender, eng::HttpResponse* response);
    void Response_OldRanking(eng::HttpClient* sender, eng::HttpResponse* response);

    const RankingInfo& GetMyRecord() const { return m_myRecord; }
    // YYYYMM.
    int GetShownMonth() const { return m_shownMonth; }

    std::string describe() const override { return "RankingPopup"; }

private:
    using BasePopup::initWithSize;

    void AddButtons();
    void AddOwnStanding();
    void Request_MyRank();
    void Request_Ranking();
    void Request_OldRanking(int month);
    // The month's list with the own values, and a past month's list.
    void RefreshRank();
    void RefreshOldRank();
    void ShowList(const std::vector<RankingInfo>& rows);
    eng::Node* CreateRankingInfo(const RankingInfo& row) const;
    void SetTitle(int year, int month);
    // The stepped year and month back to the month shown.
    void RestoreShownMonth();

    eng::MenuItem* m_closeButton = nullptr;
    eng::MenuItem* m_prevButton = nullptr;
    eng::MenuItem* m_nextButton = nullptr;
    RankingInfo m_myRecord;
    eng::LabelTTF* m_rankLabel = nullptr;
    eng::LabelTTF* m_stageScoreLabel = nullptr;
    eng::LabelTTF* m_extremeScoreLabel = nullptr;
    eng::LabelTTF* m_totalScoreLabel = nullptr;
    eng::LabelTTF* m_titleLabel = nullptr;
    std::vector<RankingInfo>* m_pRankingList = nullptr;
    int m_currentMonth = 0;
    int m_shownMonth = 0;
    int m_shownYear = 0;
    int m_shownMonthNumber = 0;
    std::vector<RankingInfo> m_oldRanking;
};
