#pragma once

class PlatformDelegate;

// How the lobby and the screens opened from it answer the platform's sign-in and sign-out results. A
// sign-in that went through makes the platform the player chose (the account's NextLoginType) the
// account's own, saves it and restarts the game at the title, which signs in with it; a failed one
// leaves the account a guest (not saved). After a sign-out, whatever its result, the chosen platform is
// signed in again.
class SignInAnswer {
public:
    // LoginType := NextLoginType, "ClientConfig.txt" rewritten, the game restarted at the title.
    static void TakeChosenPlatformAndRestart();
    // A sign-in result: success or failure as above; any other result changes nothing.
    static void OnLogin(int code);
    // Signs in with NextLoginType, `listener` hearing the result; nothing for a value that names no
    // platform (0 to 3).
    static void SignInAgain(PlatformDelegate* listener);
    // Sign-in results as OnLogin, sign-out results (success or failure) by SignInAgain; every other code
    // is left alone.
    static void Answer(int code, PlatformDelegate* listener);
};
