#pragma once

#include <string>
#include <vector>

// The host runner's command line.
struct HostOptions {
    std::string script;
    int frames = 600;
    double dt = 1.0 / 60;
    int surfaceWidth = 1280;
    int surfaceHeight = 720;
    std::string writablePath;
    std::vector<std::string> resourceRoots;
    bool help = false;
    bool localServer = false;
    // The saved files are read back after every frame (SavedFilesCheck).
    bool checkSaves = false;
    // The count of the script's "repeat rounds" blocks.
    int rounds = 1;

    // False with `error` set for an unknown option or a bad value.
    static bool parse(int argc, char** argv, HostOptions& out, std::string& error);
    static std::string usage();
};
