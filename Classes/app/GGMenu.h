#pragma once

#include "input/Menu.h"

#include <cstdarg>
#include <initializer_list>
#include <vector>

// The menu every screen puts its buttons in. It takes touches at priority 0 without swallowing
// them (overlapping menus and the layers below all see a touch) and obeys the tutorial: while a
// step shows, only the step's highlighted point can be pressed; outside the battle a touch there
// is claimed even where no button lies, and lifting the finger there advances the tutorial by one
// step, however many menus see that lift.
class GGMenu : public eng::Menu {
public:
    static constexpr int kTouchPriority = 0;

    static GGMenu* create();
    // The items up to the first null; a trailing nullptr is allowed but not needed.
    template <class... More> static GGMenu* create(eng::MenuItem* first, More... more) {
        return createWithArray(UpToNull({first, static_cast<eng::MenuItem*>(more)...}));
    }
    static GGMenu* createWithItem(eng::MenuItem* item);
    // The first item, then the eng::MenuItem* values of the list up to a null.
    static GGMenu* createWithItems(eng::MenuItem* first, va_list others);
    // Null entries are skipped with a log line. Null when the menu cannot be set up.
    static GGMenu* createWithArray(const std::vector<eng::MenuItem*>& items);

    bool init() override;
    virtual bool init(const std::vector<eng::MenuItem*>& items);

    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;

    std::string describe() const override { return "GGMenu"; }

protected:
    static std::vector<eng::MenuItem*> UpToNull(std::initializer_list<eng::MenuItem*> items);
    static std::vector<eng::MenuItem*> UpToNull(eng::MenuItem* first, va_list others);
};
