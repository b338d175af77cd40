/*
 * Turns stage files into enemy values, waves and missions. A caller loads the document with
 * ReadDocument, picks a stage with Entry and hands that entry or its wave objects to the other
 * readers. ReadWave resolves the letters, builds a pool of enemies and lets Shuffle move it to the
 * wave list.
 */
#include "battle/StageFileReader.h"

#include "app/GGCommonUtil.h"
#include "base/Random.h"
#include "data/JsonRead.h"

#include <algorithm>
#include <memory>

namespace {

std::string KindKey(int kindIndex, const char* suffix) {
    // Index 2 with "_HP" gives "EnemyC_HP".
    return std::string("Enemy") + static_cast<char>('A' + kindIndex) + suffix;
}

} // namespace

bool StageFileReader::ReadDocument(const std::string& name, Json::Value& root) {
    // The returned buffer belongs to this function, and the unique_ptr frees it on each return
    // path.
    const std::unique_ptr<char[]> text(GGCommonUtil::getFile_Smart(name, "rt", true));
    if (!text) {
        return false;
    }
    // The name, not the deciphered text, goes to the log.
    if (!JsonRead::Parse(text.get(), root) || !root.isObject()) {
        GGCommonUtil::LOG("Json Parsing Failed : %s", name.c_str());
        return false;
    }
    return true;
}

const Json::Value* StageFileReader::Entry(const Json::Value& root, int index) {
    const Json::Value& entries = JsonRead::Array(root, "QuestData");
    if (index < 0 || static_cast<Json::ArrayIndex>(index) >= entries.size()) {
        return nullptr;
    }
    // The pointer leads into root, so it is valid only while root lives and is not changed.
    return &entries[static_cast<Json::ArrayIndex>(index)];
}

void StageFileReader::ReadEnemyValues(const Json::Value& entry, StageEnemyValues& out) {
    for (int k = 0; k < kStageEnemyKindCount; ++k) {
        out.AP[k] = static_cast<float>(JsonRead::Int(entry, KindKey(k, "_AP").c_str()));
        out.HP[k] = static_cast<float>(JsonRead::Int(entry, KindKey(k, "_HP").c_str()));
        out.Speed[k] = static_cast<float>(JsonRead::Int(entry, KindKey(k, "_Speed").c_str()));
        out.AttackRate[k] = JsonRead::Float(entry, KindKey(k, "_attackrate").c_str());
        out.Revive[k] = JsonRead::Bool(entry, KindKey(k, "_Revive").c_str());
    }
}

bool StageFileReader::ReadWave(const Json::Value& wave, const LetterResolver& letters, float& genDelay,
                               EnemyWaveList& enemies) {
    // Returns before genDelay or enemies is touched, so both keep their earlier contents on
    // failure.
    if (!wave.isObject() || wave.empty()) {
        return false;
    }
    genDelay = JsonRead::Float(wave, "GenDelay");
    const Json::Value& types = JsonRead::Array(wave, "EnemyType");
    const Json::Value& counts = JsonRead::Array(wave, "EnemyNum");
    const int kinds = TypeCount(wave);
    std::vector<_kAnimChar> pool;
    for (int i = 0; i < kinds; ++i) {
        const auto at = static_cast<Json::ArrayIndex>(i);
        // One resolution per type, so a random dragon stays one dragon for all its copies.
        const _kAnimChar kind = letters(JsonRead::String(types[at]));
        // Types "A", "B" with numbers 2, 3 fill the pool with A, A, B, B, B. If the number list is
        // shorter than the type list, the missing numbers read as 0 and add nothing.
        const int count = JsonRead::Int(counts[at]);
        // A negative count must not reach the cast below, where it would become a huge size.
        if (count > 0) {
            pool.insert(pool.end(), static_cast<std::size_t>(count), kind);
        }
    }
    Shuffle(pool, enemies);
    return true;
}

// Uses the same TypeCount bound as ReadWave but ignores "EnemyNum", so a letter with a count of 0
// is still listed. Repeated letters stay repeated.
void StageFileReader::ReadWaveLetters(const Json::Value& wave, std::vector<std::string>& out) {
    if (!wave.isObject()) {
        return;
    }
    const Json::Value& types = JsonRead::Array(wave, "EnemyType");
    const int kinds = TypeCount(wave);
    for (int i = 0; i < kinds; ++i) {
        out.push_back(JsonRead::String(types[static_cast<Json::ArrayIndex>(i)]));
    }
}

void StageFileReader::ReadMission(const Json::Value& entry, MissionData& out) {
    const Json::Value& mission = JsonRead::Member(entry, "MissionData");
    out.Type = JsonRead::Int(mission, "Type");
    out.Condition = JsonRead::Int(mission, "Condition");
    out.Value = JsonRead::Int(mission, "Value");
}

// With three listed types, an "EnemyKind" of 5 gives 3 and one of -1 gives 0.
int StageFileReader::TypeCount(const Json::Value& wave) {
    // Types past the end of the list would add nothing, so the list bounds the count.
    return std::max(0, std::min(JsonRead::Int(wave, "EnemyKind"),
                                static_cast<int>(JsonRead::Array(wave, "EnemyType").size())));
}

void StageFileReader::Shuffle(std::vector<_kAnimChar>& pool, EnemyWaveList& out) {
    while (!pool.empty()) {
        // The pool is not empty here, so the modulo never divides by zero. For three entries the
        // divisors are 3, 2 and 1, and erasing the drawn entry keeps it from being drawn twice.
        const auto r = static_cast<std::size_t>(eng::Random::next()) % pool.size();
        out.push_back(pool[r]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(r));
    }
}
