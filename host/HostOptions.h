#pragma once

#include <string>
#include <vector>

// The host runner's command line. Without --script it plays the main road (start-up, lobby, a battle)
// against the local servers, from a fresh install in its own writable folder.
struct HostOptions {
    std::string script;
    int frames = 10000;
    double dt = 1.0 / 60;
    int surfaceWidth = 1280;
    int surfaceHeight = 720;
    std::string writablePath;
    std::vector<std::string> resourceRoots;
    bool help = false;
    // The local game server and patch server (--server, or the default road).
    bool localServer = false;
    // The writable folder is emptied before the run (the default folder only).
    bool freshWritable = false;
    // The saved files are read back after every frame (SavedFilesCheck).
    bool checkSaves = false;
    // The count of the script's "repeat rounds" blocks.
    int rounds = 1;

    // False with `error` set for an unknown option or a bad value.
    static bool parse(int argc, char** argv, HostOptions& out, std::string& error);
    static std::string usage();
};
