#pragma once

#include "app/BasePopup.h"

namespace eng {
class HttpClient;
class HttpResponse;
} // namespace eng

// The player ranking (tag 108).
class RankingPopup : public BasePopup {
public:
    static RankingPopup* create();
    bool init() override;

    // The own-rank reply: the account's global rank and total ranking score.
    void Response_MyRank(eng::HttpClient* sender, eng::HttpResponse* response);

    std::string describe() const override { return "RankingPopup"; }
};
