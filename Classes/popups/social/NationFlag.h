#pragma once

#include <string>

namespace eng {
class Sprite;
}

// The flag of a nation code: the frame "<stem><code>.png" ("pub_flag_KOR.png", "pub_flag2_KOR.png") of a
// loaded flag sheet, or the ETC flag when that frame is missing. The codes come from the server and the
// account: only a code of one to three ASCII letters names a frame, anything else shows the ETC flag.
class NationFlag {
public:
    // Null only when the ETC flag is missing too.
    static eng::Sprite* Create(const char* stem, const std::string& code);
    static bool IsFrameCode(const std::string& code);
};
