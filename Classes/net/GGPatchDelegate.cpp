/*
 * Unregisters a listener from the patch manager as it is destroyed.
 */
#include "net/GGPatchDelegate.h"

#include "net/GGPatchManager.h"

GGPatchDelegate::~GGPatchDelegate() {
    GGPatchManager::sharedPatchManager()->RemoveDelegate(this);
}
