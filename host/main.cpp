// The desktop stand-in for the Android app: runs the module headlessly from an input script and
// prints a transcript of what happened on standard output (the engine's log goes to standard
// error).
#include "HostOptions.h"
#include "InputScript.h"
#include "Runner.h"
#include "Transcript.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!HostOptions::parse(argc, argv, options, error)) {
        std::cerr << "host: " << error << "\n" << HostOptions::usage();
        return 2;
    }
    if (options.help) {
        std::cout << HostOptions::usage();
        return 0;
    }
    if (options.freshWritable) {
        // Every run of the default folder is a fresh install.
        std::error_code ignored;
        std::filesystem::remove_all(options.writablePath, ignored);
    }
    InputScript script;
    if (!InputScript::load(options.script, script, error, options.rounds)) {
        std::cerr << "host: " << error << "\n";
        return 2;
    }
    Transcript transcript(std::cout);
    Runner runner(options, transcript);
    runner.run(script);
    return runner.passed() ? 0 : 1;
}
