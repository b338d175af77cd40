#pragma once

#include "java/JavaResult.h"

#include <map>
#include <string>
#include <vector>

// What the host does, line by line. Coordinates are design units (960 x 640, y up).
//   touch X Y          a tap: finger down and up at once
//   down X Y | move X Y | up X Y
//   back               the back key
//   type TEXT          typed text (the rest of the line) into the first edit box on screen
//   pause | resume     the app goes to the background / comes back
//   wait N             N frames;   wait Ns   N seconds (rounded to whole frames)
//   answer CLASS.METHOD int|bool|text VALUE   the Java side's answer to that method from now on
//   on CLASS.METHOD CODE FRAMES [DATA]        when the method is called, the Java side calls
//                                             back with CODE and DATA after FRAMES frames
//   raise CODE [DATA]  the Java side calls back now
//   goto SCENE         the game changes to that scene through its transition (PubScene,
//                      NewStageSelectScene, ReadyScene, ResultScene, ExtremeSelectScene, TitleScene),
//                      as the title's start-up road would once sign-in is done
//   bulra-timer S      the account's Bulra recharge timer is set to S seconds
//   training-result    the account's training result flag is set, as the end of a training battle
//                      sets it (the lobby then offers the training again)
//   cannon-level N     the account's cannon level becomes N, as the account reply would set it
//   hand on | hand off the player's hand plays the battle's cannon from now on (or no longer): it sweeps
//                      the cannon down its lift with the walking enemies and meets a cupid's train at
//                      its height (tests/support/BattleHand.h)
//   battle KIND KEY    a battle of that mode (StageKind) and stage key starts through the loading
//                      scene, as the ready scene's start would
//   server fail OP STATUS | server malformed OP | server drop OP | server error OP CODE [MESSAGE] |
//   server slow OP SECONDS | server clear OP | server stop | server start | server state NAME JSON
//                      the local game server (--server) answers operation OP ("refresh_bulra.do")
//                      with that HTTP status, a cut JSON body, a connection closed mid-reply, that
//                      ErrorCode, or its normal reply late; stop refuses connections until start opens the
//                      same port again; state sets the server's state value NAME (what its replies fill in)
//                      to the JSON value
//   net-timeout S      the game's HTTP client gives up on a transfer after S seconds
//   expect-popup TAG | expect-popup none
//                      a popup of that tag opened (none: no popup opened) since the last expect-popup;
//                      a miss is written to the transcript and fails the run
//   await start-up STEP Ns | await scene NAME Ns | await popup TAG Ns
//                      frames, at most N seconds of them, until the title's start-up has reached STEP
//                      (urlinfo, version, patch, data, sign-in, login, account, ready: "Touch to
//                      Play!!!"), the running scene is NAME ("PubScene") or a popup of that tag is open
//                      (a battle's stage reward card, 101, once the hand has won it); a miss fails the run
//                      and names the step the start-up stopped at
//   quit               the run ends here, before the frame limit
//   repeat N | repeat rounds ... end
//                      the lines up to the matching end, N times (rounds: the --rounds count)
//   include FILE [NAME=VALUE ...]
//                      the commands of that script (its path taken from the including script's folder)
//                      in place of the line, so that roads share their opening lines; each "${NAME}"
//                      in it is VALUE (a place given no value is an error), so that one script of
//                      steps serves several operations or screens
//   # comment, and blank lines
// CODE is decimal or 0x hexadecimal; CLASS is a JNI class name such as com/Platform/PlatformManager.
struct ScriptCommand {
    enum class Kind {
        Touch,
        Down,
        Move,
        Up,
        Back,
        Type,
        Pause,
        Resume,
        WaitFrames,
        WaitSeconds,
        Answer,
        On,
        Raise,
        Goto,
        BulraTimer,
        TrainingResult,
        CannonLevel,
        Hand,
        Battle,
        Server,
        NetTimeout,
        ExpectPopup,
        AwaitStartUp,
        AwaitScene,
        AwaitPopup,
        Quit
    };
    enum class ServerAction { Fail, Malformed, Drop, Error, Slow, Clear, Stop, Start, State };

    Kind kind = Kind::Back;
    int line = 0;
    float x = 0;
    float y = 0;
    int frames = 0;
    double seconds = 0;
    int code = 0;
    int stageKind = 0;
    int stageKey = 0;
    // The cannon level; for the hand, 1 on and 0 off.
    int value = 0;
    ServerAction server = ServerAction::Clear;
    // The operation of a fault, or the state value's name.
    std::string operation;
    // The popup tag expect-popup looks for (0 for none) or await popup waits for.
    int popupTag = 0;
    // Typed text, the event data, the scene's name, the start-up step or the server's error message.
    std::string text;
    std::string className;
    std::string method;
    eng::JavaResult answer;
    // The line as written, without surrounding blanks; the transcript echoes it.
    std::string source;
};

class InputScript {
public:
    // False with `error` ("line N: ...") at the first bad line. Repeat blocks are unrolled and included
    // scripts read in here (those of `parse` found from the working folder); `rounds` is the count of
    // "repeat rounds".
    static bool parse(const std::string& text, InputScript& out, std::string& error, int rounds = 1);
    static bool load(const std::string& path, InputScript& out, std::string& error, int rounds = 1);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    // `depth` counts the includes on the way here, so that a script including itself stops.
    static bool parseText(const std::string& text, const std::string& folder, int depth, int rounds,
                          InputScript& out, std::string& error);
    // `values` fill in the file's "${NAME}" places.
    static bool loadFile(const std::string& path, int depth, int rounds,
                         const std::map<std::string, std::string>& values, InputScript& out,
                         std::string& error);

    std::vector<ScriptCommand> commands_;
};
