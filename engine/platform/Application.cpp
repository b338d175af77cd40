/*
 * Keeps a list of living application objects, which the constructor joins and the destructor
 * leaves, and lets each object launch once. The interval setter only passes its value on to the
 * director.
 */
#include "platform/Application.h"

#include "base/Director.h"
#include "base/Log.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

// Living application objects, oldest first. Never destroyed, so an application object that
// outlives static destruction can still unregister.
std::vector<Application*>& living() {
    static auto* applications = new std::vector<Application*>();
    return *applications;
}

} // namespace

Application::Application() {
    living().push_back(this);
}

Application::~Application() {
    // Searched by value, so objects may go in any order: with A, B and C alive, losing B leaves C
    // the instance.
    auto& applications = living();
    applications.erase(std::remove(applications.begin(), applications.end(), this), applications.end());
}

void Application::setAnimationInterval(double seconds) {
    Director::instance().setAnimationInterval(seconds);
}

TargetPlatform Application::getTargetPlatform() {
    return TargetPlatform::Android;
}

bool Application::run() {
    if (launched_) {
        Log::write("Application::run: already launched");
        return false;
    }
    // Set before the launch hook runs, so a nested call or a retry after a failed launch is
    // refused.
    launched_ = true;
    return applicationDidFinishLaunching();
}

Application* Application::getInstance() {
    return living().empty() ? nullptr : living().back();
}

} // namespace eng
