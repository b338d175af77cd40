/*
 * Turns a nation code into a flag sprite by trying the code's own frame in the cache, then the ETC
 * frame of the same stem.
 */
#include "popups/social/NationFlag.h"

#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t kMaxCodeLength = 3;
const char kFallbackCode[] = "ETC";

} // namespace

bool NationFlag::IsFrameCode(const std::string& code) {
    // The cast matters because isalpha is undefined for a negative char other than EOF. "KOREA"
    // already fails on its length.
    return !code.empty() && code.size() <= kMaxCodeLength &&
           std::all_of(code.begin(), code.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

eng::Sprite* NationFlag::Create(const char* stem, const std::string& code) {
    if (IsFrameCode(code)) {
        const std::string frame = std::string(stem) + code + ".png";
        if (eng::SpriteFrameCache::instance().spriteFrameByName(frame)) {
            return eng::Sprite::createWithSpriteFrameName(frame);
        }
    }
    return eng::Sprite::createWithSpriteFrameName(std::string(stem) + kFallbackCode + ".png");
}
