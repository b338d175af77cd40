// The patch unzipper on arbitrary archives, entry names included: whatever the archive holds, nothing is
// written outside the destination, and a refused archive leaves the destination as it was.
#include "FuzzEnvironment.h"

#include "net/PackageUnzipper.h"
#include "platform/FileUtils.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Every file under `root`, for the check that the unpack wrote nowhere else.
std::size_t CountFiles(const std::filesystem::path& root) {
    std::size_t count = 0;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        count += it->is_regular_file() ? 1 : 0;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::SetUpOnce();
    const std::filesystem::path base = eng::FileUtils::getInstance().getWritablePath() + "unzip/";
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "outside");
    const std::string zip = (base / "package.zip").string();
    fuzzing::WriteFile(zip, {reinterpret_cast<const char*>(data), size});

    const std::string destination = (base / "outside" / "patch").string() + "/";
    std::filesystem::create_directories(destination);
    const std::atomic<bool> cancelled{false};
    const bool unpacked =
        PackageUnzipper(zip, destination, (base / "outside" / "staging").string() + "/").unpack(cancelled);

    const std::size_t inside = CountFiles(destination);
    const std::size_t everywhere = CountFiles(base / "outside");
    if (everywhere != inside) {
        std::fprintf(stderr, "the unpack wrote %zu files outside its destination\n", everywhere - inside);
        std::abort();
    }
    if (!unpacked && inside != 0) {
        std::fprintf(stderr, "a refused package left %zu files in the destination\n", inside);
        std::abort();
    }
    return 0;
}
