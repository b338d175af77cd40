#pragma once

#include "data/CannonData.h"
#include "data/EventData.h"
#include "data/EventStageValue.h"
#include "data/ExpValue.h"
#include "data/ExtreamRewardData.h"
#include "data/HeroSkillInfo.h"
#include "data/ListEnemyData.h"
#include "data/ListItemData.h"
#include "data/ListSkillData.h"
#include "data/ListStringData.h"
#include "data/StageDrop.h"
#include "data/StageValue.h"
#include "data/StorageData.h"
#include "data/XManMixInfo.h"

#include <json/value.h>

// One data-file row (a JSON object) into its record, column by column. A missing or mistyped column reads
// 0 or empty text; the key column of tables keyed by a column the record does not hold is read by the
// loader.
namespace TableRows {

ListItemData Item(const Json::Value& row);
ListSkillData Skill(const Json::Value& row);
// A "DisappearTime" of 0 or none becomes ListEnemyData::kDefaultDisappearTime.
ListEnemyData Enemy(const Json::Value& row);
CannonData Cannon(const Json::Value& row);
StorageData Storage(const Json::Value& row);
StageValue Stage(const Json::Value& row);
EventStageValue EventStage(const Json::Value& row);
// Flag k is set when any of "ItemIdx01" to "ItemIdx07" holds drop item StageDrop::kFirstDropItem + k.
StageDrop Drop(const Json::Value& row);
// The three level bonuses all come from "LevelAP".
ExpValue Level(const Json::Value& row);
XManMixInfo Mix(const Json::Value& row);
// Attributes 2 to 4 only when the row has their "AttributeType" column.
HeroSkillInfo HeroSkill(const Json::Value& row);
ExtreamRewardData ExtreamReward(const Json::Value& row);
EventData Event(const Json::Value& row);
// Colour columns above 255 count as 255.
ListStringData Text(const Json::Value& row);

} // namespace TableRows
