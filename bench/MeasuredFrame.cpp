/*
 * Runs one pass of the director's main loop per call.
 */
#include "MeasuredFrame.h"

#include "base/Director.h"

void MeasuredFrame() {
    eng::Director::instance().mainLoop();
}
