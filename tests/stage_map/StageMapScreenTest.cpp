/*
 * Prepares and steers the stage map for the tests built on it. SetUp loads a castle table with
 * easily computed values, signs in, sets the campaign progress and starts recording scene changes.
 * runMap has to come before anything that reads `map`; openPage calls it itself, then lets
 * tapCastle drag and tap as a player would.
 */
#include "StageMapScreenTest.h"

#include "DataFilePatch.h"
#include "StageMapAccount.h"

#include "app/EmptyScene.h"
#include "app/GGScrollView.h"
#include "app/MessagePopup.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "nodes/Scene.h"

#include <cmath>
#include <fstream>
#include <json/writer.h>
#include <sstream>

namespace stage_map_test {

namespace {

constexpr float kScreenMiddle = 480;
constexpr float kDragY = 300;
constexpr float kLongestDrag = 700;

std::string CastleValueTable() {
    Json::Value rows(Json::arrayValue);
    // Bases 0 and 1000 give both campaigns the same values: castles 6 and 1006 both open at level
    // (6 - 1) / 5 + 1 = 2.
    for (int base : {0, 1000}) {
        for (int n = 1; n <= StageMapLayout::kMaxCastles; ++n) {
            Json::Value row;
            row["Castle"] = base + n;
            row["LimitLevel"] = (n - 1) / 5 + 1;
            row["BaseExp"] = 100 * n;
            row["Star2Exp"] = 150 * n;
            row["Star3Exp"] = 2000 * n;
            row["HighScore"] = 1000 * n;
            rows.append(row);
        }
    }
    Json::Value root;
    root["StageValue"] = rows;
    return Json::writeString(Json::StreamWriterBuilder(), root);
}

} // namespace

void StageMapScreenTest::SetUp() {
    ScreenTest::SetUp();
    // The table must be on disk before LoadStageValueData reads it. The observer comes last, so
    // changes during sign-in are not recorded.
    ASSERT_TRUE(testing_support::WritePatchedDataFile(writable.path(), "Data/ListNewStageValue_All.dat",
                                                      CastleValueTable()));
    GGGameData::sharedGameData()->LoadStageValueData();
    ASSERT_NO_FATAL_FAILURE(signInFixtureAccount());
    SetCampaignProgress();
    director().setSceneChangeObserver([this](eng::Scene*, eng::Scene* incoming) {
        if (!incoming || incoming->getChildren().empty()) {
            return;
        }
        const std::string name = incoming->getChildren().front()->describe();
        if (name != "EmptyScene") {
            scenes_.push_back(name);
        }
    });
}

NewStageSelectScene* StageMapScreenTest::runMap() {
    runScene(NewStageSelectScene::scene());
    map = runningLayer<NewStageSelectScene>();
    return map;
}

eng::Vec2 StageMapScreenTest::onScreen(const eng::Node* node) const {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

eng::Vec2 StageMapScreenTest::mapOffset() const {
    return map->GetScrollView()->getContentOffset();
}

void StageMapScreenTest::tapCastle(int castle) {
    eng::MenuItem* marker = map->GetCastleMarker(castleIndex(castle));
    ASSERT_NE(marker, nullptr) << "castle " << castle << " has no marker";
    // Twelve drags of up to 700 cover 8400, more than the widest map of 7200. Near an end the map
    // stops short of the middle, and the marker is tapped where it is.
    for (int drags = 0; drags < 12; ++drags) {
        const float away = onScreen(marker).x - kScreenMiddle;
        if (std::fabs(away) < 200) {
            break;
        }
        // A marker 1500 right of the middle takes drags from x 830 to x 130: the distance goes
        // 1500, 800, 100, and 100 is near enough. A marker on the left gives a negative step and a
        // drag to the right.
        const float step = std::max(-kLongestDrag, std::min(kLongestDrag, away));
        drag(eng::Vec2(kScreenMiddle + step / 2, kDragY), eng::Vec2(kScreenMiddle - step / 2, kDragY));
    }
    tap(marker);
}

NewStageSelectPage* StageMapScreenTest::openPage(int castle) {
    if (!runMap()) {
        return nullptr;
    }
    tapCastle(castle);
    // Null also when the tap did not open the page, as with a castle above the account's level.
    return page()->IsShown() ? page() : nullptr;
}

AutoPlayPopup* StageMapScreenTest::autoPlayPopup() const {
    for (eng::Node* child : page()->getChildren()) {
        if (auto* popup = dynamic_cast<AutoPlayPopup*>(child)) {
            return popup;
        }
    }
    return nullptr;
}

MessagePopup* StageMapScreenTest::messageOn(eng::Node* parent, int stringId) {
    for (eng::Node* child : parent->getChildren()) {
        auto* message = dynamic_cast<MessagePopup*>(child);
        if (message && message->GetStringId() == stringId) {
            return message;
        }
    }
    return nullptr;
}

Json::Value StageMapScreenTest::savedConfig() const {
    std::ifstream file(writable.file("ClientConfig.txt"));
    std::ostringstream text;
    text << file.rdbuf();
    Json::Value root;
    JsonRead::Parse(text.str().c_str(), root);
    return root;
}

} // namespace stage_map_test
