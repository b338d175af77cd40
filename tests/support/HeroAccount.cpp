/*
 * Prepares the three heroes for a battle test in two independent ways: skills equipped and owned
 * in the game data, and placeholder sheets written to disk. Names and frame counts of the hero
 * sheets come from the app's own tables and naming functions, so that art follows changes there;
 * the skill board's names are spelled out here and must be kept in step by hand.
 */
#include "HeroAccount.h"

#include "PlaceholderSheet.h"

#include "app/AnimationSetTables.h"
#include "app/AnimationSheetNames.h"
#include "app/ResourceTables.h"
#include "data/GGGameData.h"
#include "data/SkillInfo.h"

#include <vector>

namespace testing_support {

namespace {

// A type of 0 or below means no skill, so no entry is added for that hero.
void Own(GGGameData& data, int owner, int type) {
    if (type <= 0) {
        return;
    }
    SkillInfo skill;
    skill.SkillBaseIdx = GGGameData::GetSkillBaseIndexByTypeNum(owner, type);
    skill.SkillLevel = 1;
    data.SetAccountSkillInfo(skill);
}

// Frames are numbered from 1: a count of 3 asks for frames 1, 2 and 3, and a count of 0 gives an
// empty list.
std::vector<std::string> FrameNames(const std::string& base, int count) {
    std::vector<std::string> frames;
    for (int i = 1; i <= count; ++i) {
        frames.push_back(AnimFrameName(base, i));
    }
    return frames;
}

} // namespace

void EquipHeroes(GGGameData& data, int kangType, int youType, int leeType) {
    data.m_AccountInfo.KangSkill = kangType;
    data.m_AccountInfo.YouSkill = youType;
    data.m_AccountInfo.LeeSkill = leeType;
    Own(data, kSkillOwner_Kang, kangType);
    Own(data, kSkillOwner_You, youType);
    Own(data, kSkillOwner_Lee, leeType);
}

void WriteSkillBoardSheet(const std::string& writable, const std::vector<std::string>& extraFrames) {
    std::vector<std::string> frames = {"play_board_01.png", "play_board_02.png",
                                       "play_board_03.png", "play_board_04.png",
                                       "play_board_05.png", "play_button_cooltime_01.png"};
    // Three heroes in three states give nine buttons, the first being
    // "play_button_kangskill_n.png".
    for (const char* hero : {"kang", "you", "lee"}) {
        for (const char* state : {"_n", "_c", "_d"}) {
            frames.push_back(std::string("play_button_") + hero + "skill" + state + ".png");
        }
    }
    frames.insert(frames.end(), extraFrames.begin(), extraFrames.end());
    WritePlaceholderSheet(writable, "UI1/Play/play_ui_packing.plist", frames);
}

void WriteHeroSheets(const std::string& writable) {
    // The three lookups share one signature, so a list of function pointers lets the same loop
    // serve all the heroes.
    for (const AnimSet* (*setOf)(int) : {&KangAnimSet, &YouAnimSet, &LeeAnimSet}) {
        for (int type = 1; type <= 5; ++type) {
            const AnimSet* set = setOf(type);
            // A hero need not have a set for each type from 1 to 5; the gaps are passed over.
            if (!set) {
                continue;
            }
            for (const AnimSetRow& row : set->Rows) {
                WritePlaceholderSheet(writable, CharacterSheetName(set->Character, row.State),
                                      FrameNames(CharacterAnimName(set->Character, row.State), row.Frames),
                                      100, 140);
            }
            for (const ObjSetRow& row : set->Objects) {
                WritePlaceholderSheet(writable, ObjectSheetName(row.Object, row.State),
                                      FrameNames(ObjectAnimName(row.Object, row.State), row.Frames), 60, 60);
            }
            for (const EffSetRow& row : set->Effects) {
                WritePlaceholderSheet(writable, EffectSheetName(row.Effect),
                                      FrameNames(AnimEffNames[row.Effect], row.Frames), 60, 60);
            }
        }
    }
}

} // namespace testing_support
