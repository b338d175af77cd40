#pragma once

#include <string>

// Picture names of the hero skills: the owner's word (101 "kang", 102 "you", 103 "lee"; empty for
// another owner) and the skill's thumbnail frame "skill_thumb_<word>_<type>_<face>.png", face "a"
// for the owned look and "d" for the locked one.
const char* SkillOwnerWord(int owner);
std::string SkillThumbFrame(int owner, int type, char face = 'a');
