#pragma once

#include "app/BasePopup.h"
#include "input/ScrollViewDelegate.h"
#include "popups/social/NationRankInfo.h"

#include <string>

namespace eng {
class HttpClient;
class HttpResponse;
class MenuItem;
} // namespace eng

// The country ranking, full screen: a podium with the flags of the last period's first three countries and
// a list of the current standings, both kept for the run (NationRankLists) and asked for again only by their
// refetch rule. It keeps the base popup's tag.
//
// Opening, as the lobby does it (its button, or the notice's OK): create(), setPosition(480, 320),
// SetParentType(lobby, 1), add at z-order 63. The close button shows once the lists are drawn, or when the
// request for them fails; the back key closes through the base, refused while the request is out.
class RankingNationPopup : public BasePopup, public eng::ScrollViewDelegate {
public:
    // Null when the popup cannot be built.
    static RankingNationPopup* create();
    virtual bool initWithSize();

    // The frame pops in from the lobby's country-rank button.
    using BasePopup::setPosition;
    void setPosition(const eng::Vec2& position) override;
    // Both empty, and called by nothing: the lists scroll by themselves, and the close button closes
    // through the base's ClosePopup(sender).
    void scrollViewDidScroll(eng::ScrollView*) override {}
    using BasePopup::ClosePopup;
    virtual void ClosePopup() {}

    void Response_RankingNation(eng::HttpClient* sender, eng::HttpResponse* response);

    std::string describe() const override { return "RankingNationPopup"; }

private:
    using BasePopup::initWithSize;

    void AddPodiumDecoration();
    void RefreshRankUI();
    void CreateNationRankLast(int rank, const std::string& nation);
    eng::Node* CreateNationRankingInfo(const NationRankInfo& row) const;

    eng::MenuItem* m_closeButton = nullptr;
};
