// datafile: enciphers and deciphers the game's data files and reads captured server requests.
//
//   datafile encode [--key KEY] IN OUT     plain JSON -> enciphered data file
//   datafile decode [--key KEY] IN OUT     enciphered data file -> plain JSON
//   datafile url --crypto N URL            prints URL as the game sends it under crypto key N
//   datafile unurl --crypto N URL          prints a captured request URL with its query deciphered
//
// KEY defaults to the build's data-file key. OUT is replaced atomically. Exit codes: 0 success, 1 error,
// 2 bad arguments.

#include "DataFileKey.h"
#include "net/GGEncryptManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

int Usage() {
    std::fputs("usage: datafile encode|decode [--key KEY] IN OUT\n"
               "       datafile url|unurl --crypto N URL\n",
               stderr);
    return kExitUsage;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "datafile: %s\n", message.c_str());
    return kExitError;
}

struct Arguments {
    std::string command;
    std::optional<std::string> key;
    std::optional<std::string> crypto;
    std::vector<std::string> positional;
};

// Options take the next argument as their value, so "--crypto -5" reads -5 as the key.
std::optional<Arguments> Parse(int argc, char** argv) {
    if (argc < 2)
        return std::nullopt;
    Arguments args;
    args.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        std::optional<std::string>* option = arg == "--key"      ? &args.key
                                             : arg == "--crypto" ? &args.crypto
                                                                 : nullptr;
        if (option != nullptr) {
            if (i + 1 >= argc || option->has_value())
                return std::nullopt;
            *option = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            return std::nullopt;
        } else {
            args.positional.push_back(arg);
        }
    }
    return args;
}

std::optional<int> ParseCryptoKey(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

bool ReadFile(const std::string& path, std::string& contents) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        contents.append(buffer, n);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

bool WriteAll(int fd, const std::string& contents) {
    for (size_t done = 0; done < contents.size();) {
        const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes a temporary file beside path and renames it over path, so a failed run never leaves a
// half-written output behind.
bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string& error) {
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot create a temporary file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; give the output the permissions a plain create would.
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, contents) && fsync(fd) == 0;
    int code = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (ok)
        return true;
    unlink(temp.c_str());
    error = "cannot write " + path + ": " + std::strerror(code);
    return false;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The inverse of the request cipher: "path?data=HEX" -> "path?query". A URL without "?" is what the
// cipher makes of a URL without a query, and comes back as it is.
bool DecipherUrl(const std::string& url, int key, std::string& plain, std::string& error) {
    const size_t mark = url.find('?');
    if (key == 0 || mark == std::string::npos) {
        plain = url;
        return true;
    }
    static const std::string kData = "data=";
    if (url.compare(mark + 1, kData.size(), kData) != 0) {
        error = "the query is not of the form data=HEX";
        return false;
    }
    const std::string hex = url.substr(mark + 1 + kData.size());
    if (hex.size() % 2 != 0) {
        error = "the enciphered query has an odd number of digits";
        return false;
    }
    plain = url.substr(0, mark + 1);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexValue(hex[i]);
        const int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            error = "the enciphered query holds a character that is not a hex digit";
            return false;
        }
        plain += static_cast<char>(static_cast<unsigned>(high << 4 | low) - static_cast<unsigned>(key));
    }
    return true;
}

int RunFileCommand(const Arguments& args) {
    if (args.crypto || args.positional.size() != 2 || (args.key && args.key->empty()))
        return Usage();
    const std::string key = args.key.value_or(kDataFileKey);
    const std::string& in = args.positional[0];
    const std::string& out = args.positional[1];
    std::string input;
    if (!ReadFile(in, input))
        return Fail("cannot read " + in);
    const GGEncryptManager* cipher = GGEncryptManager::sharedEncrytManager();
    const std::string output = args.command == "encode" ? cipher->Encrypt(input, key)
                                                        : cipher->Decription(input.data(), input.size(), key);
    std::string error;
    if (!WriteFileAtomically(out, output, error))
        return Fail(error);
    return 0;
}

int RunUrlCommand(const Arguments& args) {
    if (args.key || !args.crypto || args.positional.size() != 1)
        return Usage();
    const std::optional<int> key = ParseCryptoKey(*args.crypto);
    if (!key)
        return Usage();
    const std::string& url = args.positional[0];
    std::string result;
    if (args.command == "url") {
        result = GGEncryptManager::sharedEncrytManager()->Encrypt(url, *key);
    } else {
        std::string error;
        if (!DecipherUrl(url, *key, result, error))
            return Fail(error);
    }
    // fwrite, not printf: a deciphered query may hold NUL bytes.
    result += '\n';
    if (std::fwrite(result.data(), 1, result.size(), stdout) != result.size() || std::fflush(stdout) != 0)
        return Fail("cannot write to standard output");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> args = Parse(argc, argv);
    if (!args)
        return Usage();
    if (args->command == "encode" || args->command == "decode")
        return RunFileCommand(*args);
    if (args->command == "url" || args->command == "unurl")
        return RunUrlCommand(*args);
    return Usage();
}
