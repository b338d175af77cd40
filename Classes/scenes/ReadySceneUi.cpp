/*
 * Gives the ready scene's pages short access to the game data, the account, interface sounds and
 * sprite frames. The helpers keep no state: Account returns a reference into the shared game data,
 * so what one page writes the others read.
 */
#include "scenes/ReadySceneUi.h"

#include "app/GGSoundManager.h"
#include "data/GGGameData.h"
#include "data/TutorialManager.h"
#include "resources/Sprite.h"
#include "resources/SpriteFrameCache.h"

#include <cstdio>

namespace ready_ui {

GGGameData* Data() {
    return GGGameData::sharedGameData();
}

AccountInfo& Account() {
    return Data()->m_AccountInfo;
}

void PlayUi(int index) {
    GGSoundManager::sharedSoundManager()->PlayEff(kSoundEffCategory_UI, index, false);
}

bool IsTutorialShowing() {
    const TutorialManager* tutorial = TutorialManager::GetInstance();
    return tutorial && tutorial->IsTutorial();
}

std::string Frame(const char* format, int number) {
    char name[64];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

void SetFrame(eng::Sprite* sprite, const std::string& frame) {
    eng::SpriteFrame* found = eng::SpriteFrameCache::instance().spriteFrameByName(frame);
    if (sprite && found) {
        sprite->setDisplayFrame(found);
    }
}

// Accepts a null parent and an unknown tag, so callers can pass the result of a lookup straight
// on.
void SetChildVisible(eng::Node* parent, int tag, bool visible) {
    if (eng::Node* child = parent ? parent->getChildByTag(tag) : nullptr) {
        child->setVisible(visible);
    }
}

} // namespace ready_ui
