/*
 * Keeps the player's account in memory and writes it out as JSON text. Settings are read from one
 * file into m_AccountInfo and saved back only once they have been established, while a second file
 * receives a snapshot of money, items, skills, X-Man records and stages. Setters and adders change
 * keyed maps inside m_AccountInfo, and queries look records up there, usually treating a missing
 * one as not owned. X-Man cards are held individually and folded into one record per base index,
 * which keeps the best card seen until a rebuild. Pending rewards live apart in m_vecRewardData.
 */
#include "data/GGGameData.h"

#include "app/GGCommonUtil.h"
#include "data/JsonRead.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr const char* kClientConfigFile = "ClientConfig.txt";
constexpr const char* kAccountSnapshotFile = "userdata.dat";

// Once this many X-Man records exist, their number alone no longer makes CanUseXManUpgradePopup
// answer true.
constexpr int kXmanKnownLimit = 20;
constexpr int kXmanTopLevel = 5;
// Stored in StageInfo::Stage to mark event records. GetStageStarCount skips records with this
// value or kExtremeMode.
constexpr int kEventStageMode = 100;
constexpr int kExtremeMode = 1;

std::string& Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Formats into a fixed buffer, so one call adds at most 255 characters and anything longer is cut.
// Text of unbounded length has to be appended to the string directly.
std::string& Append(std::string& out, const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length > 0) {
        // vsnprintf returns the length the full text would have had, not what fitted. A
        // 300-character result reports 300, and the min brings it down to the 255 characters
        // really in the buffer. A negative result means a formatting error and adds nothing.
        out.append(line, std::min(static_cast<std::size_t>(length), sizeof line - 1));
    }
    return out;
}

// Adds without wrapping: the sum is formed in 64 bits, where two ints cannot overflow, and then
// clamped. 2147483647 plus 1 stays 2147483647, where plain int addition would be undefined
// behaviour.
int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// The name is joined straight onto the writable path with no separator added, so the path has to
// end with one. The result of the write is passed back to the caller.
bool WriteWritableFile(const char* name, const std::string& text) {
    const eng::FileUtils& files = eng::FileUtils::getInstance();
    return files.writeFileAtomically(files.getWritablePath() + name, text);
}

// The text table a device language reads; languages without a table of their own read English.
const char* TableLanguageOf(const char* deviceCode) {
    struct Mapping {
        const char* device;
        const char* table;
    };
    // Codes whose table has another name: a device reporting "PT" gets "BR", and "CN" gets "CS".
    static constexpr Mapping kRenamed[] = {{"CN", "CS"}, {"PT", "BR"}};
    static constexpr const char* kSame[] = {"FR", "IT", "DE", "SP", "RU", "KR", "JP", "PL",
                                            "TR", "CT", "VN", "TH", "ID", "HI", "MA"};
    for (const Mapping& m : kRenamed) {
        if (std::strcmp(deviceCode, m.device) == 0) {
            return m.table;
        }
    }
    for (const char* code : kSame) {
        if (std::strcmp(deviceCode, code) == 0) {
            return code;
        }
    }
    return "EN";
}

// Nation codes come from the country list: two or three capital letters.
bool IsNationCode(const std::string& code) {
    // "KR" and "USA" pass; "usa", "K1" and an empty string do not. The explicit A to Z range keeps
    // quotes and path separators out too.
    return (code.size() == 2 || code.size() == 3) &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The settings of a fresh install; fields without a default of their own keep what they hold.
void ApplyClientConfigDefaults(AccountInfo& account) {
    account.LastNormalCastle = 1;
    account.LastHardCastle = 1001;
    account.KangSkill = 2;
    account.YouSkill = 2;
    account.LeeSkill = 3;
    std::fill(std::begin(account.XmanSlotIndex), std::end(account.XmanSlotIndex), 0);
    std::fill(std::begin(account.ItemSlotIndex), std::end(account.ItemSlotIndex), 0);
    account.BGMOn = 1;
    account.EffectOn = 1;
    account.BGMVolume = 1.0f;
    account.EffecVolume = 1.0f;
    account.LoginType = -1;
    account.SetNation(GGCommonUtil::GetNationCode());
    account.SetLanguage(TableLanguageOf(GGCommonUtil::GetLanguageCode()));
}

// Slots are stored as an object with the keys "0" to "2", not as an array, and each falls back on
// its own. Both parameters are references to arrays of exactly three, so passing another size does
// not compile.
void ReadSlots(const Json::Value& root, const char* key, int (&slots)[3], const int (&fallback)[3]) {
    const Json::Value& object = JsonRead::Member(root, key);
    static constexpr const char* kSlotKeys[] = {"0", "1", "2"};
    for (int i = 0; i < 3; ++i) {
        slots[i] = JsonRead::Int(object, kSlotKeys[i], fallback[i]);
    }
}

// Narrows the stored boolean to exactly 0 or 1, the form the flag fields hold and
// FormatClientConfig prints.
std::uint8_t ReadFlag(const Json::Value& root, const char* key, std::uint8_t fallback) {
    return JsonRead::Bool(root, key, fallback != 0) ? 1 : 0;
}

// Each key of the file into its field. A key the file lacks reads as a fresh install has it, so an
// older or hand-edited file never turns a setting into a meaningless 0.
void ReadClientConfig(const Json::Value& root, AccountInfo& account) {
    // A separate account supplies the fallbacks, so what the live account held before loading
    // never fills in for a missing key.
    AccountInfo fresh;
    ApplyClientConfigDefaults(fresh);

    account.LastNormalCastle = JsonRead::Int(root, "LastNormalCastle", fresh.LastNormalCastle);
    account.LastHardCastle = JsonRead::Int(root, "LastHardCastle", fresh.LastHardCastle);
    account.KangSkill = JsonRead::Int(root, "KangSkill", fresh.KangSkill);
    account.YouSkill = JsonRead::Int(root, "YouSkill", fresh.YouSkill);
    account.LeeSkill = JsonRead::Int(root, "LeeSkill", fresh.LeeSkill);
    ReadSlots(root, "XmanSlotIndex", account.XmanSlotIndex, fresh.XmanSlotIndex);
    ReadSlots(root, "ItemSlotIndex", account.ItemSlotIndex, fresh.ItemSlotIndex);
    account.BGMOn = ReadFlag(root, "BGMOn", fresh.BGMOn);
    account.EffectOn = ReadFlag(root, "EffectOn", fresh.EffectOn);
    account.BGMVolume = JsonRead::Float(root, "BGMVolume", fresh.BGMVolume);
    account.EffecVolume = JsonRead::Float(root, "EffecVolume", fresh.EffecVolume);
    account.NoticeDate = JsonRead::Int(root, "NoticeDate", fresh.NoticeDate);
    account.FirstBillingPopupDate = JsonRead::Int(root, "FirstBillingPopupDate", fresh.FirstBillingPopupDate);
    account.RankingNationNoticeDate =
        JsonRead::Float(root, "RankingNationNoticeDate", fresh.RankingNationNoticeDate);
    account.MarketingPush = ReadFlag(root, "MarketingPush", fresh.MarketingPush);
    account.NightMarketingPush = ReadFlag(root, "NightMarketingPush", fresh.NightMarketingPush);
    account.Push = ReadFlag(root, "Push", fresh.Push);
    account.LoginType = JsonRead::Int(root, "LoginType", fresh.LoginType);
    account.NextLoginType = JsonRead::Int(root, "NextLoginType", fresh.NextLoginType);

    // Both codes end up in file names and back in this file, so only real codes are taken.
    const std::string nation = JsonRead::String(root, "Nation", fresh.Nation);
    if (!IsNationCode(nation)) {
        // The precision in the format limits the log to 16 characters of a bad value, however long
        // the string in the file is.
        GGCommonUtil::LOG("ClientConfig: nation code \"%.16s\" is not valid; using %s", nation.c_str(),
                          fresh.Nation);
    }
    account.SetNation(IsNationCode(nation) ? nation.c_str() : fresh.Nation);
    const std::string language = JsonRead::String(root, "Language", fresh.Language);
    if (!GGGameData::IsKnownLanguageCode(language.c_str())) {
        GGCommonUtil::LOG("ClientConfig: language code \"%.16s\" is not valid; using %s", language.c_str(),
                          fresh.Language);
    }
    account.SetLanguage(GGGameData::IsKnownLanguageCode(language.c_str()) ? language.c_str()
                                                                          : fresh.Language);

    account.ItemIndex = JsonRead::Int(root, "ItemIndex", fresh.ItemIndex);
    account.SkillIndex = JsonRead::Int(root, "SkillIndex", fresh.SkillIndex);
    // A negative index in the file becomes 0. The other indexes are taken as they are read.
    account.XmanIndex = std::max(0, JsonRead::Int(root, "XmanIndex", fresh.XmanIndex));
    account.Reserve1 = ReadFlag(root, "Reserve1", fresh.Reserve1);
}

// The caller passes the ending because JSON allows no comma after the last member of an object.
void AppendSlots(std::string& out, const char* key, const int (&slots)[3], const char* end) {
    Append(out, "\"%s\":{\"0\":%d, \"1\":%d, \"2\":%d}%s", key, slots[0], slots[1], slots[2], end);
}

// Key names must match those in ReadClientConfig exactly, or a saved setting would read back as
// its default. A new setting needs a line in both functions, and only the last line goes without a
// comma.
std::string FormatClientConfig(const AccountInfo& a) {
    // Codes that somehow went bad are written as the defaults, keeping the file valid JSON.
    const char* nation = IsNationCode(a.Nation) ? a.Nation : "USA";
    const char* language = GGGameData::IsKnownLanguageCode(a.Language) ? a.Language : "EN";
    std::string out = "{\n";
    Append(out, "\"%s\":%d,\n", "LastNormalCastle", a.LastNormalCastle);
    Append(out, "\"%s\":%d,\n", "LastHardCastle", a.LastHardCastle);
    Append(out, "\"%s\":%d,\n", "KangSkill", a.KangSkill);
    Append(out, "\"%s\":%d,\n", "YouSkill", a.YouSkill);
    Append(out, "\"%s\":%d,\n", "LeeSkill", a.LeeSkill);
    AppendSlots(out, "XmanSlotIndex", a.XmanSlotIndex, ",\n");
    AppendSlots(out, "ItemSlotIndex", a.ItemSlotIndex, ",\n");
    Append(out, "\"%s\":%d,\n", "BGMOn", a.BGMOn);
    Append(out, "\"%s\":%d,\n", "EffectOn", a.EffectOn);
    Append(out, "\"%s\":%f,\n", "BGMVolume", a.BGMVolume);
    Append(out, "\"%s\":%f,\n", "EffecVolume", a.EffecVolume);
    Append(out, "\"%s\":%d,\n", "NoticeDate", a.NoticeDate);
    Append(out, "\"%s\":%d,\n", "FirstBillingPopupDate", a.FirstBillingPopupDate);
    // Printed without decimals, so any fraction in this float is rounded away on saving.
    Append(out, "\"%s\":%.0f,\n", "RankingNationNoticeDate", a.RankingNationNoticeDate);
    Append(out, "\"%s\":%d,\n", "MarketingPush", a.MarketingPush);
    Append(out, "\"%s\":%d,\n", "NightMarketingPush", a.NightMarketingPush);
    Append(out, "\"%s\":%d,\n", "Push", a.Push);
    Append(out, "\"%s\":%d,\n", "LoginType", a.LoginType);
    Append(out, "\"%s\":%d,\n", "NextLoginType", a.NextLoginType);
    Append(out, "\"%s\": \"%s\",\n", "Nation", nation);
    Append(out, "\"%s\": \"%s\",\n", "Language", language);
    Append(out, "\"%s\":%d,\n", "ItemIndex", a.ItemIndex);
    Append(out, "\"%s\":%d,\n", "SkillIndex", a.SkillIndex);
    Append(out, "\"%s\":%d,\n", "XmanIndex", a.XmanIndex);
    Append(out, "\"%s\":%d\n", "Reserve1", a.Reserve1);
    out += "}";
    return out;
}

// "key":[ entries one per line ] in ascending key order.
template <typename Map, typename Entry>
void AppendArray(std::string& out, const char* key, const Map& records, Entry entry, const char* end) {
    Append(out, "\"%s\":[\n", key);
    bool first = true;
    for (const auto& [index, record] : records) {
        if (!first) {
            out += ",\n";
        }
        first = false;
        entry(out, record);
    }
    out += first ? "]" : "\n]";
    out += end;
}

// Several keys differ from the fields behind them, such as "CLevel" for CanonLevel and "Effect"
// for EffecVolume, so renaming a field must not change its key. Records in EventStageInfoMap are
// not written.
std::string FormatAccountSnapshot(const AccountInfo& a) {
    std::string out = "{\n";
    Append(out, "\"%s\":%d,\n", "ErrorCode", 0);
    out += "\"UserInfo\":{\n";
    Append(out, "\"%s\":%d,\n", "UIDX", a.UIDX);
    Append(out, "\"%s\":%d,\n", "Gold", a.Gold);
    Append(out, "\"%s\":%d,\n", "Gem", a.Gem);
    Append(out, "\"%s\":%d,\n", "Bulra", a.Bulra);
    Append(out, "\"%s\":%f,\n", "Effect", a.EffecVolume);
    Append(out, "\"%s\":%f,\n", "BGM", a.BGMVolume);
    Append(out, "\"%s\":%d,\n", "OpenedNormalCastle", a.OpenedNormalCastle);
    Append(out, "\"%s\":%d,\n", "OpenedHardCastle", a.OpenedHardCastle);
    Append(out, "\"%s\":%d,\n", "rewardPoint", a.RewardPoint);
    Append(out, "\"%s\":%d,\n", "LastNormalCastle", a.LastNormalCastle);
    Append(out, "\"%s\":%d,\n", "LastHardCastle", a.LastHardCastle);
    AppendSlots(out, "XmanSlotIndex", a.XmanSlotIndex, ",\n");
    AppendSlots(out, "ItemSlotIndex", a.ItemSlotIndex, ",\n");
    Append(out, "\"%s\":%d,\n", "CLevel", a.CanonLevel);
    Append(out, "\"%s\":%d,\n", "SLevel", a.StorageLevel);
    Append(out, "\"%s\":%d,\n", "KangSkill", a.KangSkill);
    Append(out, "\"%s\":%d,\n", "YouSkill", a.YouSkill);
    Append(out, "\"%s\":%d\n", "LeeSkill", a.LeeSkill);
    out += "},\n";
    AppendArray(
        out, "XManInfo", a.XmanInfoMap,
        [](std::string& o, const XmanInfo& x) {
            Append(o, "{\"XManBaseIdx\":%d, \"XManLevel\":%d, \"XManExp\":%d}", x.XManBaseIdx, x.XManLevel,
                   x.XManExp);
        },
        ",\n");
    AppendArray(
        out, "ItemInfo", a.ItemInfoMap,
        [](std::string& o, const ItemInfo& i) {
            Append(o, "{\"ItemIdx\":%d, \"ItemNum\":%d}", i.ItemIdx, i.ItemNum);
        },
        ",\n");
    AppendArray(
        out, "SkillInfo", a.SkillInfoMap,
        [](std::string& o, const SkillInfo& s) {
            Append(o, "{\"SkillBaseIdx\":%d, \"SkillLevel\":%d, \"SkillCardNum\":%d}", s.SkillBaseIdx,
                   s.SkillLevel, s.SkillCardNum);
        },
        ",\n");
    // The last array ends in a bare newline because the closing brace of the whole object follows.
    // An array added after it would need this ending changed to a comma.
    AppendArray(
        out, "StageInfo", a.StageInfoMap,
        [](std::string& o, const StageInfo& s) {
            Append(o, "{\"HighScore\":%d, \"Star\":%d, \"Stage\":%d, \"Castle\":%d}", s.HighScore, s.Star,
                   s.Stage, s.Castle);
        },
        "\n");
    out += "}";
    return out;
}

// Steps 2 to 4 of folding a card into its X-Man record. The rebuild sets no badge and also settles the
// previous level when it takes a card's experience.
void FoldCard(AccountInfo& account, const XmanCardInfo& card, bool rebuild) {
    auto found = account.XmanInfoMap.find(card.XManBaseIdx);
    if (found == account.XmanInfoMap.end()) {
        XmanInfo info;
        info.XManBaseIdx = card.XManBaseIdx;
        info.XManLevel = card.XManLevel;
        info.XManPrevLevel = card.XManPrevLevel;
        info.XManExp = card.XManExp;
        // The rate does not come from the card. A record created here holds 0 until
        // SetAccountXmanInfo supplies one.
        info.AddRate = 0;
        info.IsNew = card.IsNew;
        account.XmanInfoMap.emplace(card.XManBaseIdx, info);
        if (!rebuild && card.IsNew != 0) {
            account.LobbyXmanBadge = 1;
        }
        return;
    }
    XmanInfo& info = found->second;
    if (card.XManLevel > info.XManLevel) {
        // The old level has to be saved before the next line overwrites it.
        info.XManPrevLevel = info.XManLevel;
        info.XManLevel = card.XManLevel;
        info.XManExp = card.XManExp;
    } else if (card.XManLevel == info.XManLevel && card.XManExp > info.XManExp) {
        info.XManExp = card.XManExp;
        if (rebuild) {
            info.XManPrevLevel = info.XManLevel;
        }
    }
}

// Gives a pointer into the map, or nullptr when the key is absent, and unlike operator[] never
// inserts. Writing through it changes the stored record, and erasing that entry leaves the pointer
// dangling. A const map yields a pointer to const.
template <typename Map> auto* Find(Map& map, int key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

} // namespace

// --- Local files ---

int GGGameData::LoadClientConfigFile() {
    if (!GGCommonUtil::existDataFile(kClientConfigFile)) {
        ApplyClientConfigDefaults(m_AccountInfo);
        ChangeBasicFont();
        // Set before saving, because SaveClientConfigFile refuses to write while this flag is 0.
        m_AccountInfo.ClientConfigRead = 1;
        SaveClientConfigFile();
        return 0;
    }
    char* text = GGCommonUtil::getWritableFile(kClientConfigFile, "rt");
    Json::Value root;
    // Valid JSON that is not an object, such as a bare array, is refused as well, since the
    // settings are looked up by key.
    const bool parsed = JsonRead::Parse(text, root) && root.isObject();
    // The text buffer belongs to this method and is released on both the success and the failure
    // path.
    delete[] text;
    if (!parsed) {
        GGCommonUtil::LOG("Json Parsing Failed : %s", kClientConfigFile);
        // The account keeps the settings it already had, and clearing the flag blocks later saves
        // so that the unreadable file is left as it is.
        m_AccountInfo.ClientConfigRead = 0;
        return 0;
    }
    ReadClientConfig(root, m_AccountInfo);
    ChangeBasicFont();
    m_AccountInfo.ClientConfigRead = 1;
    return 1;
}

bool GGGameData::SaveClientConfigFile() {
    // Settings that were never read are defaults or leftovers, not the player's: writing them would
    // replace the player's file.
    if (!m_AccountInfo.ClientConfigRead) {
        GGCommonUtil::LOG("%s not saved: the settings were not read from it", kClientConfigFile);
        return false;
    }
    return WriteWritableFile(kClientConfigFile, FormatClientConfig(m_AccountInfo));
}

// Not tied to ClientConfigRead: the snapshot is written from whatever the account holds now.
bool GGGameData::SaveAccountInfo() {
    return WriteWritableFile(kAccountSnapshotFile, FormatAccountSnapshot(m_AccountInfo));
}

// --- Money ---

void GGGameData::SetAccountGold(int gold) {
    m_AccountInfo.Gold = gold;
}

void GGGameData::SetAccountGem(int gem) {
    m_AccountInfo.Gem = gem;
}

// A negative amount subtracts. The balance is bounded only by the range of int, so it can drop
// below zero.
void GGGameData::AddAccountGold(int amount) {
    m_AccountInfo.Gold = SaturatingAdd(m_AccountInfo.Gold, amount);
}

void GGGameData::AddAccountGem(int amount) {
    m_AccountInfo.Gem = SaturatingAdd(m_AccountInfo.Gem, amount);
}

// --- Items ---

void GGGameData::SetAccountItemInfo(const ItemInfo& info) {
    ItemInfo* owned = Find(m_AccountInfo.ItemInfoMap, info.ItemIdx);
    if (owned == nullptr) {
        m_AccountInfo.ItemInfoMap.emplace(info.ItemIdx, info);
        return;
    }
    // Compared before the assignment below, which overwrites the old count. Going from 3 to 5
    // marks the item new; from 5 to 3 leaves the incoming IsNew.
    const bool rose = info.ItemNum > owned->ItemNum;
    *owned = info;
    if (rose) {
        owned->IsNew = 1;
    }
}

// More of an item already on record changes only its count. Just the first one is marked new and
// sets m_ReadyPage to 1, where a first skill sets it to 0.
void GGGameData::AddAccountItemInfo(int index, int n) {
    ItemInfo* owned = Find(m_AccountInfo.ItemInfoMap, index);
    if (owned != nullptr) {
        owned->ItemNum = SaturatingAdd(owned->ItemNum, n);
        return;
    }
    ItemInfo info;
    info.ItemIdx = index;
    info.ItemNum = n;
    info.IsNew = 1;
    m_AccountInfo.ItemInfoMap.emplace(index, info);
    m_ReadyPage = 1;
}

ItemInfo* GGGameData::GetItemInfoByItemIndex(int index) {
    return Find(m_AccountInfo.ItemInfoMap, index);
}

// A record may remain with a count of 0, so finding one is not enough to own the item.
bool GGGameData::IsAccountItem(int index) const {
    const ItemInfo* owned = Find(m_AccountInfo.ItemInfoMap, index);
    return owned != nullptr && owned->ItemNum > 0;
}

// Without a record the answer is false even when n is 0.
bool GGGameData::IsAccountItemWithNum(int index, int n) const {
    const ItemInfo* owned = Find(m_AccountInfo.ItemInfoMap, index);
    return owned != nullptr && owned->ItemNum >= n;
}

// --- Skills ---

void GGGameData::SetAccountSkillInfo(const SkillInfo& info) {
    m_AccountInfo.SkillInfoMap[info.SkillBaseIdx] = info;
}

// The map is keyed by base index, so the given index is converted first. Cards for an unknown
// skill create a record at level 0, which IsAccountSkill does not count as owned until its level
// rises.
void GGGameData::AddAccountSkillInfo(int index, int n) {
    const int base = GetSkillBaseIndexByIndex(index);
    SkillInfo* owned = Find(m_AccountInfo.SkillInfoMap, base);
    if (owned != nullptr) {
        owned->SkillCardNum = SaturatingAdd(owned->SkillCardNum, n);
        return;
    }
    SkillInfo info;
    info.SkillBaseIdx = base;
    info.SkillLevel = 0;
    info.SkillCardNum = n;
    info.IsNew = 1;
    m_AccountInfo.SkillInfoMap.emplace(base, info);
    m_ReadyPage = 0;
}

bool GGGameData::IsAccountSkill(int baseIndex) const {
    const SkillInfo* owned = Find(m_AccountInfo.SkillInfoMap, baseIndex);
    return owned != nullptr && owned->SkillLevel > 0;
}

bool GGGameData::IsOwnedSkillByTypeNum(int owner, int type) const {
    return IsAccountSkill(GetSkillBaseIndexByTypeNum(owner, type));
}

// Despite the name, this also returns a record at level 0, one that holds only cards. Use
// IsOwnedSkillByTypeNum to test ownership.
SkillInfo* GGGameData::GetOwnedSkillInfoByTypeNum(int owner, int type) {
    return Find(m_AccountInfo.SkillInfoMap, GetSkillBaseIndexByTypeNum(owner, type));
}

SkillInfo* GGGameData::GetOwnedSkillInfoBySkillIndex(int index) {
    return Find(m_AccountInfo.SkillInfoMap, GetSkillBaseIndexByIndex(index));
}

// --- Cards and Z-Uzi ---

void GGGameData::SetAccountXmanCardInfo(const XmanCardInfo& card) {
    auto [found, inserted] = m_AccountInfo.XmanCardInfoMap.emplace(card.DBIdx, card);
    if (!inserted) {
        found->second.XManLevel = card.XManLevel;
        found->second.XManExp = card.XManExp;
    }
    SetAccountXmanInfoNew(found->second);
}

void GGGameData::UpdateAccountXmanCardInfo(int cardNumber, int level, int exp) {
    XmanCardInfo* card = Find(m_AccountInfo.XmanCardInfoMap, cardNumber);
    if (card == nullptr) {
        return;
    }
    // Only a rise in level marks the card new and lights the lobby badge. The old level is kept
    // before it is overwritten below.
    if (level > card->XManLevel) {
        card->XManPrevLevel = card->XManLevel;
        card->IsNew = 1;
        m_AccountInfo.LobbyXmanBadge = 1;
    }
    card->XManLevel = level;
    card->XManExp = exp;
    SetAccountXmanInfoNew(*card);
}

XmanCardInfo* GGGameData::GetAccountXmanCardInfo(int cardNumber) {
    return Find(m_AccountInfo.XmanCardInfoMap, cardNumber);
}

// The X-Man record folded from this card stays as it was. UpdateAllAccountXmanInfoNew has to run
// for the records to reflect the remaining cards.
void GGGameData::DeleteAccountXmanCardInfo(int cardNumber) {
    m_AccountInfo.XmanCardInfoMap.erase(cardNumber);
}

// Scans every card, because the map is keyed by card number and several cards can share a base
// index.
void GGGameData::SetAllNewAccountXmanCardInfo(int baseIndex, bool flag) {
    for (auto& [number, card] : m_AccountInfo.XmanCardInfoMap) {
        if (card.XManBaseIdx == baseIndex) {
            card.IsNew = flag ? 1 : 0;
        }
    }
}

void GGGameData::UpdateAllAccountXmanInfoNew() {
    // Folding can only raise a record, so lowering one after a card is gone means starting from
    // nothing. This also drops every AddRate to 0, and records that had no card behind them
    // disappear.
    m_AccountInfo.XmanInfoMap.clear();
    for (const auto& [number, card] : m_AccountInfo.XmanCardInfoMap) {
        SetAccountXmanInfoNewAll(card);
    }
}

void GGGameData::SetAccountXmanInfoNew(const XmanCardInfo& card) {
    FoldCard(m_AccountInfo, card, false);
}

void GGGameData::SetAccountXmanInfoNewAll(const XmanCardInfo& card) {
    FoldCard(m_AccountInfo, card, true);
}

// Records set this way bypass the cards. On an existing one only the rate and level are taken, and
// the level may go down; experience and previous level stay. The first call for a base index marks
// it new and the next clears the mark.
void GGGameData::SetAccountXmanInfo(const XmanInfo& info) {
    auto [found, inserted] = m_AccountInfo.XmanInfoMap.emplace(info.XManBaseIdx, info);
    if (inserted) {
        found->second.IsNew = 1;
        return;
    }
    found->second.IsNew = 0;
    found->second.AddRate = info.AddRate;
    found->second.XManLevel = info.XManLevel;
}

XmanInfo* GGGameData::GetOwnedXmanInfoByBaseIndex(int baseIndex) {
    return Find(m_AccountInfo.XmanInfoMap, baseIndex);
}

bool GGGameData::IsAccountXMan(int baseIndex) const {
    const XmanInfo* owned = Find(m_AccountInfo.XmanInfoMap, baseIndex);
    return owned != nullptr && owned->XManLevel > 0;
}

bool GGGameData::IsOwnedXmanBySlot(int slot) const {
    return IsAccountXMan(GetAllienceXmanBaseIndexBySlot(slot));
}

bool GGGameData::IsOwnedXmanByAnimchar(int kind) const {
    return IsOwnedXmanBySlot(GetXmanSlotNumByAnimchar(kind));
}

// Cards of this base index stay in the card map, so a later fold or rebuild creates the record
// again.
void GGGameData::RemoveAccountXnamInfo(int baseIndex) {
    m_AccountInfo.XmanInfoMap.erase(baseIndex);
}

// False only when at least 20 records exist and none of them is below level 5.
bool GGGameData::CanUseXManUpgradePopup() const {
    const auto& known = m_AccountInfo.XmanInfoMap;
    return static_cast<int>(known.size()) < kXmanKnownLimit ||
           std::any_of(known.begin(), known.end(),
                       [](const auto& entry) { return entry.second.XManLevel < kXmanTopLevel; });
}

// Scales the stored rate by the factor for the current level: a rate of 30 gives 300 at level 1
// and about 6 at level 3. The table covers levels 0 to 4, so level 5 and above, like a missing
// record, gives 0.
float GGGameData::GetXManMixAddRate(int index) const {
    static constexpr float kScaleByLevel[] = {1.0f, 10.0f, 2.0f, 0.2f, 0.05f};
    const XmanInfo* owned = Find(m_AccountInfo.XmanInfoMap, GetXmanBaseIndexByIndex(index));
    if (owned == nullptr || owned->XManLevel < 0 ||
        owned->XManLevel >= static_cast<int>(std::size(kScaleByLevel))) {
        return 0.0f;
    }
    return static_cast<float>(owned->AddRate) * kScaleByLevel[owned->XManLevel];
}

// Higher level first, then higher experience. Equal cards compare false both ways, as the standard
// sort requires.
bool GGGameData::Sort_XmanCardInfo(const XmanCardInfo& a, const XmanCardInfo& b) {
    if (a.XManLevel != b.XManLevel) {
        return a.XManLevel > b.XManLevel;
    }
    return a.XManExp > b.XManExp;
}

// The list holds copies, so later changes to the cards show up only after another call. The stable
// sort leaves equal cards in the order of the map.
void GGGameData::SortAccountXmanCardInfo() {
    std::vector<XmanCardInfo>& sorted = m_AccountInfo.SortedXmanCardList;
    sorted.clear();
    for (const auto& [number, card] : m_AccountInfo.XmanCardInfoMap) {
        sorted.push_back(card);
    }
    std::stable_sort(sorted.begin(), sorted.end(), Sort_XmanCardInfo);
}

// Replaces everything, ClientConfigRead included, so the incoming flag decides whether settings
// can be saved afterwards. Pending rewards are not part of it and stay.
void GGGameData::SetAccountInfo(const AccountInfo& info) {
    m_AccountInfo = info;
}

// Either pointer may be null when that count is not wanted. Level 5 and above counts as the top,
// and such a record is in both counts.
void GGGameData::GetXManCount(int* owned, int* atMax) const {
    int levelled = 0;
    int top = 0;
    for (const auto& [base, info] : m_AccountInfo.XmanInfoMap) {
        levelled += info.XManLevel > 0 ? 1 : 0;
        top += info.XManLevel > 4 ? 1 : 0;
    }
    if (owned != nullptr) {
        *owned = levelled;
    }
    if (atMax != nullptr) {
        *atMax = top;
    }
}

// Works like GetXManCount, but here the top begins at level 10.
void GGGameData::GetSkillCount(int* owned, int* atMax) const {
    int levelled = 0;
    int top = 0;
    for (const auto& [base, info] : m_AccountInfo.SkillInfoMap) {
        levelled += info.SkillLevel > 0 ? 1 : 0;
        top += info.SkillLevel > 9 ? 1 : 0;
    }
    if (owned != nullptr) {
        *owned = levelled;
    }
    if (atMax != nullptr) {
        *atMax = top;
    }
}

void GGGameData::GetStageStarCount(int* one, int* two, int* three) const {
    int counts[3] = {0, 0, 0};
    for (const auto& [castle, info] : m_AccountInfo.StageInfoMap) {
        if (info.Stage == kExtremeMode || info.Stage == kEventStageMode) {
            continue;
        }
        // The counts are cumulative: a stage with 3 stars adds to all three. One stage with 3
        // stars and one with 1 give 2, 1 and 1.
        for (int stars = 1; stars <= 3; ++stars) {
            counts[stars - 1] += info.Star >= stars ? 1 : 0;
        }
    }
    int* outputs[3] = {one, two, three};
    for (int i = 0; i < 3; ++i) {
        if (outputs[i] != nullptr) {
            *outputs[i] = counts[i];
        }
    }
}

// --- Stages ---

void GGGameData::AddStage(int castle) {
    StageInfo info;
    info.Castle = castle;
    info.Stage = GetStageNumWithCastleNum(castle);
    info.IsNew = 1;
    m_AccountInfo.StageInfoMap.emplace(castle, info);
}

// Keeps the best of each value separately, so stars, score and combo may come from different
// plays. A castle that was never added is ignored.
void GGGameData::UpdateStageInfo(int castle, int star, int highScore, int maxCombo) {
    StageInfo* info = Find(m_AccountInfo.StageInfoMap, castle);
    if (info == nullptr) {
        return;
    }
    // Tested before Star is updated, because it looks for the first result with stars.
    if (info->Star <= 0 && star > 0) {
        info->IsNew = 0;
    }
    info->Star = std::max(info->Star, star);
    info->HighScore = std::max(info->HighScore, highScore);
    info->MaxCombo = std::max(info->MaxCombo, maxCombo);
}

// Creates the record on first use and then stores the latest result, even if it is worse than the
// one before, unlike UpdateStageInfo.
void GGGameData::UpdateEventStageInfo(int key, int star, int highScore, int maxCombo, int isClear) {
    auto [found, inserted] = m_AccountInfo.EventStageInfoMap.try_emplace(key);
    StageInfo& info = found->second;
    if (inserted) {
        info.Castle = key;
        info.Stage = kEventStageMode;
        info.AutoPlayCount = 0;
        info.IsNew = 0;
    }
    info.Star = star;
    info.HighScore = highScore;
    info.MaxCombo = maxCombo;
    info.IsClear = isClear != 0 ? 1 : 0;
}

StageInfo* GGGameData::GetStageInfoWithCastleNum(int castle) {
    return Find(m_AccountInfo.StageInfoMap, castle);
}

int GGGameData::IsEventStageClear(int key) const {
    const StageInfo* info = Find(m_AccountInfo.EventStageInfoMap, key);
    return info == nullptr ? 0 : info->IsClear;
}

void GGGameData::ClearStageAutoPlayCount(int castle) {
    StageInfo* info = Find(m_AccountInfo.StageInfoMap, castle);
    if (info != nullptr) {
        info->AutoPlayCount = 0;
    }
}

void GGGameData::SetMaxExtreamWave(int wave) {
    AccountInfo& a = m_AccountInfo;
    if (wave > a.MaxExtreamWave) {
        a.MaxExtreamWave = wave;
        a.ReportExtreamWave = wave;
        // Integer division finds the start of the block of ten: waves 31 to 40 all give 31, and
        // wave 41 gives 41. Subtracting 1 first keeps wave 40 in the lower block.
        a.ExtreamStartWave = (wave - 1) / 10 * 10 + 1;
    }
    // Updated on every call, while the fields above change only on a new record.
    a.LastExtreamWave = wave;
}

// --- Pending rewards ---

void GGGameData::AddRewardData(const ListRewardData& data) {
    for (ListRewardData& pending : m_vecRewardData) {
        if (pending.RewardIdx == data.RewardIdx) {
            const int total = SaturatingAdd(pending.RewardValue, data.RewardValue);
            pending = data;
            pending.RewardValue = total;
            return;
        }
    }
    m_vecRewardData.push_back(data);
}

// The pointer goes straight into the vector, so adding a new reward or clearing the list can
// invalidate it. An index out of range gives nullptr.
ListRewardData* GGGameData::GetRewardData(int i) {
    return i >= 0 && i < GetRewardCount() ? &m_vecRewardData[static_cast<std::size_t>(i)] : nullptr;
}

int GGGameData::GetRewardCount() const {
    return static_cast<int>(m_vecRewardData.size());
}

ListRewardData* GGGameData::GetRewardRandom() {
    if (m_vecRewardData.empty()) {
        return nullptr;
    }
    return GetRewardData(GGCommonUtil::RangeRand(0, GetRewardCount()));
}

void GGGameData::ClearRewardData() {
    m_vecRewardData.clear();
}
