#pragma once

#include "base/Geometry.h"
#include "data/AccountInfo.h"
#include "data/BuddyInfo.h"
#include "data/CannonData.h"
#include "data/CannonInfo.h"
#include "data/EventData.h"
#include "data/EventStageValue.h"
#include "data/ExpValue.h"
#include "data/ExtreamRewardData.h"
#include "data/HeroSkillInfo.h"
#include "data/ListEnemyData.h"
#include "data/ListItemData.h"
#include "data/ListRewardData.h"
#include "data/ListSkillData.h"
#include "data/ListStringData.h"
#include "data/PlayInfo.h"
#include "data/RankingInfo.h"
#include "data/RefetchTimer.h"
#include "data/StageDrop.h"
#include "data/StageValue.h"
#include "data/StorageData.h"
#include "data/XManMixInfo.h"
#include "resources/LabelTTF.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The owner of a hero skill: the three skill heroes.
enum _kSkillOwner : int {
    kSkillOwner_Kang = 101,
    kSkillOwner_You = 102,
    kSkillOwner_Lee = 103,
};

// The process-wide game data store: the content tables read from the enciphered data files under
// "Data/", the signed-in account, the values of the battle being played, and a few lists the social
// screens keep here. Created on first use by sharedGameData() and never destroyed. Main thread only.
//
// Content tables are ordered maps filled by their loaders; each loader empties its table first, so a
// second call replaces it and a failed one leaves it empty. Row pointers handed out by the lookups stay
// valid until that table is loaded again; a lookup that misses answers null or its neutral value.
class GGGameData {
public:
    static GGGameData* sharedGameData();
    virtual ~GGGameData();

    GGGameData(const GGGameData&) = delete;
    GGGameData& operator=(const GGGameData&) = delete;

    // --- content tables ---

    // Runs Clear.
    void init();

    // Loaders: 1 on success, 0 on a failure (logged). A missing file leaves the table empty and still
    // answers 1, except LoadFilter and LoadAdmobRate (0); an unparsable file empties the table and gives 0.
    // A repeated index in the item, skill, enemy or text table stops that load at the repeat (the rows
    // before it stay) and gives 0.
    int LoadStringData();
    int LoadGameUpdatInfo();
    int LoadFilter();
    int LoadItemData();
    int LoadSkillData();
    int LoadEnemyData();
    int LoadCannonData();
    int LoadStorageData();
    // The normal and then the event stage table.
    int LoadStageValueData();
    int LoadStageDropData();
    int LoadExpData();
    int LoadXManMixData();
    int LoadHeroSkillData();
    int LoadItemDiceRate();
    int LoadAdmobRate();
    int LoadExtreamRewardData();
    // Rows whose "ON" column and the column of the device's locale (GGCommonUtil::GetLocalCode) are both
    // non-zero; type 11 is never loaded.
    int LoadEventData();
    // The content tables in start-up order, LoadFilter through LoadEventData (the title scene's order,
    // less the client configuration, Clear, the achievement table and the update flags).
    void LoadContentTables();

    // Texts of the chosen language: "" and 0 when the id has none.
    const char* GetStringData(int id) const;
    unsigned GetStringSizeData(int id) const;
    // The text row itself (style included), or null.
    const ListStringData* GetStringRow(int id) const;
    // GetStringData(34010071 + type): the name of an attribute type.
    const char* GetSkillAttrString(int type) const;

    const ListItemData* GetItemData(int index) const;
    const ListItemData* GetItemDataBySlotNum(int slot) const;
    // Consecutive shop slots from 0 that have an item row (at most 12).
    int GetItemCount() const;
    const std::map<int, ListItemData>& GetMapItemList() const { return m_mapItemData; }

    const ListSkillData* GetSkillData(int index) const;
    // The level-1 row of a skill hero's skill type.
    const ListSkillData* GetSkillDataByTypeNum(int owner, int type) const;
    // The first row, in ascending index order, granted at exactly that player level; null when none.
    const ListSkillData* GetSkillDataWithGetLevel(int level) const;

    // Enemies and Z-Uzi alike.
    const ListEnemyData* GetEnemyData(int index) const;
    // Null for level 51 and above.
    const CannonData* GetCannonTable(int level) const;
    const StorageData* GetStorageTable(int level) const;

    const StageValue* GetNormalStageValue(int castle) const;
    int GetNormalStageFireBallTime(int castle) const;    // 0 when absent
    int GetNormalStageLimitLevel(int castle) const;      // 99 when absent
    int GetNormalStageRandomXManLevel(int castle) const; // 1 when absent
    int GetNormalStageHighScore(int castle) const;       // 9999999 when absent
    // A weighted draw among the castle's enemy X-Men; 0 when absent or when the draw lies beyond the bands.
    int GetNormalStageRandomXMan(int castle) const;

    const EventStageValue* GetEventStageValue(int castle) const;
    int GetEventStageXManLevel(int castle) const;    // 1 when absent
    int GetEventStageFireBallTime(int castle) const; // 0 when absent
    int GetEventStageNeedGold(int castle) const;     // 9999999 when absent
    int GetEventStageHighScore(int castle) const;    // 9999999 when absent

    const StageDrop* GetStageDropInfo(int castle) const;

    // Level lookups count levels above 50 as 50.
    int GetMaxExp(int level) const; // 99999999 when absent
    float GetLevelAP(int level) const;
    float GetLevelHP(int level) const;
    float GetLevelMP(int level) const;
    int GetLevelAddGold(int level) const;
    // value x the level's percent bonus / 100, truncated; value itself when the level has no row.
    int GetLevelPoint(int level, int value) const;

    // The fusion row of an X-Man (any full or base index) at a card level.
    const XManMixInfo* GetXManMixInfo(int index, int level) const;
    const HeroSkillInfo* GetSkillAttr(int xmanIndex) const;
    const ExtreamRewardData* GetExtreamRewardData(int wave) const;
    // Percent; 0 when absent.
    int GetAdmobRate(int id) const;
    // A weighted draw of the dice faces; 1 when the draw lies beyond them.
    int GetItemDiceNum() const;

    int GetFilterStringCount() const;
    // Null outside 0 .. count - 1.
    const char* GetFilterString(int i) const;

    // Events by index (the table's key).
    bool IsEvent() const;
    bool IsEventOn(int index) const;
    const std::map<int, EventData>& GetEventMap() const { return m_mapEventData; }
    // Events by kind: the screens ask whether a kind runs, read its row and drop a rewarded kind.
    bool IsEventTypeOn(int type) const;
    // The first row of that type in index order, or null.
    const EventData* GetEventDataByType(int type) const;
    // Removes every row of that type.
    void EraseEventType(int type);

    // Index numbering: pure arithmetic, integer division truncating toward zero.
    static int GetXmanSlotNumByAnimchar(int kind);
    static int GetXmanAnimcharBySlotNum(int slot);
    static int GetXmanSlotNumByIndex(int index);
    static int GetEnemyXmanSlotNumByIndex(int index);
    static int GetXmanBaseIndexByIndex(int index);
    static int GetAllienceXmanBaseIndexBySlot(int slot);
    static int GetEnemyXmanBaseIndexBySlot(int slot);
    static int GetEnemyXmanBaseIndexByAnimChar(int kind);
    static int ConvertEnemyXmanIndexToAllianceXmanIndex(int index);
    static int ConvertAllianceXmanIndexToEnemyXmanIndex(int index);
    static int GetAllienceXmanAnimcharByIndex(int index);
    static int GetEnemyXmanAnimcharByIndex(int index);
    static int GetEnemyIndexByAnimchar(int kind);
    static int GetSkillBaseIndexByIndex(int index);
    static int GetSkillBaseIndexByTypeNum(int owner, int type);
    static int GetSkillOwnerFromSkillIndex(int index);
    static int GetSkillTypeFromSkillIndex(int index);
    static int GetItemIndexType(int index);
    static int GetShopItemSlotByIndex(int index);
    static int GetItemIndexBySlotNum(int slot);
    static int GetXmanIndex(const XmanInfo& info);
    static int GetSkillIndex(const SkillInfo& info);
    // The battle mode (StageKind) of a castle number.
    static int GetStageNumWithCastleNum(int castle);

    // True for the language codes that name a text table ("EN", "KR", "CS", ...). Codes from outside
    // (the client configuration) go through this before they become part of a file name.
    static bool IsKnownLanguageCode(const char* code);

    // Texts: string id -> row.
    std::map<int, ListStringData> m_mapStringData;
    std::map<int, ListItemData> m_mapItemData;
    std::map<int, ListSkillData> m_mapSkillData;
    std::map<int, ListEnemyData> m_mapEnemyData;
    // Cannon and storage levels, keyed by row position from 1.
    std::map<int, CannonData> m_mapCannonData;
    std::map<int, StorageData> m_mapStorageData;
    // Castle -> row.
    std::map<int, StageValue> m_mapStageValue;
    std::map<int, EventStageValue> m_mapEventStageValue;
    std::map<int, StageDrop> m_mapStageDrop;
    // Level -> row.
    std::map<int, ExpValue> m_mapExpValue;
    std::map<int, XManMixInfo> m_mapXManMixInfo;
    std::map<int, HeroSkillInfo> m_mapHeroSkillInfo;
    // Event index -> row.
    std::map<int, EventData> m_mapEventData;
    // Wave -> row.
    std::map<int, ExtreamRewardData> m_mapExtreamReward;
    // Banned words of the nickname entry and the friend search, in file order.
    std::vector<std::string> m_vecFilter;
    // Dice face -> weight (1/10000), ad id -> percent.
    std::map<int, int> m_mapItemDiceRate;
    std::map<int, int> m_mapAdmobRate;

    // The page the ready scene opens on (0 skills, 1 items, 2 Z-Uzi) and the refresh flag of its X-Man page.
    int m_ReadyPage = 0;
    unsigned char m_ReadyXmanRefresh = 0;

    // Kept for the social screens: friends and players with a pending request (user index -> entry),
    // and the current month's ranking rows with the rule of when they are asked for again (the player
    // ranking and the extreme-mode select scene refill them from get_ranking.do).
    std::map<int, std::unique_ptr<BuddyInfo>> m_mapBuddyInfo;
    std::vector<RankingInfo> m_vecRankingInfo;
    RefetchTimer m_RankingRefetch;

    // Update flags ("Data/GameUpdateInfo_AOS.dat").
    bool m_NewMap01 = false;
    bool m_NewMap02 = false;
    bool m_CanBuyOneXManCard = false;
    bool m_HolidayEvent = false;
    int m_ExtremeWave = 500;

    // --- account and local files ---

    AccountInfo m_AccountInfo;

    // "ClientConfig.txt" in the writable folder. 1 when it was read; 0 when it was missing (the
    // defaults are applied and the file written) or unreadable (logged; nothing changes, nothing written).
    int LoadClientConfigFile();
    // Both writers replace the file whole (temporary file, then rename): false, with a log line and the
    // old file untouched, when the write fails. The settings file is written only once the settings were
    // read (or a fresh install's defaults applied) by LoadClientConfigFile; before that, or after a failed
    // read, a save is refused with a log line.
    bool SaveClientConfigFile();
    // "userdata.dat": a snapshot of the account, never read back.
    bool SaveAccountInfo();

    // Money. Replies carrying paid and free amounts go through AccountInfo::Set...FromReply instead.
    // Additions stop at the limits of int rather than wrapping.
    void SetAccountGold(int gold);
    void SetAccountGem(int gem);
    void AddAccountGold(int amount);
    void AddAccountGem(int amount);

    // Owned items: a new item is inserted; an owned one takes the given record, marked new when the
    // count rose.
    void SetAccountItemInfo(const ItemInfo& info);
    // Adds n, or inserts a new record marked new and opens the ready scene on its item page.
    void AddAccountItemInfo(int index, int n);
    ItemInfo* GetItemInfoByItemIndex(int index);
    bool IsAccountItem(int index) const;
    bool IsAccountItemWithNum(int index, int n) const;

    // Owned skills, keyed by base index; owned means SkillLevel above 0.
    void SetAccountSkillInfo(const SkillInfo& info);
    // Adds n cards, or inserts level 0 with n cards marked new and opens the ready scene on its skill page.
    void AddAccountSkillInfo(int index, int n);
    bool IsAccountSkill(int baseIndex) const;
    bool IsOwnedSkillByTypeNum(int owner, int type) const;
    SkillInfo* GetOwnedSkillInfoByTypeNum(int owner, int type);
    SkillInfo* GetOwnedSkillInfoBySkillIndex(int index);

    // Owned cards, keyed by card number; every change is folded into the X-Man records.
    // A new card is inserted; an owned one only takes the level and experience.
    void SetAccountXmanCardInfo(const XmanCardInfo& card);
    // For an owned card only: a level rise keeps the old level as previous, marks the card new and sets
    // the lobby's X-Man book badge.
    void UpdateAccountXmanCardInfo(int cardNumber, int level, int exp);
    XmanCardInfo* GetAccountXmanCardInfo(int cardNumber);
    void DeleteAccountXmanCardInfo(int cardNumber);
    void SetAllNewAccountXmanCardInfo(int baseIndex, bool flag);
    // Rebuilds the X-Man records from all cards in card order.
    void UpdateAllAccountXmanInfoNew();
    // Folds one card into the X-Man records (a new X-Man from a new card sets the lobby's badge);
    // the second form is the rebuild's, which sets no badge and also settles the previous level.
    void SetAccountXmanInfoNew(const XmanCardInfo& card);
    void SetAccountXmanInfoNewAll(const XmanCardInfo& card);
    // A known X-Man loses its new mark and takes the add-rate value and level; an unknown one is
    // inserted marked new.
    void SetAccountXmanInfo(const XmanInfo& info);
    // Owned means XManLevel above 0.
    XmanInfo* GetOwnedXmanInfoByBaseIndex(int baseIndex);
    bool IsAccountXMan(int baseIndex) const;
    bool IsOwnedXmanBySlot(int slot) const;
    bool IsOwnedXmanByAnimchar(int kind) const;
    void RemoveAccountXnamInfo(int baseIndex);
    // True while fewer than 20 Z-Uzi are known or any is below level 5.
    bool CanUseXManUpgradePopup() const;
    // The X-Man's add-rate value scaled by its level (0: x1, 1: x10, 2: x2, 3: x0.2, 4: x0.05, else 0).
    float GetXManMixAddRate(int index) const;
    // Refills the sorted card list: level, then experience, highest first.
    void SortAccountXmanCardInfo();
    static bool Sort_XmanCardInfo(const XmanCardInfo& a, const XmanCardInfo& b);
    void SetAccountInfo(const AccountInfo& info);
    // Z-Uzi with level above 0 and above 4; skills above 0 and above 9; stage records (leaving out
    // modes 1 and 100) with at least 1, 2 and 3 stars. Null outputs are skipped.
    void GetXManCount(int* owned, int* atMax) const;
    void GetSkillCount(int* owned, int* atMax) const;
    void GetStageStarCount(int* one, int* two, int* three) const;

    // Stage records. AddStage inserts a new castle marked new; UpdateStageInfo only raises the
    // records of a known castle; event records are overwritten as given.
    void AddStage(int castle);
    void UpdateStageInfo(int castle, int star, int highScore, int maxCombo);
    void UpdateEventStageInfo(int key, int star, int highScore, int maxCombo, int isClear);
    StageInfo* GetStageInfoWithCastleNum(int castle);
    int IsEventStageClear(int key) const;
    void ClearStageAutoPlayCount(int castle);
    void SetMaxExtreamWave(int wave);

    // Rewards earned by a battle or a result, waiting for the result scene. An entry of a reward index
    // already pending takes the new values with the two reward values added.
    std::vector<ListRewardData> m_vecRewardData;
    void AddRewardData(const ListRewardData& data);
    // Null outside 0 .. count - 1.
    ListRewardData* GetRewardData(int i);
    int GetRewardCount() const;
    // One pending reward drawn from the common random source; null when none is pending.
    ListRewardData* GetRewardRandom();
    void ClearRewardData();

    // --- battle values and labels ---

    // The cannon's position on screen, kept in step with the cannon sprite; units aim at it.
    eng::Vec2 m_CannonPos;
    CannonInfo m_CannonInfo;
    PlayInfo m_PlayInfo;
    float m_MaxMana = 0;
    float m_CurMana = 0;
    // _kPlayState.
    int PlayState = kPlayState_Idle;
    // Seconds between spawns; each wave's "GenDelay" replaces it.
    float m_GenDelay = 1.42f;
    // Height of the enemy pile on the wall; 510 or more is a defeat.
    float m_ClimbHeight = 70;
    // Play seconds of the next extra bird, and the birds still to come.
    double m_NextExtraBirdTime = 0;
    int m_ExtraBirdCount = 0;
    // Raised by every unit that starts dying, consumed by the battle's combo step each frame.
    int m_FrameKillCount = 0;
    // Set by Clear; the lobby opens its offers once and clears it.
    std::uint8_t m_ShowOffers = 1;
    // Set when the lobby and when the battle is torn down.
    std::uint8_t m_LobbyLeft = 0;
    std::uint8_t m_BattleLeft = 0;
    // _kStageKind, and the stage played: the castle (1 to 150, hard 1001 to 1150), 10001 extreme,
    // 20001 and up event stages, 1 to 5 combo, 1 X-Man training. Sent to the server as "stagekey".
    int StageKind = kStageKind_None;
    int StageKey = 0;
    // Waves of the stage, set by the stage loaders.
    int m_StageWaveCount = 0;
    // Whether the last battle was won.
    std::uint8_t m_BattleSuccess = 0;

    // Resets the cannon and the stage choice (not the battle counters) and empties the banned words;
    // run when the store is created and before the tables are loaded.
    void Clear();
    // Resets the battle counters and takes the cannon and the mana from the account's cannon and
    // storage levels; run at every battle set-up and reset. A level is used within 1..50, and a level
    // without a table row gives the cannon Clear's values and a storage of no mana (logged).
    void PlayInfoClear();
    // The storage row the battle fills and recharges its mana from: that of the account's storage level
    // used within 1..50, as PlayInfoClear uses it; null when the table lacks it.
    const StorageData* GetAccountStorageRow() const;

    // At most 50.
    void SetCannonLevel(int level);
    void SetBulletLevel(int level);
    int GetBulletLevel() const { return m_CannonInfo.BulletLevel; }
    float GetCannonHP() const { return m_CannonInfo.CannonHP; }
    // With the account's level bonuses.
    float GetCannonHPMax() const;
    float GetCannonDamage() const;
    // Within 0 .. GetCannonHPMax(); always the maximum while the cannon is invulnerable.
    void SetCannonHP(float hp);
    // Maximum and current mana both.
    void SetManaValue(float mana);
    // At most the maximum.
    void SetCurManaValue(float mana);
    float GetMaxManaValue() const { return m_MaxMana; }
    float GetCurManaValue() const { return m_CurMana; }
    void SetScore(int score) { m_PlayInfo.Score = score; }
    void AddScore(int score) { m_PlayInfo.Score += score; }
    void SetComboScore(int score) { m_PlayInfo.ComboScore = score; }
    void AddComboScore(int score) { m_PlayInfo.ComboScore += score; }
    void SetGold(int gold) { m_PlayInfo.Gold = gold; }
    void AddGold(int gold) { m_PlayInfo.Gold += gold; }
    void SetCannonInfo(const CannonInfo& info) { m_CannonInfo = info; }
    void SetPlayInfo(const PlayInfo& info) { m_PlayInfo = info; }

    // A new autoreleased text label in "Fonts/" + fontName (the account's regular font when none is
    // named); null when text is null. A size of 0 or less gives 20 points, opaque white, left and top
    // aligned whatever else was passed. A 0 x 0 box gives an unboxed label. `point` is not used.
    eng::LabelTTF* CreateTTF(const char* text, const char* fontName, int size, eng::Color4B colour,
                             eng::TextHAlignment hAlign, eng::TextVAlignment vAlign, bool shadow,
                             eng::Size dimensions, eng::Vec2 point = eng::Vec2()) const;
    // A label of the string id's text in its row's style; null when the text table lacks the id. With
    // no text table at all, an empty label in the default style (below).
    eng::LabelTTF* GetStringLabelTTF(int id, eng::Size dimensions) const;
    // A label of the given text in the string id's style; without a row the account's regular font,
    // 18 points, opaque white, centred both ways, no shadow.
    eng::LabelTTF* GetStringLabelTTF(int id, const char* text, eng::Size dimensions) const;
    // The account's bold and regular fonts back to "NotoSans-Bold.ttf" and "NotoSans-Regular.ttf".
    void ChangeBasicFont();

private:
    GGGameData() = default;
};
