/*
 * Turns the command line into a HostOptions value. Defaults are filled in first, each argument
 * then overrides its field, and two settings are derived at the end from which options were given.
 * Small parsers check the values and answer false on bad text, which ends the parse with a message
 * naming the option.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Accepts whole decimal numbers from 0 to 1,000,000,000, a range that fits an int. The text must
// be used up, so "12a" fails, and out is written only on success.
bool parseInt(const std::string& text, int& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise fail a
    // good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Empty text needs its own test: strtol stops at once on the terminator and returns 0, which
    // would pass as a number.
    if (text.empty() || *end != '\0' || errno != 0 || value < 0 || value > 1'000'000'000) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool parsePositiveReal(const std::string& text, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Written as !(value > 0) so that NaN, which compares false with everything, is turned down
    // along with zero and negatives.
    if (text.empty() || *end != '\0' || !(value > 0)) {
        return false;
    }
    out = value;
    return true;
}

// "0.015625" or a fraction such as "1/64".
bool parseStep(const std::string& text, double& out) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        return parsePositiveReal(text, out);
    }
    double numerator = 0;
    double denominator = 0;
    // Both parts must be positive, which also rules out a division by zero. "1/64" gives 0.015625;
    // "1/" fails on its empty second part, and "1/2/4" fails because "2/4" is not a number.
    if (!parsePositiveReal(text.substr(0, slash), numerator) ||
        !parsePositiveReal(text.substr(slash + 1), denominator)) {
        return false;
    }
    out = numerator / denominator;
    return true;
}

// "1280x720" splits at the first x into 1280 and 720. parseInt lets 0 through, hence the tests at
// the end. The width may already be written when the height fails, so the results count only if
// this returns true.
bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    return x != std::string::npos && parseInt(text.substr(0, x), width) &&
           parseInt(text.substr(x + 1), height) && width > 0 && height > 0;
}

// Empty items are dropped: "a,,b" gives a and b, while "" and "," give an empty list.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // After a trailing comma, start equals the size. substr allows that position and returns an
    // empty item, and the loop then ends.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty()) {
            items.push_back(item);
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return items;
}

} // namespace

bool HostOptions::parse(int argc, char** argv, HostOptions& out, std::string& error) {
    // Everything is collected in this local copy, so a failed parse leaves the caller's out
    // untouched, even if earlier options were good.
    HostOptions options;
    options.script = HOST_DEFAULT_SCRIPT;
    options.writablePath = HOST_DEFAULT_WRITABLE;
    // The enciphered fixture tables (built with the tests) hold the "Data/" files, the battle art the
    // battle's animations.
    options.resourceRoots = {HOST_DEFAULT_RESOURCES, HOST_DEFAULT_DATA, HOST_DEFAULT_BATTLE_ART};
    bool scriptGiven = false;
    bool writableGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Options without a value are handled before the next argument is taken as one. Help
        // doesn't end the parse, so a bad option after it still fails.
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--server") {
            options.localServer = true;
            continue;
        }
        if (option == "--check-saves") {
            options.checkSaves = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + option;
            return false;
        }
        // This steps past the value, whatever it looks like: a value beginning with dashes is not
        // read as an option. When an option is repeated, the last one wins.
        const std::string value = argv[++i];
        bool ok = true;
        if (option == "--script") {
            options.script = value;
            scriptGiven = true;
        } else if (option == "--frames") {
            ok = parseInt(value, options.frames);
        } else if (option == "--rounds") {
            ok = parseInt(value, options.rounds);
        } else if (option == "--dt") {
            ok = parseStep(value, options.dt);
        } else if (option == "--size") {
            ok = parseSize(value, options.surfaceWidth, options.surfaceHeight);
        } else if (option == "--writable") {
            options.writablePath = value;
            writableGiven = true;
            ok = !value.empty();
        } else if (option == "--resources") {
            // The list replaces all the default folders instead of adding to them, so a caller who
            // still needs one must name it. A list of nothing but commas is a bad value.
            options.resourceRoots = splitList(value);
            ok = !options.resourceRoots.empty();
        } else {
            error = "unknown option " + option;
            return false;
        }
        if (!ok) {
            error = "bad value for " + option + ": " + value;
            return false;
        }
    }
    // Without --script the local server is on even if --server wasn't given; with --script it runs
    // only on request.
    options.localServer = options.localServer || !scriptGiven;
    // Naming a folder, even the default one, turns this off, so a folder the user chose keeps its
    // files.
    options.freshWritable = !writableGiven;
    // The only write to out, reached once every argument has been accepted.
    out = options;
    return true;
}

// The HOST_DEFAULT_ names are joined to the text at compile time, so they must be string literals.
// The other defaults, such as 10000 frames or 1280x720, are typed in by hand and have to be
// changed together with the fields they describe.
std::string HostOptions::usage() {
    return "usage: host [options]\n"
           "without options it plays the main road from a fresh install (the start-up, the lobby, a\n"
           "campaign battle won and back to the stage map) against the local game and patch servers;\n"
           "the run fails when the script's checks miss\n"
           "  --script FILE       input script (default " HOST_DEFAULT_SCRIPT ", with --server)\n"
           "  --frames N          stop after N frames (default 10000)\n"
           "  --dt SECONDS        frame time, e.g. 0.015625 or 1/64 (default 1/60)\n"
           "  --size WxH          surface size in pixels (default 1280x720)\n"
           "  --writable DIR      the app's writable folder, kept as it is (default " HOST_DEFAULT_WRITABLE
           ",\n"
           "                      emptied first)\n"
           "  --server            answer the game's requests from a local game server on\n"
           "                      127.0.0.1 (the test fixtures' replies) and serve the fixture patch\n"
           "                      package from a local patch server\n"
           "  --resources A,B     resource folders, searched in order\n"
           "                      (default " HOST_DEFAULT_RESOURCES "," HOST_DEFAULT_DATA ",\n"
           "                      " HOST_DEFAULT_BATTLE_ART ")\n"
           "  --check-saves       after every frame, check that the saved files of the writable\n"
           "                      folder read back whole; a broken one fails the run\n"
           "  --rounds N          how often the script's \"repeat rounds\" blocks run (default 1)\n"
           "script commands beside input (see host/InputScript.h):\n"
           "  server fail OP STATUS | malformed OP | drop OP | error OP CODE [MSG] | slow OP SECONDS\n"
           "         | clear OP | stop | start   faults of the local game server, per operation\n"
           "  server state NAME JSON         a state value the local game server's replies fill in\n"
           "  net-timeout S                  the HTTP client's transfer time limit\n"
           "  expect-popup TAG|none          a popup opened since the last expect-popup\n"
           "  await start-up STEP Ns         frames until the title's start-up reached STEP (urlinfo,\n"
           "                                 version, patch, data, sign-in, login, account, ready)\n"
           "  await scene NAME Ns            frames until the running scene is NAME\n"
           "  await popup TAG Ns             frames until a popup of that tag is open\n"
           "  repeat N|rounds ... end        the lines in between, N times\n"
           "  include FILE [NAME=VALUE ...]  the commands of that script (beside the including one),\n"
           "                                 its ${NAME} places filled in\n"
           "  quit                           the run ends before the frame limit\n"
           "exit status 1 when an expect-popup or an await missed or a saved file was broken\n";
}
