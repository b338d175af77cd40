#pragma once

#include "java/JavaResult.h"

#include <string>
#include <vector>

// What the host does, line by line. Coordinates are design units (960 x 640, y up).
//   touch X Y          a tap: finger down and up at once
//   down X Y | move X Y | up X Y
//   back               the back key
//   type TEXT          typed text (the rest of the line)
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
//   battle KIND KEY    a battle of that mode (StageKind) and stage key starts through the loading
//                      scene, as the ready scene's start would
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
        Battle
    };

    Kind kind = Kind::Back;
    int line = 0;
    float x = 0;
    float y = 0;
    int frames = 0;
    double seconds = 0;
    int code = 0;
    int stageKind = 0;
    int stageKey = 0;
    std::string text; // typed text, the event data, or the scene's name
    std::string className;
    std::string method;
    eng::JavaResult answer;
    // The line as written, without surrounding blanks; the transcript echoes it.
    std::string source;
};

class InputScript {
public:
    // False with `error` ("line N: ...") at the first bad line.
    static bool parse(const std::string& text, InputScript& out, std::string& error);
    static bool load(const std::string& path, InputScript& out, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};
