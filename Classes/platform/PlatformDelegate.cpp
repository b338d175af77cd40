/*
 * Unregisters a listener from the bridge on destruction; the default callback ignores events.
 */
#include "platform/PlatformDelegate.h"

#include "platform/PlatformManager.h"

PlatformDelegate::~PlatformDelegate() {
    PlatformManager::sharedPlatformManager()->RemoveDelegate(this);
}

void PlatformDelegate::EventCallback(int, const char*) {}
