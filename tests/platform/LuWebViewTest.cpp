#include "PlatformTestSupport.h"

#include "base/View.h"
#include "platform/LuWebView.h"

namespace {

using eng::JavaArg;

class LuWebViewTest : public PlatformTest {
protected:
    std::vector<eng::JavaCall> CallsOf(const char* method) const {
        return java->callsOf(LuWebView::kJavaClass, method);
    }
};

// The view is the Java side's object: it is shown on the rectangle in surface pixels (each axis by
// its own scale), pointed at an address, and removed when the bridge object goes.
TEST_F(LuWebViewTest, ShowsPointsAndRemovesTheJavaView) {
    director().getView().setDesignResolutionSize(960, 640);
    director().getView().setFrameSize(1440, 720);
    {
        LuWebView web;
        EXPECT_TRUE(web.IsAvailable());
        ASSERT_EQ(CallsOf("getLuWebView").size(), 1u);
        EXPECT_EQ(CallsOf("getLuWebView")[0].object, 0) << "the factory is static";

        web.displayWebView(100, 40.5f, 600, 400);
        web.updateURL("https://example.org/notice?id=3");
        ASSERT_EQ(CallsOf("displayWebView").size(), 1u);
        const eng::JavaCall shown = CallsOf("displayWebView")[0];
        EXPECT_EQ(shown.object, 1);
        EXPECT_EQ(shown.signature, "(IIII)V");
        EXPECT_EQ(shown.args, (std::vector<JavaArg>{150, 45, 900, 450}));
        ASSERT_EQ(CallsOf("updateURL").size(), 1u);
        EXPECT_EQ(CallsOf("updateURL")[0].args, (std::vector<JavaArg>{"https://example.org/notice?id=3"}));
        EXPECT_EQ(CallsOf("updateURL")[0].object, 1);
        EXPECT_TRUE(CallsOf("removeWebView").empty());
    }
    ASSERT_EQ(CallsOf("removeWebView").size(), 1u);
    EXPECT_EQ(CallsOf("removeWebView")[0].object, 1);
}

// Without the Java class there is no view: nothing is shown or removed, and the calls are logged.
TEST_F(LuWebViewTest, WithoutTheJavaClassNothingIsCalled) {
    java->setMissing(LuWebView::kJavaClass, "getLuWebView");
    {
        LuWebView web;
        EXPECT_FALSE(web.IsAvailable());
        web.displayWebView(0, 0, 100, 100);
        web.updateURL("https://example.org/");
    }
    EXPECT_TRUE(java->calls().empty());
    EXPECT_EQ(logLinesWith("no object, not called"), 2);
}

} // namespace
