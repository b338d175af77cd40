/*
 * Collects entries in call order, then has minizip write them to a file in a temporary folder and
 * reads that file back as the result.
 */
#include "ZipBuilder.h"

#include "TempDir.h"

#include <fstream>
#include <minizip/zip.h>
#include <sstream>

namespace testing_support {

ZipBuilder& ZipBuilder::file(const std::string& name, const std::string& data) {
    entries_.push_back({name, data});
    return *this;
}

ZipBuilder& ZipBuilder::folder(const std::string& name) {
    entries_.push_back({name, ""});
    return *this;
}

std::string ZipBuilder::bytes() const {
    TempDir dir;
    const std::string path = dir.file("built.zip");
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        return "";
    }
    bool ok = true;
    for (const auto& entry : entries_) {
        zip_fileinfo info{};
        // After one failure ok short-circuits the remaining minizip calls, but the loop still ends
        // at zipClose.
        ok =
            ok &&
            zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 1) == ZIP_OK &&
            zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size())) == ZIP_OK &&
            zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose stands first so that it runs even when ok is false. It also writes the central
    // directory, so the file can't be read earlier.
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    if (!ok) {
        return "";
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

} // namespace testing_support
