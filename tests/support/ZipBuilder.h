#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Builds a zip archive in memory with minizip's writer, entry names exactly as given.
class ZipBuilder {
public:
    ZipBuilder& file(const std::string& name, const std::string& data);
    ZipBuilder& folder(const std::string& name);
    // The archive's bytes; empty when minizip failed.
    std::string bytes() const;

private:
    struct Entry {
        std::string name;
        std::string data;
    };
    std::vector<Entry> entries_;
};

} // namespace testing_support
