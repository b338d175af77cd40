// The result scene's server operations: the result request of each mode, the achievements and the opening
// of the next castle, and what their replies change.

#include "scenes/ResultScene.h"

#include "app/GGButtonItem.h"
#include "app/GGCommonUtil.h"
#include "base/RefPtr.h"
#include "data/AchieveManager.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "data/PuzzleManager.h"
#include "net/GGHttpCommunicator.h"
#include "net/ServerQuery.h"
#include "platform/PlatformManager.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <limits>

namespace {

// Runs the result scene's request chain. RequestResult picks one of four result requests by stage
// kind and the auto-play flag. The reply's handler fills the pending rewards, builds the screen
// from them, clears them, and then writes money, level and key to the shared account. Campaign,
// auto-play and extreme results go on to the achievements request, which may lead to opening the
// next castle; an event result ends at once. TakeReply guards the start of the reply handlers, and
// SetReady closes a completed chain. Pending drops and account data live in the GGGameData
// singleton, so the order of steps inside a handler matters.
constexpr int kWinFirecrackers = 15;
constexpr int kAutoPlayFirecrackers = 10;
constexpr int kXmanSlotUnlockLevel = 10;
constexpr int kReadySkillPage = 0;
constexpr int kReadyXmanPage = 2;
constexpr int kKestruneEvent = 16;
// Stage keys from this number up belong to the hard castles: 1000 still counts as normal, 1001 is
// hard.
constexpr int kFirstHardCastle = 1001;
// Kinds count from 1 while the kill table counts from 0, so these four are read from entries 6 to
// 9.
constexpr int kDragonKinds[] = {7, 8, 9, 10};

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

AccountInfo& Account() {
    return Data()->m_AccountInfo;
}

// A reply's index (an item, a card number, an X-Man): a whole number from 1 that fits an int; 0 otherwise.
int ReplyIndex(const Json::Value& object, const char* key) {
    const unsigned value = JsonRead::Uint(object, key);
    // The range is checked before the cast, as 3000000000 would not fit an int. It turns into 0,
    // which callers already treat as a missing index.
    return value > static_cast<unsigned>(std::numeric_limits<int>::max()) ? 0 : static_cast<int>(value);
}

// Amounts are capped where indexes are refused: 3000000000 becomes 2147483647 here, since a large
// count still means something while a wrong index would name another thing.
int ReplyAmount(const Json::Value& object, const char* key) {
    return static_cast<int>(
        std::min<std::int64_t>(JsonRead::Amount(object, key), std::numeric_limits<int>::max()));
}

// A drop object of the reply: present and not empty.
const Json::Value* Drop(const Json::Value& json, const char* key) {
    const Json::Value& drop = JsonRead::Member(json, key);
    // An empty object counts the same as a missing one, so callers need just the null check. The
    // pointer refers into the reply and must not outlive it.
    return drop.isObject() && !drop.empty() ? &drop : nullptr;
}

// The entries of a reply's drop list (under `dropKey`, then `listKey`) into the pending rewards as drops
// of that type: the index, the count added and the count after.
void TakeDrops(const Json::Value& json, const char* dropKey, const char* listKey, const char* indexKey,
               int type) {
    // Without the drop object nothing is added and nothing is logged, as a battle without a drop
    // is an ordinary result.
    const Json::Value* drop = Drop(json, dropKey);
    if (!drop) {
        return;
    }
    for (const Json::Value& entry : JsonRead::Array(*drop, listKey)) {
        ListRewardData reward;
        reward.Type = type;
        reward.RewardIdx = ReplyIndex(entry, indexKey);
        reward.RewardValue = ReplyAmount(entry, "AddItemNum");
        reward.ResultValue = ReplyAmount(entry, "ResultItemNum");
        // An entry without a usable index is skipped on its own; the rest of the list is still
        // taken.
        if (reward.RewardIdx == 0) {
            GGCommonUtil::LOG("ResultScene: a drop of %s without its %s; ignored", dropKey, indexKey);
            continue;
        }
        Data()->AddRewardData(reward);
    }
}

void TakeItemDrops(const Json::Value& json) {
    TakeDrops(json, "DropItemInfo", "DropItemList", "ItemIdx", kResultDrop_Item);
}

void TakePuzzleDrops(const Json::Value& json) {
    TakeDrops(json, "DropPuzzleItemInfo", "DropPuzzleItem", "PuzzleItemIdx", kResultDrop_PuzzlePiece);
}

// The X-Man line-up, slots 1 to 3.
void AddLineUp(ServerQuery& query) {
    const AccountInfo& account = Account();
    query.Int("x01", account.XmanSlotIndex[0])
        .Int("x02", account.XmanSlotIndex[1])
        .Int("x03", account.XmanSlotIndex[2]);
}

int SkillBase(int owner, int type) {
    return GGGameData::GetSkillBaseIndexByTypeNum(owner, type);
}

// The heroes' skills and the X-Man line-up the battle was played with.
void AddEquipment(ServerQuery& query) {
    const AccountInfo& account = Account();
    query.Int("kang", SkillBase(101, account.KangSkill))
        .Int("you", SkillBase(102, account.YouSkill))
        .Int("lee", SkillBase(103, account.LeeSkill));
    AddLineUp(query);
}

// The ready skill page's selection of a skill of an owner and type.
int SkillSelection(int owner, int type) {
    // Each owner has its own block of selections: type 1 gives 0 for owner 101, 5 for 102 and 10
    // for 103. With types 1 to 5 the blocks run 0 to 4, 5 to 9 and 10 to 14 without overlapping.
    switch (owner) {
    case 101:
        return type - 1;
    case 102:
        return type + 4;
    case 103:
        return type + 9;
    default:
        // An unknown owner leaves the current selection as it is.
        return Account().SkillIndex;
    }
}

// Every result reply hands out the key of the next requests; a reply without one keeps the old key.
void TakeCryptoKey(const Json::Value& json) {
    // The handlers call this before they send a follow-up request, so that the next query is built
    // from an account that already holds the new key.
    if (JsonRead::Has(json, "CryptoKey")) {
        Account().CryptoKey = JsonRead::Int(json, "CryptoKey", Account().CryptoKey);
    }
}

// A castle number of the reply, or the fallback when it has none.
int ReplyCastle(const Json::Value& json, const char* key, int fallback) {
    const int castle = JsonRead::Int(json, key, fallback);
    // Zero and negative numbers count as none, so a castle number from the reply can't reset the
    // account's progress to 0.
    return castle > 0 ? castle : fallback;
}

// Money only from a reply that names it, so a reply without it leaves the account's as it was.
void TakeMoney(const Json::Value& json, bool gems) {
    AccountInfo& account = Account();
    // Either member is enough, and the account then reads the whole reply itself. Gold and gems
    // are tested apart, so a reply with one leaves the other alone.
    if (JsonRead::Has(json, "Gold") || JsonRead::Has(json, "FreeGold")) {
        account.SetGoldFromReply(json);
    }
    if (gems && (JsonRead::Has(json, "Gem") || JsonRead::Has(json, "FreeGem"))) {
        account.SetGemFromReply(json);
    }
}

} // namespace

// Common exit of the scene's requests. The flag is raised before the send, so that a handler run
// from inside SendRequest could not have its clearing of the flag overwritten.
void ResultScene::SendResultRequest(int id, const ServerQuery& query,
                                    void (ResultScene::*handler)(eng::HttpClient*, eng::HttpResponse*)) {
    m_requestOut = true;
    GGHttpCommunicator::sharedHttpCommunicator()->SendRequest(static_cast<kHTTPSendAPI>(id), query.Url(),
                                                              handler, this, true);
}

// Returns true only when the handler may apply the json. On success m_requestOut stays set,
// because the handler either sends the next request or ends the chain through SetReady.
bool ResultScene::TakeReply(int id, eng::HttpResponse* response, Json::Value& json) {
    GGHttpCommunicator* server = GGHttpCommunicator::sharedHttpCommunicator();
    // The response is ended before the check for a scene that has gone, so the communicator is
    // told about it in both cases.
    const std::string reply = server->EndResponse(static_cast<kHTTPSendAPI>(id), response, false);
    if (m_left) {
        GGCommonUtil::LOG("ResultScene: a reply to request %d came after the scene had gone; not applied",
                          id);
        return false;
    }
    // A true result here means the reply is not to be applied. m_ready is left untouched, so the
    // chain counts as stopped, not as finished.
    if (server->CheckResponse(reply, json, this, this)) {
        // The chain stops; the player may leave.
        m_requestOut = false;
        return false;
    }
    return true;
}

void ResultScene::RequestResult() {
    GGGameData* data = Data();
    const int success = data->m_BattleSuccess;
    PlayResultSound(success == 1 ? kSoundSuccessShout : kSoundFailShout);
    // The stage kind is tested before the auto-play flag, so an event or extreme stage goes to its
    // own request even when AutoPlayResult is set.
    if (data->StageKind == kStageKind_Event) {
        Request_ResultEventStagePlay(success, data->StageKey, m_total, m_stars);
    } else if (data->StageKind == kStageKind_Extreme) {
        Request_ResultNewExtreamStagePlay(data->StageKey, m_total);
    } else if (Account().AutoPlayResult) {
        Request_ResultAutoPlay(data->StageKey);
    } else {
        Request_ResultPlay(success, data->StageKey, m_total, m_stars);
    }
}

void ResultScene::Request_ResultPlay(int success, int stageKey, int score, int star) {
    GGGameData* data = Data();
    const AccountInfo& account = Account();
    // The puzzle item is asked for only after a win; a lost battle sends 0.
    const long puzzle = success >= 1 ? PuzzleManager::sharedPuzzleManager()->GetPuzzleItemIdx() : 0;
    // The battle's best combo goes out as gold=.
    ServerQuery query = ServerQuery::ForAccount("result_play", account, true);
    // The score is held at 0 or above, so a total of -50 goes out as 0.
    query.Int("success", success)
        .Int("stagekey", stageKey)
        .Int("score", std::max(score, 0))
        .Int("star", star)
        .Int("gold", data->m_PlayInfo.MaxCombo)
        .Int("bulra", 0)
        .Int("point", account.RewardPoint);
    AddEquipment(query);
    query.Text("nation", account.Nation).Int64("puzzle", puzzle);
    SendResultRequest(API_RESULT_PLAY, query, &ResultScene::Response_ResultPlay);
}

// Sends neither success, score nor stars, since no battle was played out here. The score comes
// back in the reply as resultScore, and the handler sets the stars itself.
void ResultScene::Request_ResultAutoPlay(int stageKey) {
    ServerQuery query = ServerQuery::ForAccount("result_autoplay", Account(), true);
    query.Int("stagekey", stageKey);
    AddLineUp(query);
    query.Int64("puzzle", PuzzleManager::sharedPuzzleManager()->GetPuzzleItemIdx());
    SendResultRequest(API_RESULT_AUTOPLAY, query, &ResultScene::Response_ResultAutoPlay);
}

// Carries no success or star member: the handler shows an extreme run as a victory and stores it
// with 0 stars.
void ResultScene::Request_ResultNewExtreamStagePlay(int stageKey, int score) {
    const AccountInfo& account = Account();
    // The continue kind goes out as feegem: 0 a new run, -1 bought with gems, -2 earned by a video.
    ServerQuery query = ServerQuery::ForAccount("result_newextreamstageplay", account, true);
    query.Int("stagekey", stageKey).Int("score", score).Int("maxcombo", Data()->m_PlayInfo.MaxCombo);
    AddEquipment(query);
    query.Text("nation", account.Nation)
        .Int("feegem", account.ExtremeContinueKind)
        .Int("maxextreamwave", account.MaxExtreamWave);
    SendResultRequest(API_RESULT_NEWEXTREAMSTAGEPLAY, query,
                      &ResultScene::Response_ResultNewExtreamStagePlay);
}

void ResultScene::Request_ResultEventStagePlay(int success, int stageKey, int score, int star) {
    ServerQuery query = ServerQuery::ForAccount("result_eventstageplay", Account(), true);
    query.Int("success", success)
        .Int("stagekey", stageKey)
        .Int("score", score)
        .Int("star", star)
        .Int("maxcombo", Data()->m_PlayInfo.MaxCombo);
    SendResultRequest(API_RESULT_EVENTSTAGEPLAY, query, &ResultScene::Response_ResultEventStagePlay);
}

void ResultScene::Request_PlayAchieve() {
    const int* kills = Data()->m_PlayInfo.KillCount;
    int dragons = 0;
    // The four dragon kinds are reported as one sum: with 1, 0, 2 and 1 kills, enemyDragon is 4.
    // The table must have at least ten entries. After an auto play it has been zeroed, so the sums
    // sent are 0.
    for (int kind : kDragonKinds) {
        dragons += kills[kind - 1];
    }
    ServerQuery query = ServerQuery::ForAccount("play_achieve", Account(), true);
    query.Int("enemyA", kills[0])
        .Int("enemyB", kills[1])
        .Int("enemyC", kills[2])
        .Int("enemyD", kills[3])
        .Int("enemyE", kills[4])
        .Int("enemyF", kills[5])
        .Int("enemyDragon", dragons);
    SendResultRequest(API_PLAY_ACHIEVE, query, &ResultScene::Response_PlayAchieve);
}

// OpenNextQuest must have returned true first, as it works out the two castle numbers sent here.
void ResultScene::Request_OpenNewStage() {
    ServerQuery query = ServerQuery::ForAccount("open_newstage", Account(), true);
    query.Int("openednormalcastle", m_openNormalCastle).Int("openedhardcastle", m_openHardCastle);
    SendResultRequest(API_OPEN_NEWSTAGE, query, &ResultScene::Response_OpenNewStage);
}

// --- replies ---

void ResultScene::TakeCards(const Json::Value& list, ResultReward& reward) {
    int stored = 0;
    for (const Json::Value& entry : list) {
        XmanCardInfo card;
        card.DBIdx = ReplyIndex(entry, "DBIdx");
        card.XManBaseIdx = ReplyIndex(entry, "XManBaseIdx");
        card.XManLevel = JsonRead::Int(entry, "XManLevel");
        card.XManExp = JsonRead::Int(entry, "XManExp");
        card.IsNew = 1;
        // Skipped before the counter moves, so a bad entry uses up none of the reward's places.
        if (card.DBIdx == 0 || card.XManBaseIdx == 0) {
            GGCommonUtil::LOG("ResultScene: a card without its number or X-Man; ignored");
            continue;
        }
        Data()->SetAccountXmanCardInfo(card);
        // Guards the reward's fixed arrays. A longer list goes on into the account but is not
        // written past kMaxCards.
        if (stored < ResultReward::kMaxCards) {
            reward.XManBaseIdx[stored] = card.XManBaseIdx;
            reward.XManLevel[stored] = card.XManLevel;
            ++stored;
        }
    }
}

void ResultScene::TakeCardDrop(const Json::Value& json) {
    const Json::Value* drop = Drop(json, "DropXManCardInfo");
    if (!drop) {
        return;
    }
    const Json::Value& list = JsonRead::Array(*drop, "XManCardList");
    ResultReward reward;
    reward.Kind = kResultReward_HeroCards;
    // Taken from the list's length, so it can be larger than the number of cards the reward has
    // room to hold.
    reward.Amount = static_cast<int>(list.size());
    TakeCards(list, reward);
    m_rewardQueue.push_back(reward);
    m_rewardPending = true;
}

// Item and puzzle drops go to the pending rewards in the game data, which the handler clears once
// the screen is built. Cards go to the scene's own reward queue and outlast that clearing.
void ResultScene::TakeCampaignDrops(const Json::Value& json) {
    TakeItemDrops(json);
    TakeCardDrop(json);
    TakePuzzleDrops(json);
}

// The account step shared by the campaign and auto-play replies. ApplySkill comes after
// ApplyAccount so that its choice of ready page is the one that stays.
void ResultScene::ApplyCampaignAccount(const Json::Value& json) {
    ApplyAccount(json, true);
    ApplySkill(json);
    TakeCryptoKey(json);
}

void ResultScene::TakeExtremeRewards(const Json::Value& json) {
    for (const Json::Value& entry : JsonRead::Array(json, "ExtremeReward")) {
        ResultReward reward;
        reward.Wave = JsonRead::Int(entry, "Wave");
        reward.Kind = JsonRead::Int(entry, "Type");
        reward.Amount = ReplyAmount(entry, "Value");
        // Only card rewards carry a list of cards; other kinds are fully described by kind, amount
        // and wave.
        if (reward.Kind == kResultReward_HeroCards) {
            TakeCards(JsonRead::Array(entry, "XManCardList"), reward);
        }
        m_rewardQueue.push_back(reward);
        // Set inside the loop, so an empty or missing list leaves the flag as it was.
        m_rewardPending = true;
    }
}

void ResultScene::ApplyAccount(const Json::Value& json, bool levelUpCheck) {
    GGGameData* data = Data();
    AccountInfo& account = Account();
    // Money is taken before the level is checked, so a reply without a level still updates gold
    // and gems.
    TakeMoney(json, true);
    const int level = ReplyIndex(json, "Level");
    if (level == 0) {
        GGCommonUtil::LOG("ResultScene: result reply without a level; level and experience kept");
        return;
    }
    // Must run before account.Level is overwritten below, or a level-up could no longer be seen.
    // The check is strict: the same or a lower level raises no level-up.
    if (levelUpCheck && level > account.Level) {
        m_levelUpPending = true;
        account.NewOpenedContinent = 1;
        PlatformManager::sharedPlatformManager()->SetUserLv(level);
        // Going from 9 to 10 gives the second X-Man slot, marks its unlock effect and points the
        // ready scene at the X-Man page.
        if (level == kXmanSlotUnlockLevel) {
            account.XManSlotCount = 2;
            account.XManSlotUnlockEffect = 1;
            data->m_ReadyPage = kReadyXmanPage;
        }
    }
    account.Level = level;
    // These values and MaxExp are looked up from the game data by level; the reply supplies just
    // the level and the current experience, which keeps its old value when absent.
    account.LevelAP = data->GetLevelAP(level);
    account.LevelHP = data->GetLevelHP(level);
    account.LevelMP = data->GetLevelMP(level);
    account.CurExp = JsonRead::Int(json, "CurExp", account.CurExp);
    account.MaxExp = data->GetMaxExp(level);
}

void ResultScene::ApplySkill(const Json::Value& json) {
    GGGameData* data = Data();
    if (const Json::Value* skill = Drop(json, "SkillInfo")) {
        SkillInfo info;
        info.SkillBaseIdx = ReplyIndex(*skill, "SkillBaseIdx");
        info.SkillLevel = JsonRead::Int(*skill, "SkillLevel");
        info.SkillCardNum = JsonRead::Int(*skill, "SkillCardNum");
        info.IsNew = 1;
        if (info.SkillBaseIdx != 0) {
            data->SetAccountSkillInfo(info);
            // Runs after ApplyAccount, so when a level-up to 10 and a skill arrive together, the
            // skill page replaces the X-Man page chosen there.
            data->m_ReadyPage = kReadySkillPage;
            Account().SkillIndex = SkillSelection(GGGameData::GetSkillOwnerFromSkillIndex(info.SkillBaseIdx),
                                                  GGGameData::GetSkillTypeFromSkillIndex(info.SkillBaseIdx));
        }
    }
    // Counted after the new skill has been stored, so it is included. This runs without a skill
    // drop as well, which keeps the achievement totals in step.
    int owned = 0;
    int atTen = 0;
    data->GetSkillCount(&owned, &atTen);
    AchieveManager* achieves = AchieveManager::sharedAchieveManager();
    achieves->SetSkillCount(owned);
    achieves->SetMaxSkillCount(atTen);
}

void ResultScene::Response_ResultPlay(eng::HttpClient*, eng::HttpResponse* response) {
    // Holds a reference for the length of the handler, so the scene can't be destroyed halfway if
    // something called here lets go of it. The other handlers do the same.
    eng::RefPtr<ResultScene> keepAlive(this);
    Json::Value json;
    if (!TakeReply(API_RESULT_PLAY, response, json)) {
        return;
    }
    GGGameData* data = Data();
    const int exp = JsonRead::Int(json, "AddExp");
    const int eventExp = JsonRead::Int(json, "EventExp");
    // The drops must be in place before the screen calls that follow, as ClearRewardData removes
    // them again further down.
    TakeCampaignDrops(json);
    Account().MyGlobalRank = JsonRead::Int(json, "MyGlobalRank", Account().MyGlobalRank);
    Account().MyRankScore = JsonRead::Int(json, "TotalScore", Account().MyRankScore);
    SetStageMode(exp, eventExp);
    const bool won = data->m_BattleSuccess != 0;
    AddResultLines(won, data->m_PlayInfo.Score, GGCommonUtil::AddComma(m_total));
    if (won) {
        AddFirecrackers(kWinFirecrackers);
        AddVictoryDecorations();
    } else {
        AddDefeatDecorations();
    }
    // Comes after the result lines, firecrackers and decorations have been added, so that those
    // nodes exist by the time the hiding is done.
    HideRevealNodes();
    data->ClearRewardData();
    // The stage record is updated before the achievements request, because that request's handler
    // counts the stage stars from the local data.
    data->UpdateStageInfo(JsonRead::Int(json, "StageKey"), JsonRead::Int(json, "Star"),
                          JsonRead::Int(json, "HighScore"), JsonRead::Int(json, "MaxCombo"));
    // Level, experience and money change only now, so the screen calls above ran while the account
    // still held its values from before the battle.
    ApplyCampaignAccount(json);
    Request_PlayAchieve();
}

void ResultScene::Response_ResultAutoPlay(eng::HttpClient*, eng::HttpResponse* response) {
    eng::RefPtr<ResultScene> keepAlive(this);
    Json::Value json;
    if (!TakeReply(API_RESULT_AUTOPLAY, response, json)) {
        return;
    }
    GGGameData* data = Data();
    const int exp = JsonRead::Int(json, "AddExp");
    TakeCampaignDrops(json);
    Account().MyRankScore = JsonRead::Int(json, "TotalScore", Account().MyRankScore);
    // The server decides an auto play's score. It also replaces m_total, so the scene's total and
    // the line shown agree.
    const int score = JsonRead::Int(json, "resultScore");
    m_total = score;
    m_stars = 3;
    SetStageMode(exp, 0);
    AddResultLines(true, score, GGCommonUtil::AddComma(score));
    AddFirecrackers(kAutoPlayFirecrackers);
    AddVictoryDecorations();
    HideRevealNodes();
    data->ClearRewardData();
    ApplyCampaignAccount(json);
    // An auto play has no kills of its own. Without this, counts left from an earlier battle would
    // be sent by the achievements request that follows.
    std::fill(std::begin(data->m_PlayInfo.KillCount), std::end(data->m_PlayInfo.KillCount), 0);
    Request_PlayAchieve();
}

void ResultScene::Response_ResultNewExtreamStagePlay(eng::HttpClient*, eng::HttpResponse* response) {
    eng::RefPtr<ResultScene> keepAlive(this);
    Json::Value json;
    if (!TakeReply(API_RESULT_NEWEXTREAMSTAGEPLAY, response, json)) {
        return;
    }
    GGGameData* data = Data();
    AccountInfo& account = Account();
    // An extreme run takes only puzzle drops here; its other rewards come by wave and are queued
    // further down.
    TakePuzzleDrops(json);
    if (data->StageKind == kStageKind_Extreme) {
        account.MyGlobalRank = JsonRead::Int(json, "MyGlobalRank", account.MyGlobalRank);
        account.MyRankScore = JsonRead::Int(json, "TotalScore", account.MyRankScore);
        SetExtremeMode();
    }
    const std::string total = GGCommonUtil::AddComma(m_total);
    AddResultLines(true, data->m_PlayInfo.Score, total);
    AddFirecrackers(kWinFirecrackers);
    AddVictoryDecorations();
    HideRevealNodes();
    data->ClearRewardData();
    data->UpdateStageInfo(JsonRead::Int(json, "StageKey"), 0, JsonRead::Int(json, "HighScore"),
                          JsonRead::Int(json, "MaxCombo"));
    // With false the new level is stored, but it raises no level-up, unlocks no X-Man slot and
    // does not change the ready page.
    ApplyAccount(json, false);
    TakeCryptoKey(json);
    if (JsonRead::Int(json, "GiftBoxCount") > 0) {
        account.NewMailBadge = 1;
    }
    // A continue earned by a video uses up the free one, so the flag is cleared and its button
    // hidden. The button may not exist, hence the null check.
    if (account.ExtremeContinueKind == -2) {
        account.CanFreeVideo = 0;
        if (GGButtonItem* button = GetFreeContinueButton()) {
            button->setVisible(false);
        }
    }
    PlatformManager* platform = PlatformManager::sharedPlatformManager();
    // Setting the wave back to 1 after sending makes this test fail next time, so the same wave
    // isn't tracked twice.
    if (account.ReportExtreamWave > 1) {
        platform->SendTrackEvent("Reached_ExtreamWave", account.ReportExtreamWave);
        account.ReportExtreamWave = 1;
    }
    TakeExtremeRewards(json);
    if (data->IsEventOn(kKestruneEvent)) {
        // Room enough for a 64-bit number: at most 20 characters with the sign, plus the
        // terminator.
        char user[24];
        std::snprintf(user, sizeof user, "%ld", static_cast<long>(account.UIDX));
        platform->SendKestrune(user, total.c_str(), "");
    }
    Request_PlayAchieve();
}

void ResultScene::Response_ResultEventStagePlay(eng::HttpClient*, eng::HttpResponse* response) {
    eng::RefPtr<ResultScene> keepAlive(this);
    Json::Value json;
    if (!TakeReply(API_RESULT_EVENTSTAGEPLAY, response, json)) {
        return;
    }
    GGGameData* data = Data();
    // Event stages give item drops only, and the handler touches neither level, experience nor
    // rank.
    TakeItemDrops(json);
    SetEventStageMode();
    const bool won = data->m_BattleSuccess != 0;
    if (won) {
        AddFirecrackers(kWinFirecrackers);
        AddVictoryDecorations();
    } else {
        AddDefeatDecorations();
    }
    AddEventStamp(won);
    HideRevealNodes();
    data->ClearRewardData();
    data->UpdateEventStageInfo(JsonRead::Int(json, "StageKey"), JsonRead::Int(json, "Star"),
                               JsonRead::Int(json, "HighScore"), JsonRead::Int(json, "MaxCombo"),
                               JsonRead::Int(json, "IsClear") != 0 ? 1 : 0);
    // False leaves gems alone, so only gold is taken from an event reply.
    TakeMoney(json, false);
    TakeCryptoKey(json);
    // The event chain ends here with no achievements request, so no castle is opened after an
    // event stage.
    SetReady();
}

void ResultScene::Response_PlayAchieve(eng::HttpClient*, eng::HttpResponse* response) {
    eng::RefPtr<ResultScene> keepAlive(this);
    Json::Value json;
    if (!TakeReply(API_PLAY_ACHIEVE, response, json)) {
        return;
    }
    GGGameData* data = Data();
    const AccountInfo& account = Account();
    // Monster, item and gold totals come from the server. X-Man, skill, cannon, storage and star
    // figures are taken from the local data, which the result handler has already updated.
    const Json::Value& counts = JsonRead::Member(json, "UserInfo_a");
    AchieveParam param;
    param.MonsterA = JsonRead::Int(counts, "MonsterA");
    param.MonsterB = JsonRead::Int(counts, "MonsterB");
    param.MonsterC = JsonRead::Int(counts, "MonsterC");
    param.MonsterD = JsonRead::Int(counts, "MonsterD");
    param.MonsterE = JsonRead::Int(counts, "MonsterE");
    param.MonsterF = JsonRead::Int(counts, "MonsterF");
    param.MonsterDragon = JsonRead::Int(counts, "MonsterDragon");
    param.TotalItemCount = JsonRead::Int(counts, "TotalItemCount");
    param.TotalStageGold = JsonRead::Int(counts, "TotalStageGold");
    param.TotalExtreamGold = JsonRead::Int(counts, "TotalExtreamGold");
    data->GetXManCount(&param.XManCount, &param.MaxXManCount);
    data->GetSkillCount(&param.SkillCount, &param.MaxSkillCount);
    param.CanonLevel = account.CanonLevel;
    param.StorageLevel = account.StorageLevel;
    data->GetStageStarCount(&param.StarStage1, &param.StarStage2, &param.StarStage3);
    AchieveManager::sharedAchieveManager()->SetAchieveParam(param);
    data->SaveClientConfigFile();
    // An extreme run or a lost battle can't open a castle, so the chain ends here. Otherwise
    // OpenNextQuest decides whether one more request is needed.
    if (data->StageKind == kStageKind_Extreme || data->m_BattleSuccess == 0) {
        SetReady();
    } else if (OpenNextQuest()) {
        Request_OpenNewStage();
    } else {
        // The castle after this one was already open, so nothing is asked of the server.
        data->AddStage(data->StageKey);
        SetReady();
    }
}

// Works out the castle numbers to send and returns whether to send them. With key 12, 12 opened
// and 50 the last, it sends 13 as the normal castle and leaves the hard one unchanged. A key of
// 1001 or more moves the hard number instead.
bool ResultScene::OpenNextQuest() {
    const AccountInfo& account = Account();
    const int key = Data()->StageKey;
    const bool hard = key >= kFirstHardCastle;
    const int opened = hard ? account.OpenedHardCastle : account.OpenedNormalCastle;
    const int last = hard ? m_lastHardCastle : m_lastNormalCastle;
    // An opened number above the key means this was a replay of an earlier castle, which opens
    // nothing.
    if (opened > key) {
        return false;
    }
    // Stops at the last castle: with 50 opened of 50, next stays 50 and m_newestCastle becomes 0,
    // meaning no new castle. The method still returns true, so the request is sent with 50.
    const int next = std::min(opened + 1, last);
    m_newestCastle = opened + 1 <= last ? next : 0;
    m_openNormalCastle = hard ? account.OpenedNormalCastle : next;
    m_openHardCastle = hard ? next : account.OpenedHardCastle;
    return true;
}

void ResultScene::Response_OpenNewStage(eng::HttpClient*, eng::HttpResponse* response) {
    eng::RefPtr<ResultScene> keepAlive(this);
    Json::Value json;
    if (!TakeReply(API_OPEN_NEWSTAGE, response, json)) {
        return;
    }
    GGGameData* data = Data();
    AccountInfo& account = Account();
    // Read before StageKey is changed below, so it describes the castle just played.
    const bool hard = data->StageKey >= kFirstHardCastle;
    // Where the reply names no castle, the number that was sent is taken as opened.
    account.OpenedNormalCastle = ReplyCastle(json, "OpenedNormalCastle", m_openNormalCastle);
    account.OpenedHardCastle = ReplyCastle(json, "OpenedHardCastle", m_openHardCastle);
    account.NewOpenedCastle = m_newestCastle;
    // Moves the selection on to the furthest opened castle of the same difficulty.
    data->StageKey = hard ? account.OpenedHardCastle : account.OpenedNormalCastle;
    PlatformManager::sharedPlatformManager()->SendTrackEvent(
        hard ? "Reached_HardStage" : "Reached_NormalStage", m_newestCastle - 1);
    data->AddStage(account.OpenedNormalCastle);
    data->AddStage(account.OpenedHardCastle);
    SetReady();
}

// A castle counts as unplayed until it has a star, so a record with 0 stars is treated like no
// record at all.
bool ResultScene::IsFirstPlay(int castle) {
    const StageInfo* record = Data()->GetStageInfoWithCastleNum(castle);
    return !record || record->Star <= 0;
}

// The normal end of the chain: no request is out and the result is complete. A refused reply
// clears only m_requestOut, so the two flags tell the cases apart.
void ResultScene::SetReady() {
    m_requestOut = false;
    m_ready = true;
}
