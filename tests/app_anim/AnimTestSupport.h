#pragma once

#include "EngineTest.h"
#include "TempDir.h"

#include "app/GGAnimationManager.h"
#include "platform/FileUtils.h"
#include "resources/SpriteFrameCache.h"

#include <string>
#include <vector>

namespace anim_tests {

// An engine test whose resources are the animation sheets of tests/fixtures/anim, with an empty patch
// folder and an animation cache emptied before and after each test.
class AnimTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        savedRoots_ = files.getSearchRoots();
        savedWritable_ = files.getWritablePath();
        files.setSearchRoots({std::string(FIXTURE_DIR) + "/anim/"});
        files.setWritablePath(writable_.path());
        ClearCache();
        eng::Log::clear();
    }

    void TearDown() override {
        ClearCache();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setSearchRoots(savedRoots_);
        files.setWritablePath(savedWritable_);
        EngineTest::TearDown();
    }

    static GGAnimationManager& cache() { return *GGAnimationManager::sharedAnimationManager(); }

    static void ClearCache() {
        cache().ClearAnimations();
        cache().ClearPubAnimations();
        cache().ClearXmanAnimation();
        cache().ClearObjAnimations();
        cache().ClearEffAnimation();
    }

    static eng::SpriteFrame* frame(const std::string& name) {
        return eng::SpriteFrameCache::instance().spriteFrameByName(name);
    }

    // The log without the texture cache's notes on the placeholder pictures (the art is not in the repo).
    static std::vector<std::string> gameLog() {
        std::vector<std::string> lines;
        for (const std::string& line : eng::Log::lines()) {
            if (line.rfind("TextureCache: ", 0) != 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    static std::size_t logCount() { return gameLog().size(); }

private:
    testing_support::TempDir writable_;
    std::vector<std::string> savedRoots_;
    std::string savedWritable_;
};

} // namespace anim_tests
