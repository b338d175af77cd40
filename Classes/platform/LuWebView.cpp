/*
 * Drives the Java web view through one object reference, fetched at construction and used by each
 * later call, down to the removal in the destructor.
 */
#include "platform/LuWebView.h"

#include "base/Director.h"
#include "base/View.h"
#include "java/JavaSide.h"

#include <cstdint>

LuWebView::LuWebView()
    : m_view(eng::JavaSide::current().callStaticObject(kJavaClass, "getLuWebView", "()Ljava/lang/Object;")) {}

LuWebView::~LuWebView() {
    if (IsAvailable()) {
        m_view.callVoid("removeWebView", "()V");
    }
}

void LuWebView::displayWebView(float x, float y, float width, float height) {
    const eng::View& view = eng::Director::instance().getView();
    // The cast drops the fraction: 33.5 units at a scale of 1.5 make 50.25, passed on as 50.
    const auto pixels = [](float units, float scale) { return static_cast<std::int32_t>(units * scale); };
    m_view.callVoid("displayWebView", "(IIII)V",
                    {pixels(x, view.getScaleX()), pixels(y, view.getScaleY()),
                     pixels(width, view.getScaleX()), pixels(height, view.getScaleY())});
}

void LuWebView::updateURL(const char* url) {
    m_view.callVoid("updateURL", "(Ljava/lang/String;)V", {url});
}
