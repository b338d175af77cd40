// battleart: writes placeholder sprite sheets for everything the battle animates, so that headless battles
// (the host runner, the replay tests) have units and cannon balls of a real size to collide.
//
//   battleart SIZES OUT
//
// For every prototype of the game's animation sets (the fourteen enemies, the cannon hero at each level,
// the skill heroes of each type, the cupid, pick-ups and drummer, the twenty Z-Uzi) the sheet the game
// loads is written under OUT, its frames "<animation>_01.png" onwards of the size SIZES gives the actor;
// SIZES also lists plain sheets (the cannon balls). The pictures themselves stay missing: the engine's
// placeholder textures stand in for them. Exit codes: 0 success, 1 error, 2 bad arguments.
//
// SIZES is a JSON object: "default" [w, h]; "actors" {name prefix: [w, h]}, the longest prefix of an
// animation's name choosing; "sheets" {sheet name: {"size": [w, h], "frames": [frame names]}}.

#include "app/AnimationSetTables.h"
#include "app/AnimationSheetNames.h"
#include "data/JsonRead.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kExitError = 1;
constexpr int kExitUsage = 2;
constexpr int kFirstXman = kAnimChar_Xman_PumpkinHead;
constexpr int kXmanKinds = 20;
constexpr int kKimLevels = 6;
constexpr int kSkillTypes = 5;

struct Size {
    int width = 0;
    int height = 0;
};

struct Sizes {
    Size fallback;
    std::map<std::string, Size> actors;
};

Size SizeOf(const Json::Value& pair, Size fallback) {
    if (!pair.isArray() || pair.size() != 2) {
        return fallback;
    }
    return Size{JsonRead::Int(pair[0], fallback.width), JsonRead::Int(pair[1], fallback.height)};
}

Size ActorSize(const Sizes& sizes, const std::string& animation) {
    std::size_t best = 0;
    Size size = sizes.fallback;
    for (const auto& [prefix, actor] : sizes.actors) {
        if (prefix.size() > best && animation.compare(0, prefix.size(), prefix) == 0) {
            best = prefix.size();
            size = actor;
        }
    }
    return size;
}

bool MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

// A sheet of the frames side by side, in the layout the engine's sheet reader takes.
bool WriteSheet(const std::string& out, const std::string& sheet, const std::vector<std::string>& frames,
                Size size) {
    const std::string path = out + "/" + sheet;
    if (!MakeFolders(path)) {
        return false;
    }
    std::ostringstream body;
    body << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
            "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    int x = 0;
    for (const std::string& frame : frames) {
        body << "<key>" << frame << "</key><dict><key>frame</key><string>{{" << x << ",0},{" << size.width
             << "," << size.height
             << "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
             << "<key>sourceSize</key><string>{" << size.width << "," << size.height << "}</string></dict>\n";
        x += size.width;
    }
    const std::string texture =
        sheet.substr(sheet.rfind('/') + 1, sheet.size() - sheet.rfind('/') - 7) + ".png";
    body << "</dict>\n<key>metadata</key><dict><key>textureFileName</key><string>" << texture
         << "</string></dict>\n</dict>\n</plist>\n";
    std::ofstream file(path);
    file << body.str();
    return static_cast<bool>(file);
}

bool WriteAnimation(const std::string& out, const Sizes& sizes, const std::string& sheet,
                    const std::string& name, int frameCount) {
    std::vector<std::string> frames;
    for (int i = 1; i <= frameCount; ++i) {
        frames.push_back(AnimFrameName(name, i));
    }
    return WriteSheet(out, sheet, frames, ActorSize(sizes, name));
}

bool WriteSet(const std::string& out, const Sizes& sizes, const AnimSet* set, bool xman) {
    if (!set) {
        return true;
    }
    for (const AnimSetRow& row : set->Rows) {
        const std::string sheet =
            xman ? XmanSheetName(set->Character, row.State) : CharacterSheetName(set->Character, row.State);
        if (row.Frames > 0 &&
            !WriteAnimation(out, sizes, sheet, CharacterAnimName(set->Character, row.State), row.Frames)) {
            return false;
        }
    }
    return true;
}

bool WriteAllSets(const std::string& out, const Sizes& sizes) {
    bool ok = true;
    for (int kind = kAnimChar_Enemy_A; kind <= kAnimChar_Enemy_N; ++kind) {
        ok = ok && WriteSet(out, sizes, EnemyAnimSet(kind), false);
    }
    for (int level = 1; level <= kKimLevels; ++level) {
        ok = ok && WriteSet(out, sizes, KimAnimSet(level), false);
    }
    for (int type = 1; type <= kSkillTypes; ++type) {
        ok = ok && WriteSet(out, sizes, KangAnimSet(type), false) &&
             WriteSet(out, sizes, YouAnimSet(type), false) && WriteSet(out, sizes, LeeAnimSet(type), false);
    }
    for (const AnimSet& set : FlyerAnimSets()) {
        ok = ok && WriteSet(out, sizes, &set, false);
    }
    for (int kind = kFirstXman; kind < kFirstXman + kXmanKinds; ++kind) {
        const XmanAnimSet* xman = XmanAnimSetOf(kind);
        ok = ok && WriteSet(out, sizes, xman ? &xman->Set : nullptr, true);
    }
    return ok;
}

bool WritePlainSheets(const std::string& out, const Json::Value& sheets, Size fallback) {
    if (!sheets.isObject()) {
        return true;
    }
    for (const std::string& sheet : sheets.getMemberNames()) {
        const Json::Value& entry = sheets[sheet];
        std::vector<std::string> frames;
        for (const Json::Value& frame : JsonRead::Array(entry, "frames")) {
            frames.push_back(JsonRead::String(frame));
        }
        if (!WriteSheet(out, sheet + ".plist", frames, SizeOf(JsonRead::Member(entry, "size"), fallback))) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: battleart SIZES OUT\n", stderr);
        return kExitUsage;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    Json::Value root;
    if (!in || !JsonRead::Parse(text.str().c_str(), root) || !root.isObject()) {
        std::fprintf(stderr, "battleart: %s is not a JSON object\n", argv[1]);
        return kExitError;
    }
    Sizes sizes;
    sizes.fallback = SizeOf(JsonRead::Member(root, "default"), Size{64, 64});
    const Json::Value& actors = JsonRead::Member(root, "actors");
    if (actors.isObject()) {
        for (const std::string& prefix : actors.getMemberNames()) {
            sizes.actors[prefix] = SizeOf(actors[prefix], sizes.fallback);
        }
    }
    const std::string out = argv[2];
    if (!WriteAllSets(out, sizes) ||
        !WritePlainSheets(out, JsonRead::Member(root, "sheets"), sizes.fallback)) {
        std::fprintf(stderr, "battleart: cannot write the sheets under %s\n", out.c_str());
        return kExitError;
    }
    return 0;
}
