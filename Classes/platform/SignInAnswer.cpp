/*
 * Turns sign-in and sign-out results into changes of the account's login type. Answer splits a
 * platform code into event and result and passes it on: a sign-in goes to OnLogin, a finished
 * sign-out to SignInAgain, whose own result comes back later as a sign-in code. NextLoginType
 * therefore has to be set before the sign-out starts.
 */
#include "platform/SignInAnswer.h"

#include "app/EmptyScene.h"
#include "base/Director.h"
#include "data/GGGameData.h"
#include "platform/PlatformCode.h"
#include "platform/PlatformManager.h"
#include "scenes/TitleScene.h"

void SignInAnswer::TakeChosenPlatformAndRestart() {
    GGGameData* data = GGGameData::sharedGameData();
    // Must precede the save, or the file would keep the old login type for the restarted title.
    data->m_AccountInfo.LoginType = data->m_AccountInfo.NextLoginType;
    data->SaveClientConfigFile();
    eng::Director::instance().replaceScene(EmptyScene<TitleScene>::scene());
}

void SignInAnswer::OnLogin(int code) {
    switch (PlatformCode::ResultOf(code)) {
    case PlatformCode::kResultSuccess:
        TakeChosenPlatformAndRestart();
        break;
    case PlatformCode::kResultFailure:
        GGGameData::sharedGameData()->m_AccountInfo.LoginType = ePLAT_LOGIN_GUEST;
        break;
    default:
        break;
    }
}

void SignInAnswer::SignInAgain(PlatformDelegate* listener) {
    const int next = GGGameData::sharedGameData()->m_AccountInfo.NextLoginType;
    // Keeps the cast below within the named platforms: -1 (none) and 4 are both dropped.
    if (next < ePLAT_LOGIN_GUEST || next > ePLAT_LOGIN_GAMECENTER) {
        return;
    }
    PlatformManager::sharedPlatformManager()->Login(listener, static_cast<ePLAT_LOGIN_STATE>(next));
}

void SignInAnswer::Answer(int code, PlatformDelegate* listener) {
    const int result = PlatformCode::ResultOf(code);
    if (PlatformCode::EventOf(code) == ePLAT_EVENT_LOGIN) {
        OnLogin(code);
    } else if (PlatformCode::EventOf(code) == ePLAT_EVENT_LOGOUT &&
               (result == PlatformCode::kResultSuccess || result == PlatformCode::kResultFailure)) {
        SignInAgain(listener);
    }
}
