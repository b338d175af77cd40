/*
 * Sizes each scene to the director's window size during init.
 */
#include "nodes/Scene.h"

#include "base/Director.h"

namespace eng {

bool Scene::init() {
    ignoreAnchorPointForPosition_ = true;
    setContentSize(Director::instance().getWinSize());
    return true;
}

} // namespace eng
