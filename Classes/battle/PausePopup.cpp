/*
 * Builds a two-button dialog and ties the director's pause to its lifetime. The pause is taken
 * before the frame is built and given back in the clean-up, which the destructor also runs. A flag
 * records whether this popup made the pause, so one made elsewhere is left alone.
 */
#include "battle/PausePopup.h"

#include "app/GGCommonUtil.h"
#include "base/Director.h"

#include <new>

namespace {

constexpr int kLeaveCaption = 33010248;
constexpr int kBackCaption = 33010247;
const eng::Vec2 kLeavePosition(96, 47);
const eng::Vec2 kBackPosition(269, 47);

} // namespace

PausePopup* PausePopup::create(const eng::Size& size) {
    auto* popup = new (std::nothrow) PausePopup();
    if (!popup) {
        return nullptr;
    }
    // Even a popup whose frame failed is kept: it still holds the director, and its release lets go.
    popup->initWithSize(size);
    popup->autorelease();
    return popup;
}

PausePopup::~PausePopup() {
    // Named in full because a destructor does not reach overrides in derived classes; a second
    // call after an explicit one does not resume again.
    PausePopup::destroy();
}

void PausePopup::destroy() {
    if (m_pausedDirector) {
        // Cleared before the resume so that each pause is matched by one resume at most.
        m_pausedDirector = false;
        eng::Director::instance().resume();
    }
    BasePopup::destroy();
}

void PausePopup::Update(float) {}

void PausePopup::ClosePopup() {}

bool PausePopup::initWithSize(const eng::Size&) {
    eng::Director& director = eng::Director::instance();
    // A director someone else paused stays theirs to resume.
    if (!director.isPaused()) {
        director.pause();
        m_pausedDirector = true;
    }
    if (!BasePopup::initWithSize(eng::Size(kWidth, kHeight), "popup_small_01.png", kPopupBtn10, true)) {
        // The director stays paused on this path; the flag is already set, so releasing the popup
        // resumes it.
        GGCommonUtil::LOG("PausePopup: the popup could not be built");
        return false;
    }
    GGButtonItem* leave = CreateMenuItem(kLeaveCaption, &PausePopup::ClosePopupWithOK);
    GGButtonItem* back = CreateMenuItem(kBackCaption, &PausePopup::ClosePopupWithCANCEL);
    if (leave) {
        leave->setPosition(kLeavePosition);
    }
    if (back) {
        back->setPosition(kBackPosition);
    }
    AddButtonMenu({leave, back});
    return true;
}
