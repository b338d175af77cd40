#pragma once

#include <string>

// Reads back the files the game saves in its writable folder, as the game would read them:
// ClientConfig.txt and userdata.dat are JSON objects, tutorialdata.sav holds one 0 or 1 byte per
// tutorial step, and no temporary file of an unfinished write is left beside them. A file not yet
// written is fine.
class SavedFilesCheck {
public:
    explicit SavedFilesCheck(std::string folder);

    // Empty when every saved file is whole; otherwise what is wrong, file by file.
    std::string check() const;

private:
    std::string checkJson(const char* name) const;
    std::string checkTutorial() const;
    std::string checkNoTemporaryFile() const;

    std::string folder_;
};
