#pragma once

#include "java/JavaObject.h"

// The app's web view over the game, reached through its Java class: made when this is constructed,
// placed on a rectangle of the design screen, pointed at an address, and taken away when this is
// destroyed. Without the Java class (or its view) every call does nothing.
class LuWebView {
public:
    static constexpr const char* kJavaClass = "org/mivo/utilities/LuWebView";

    LuWebView();
    ~LuWebView();
    LuWebView(const LuWebView&) = delete;
    LuWebView& operator=(const LuWebView&) = delete;

    // Shows the view on the rectangle of the design screen (origin, width, height), given to the
    // Java side in surface pixels: each value times the view's scale along its axis, cut to whole
    // pixels.
    void displayWebView(float x, float y, float width, float height);
    void updateURL(const char* url);

    bool IsAvailable() const { return !m_view.isNull(); }

private:
    eng::JavaObject m_view;
};
