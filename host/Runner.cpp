/*
 * Drives the game through its JNI entry points and records the run in a transcript. Observers on
 * the Java side, the HTTP client and the director write lines as things happen, while the watchers
 * compare state after each frame. Script commands are applied between frames, and the waiting ones
 * run frames themselves through step(). Failed checks are counted in one place and do not stop the
 * run. The order matters: scripted Java answers first, then start(), then the remaining commands,
 * then frames until the run is over.
 */
#include "Runner.h"

#include "DataSummary.h"
#include "GameServer.h"
#include "NodeName.h"
#include "PatchServer.h"
#include "SceneJump.h"
#include "app/EmptyScene.h"
#include "app/NativeEntry.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/View.h"
#include "data/GGGameData.h"
#include "data/JsonRead.h"
#include "input/EditBox.h"
#include "java/JavaSide.h"
#include "java/RendererNatives.h"
#include "java/StandInJavaSide.h"
#include "net/GGHttpCommunicator.h"
#include "net/GGPatchManager.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"
#include "nodes/Scene.h"
#include "platform/FileUtils.h"
#include "resources/TextureCache.h"
#include "scenes/LoadingScene.h"
#include "scenes/TitleScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

namespace {

// The value of Android's KEYCODE_BACK.
constexpr jint kBackKeyCode = 4;
// Scripted touches all use this one pointer id, so a script plays with a single finger.
constexpr jint kFinger = 0;

// Names a scene by its first child, or by itself when it has no children. The await-scene command
// compares against this same name, so a script must use the names printed in the transcript's
// "scene" lines.
std::string sceneName(const eng::Scene* scene) {
    if (!scene) {
        return "none";
    }
    const auto& children = scene->getChildren();
    return NodeName(children.empty() ? static_cast<const eng::Node&>(*scene) : *children.front());
}

// The first edit box the player can see under the node, depth first.
eng::EditBox* visibleEditBox(eng::Node* node) {
    if (!node) {
        return nullptr;
    }
    auto* box = dynamic_cast<eng::EditBox*>(node);
    if (box && box->isVisibleInTree()) {
        return box;
    }
    for (eng::Node* child : node->getChildren()) {
        if (eng::EditBox* found = visibleEditBox(child)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// The Java side is created here rather than in start(), because run() scripts its answers before
// the launch.
Runner::Runner(const HostOptions& options, Transcript& transcript)
    : options_(options), transcript_(transcript), java_(std::make_shared<eng::StandInJavaSide>()),
      clock_(std::make_shared<eng::FixedStepClock>(options.dt)), saves_(options.writablePath) {}

// The director and the HTTP client are singletons that outlive the runner, and these observers
// captured `this`; left in place they would call into a destroyed object.
Runner::~Runner() {
    eng::Director::instance().setSceneChangeObserver(nullptr);
    eng::HttpClient::getInstance().setSendObserver(nullptr);
    eng::HttpClient::getInstance().setReplyObserver(nullptr);
}

// Puts the clock, Java side, paths, observers and servers in place before the native entry points
// are called at the end, so that the launch already runs on them and its first calls and requests
// are recorded.
void Runner::start() {
    eng::Clock::install(clock_);
    eng::JavaSide::install(java_);
    java_->setCallObserver([this](const eng::JavaCall& call) {
        transcript_.write("java " + call.describe());
        startUp_.noteJavaCall(call.method, transcript_);
    });
    java_->setRaiseObserver([this](int code, const std::string& data) {
        // Ten characters and the terminator fit in 16. The cast prints a negative code as its
        // 32-bit pattern: -1 becomes 0xffffffff.
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(code));
        transcript_.write(std::string("java callback ") + hex + " \"" + data + "\"");
    });
    eng::FileUtils::getInstance().setWritablePath(options_.writablePath);
    eng::FileUtils::getInstance().setSearchRoots(options_.resourceRoots);
    transcript_.write(LoadDataSummary());
    // The art is not in the repo; the game runs on placeholders.
    eng::TextureCache::instance().setPlaceholderMode(true);
    eng::Director::instance().setSceneChangeObserver([this](eng::Scene*, eng::Scene* to) {
        transcript_.write("scene " + sceneName(to));
        // Every way back to the title passes through its transition.
        if (to && !to->getChildren().empty() &&
            dynamic_cast<const EmptyScene<TitleScene>*>(to->getChildren().front())) {
            startUp_.restart();
        }
    });
    eng::HttpClient::getInstance().setSendObserver([this](const eng::HttpRequest& request) {
        const bool post = request.getRequestType() == eng::HttpRequest::Type::Post;
        // The query carries login numbers (only shifted, not secret): print its size, not its text.
        const std::string& url = request.getUrl();
        const auto query = url.find('?');
        // The path only: the local server's port changes from run to run.
        const auto host = url.find("://");
        const auto path = host == std::string::npos ? 0 : url.find('/', host + 3);
        // Without a query the length is npos minus the path's offset, which substr cuts at the end
        // of the URL. A URL ending in "/a/b?id=12" gives "/a/b", and the line below adds "query 5
        // bytes".
        const std::string where = url.substr(path == std::string::npos ? 0 : path, query - path);
        std::string line = std::string("http ") + (post ? "POST " : "GET ") + where;
        if (query != std::string::npos) {
            line += " (query " + std::to_string(url.size() - query - 1) + " bytes)";
        }
        if (post) {
            line += " (body " + std::to_string(request.getRequestData().size()) + " bytes)";
        }
        transcript_.write(line);
        ++requests_;
        // Noted after the request's own line, so whatever the start-up watcher writes about it
        // follows in the transcript.
        startUp_.noteRequest(where, transcript_);
    });
    eng::HttpClient::getInstance().setReplyObserver(
        [this](const eng::HttpRequest&, const eng::HttpResponse& response) {
            // These replies are what checkConfirmedAccount() later measures the account against.
            confirmed_.noteReply(response);
        });

    if (options_.localServer) {
        // Has to come before the launch, so that the game's first requests already use the local
        // address.
        startServers();
    }

    // As the app loads the library and creates its surface. There is no Java VM here.
    JNI_OnLoad(nullptr, nullptr);
    Java_org_castle_engine_GameRenderer_nativeInit(nullptr, nullptr, options_.surfaceWidth,
                                                   options_.surfaceHeight);
    popups_.check(eng::Director::instance().getRunningScene(), transcript_);
}

// Each stage depends on the one before. If the game server does not start, the communicator's
// addresses stay as they were and no patch server is made; if the patch server does not start, the
// game server runs on without a patch address.
void Runner::startServers() {
    server_ = std::make_unique<testing_support::GameServer>();
    if (!server_->start()) {
        transcript_.write("local game server could not start");
        return;
    }
    GGHttpCommunicator* communicator = GGHttpCommunicator::sharedHttpCommunicator();
    communicator->SetBaseURL(server_->baseUrl());
    communicator->SetURLInfoAddress(server_->baseUrl() + "URLInfo.json");
    transcript_.write("local game server started");
    patches_ = std::make_unique<testing_support::PatchServer>();
    // The package is registered before the server starts, and a failure to register it skips the
    // start.
    if (!patches_->servePackage("Data", HOST_PATCH_PACKAGES) || !patches_->start()) {
        transcript_.write("local patch server could not start");
        return;
    }
    server_->setState("patchUrl", patches_->baseUrl());
    transcript_.write("local patch server started");
}

// The first reason found is latched in over_, so its line is written once however often this is
// called. When the director ends on the very frame that reaches the limit, the director is the
// reason given.
bool Runner::finished() {
    if (over_) {
        return true;
    }
    if (eng::Director::instance().hasEnded()) {
        transcript_.write("director ended");
        over_ = true;
    } else if (frame_ >= options_.frames) {
        transcript_.write("frame limit reached");
        over_ = true;
    }
    return over_;
}

// Settles background work, plays input, renders, then lets the watchers look at the finished
// frame. Running the watchers before the render would report the state of the previous frame.
bool Runner::step() {
    if (finished()) {
        return false;
    }
    // Images asked for asynchronously are read, and requests answered, before the frame, so their
    // completions land in the same frames on every run.
    eng::TextureCache::instance().waitForAsyncLoads();
    eng::HttpClient::getInstance().waitForTransfers();
    // The patcher downloads and unpacks on a worker; its reports then land in the same frames on every
    // run. The downloader's own time limits bound the wait.
    while (GGPatchManager::sharedPatchManager()->IsWorking()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The hand acts before the render, so what it does belongs to this frame.
    if (handOn_) {
        hand_.Update(static_cast<float>(options_.dt));
    }
    java_->advanceFrame();
    Java_org_castle_engine_GameRenderer_nativeRender(nullptr, nullptr);
    eng::Scene* running = eng::Director::instance().getRunningScene();
    popups_.check(running, transcript_);
    topBar_.check(running, transcript_);
    account_.check(transcript_);
    cards_.check(transcript_);
    progress_.check(transcript_);
    startUp_.check(running, transcript_);
    battle_.check(transcript_);
    stageMap_.check(running, transcript_);
    rewards_.check(running, transcript_);
    checkConfirmedAccount();
    if (options_.checkSaves) {
        checkSaves();
    }
    // The number moves on after the watchers have written. The first frame sets it to 1, so input
    // applied next and the lines of the second frame are written under 1.
    transcript_.setFrame(++frame_);
    return true;
}

void Runner::checkSaves() {
    ++savesChecked_;
    const std::string problem = saves_.check();
    // A broken file stays broken for many frames: one line per new finding.
    if (!problem.empty() && problem != saveProblem_) {
        fail("saved files broken: " + problem);
    }
    // Stored even when empty, so a problem that disappears and returns counts as a new failure.
    // The same finding over 50 frames in a row counts once.
    saveProblem_ = problem;
}

// Works like checkSaves() but runs on every frame, whatever the options say.
void Runner::checkConfirmedAccount() {
    const std::string problem = confirmed_.check();
    if (!problem.empty() && problem != accountProblem_) {
        fail("a fault changed the account from what the server confirmed: " + problem);
    }
    accountProblem_ = problem;
}

// The only place that raises failures_, on which passed() depends. The run goes on, so one run can
// collect several failures.
void Runner::fail(const std::string& what) {
    ++failures_;
    transcript_.write("FAILED " + what);
}

// Tag 0 asks that nothing was opened; another tag needs to be just one among those opened. With 3
// and 7 opened, tag 7 is met and prints "expected popup 7 (opened: 3 7)", while tag 0 fails.
void Runner::expectPopup(int tag) {
    const std::vector<int> opened = popups_.takeOpened();
    const bool met = tag == 0 ? opened.empty() : std::find(opened.begin(), opened.end(), tag) != opened.end();
    std::string seen;
    for (const int each : opened) {
        seen += " " + std::to_string(each);
    }
    const std::string line = (tag == 0 ? std::string("no popup") : "popup " + std::to_string(tag)) +
                             " (opened:" + (seen.empty() ? std::string(" none") : seen) + ")";
    if (met) {
        ++expectationsMet_;
        transcript_.write("expected " + line);
    } else {
        fail("expected " + line);
    }
}

// The condition is tested before each step, so one that already holds costs no frame. It is tested
// again at the end because the last frame, or the one that ended the run, may have fulfilled it.
// With dt at 1/60, 2 seconds allow 120 frames.
template <class Reached> bool Runner::await(double seconds, Reached reached) {
    const long frames = std::lround(seconds / options_.dt);
    for (long i = 0; i < frames && !reached() && step(); ++i) {
    }
    return reached();
}

// With no visible edit box the text is dropped and noted, but this is not a failure. Both counts
// are bytes, so a UTF-8 letter such as "é" counts as two.
void Runner::typeText(const std::string& text) {
    eng::EditBox* box = visibleEditBox(eng::Director::instance().getRunningScene());
    if (!box) {
        transcript_.write("typed text ignored: no edit box on screen");
        return;
    }
    const std::string taken = box->typeText(text);
    transcript_.write("typed " + std::to_string(taken.size()) + " of " + std::to_string(text.size()) +
                      " bytes into the edit box");
}

// For the fault kinds `operation` selects the request to disturb; for State it is the name of the
// server value to set. These commands need the server object made by startServers(), and its
// absence is a failure because the script could not test what it meant to.
void Runner::applyServer(const ScriptCommand& command) {
    using Action = ScriptCommand::ServerAction;
    if (!server_) {
        fail("server command without the local game server (--server)");
        return;
    }
    testing_support::GameServer& server = *server_;
    switch (command.server) {
    case Action::Fail:
        server.failWithStatus(command.operation, command.code);
        break;
    case Action::Malformed:
        server.answerMalformed(command.operation);
        break;
    case Action::Drop:
        server.dropConnection(command.operation);
        break;
    case Action::Error:
        server.answerErrorCode(command.operation, command.code, command.text);
        break;
    case Action::Slow:
        server.answerSlowly(command.operation, command.seconds);
        break;
    case Action::Clear:
        server.clearFault(command.operation);
        break;
    // Stop keeps the object, so a later Start can bring the same server up again.
    case Action::Stop:
        server.stop();
        transcript_.write("local game server stopped");
        break;
    case Action::Start:
        transcript_.write(server.start() ? "local game server started" : "local game server could not start");
        break;
    // The text is parsed as JSON, so a value can be a number or an object as well as a string.
    case Action::State: {
        Json::Value value;
        JsonRead::Parse(command.text.c_str(), value);
        server.setState(command.operation, value);
        break;
    }
    }
}

// Flips y against the design height before scaling. With a height of 800 and both scales at 1.5,
// the point (100, 200) arrives as (150, 900).
void Runner::touch(void (*native)(JNIEnv*, jobject, jint, jfloat, jfloat), float x, float y) {
    const eng::View& view = eng::Director::instance().getView();
    const float height = view.getDesignResolutionSize().height;
    native(nullptr, nullptr, kFinger, x * view.getScaleX(), (height - y) * view.getScaleY());
}

// Only the waits and awaits run frames here; the other kinds act at once, and the next frame shows
// the result. The plain waits are kept out of the transcript, as they are no input.
void Runner::apply(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    if (command.kind != Kind::WaitFrames && command.kind != Kind::WaitSeconds) {
        transcript_.write("input " + command.source);
    }
    switch (command.kind) {
    // Begin and end arrive with no frame between them. A press that must last, or a drag, is
    // written as Down, Move and Up with waits in between.
    case Kind::Touch:
        touch(Java_org_castle_engine_GameRenderer_nativeTouchesBegin, command.x, command.y);
        touch(Java_org_castle_engine_GameRenderer_nativeTouchesEnd, command.x, command.y);
        break;
    case Kind::Down:
        touch(Java_org_castle_engine_GameRenderer_nativeTouchesBegin, command.x, command.y);
        break;
    case Kind::Move:
        touch(Java_org_castle_engine_GameRenderer_nativeTouchesMove, command.x, command.y);
        break;
    case Kind::Up:
        touch(Java_org_castle_engine_GameRenderer_nativeTouchesEnd, command.x, command.y);
        break;
    case Kind::Back:
        Java_org_castle_engine_GameRenderer_nativeKeyDown(nullptr, nullptr, kBackKeyCode);
        break;
    case Kind::Type:
        typeText(command.text);
        break;
    case Kind::Pause:
        Java_org_castle_engine_GameRenderer_nativeOnPause(nullptr, nullptr);
        break;
    case Kind::Resume:
        Java_org_castle_engine_GameRenderer_nativeOnResume(nullptr, nullptr);
        break;
    case Kind::WaitFrames:
        // step() turns false when the run is over, which also cuts a wait short.
        for (int i = 0; i < command.frames && step(); ++i) {
        }
        break;
    case Kind::WaitSeconds: {
        // Rounded to the nearest frame, since a quotient that comes out just under a whole number
        // would lose one if truncated.
        const long frames = std::lround(command.seconds / options_.dt);
        for (long i = 0; i < frames && step(); ++i) {
        }
        break;
    }
    case Kind::Answer:
        java_->answer(command.className, command.method, command.answer);
        break;
    case Kind::On:
        java_->raiseOnCall(command.className, command.method, command.code, command.text, command.frames);
        break;
    case Kind::Raise:
        java_->raise(command.code, command.text);
        break;
    case Kind::Goto:
        eng::Director::instance().replaceScene(SceneJump::transitionTo(command.text));
        break;
    case Kind::Battle: {
        GGGameData* data = GGGameData::sharedGameData();
        // The stage is set first, so that it is in place when the loading scene is created.
        data->StageKind = command.stageKind;
        data->StageKey = command.stageKey;
        eng::Director::instance().replaceScene(EmptyScene<LoadingScene>::scene());
        break;
    }
    // This and the next two kinds write straight into the live account, without a request to the
    // server.
    case Kind::BulraTimer:
        GGGameData::sharedGameData()->m_AccountInfo.BulraRechargeTimer = static_cast<float>(command.seconds);
        break;
    case Kind::TrainingResult:
        GGGameData::sharedGameData()->m_AccountInfo.XManTrainingResult = 1;
        break;
    case Kind::CannonLevel:
        GGGameData::sharedGameData()->m_AccountInfo.CanonLevel = command.value;
        break;
    case Kind::Hand:
        handOn_ = command.value != 0;
        break;
    case Kind::Server:
        applyServer(command);
        break;
    case Kind::NetTimeout:
        eng::HttpClient::getInstance().setTimeoutForRead(command.seconds);
        break;
    case Kind::ExpectPopup:
        expectPopup(command.popupTag);
        break;
    case Kind::AwaitStartUp: {
        const StartUpWatcher::Step wanted = StartUpWatcher::stepNamed(command.text);
        // Steps are ordered, so having gone past the wanted one counts as reaching it.
        if (!await(command.seconds, [&] { return startUp_.reached() >= wanted; })) {
            fail("start-up stopped at step " + StartUpWatcher::describe(startUp_.reached()) + ", before " +
                 StartUpWatcher::nameOf(wanted));
        }
        break;
    }
    case Kind::AwaitScene:
        if (!await(command.seconds,
                   [&] { return sceneName(eng::Director::instance().getRunningScene()) == command.text; })) {
            fail("scene " + command.text + " not reached; running " +
                 sceneName(eng::Director::instance().getRunningScene()) + ", start-up at step " +
                 StartUpWatcher::describe(startUp_.reached()));
        }
        break;
    case Kind::AwaitPopup:
        // Asks whether the popup is open at this moment, unlike ExpectPopup, which goes by the
        // list of those opened.
        if (!await(command.seconds, [&] { return popups_.isOpen(command.popupTag); })) {
            fail("popup " + std::to_string(command.popupTag) + " not opened; running " +
                 sceneName(eng::Director::instance().getRunningScene()));
        }
        break;
    case Kind::Quit:
        // Ends the run without an end line, since finished() returns early once over_ is set.
        over_ = true;
        break;
    }
}

// Only these kinds may come before start(), because they merely prepare the Java side and need no
// running game.
bool Runner::isJavaScripting(const ScriptCommand& command) {
    return command.kind == ScriptCommand::Kind::Answer || command.kind == ScriptCommand::Kind::On;
}

void Runner::run(const InputScript& script) {
    // The script's leading answers and callbacks script the Java side the app starts with, so
    // they must be in place before launch makes its first calls.
    const auto& commands = script.commands();
    // One iterator serves both loops. For a script of answer, on, wait, answer, the first two are
    // applied before the launch and the last one after the wait.
    auto next = commands.begin();
    for (; next != commands.end() && isJavaScripting(*next); ++next) {
        apply(*next);
    }
    start();
    for (; next != commands.end() && !finished(); ++next) {
        apply(*next);
    }
    // A script that ends without a quit lets the game run on until the director ends or the frame
    // limit is reached.
    while (step()) {
    }
    // Commands left over were never played, so their checks did not happen and the run must not
    // pass. This includes commands that follow a quit.
    if (next != commands.end()) {
        fail("the run ended before line " + std::to_string(next->line) + " of the script");
    }
    transcript_.write("figures: " + std::to_string(frame_) + " frames, " +
                      std::to_string(battle_.battlesEnded()) + " battles, " + std::to_string(requests_) +
                      " requests, " + std::to_string(confirmed_.faults()) + " faulted replies");
    transcript_.write("checks: " + std::to_string(expectationsMet_) + " expectations met, " +
                      std::to_string(failures_) + " failures; saved files read back " +
                      std::to_string(savesChecked_) + " times");
}
