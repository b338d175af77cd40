#pragma once

#include "battle/EnemyWaveList.h"
#include "battle/MissionData.h"
#include "battle/StageEnemyValues.h"

#include <json/value.h>

#include <functional>
#include <string>
#include <vector>

// The parts of the stage files under "Data/Stage/" that every loader shares: the document, its entries,
// the per-kind enemy values and the wave objects. A value of the wrong JSON type reads as missing.
class StageFileReader {
public:
    // Turns one enemy letter of a wave ("A" to "N", "RandomDragon") into its kind.
    using LetterResolver = std::function<_kAnimChar(const std::string&)>;

    // Reads the enciphered file whole and parses it as one JSON object. False when it cannot be read
    // (the file reader logs that) or is no JSON object ("Json Parsing Failed : <name>").
    static bool ReadDocument(const std::string& name, Json::Value& root);
    // Entry `index` of the document's "QuestData" array; null without the array or outside it.
    static const Json::Value* Entry(const Json::Value& root, int index);
    // "EnemyA_AP" ... "EnemyN_Revive": AP, HP and speed as whole numbers, the attack rate as a real.
    static void ReadEnemyValues(const Json::Value& entry, StageEnemyValues& out);
    // A wave object: false when it is missing, empty or no object. Otherwise its "GenDelay", and its
    // enemies ("EnemyType" letters, each resolved once and counted "EnemyNum" times, for the first
    // "EnemyKind" types) shuffled onto the end of `enemies`.
    static bool ReadWave(const Json::Value& wave, const LetterResolver& letters, float& genDelay,
                         EnemyWaveList& enemies);
    // The letters of a wave object's first "EnemyKind" "EnemyType" entries, appended to `out` ("" for an
    // entry that is no text); nothing for a wave that is no object.
    static void ReadWaveLetters(const Json::Value& wave, std::vector<std::string>& out);
    // An entry's "MissionData": type, condition and value, 0 where missing.
    static void ReadMission(const Json::Value& entry, MissionData& out);
    // Moves the pool onto the end of `out` in a uniformly random order, drawn from the game's random
    // source one entry at a time; the pool ends empty.
    static void Shuffle(std::vector<_kAnimChar>& pool, EnemyWaveList& out);

private:
    // How many of a wave's "EnemyType" entries count: "EnemyKind", bounded by the list.
    static int TypeCount(const Json::Value& wave);
};
