/*
 * Turns rows of the game's JSON tables into plain records, one function per table. The functions
 * share no state: each takes a row, reads its columns by name through JsonRead and returns the
 * record by value. Errors are not reported, so a misspelt column name shows up as a zero or an
 * empty text in the record. Numbered columns get their names from Column, and a few functions also
 * limit, replace or combine what they read.
 */
#include "data/TableRows.h"

#include "data/JsonRead.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace TableRows {

namespace {

using JsonRead::Float;
using JsonRead::Int;
using JsonRead::Uint;

// Columns numbered from 1: "ItemIdx01" (two digits) or "AttributeType1" (one).
std::string Column(const char* stem, int number, bool twoDigits = true) {
    // Large enough for the stems used here, the longest being "AttributeValue"; snprintf would cut
    // a longer name short but still terminate it.
    char name[64];
    // The number is padded to two digits or written plainly: 3 gives "Rate03" or "AttributeType3".
    // The choice must match the table's spelling, or the column reads as missing.
    std::snprintf(name, sizeof name, twoDigits ? "%s%02d" : "%s%d", stem, number);
    return name;
}

// The limit is applied before the narrowing cast, which would otherwise wrap: 300 would become 44
// instead of 255.
std::uint8_t ColourByte(const Json::Value& row, const char* key) {
    return static_cast<std::uint8_t>(std::min(Uint(row, key), 255u));
}

} // namespace

// The row's "Index" is kept in the record here, unlike the castle tables, whose "Castle" key is
// left to the loader.
ListItemData Item(const Json::Value& row) {
    ListItemData item;
    item.Index = Uint(row, "Index");
    item.Type = Int(row, "Type");
    item.Amount = Uint(row, "Amount");
    item.NameStrIndex = Uint(row, "NameStrIndex");
    item.DescStrIndex = Uint(row, "DescStrIndex");
    item.SubDesc01Index = Uint(row, "SubDesc01Index");
    item.SubDesc01Value = Float(row, "SubDesc01Value");
    item.SubDesc02Index = Uint(row, "SubDesc02Index");
    item.SubDesc02Value = Float(row, "SubDesc02Value");
    item.SkillIndex = Uint(row, "SkillIndex");
    item.PickLimit = Int(row, "PickLimit");
    item.PriceGold = Uint(row, "PriceGold");
    item.PriceGem = Uint(row, "PriceGem");
    item.Purchase = Float(row, "Purchase");
    item.PriceKor = Uint(row, "PriceKor");
    return item;
}

// Times and damage figures are read as floats so that fractions survive, while levels, counts and
// the knock-back distance are whole numbers.
ListSkillData Skill(const Json::Value& row) {
    ListSkillData skill;
    skill.Index = Uint(row, "Index");
    skill.NameStrIndex = Uint(row, "NameStrIndex");
    skill.DescStrIndex = Uint(row, "DescStrIndex");
    skill.SubDesc01Index = Uint(row, "SubDesc01Index");
    skill.SubDesc01Value = Float(row, "SubDesc01Value");
    skill.SubDesc02Index = Uint(row, "SubDesc02Index");
    skill.SubDesc02Value = Float(row, "SubDesc02Value");
    skill.SubDesc03Index = Uint(row, "SubDesc03Index");
    skill.SubDesc03Value = Float(row, "SubDesc03Value");
    skill.Level = Int(row, "Level");
    skill.ManaUse = Int(row, "ManaUse");
    skill.CoolTime = Float(row, "CoolTime");
    skill.Heal = Float(row, "Heal");
    skill.PercentDamage = Float(row, "PercentDamage");
    skill.Damage = Float(row, "Damage");
    skill.DamageWeight = Float(row, "DamageWeight");
    skill.DamageDelay = Float(row, "DamageDelay");
    skill.DamageInterval = Float(row, "DamageInterval");
    skill.DamageRepeat = Int(row, "DamageRepeat");
    skill.DamageDuration = Float(row, "DamageDuration");
    skill.KnockBackDuration = Float(row, "KnockBackDuration");
    skill.KnockBackDistance = Int(row, "KnockBackDistance");
    skill.NeedCard = Int(row, "NeedCard");
    skill.UpgradeGold = Uint(row, "UpgradeGold");
    skill.UpgradeGem = Int(row, "UpgradeGem");
    skill.GetLevel = Int(row, "GetLevel");
    return skill;
}

// Copies the columns as they are except for the disappear time, which has a fallback at the end.
ListEnemyData Enemy(const Json::Value& row) {
    ListEnemyData enemy;
    enemy.Index = Uint(row, "Index");
    enemy.NameStrIndex = Uint(row, "NameStrIndex");
    enemy.SkillIndex = Uint(row, "SkillIndex");
    enemy.DescStrIndex = Uint(row, "DescStrIndex");
    enemy.SubDesc01Index = Uint(row, "SubDesc01Index");
    enemy.SubDesc01Value = Float(row, "SubDesc01Value");
    enemy.SubDesc02Index = Uint(row, "SubDesc02Index");
    enemy.SubDesc02Value = Float(row, "SubDesc02Value");
    enemy.StateIcon01 = Uint(row, "StateIcon01");
    enemy.StateIcon02 = Uint(row, "StateIcon02");
    enemy.Level = Int(row, "Level");
    enemy.Stamina = Int(row, "Stamina");
    enemy.HP = Int(row, "HP");
    enemy.Damage = Int(row, "Damage");
    enemy.Speed = Int(row, "Speed");
    enemy.KnockbackRate = Float(row, "KnockbackRate");
    enemy.NeedExp = Int(row, "NeedExp");
    enemy.UpgradeGem = Int(row, "UpgradeGem");
    enemy.EnemyScore = Int(row, "EnemyScore");
    // JsonRead gives 0 for a missing column, so a missing time and a written 0 cannot be told
    // apart, and both take the default. A table therefore cannot ask for a time of exactly 0.
    const float disappear = Float(row, "DisappearTime");
    enemy.DisappearTime = disappear != 0.0f ? disappear : ListEnemyData::kDefaultDisappearTime;
    return enemy;
}

// AP and HP are floats here, although an enemy's HP and damage are read as whole numbers.
CannonData Cannon(const Json::Value& row) {
    CannonData cannon;
    cannon.Level = Int(row, "Level");
    cannon.AP = Float(row, "AP");
    cannon.HP = Float(row, "HP");
    cannon.UpgradeGold = Uint(row, "UpgradeGold");
    cannon.NameStrIndex = Uint(row, "NameStrIndex");
    cannon.DescStrIndex = Uint(row, "DescStrIndex");
    cannon.SubDesc01Index = Uint(row, "SubDesc01Index");
    cannon.SubDesc01Value = Float(row, "SubDesc01Value");
    cannon.SubDesc02Index = Uint(row, "SubDesc02Index");
    cannon.SubDesc02Value = Float(row, "SubDesc02Value");
    cannon.LevelFireDelay = Float(row, "LevelFireDelay");
    return cannon;
}

StorageData Storage(const Json::Value& row) {
    StorageData storage;
    storage.Level = Int(row, "Level");
    // The column has always gone through a float; the truncation toward zero is the table's meaning.
    const float amount = Float(row, "StorageAmount");
    // Converting a float outside the int range is undefined in C++, so such amounts become 0, and
    // NaN does too because it fails both comparisons. 120.9 gives 120. Above 16777216 a float
    // cannot hold every whole number, so 16777217 comes out as 16777216.
    storage.StorageAmount = amount > -2147483648.0f && amount < 2147483648.0f ? static_cast<int>(amount) : 0;
    storage.ChargeAmount = Float(row, "ChargeAmount");
    storage.UpgradeGold = Uint(row, "UpgradeGold");
    storage.NameStrIndex = Uint(row, "NameStrIndex");
    storage.DescStrIndex = Uint(row, "DescStrIndex");
    storage.SubDesc01Index = Uint(row, "SubDesc01Index");
    storage.SubDesc01Value = Float(row, "SubDesc01Value");
    storage.SubDesc02Index = Uint(row, "SubDesc02Index");
    storage.SubDesc02Value = Float(row, "SubDesc02Value");
    return storage;
}

// The record does not hold its castle number, so the loader has to read "Castle" from the same row
// to file it.
StageValue Stage(const Json::Value& row) {
    StageValue stage;
    stage.HighScore = Int(row, "HighScore");
    stage.BaseExp = Int(row, "BaseExp");
    stage.Star2Exp = Int(row, "Star2Exp");
    stage.Star3Exp = Int(row, "Star3Exp");
    stage.BaseGold = Int(row, "BaseGold");
    stage.Star2Gold = Int(row, "Star2Gold");
    stage.Star3Gold = Int(row, "Star3Gold");
    stage.LimitLevel = Int(row, "LimitLevel");
    // The table counts its columns from 1 and the arrays from 0: i = 0 reads "EnemyXMan01" and
    // "Rate01". Both arrays must be filled with the same i, since a rate belongs to the enemy at
    // its own index.
    for (int i = 0; i < StageValue::kEnemyXManCount; ++i) {
        stage.EnemyXMan[i] = Int(row, Column("EnemyXMan", i + 1).c_str());
        stage.Rate[i] = Int(row, Column("Rate", i + 1).c_str());
    }
    stage.EnemyXManLevel = Int(row, "EnemyXManLevel");
    stage.FireBallTime = Int(row, "FireBallTime");
    return stage;
}

// Has a gold cost in place of the castle table's experience and gold rewards.
EventStageValue EventStage(const Json::Value& row) {
    EventStageValue stage;
    stage.HighScore = Int(row, "HighScore");
    stage.NeedGold = Int(row, "NeedGold");
    // Three arrays run in parallel here: slot i holds an enemy, its rate and its "AppearWave"
    // value, so they have to stay in step.
    for (int i = 0; i < EventStageValue::kEnemyXManCount; ++i) {
        stage.EnemyXMan[i] = Int(row, Column("EnemyXMan", i + 1).c_str());
        stage.Rate[i] = Int(row, Column("Rate", i + 1).c_str());
        stage.AppearWave[i] = Int(row, Column("AppearWave", i + 1).c_str());
    }
    stage.EnemyXManLevel = Int(row, "EnemyXManLevel");
    stage.FireBallTime = Int(row, "FireBallTime");
    return stage;
}

StageDrop Drop(const Json::Value& row) {
    // There are more columns than flags; the order of the items and repeats among them make no
    // difference to the result.
    constexpr int kItemColumns = 7;
    StageDrop drop;
    for (int column = 1; column <= kItemColumns; ++column) {
        const int item = Int(row, Column("ItemIdx", column).c_str());
        // Item 54010003 gives k = 2 and sets the third flag. An empty column reads 0, which gives
        // a negative k and is passed over, as is an item above 54010005.
        const int k = item - StageDrop::kFirstDropItem;
        if (k >= 0 && k < StageDrop::kDropItemCount) {
            drop.DropItem[k] = 1;
        }
    }
    return drop;
}

ExpValue Level(const Json::Value& row) {
    ExpValue level;
    level.Exp = Int(row, "Exp");
    level.LevelAddParam = Float(row, "LevelAddParam");
    level.LevelAP = Float(row, "LevelAP");
    // Copied from the value just read, so LevelAP has to be set first. "LevelHP" or "LevelMP"
    // columns in a row would have no effect.
    level.LevelHP = level.LevelAP;
    level.LevelMP = level.LevelAP;
    level.LevelAddGold = Int(row, "LevelAddGold");
    return level;
}

// Holds two sets of success rate and price, one paid in gold and one in gems, next to a shared
// list of ingredients.
XManMixInfo Mix(const Json::Value& row) {
    XManMixInfo mix;
    mix.XManIdx = Int(row, "XManIdx");
    mix.NormalSuccessRate = Int(row, "NormalSuccessRate");
    mix.NeedGold = Int(row, "NeedGold");
    mix.GemSuccessRate = Int(row, "GemSuccessRate");
    mix.NeedGem = Int(row, "NeedGem");
    // Ingredient i pairs an item id with the number needed; a missing pair reads as item 0, number
    // 0.
    for (int i = 0; i < XManMixInfo::kItemCount; ++i) {
        mix.ItemIdx[i] = Int(row, Column("ItemIdx", i + 1).c_str());
        mix.ItemNum[i] = Int(row, Column("ItemNum", i + 1).c_str());
    }
    mix.CanBuyCastleNum = Int(row, "CanBuyCastleNum");
    mix.NeedExp = Int(row, "NeedExp");
    mix.AddExp = Int(row, "AddExp");
    return mix;
}

HeroSkillInfo HeroSkill(const Json::Value& row) {
    HeroSkillInfo info;
    info.XManIdx = Int(row, "XManIdx");
    for (int i = 0; i < HeroSkillInfo::kAttributeCount; ++i) {
        const std::string type = Column("AttributeType", i + 1, false);
        // The first attribute is read unconditionally, and each later one is tested on its own, so
        // a row with types 1 and 3 fills slots 0 and 2 and leaves slot 1 as a new record has it. A
        // value column without its type column is ignored.
        if (i == 0 || JsonRead::Has(row, type.c_str())) {
            info.AttributeType[i] = Int(row, type.c_str());
            info.AttributeValue[i] = Float(row, Column("AttributeValue", i + 1, false).c_str());
        }
    }
    return info;
}

// Gold, gems and hero cards are separate columns, so one wave can fill several of them, and what
// it leaves out stays 0.
ExtreamRewardData ExtreamReward(const Json::Value& row) {
    ExtreamRewardData reward;
    reward.Wave = Int(row, "Wave");
    reward.Gold = Int(row, "Gold");
    reward.Gem = Int(row, "Gem");
    reward.XManIdx = Int(row, "XManIdx");
    reward.XManLevel = Int(row, "XManLevel");
    reward.XManCardNum = Int(row, "XManCardNum");
    return reward;
}

EventData Event(const Json::Value& row) {
    EventData event;
    event.Index = Int(row, "Index");
    event.Type = Int(row, "Type");
    event.TitleStringIndex = Int(row, "TitleStringIndex");
    event.ButtonStringIndex = Int(row, "ButtonStringIndex");
    // Taken over as text without being interpreted here.
    event.Data = JsonRead::String(row, "Data");
    return event;
}

ListStringData Text(const Json::Value& row) {
    ListStringData text;
    text.Index = Uint(row, "Index");
    text.String = JsonRead::String(row, "String");
    text.FontName = JsonRead::String(row, "FontName");
    text.FontSize = Uint(row, "FontSize");
    text.TextColorR = ColourByte(row, "TextColorR");
    text.TextColorG = ColourByte(row, "TextColorG");
    text.TextColorB = ColourByte(row, "TextColorB");
    // A missing alpha column gives 0 like the other three colours, not 255, so a row has to state
    // its own opacity.
    text.TextColorA = ColourByte(row, "TextColorA");
    text.TextAlignment = Uint(row, "TextAlignment");
    text.VerticalTextAlignment = Uint(row, "VerticalTextAlignment");
    text.Shadow = JsonRead::Bool(row, "Shadow");
    return text;
}

} // namespace TableRows
