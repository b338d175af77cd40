#pragma once

namespace eng {

enum class TargetPlatform {
    // The module only ships inside the Android app; the host runner plays that app.
    Android,
};

// The application object the module derives from: it performs the launch and hears about the
// app's moves to the background and back. The newest living application object is the
// instance; when it goes, the one before it (if any) is again.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // Sets up the director and runs the first scene; false when the app cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The director's frame interval in seconds.
    virtual void setAnimationInterval(double seconds);
    // The device's language as the game numbers languages.
    virtual int getCurrentLanguage() = 0;
    virtual TargetPlatform getTargetPlatform();

    // Performs the launch. Only the first call launches; later ones log and return false.
    bool run();

    static Application* getInstance();

private:
    bool launched_ = false;
};

} // namespace eng
