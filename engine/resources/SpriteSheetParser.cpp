/*
 * Turns the bytes of a property list into a Sheet by way of libplist. The parse function checks
 * that the root and its "frames" entry are dictionaries, then hands each entry to readFrame, which
 * picks a layout by the rectangle key it finds. The layout readers set their defaults first and
 * then call readText, readNumber and readBool, which succeed on an absent key without touching the
 * output. A single holder owns the whole tree, so the nodes passed between these functions are
 * borrowed and stay valid until parse returns.
 */
#include "resources/SpriteSheetParser.h"

#include "base/Log.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <plist/plist.h>

namespace eng {
namespace {

using Frame = SpriteSheetParser::Frame;

// plist_t is a void pointer, hence the unique_ptr over void. plist_free releases a node together
// with its children, so only the root may be held this way. A null root is fine, since unique_ptr
// doesn't call its deleter on null.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHolder = std::unique_ptr<void, PlistDeleter>;

// The two layouts that write geometry as text differ only in their key names.
struct TextLayout {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* sourceSize;
};
// Tried in this order by readFrame, so an entry with both "frame" and "textureRect" is read by the
// first row alone.
constexpr TextLayout kTextLayouts[] = {
    {"frame", "offset", "rotated", "sourceSize"},
    {"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"},
};

// A null node gives false, which lets callers pass the result of a dictionary lookup straight in.
bool isType(plist_t node, plist_type type) {
    return node && plist_get_node_type(node) == type;
}

std::optional<std::string> textOf(plist_t node) {
    if (!isType(node, PLIST_STRING)) {
        return std::nullopt;
    }
    // The library allocates a copy of the string for the caller, so it's copied into the
    // std::string before being freed here.
    char* value = nullptr;
    plist_get_string_val(node, &value);
    std::string text = value ? value : "";
    std::free(value);
    return text;
}

std::optional<float> numberOf(plist_t node) {
    if (isType(node, PLIST_REAL)) {
        double value = 0;
        plist_get_real_val(node, &value);
        return static_cast<float>(value);
    }
    if (isType(node, PLIST_UINT)) {
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // A stored -5 comes back as 2^64 - 5; the signed cast turns it into -5 again before the
        // conversion to float.
        return static_cast<float>(static_cast<std::int64_t>(value)); // negative integers wrap
    }
    return std::nullopt;
}

// Exactly `count` numbers separated only by braces, commas and blanks.
bool parseNumbers(const std::string& text, float* out, int count) {
    const char* p = text.c_str();
    int found = 0;
    while (*p) {
        // Braces count as mere separators and their nesting isn't checked: "{{2,3},{10,20}}" and
        // "2 3 10 20" both give 2, 3, 10, 20.
        if (std::strchr("{}, \t\r\n", *p)) {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        // Rejects text that isn't a number, a number beyond the expected count (tested before the
        // write, so the array can't overrun), and the "inf" and "nan" that strtof accepts. Numbers
        // stored before the failure remain in the output, so it is only usable when the result is
        // true.
        if (end == p || found == count || !std::isfinite(value)) {
            return false;
        }
        out[found++] = value;
        p = end;
    }
    // Too few numbers fail as well: "{1,2}" read as a rectangle stops at 2 of 4.
    return found == count;
}

// Optional entries: absent leaves `out` alone; present but unreadable fails.
bool readText(plist_t dict, const char* key, float* out, int count) {
    plist_t node = plist_dict_get_item(dict, key);
    if (!node) {
        return true;
    }
    const auto text = textOf(node);
    return text && parseNumbers(*text, out, count);
}

bool readNumber(plist_t dict, const char* key, float& out) {
    plist_t node = plist_dict_get_item(dict, key);
    if (!node) {
        return true;
    }
    const auto value = numberOf(node);
    // The output is written only on success, so a value of the wrong type fails and leaves the
    // default in place.
    if (value) {
        out = *value;
    }
    return value.has_value();
}

bool readBool(plist_t dict, const char* key, bool& out) {
    plist_t node = plist_dict_get_item(dict, key);
    if (!node) {
        return true;
    }
    if (!isType(node, PLIST_BOOLEAN)) {
        return false;
    }
    std::uint8_t value = 0;
    plist_get_bool_val(node, &value);
    out = value != 0;
    return true;
}

bool readTextLayout(plist_t entry, const TextLayout& layout, Frame& frame) {
    float rect[4] = {};
    float offset[2] = {};
    // The -1 marks an absent source size. If the width is still negative after the reads, the
    // rectangle's size is used instead, which also covers a sheet that writes a negative width.
    float size[2] = {-1, -1};
    if (!readText(entry, layout.rect, rect, 4) || !readText(entry, layout.offset, offset, 2) ||
        !readBool(entry, layout.rotated, frame.rotated) || !readText(entry, layout.sourceSize, size, 2)) {
        return false;
    }
    frame.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    frame.offset = Vec2(offset[0], offset[1]);
    frame.originalSize = size[0] < 0 ? frame.rect.size : Size(size[0], size[1]);
    return true;
}

bool readNumberLayout(plist_t entry, Frame& frame) {
    float x = 0, y = 0, width = 0, height = 0, offsetX = 0, offsetY = 0;
    // Width and height are looked up explicitly because readNumber treats an absent key as
    // success, and without this test an entry lacking them would pass as a frame of size zero.
    if (!plist_dict_get_item(entry, "width") || !plist_dict_get_item(entry, "height") ||
        !readNumber(entry, "x", x) || !readNumber(entry, "y", y) || !readNumber(entry, "width", width) ||
        !readNumber(entry, "height", height) || !readNumber(entry, "offsetX", offsetX) ||
        !readNumber(entry, "offsetY", offsetY)) {
        return false;
    }
    // These defaults copy the width and height just read, so this has to come after the block
    // above.
    float originalWidth = width, originalHeight = height;
    if (!readNumber(entry, "originalWidth", originalWidth) ||
        !readNumber(entry, "originalHeight", originalHeight)) {
        return false;
    }
    frame.rect = Rect(x, y, width, height);
    frame.offset = Vec2(offsetX, offsetY);
    // Some tools write the original size negated.
    frame.originalSize = Size(std::fabs(originalWidth), std::fabs(originalHeight));
    return true;
}

bool readFrame(plist_t entry, Frame& frame) {
    if (!isType(entry, PLIST_DICT)) {
        return false;
    }
    // The presence of the rectangle key alone decides the layout. If its text is malformed the
    // frame fails; no other layout is tried.
    for (const TextLayout& layout : kTextLayouts) {
        if (plist_dict_get_item(entry, layout.rect)) {
            return readTextLayout(entry, layout, frame);
        }
    }
    return readNumberLayout(entry, frame);
}

// The root must already be known to be a dictionary. Missing metadata, a missing name and a name
// that isn't a string all give an empty string.
std::string textureFileNameOf(plist_t root) {
    plist_t metadata = plist_dict_get_item(root, "metadata");
    if (!isType(metadata, PLIST_DICT)) {
        return {};
    }
    return textOf(plist_dict_get_item(metadata, "textureFileName")).value_or("");
}

} // namespace

std::optional<SpriteSheetParser::Sheet> SpriteSheetParser::parse(const std::string& bytes,
                                                                 const std::string& source) {
    plist_t parsed = nullptr;
    // Empty input skips the library call and leaves the root null, which then takes the same
    // logged failure path as unreadable bytes.
    if (!bytes.empty()) {
        plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &parsed);
    }
    PlistHolder root(parsed);
    plist_t frames = isType(parsed, PLIST_DICT) ? plist_dict_get_item(parsed, "frames") : nullptr;
    if (!isType(frames, PLIST_DICT)) {
        Log::printf("SpriteSheet: %s is not a property list with a frames dictionary", source.c_str());
        return std::nullopt;
    }
    Sheet sheet;
    sheet.textureFileName = textureFileNameOf(parsed);
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(frames, &iter);
    for (;;) {
        char* key = nullptr;
        plist_t entry = nullptr;
        plist_dict_next_item(frames, iter, &key, &entry);
        // The end of the dictionary shows as a null entry. The key is an allocated copy on each
        // step, so both this exit and the normal path free it.
        if (!entry) {
            std::free(key);
            break;
        }
        Frame frame;
        frame.name = key ? key : "";
        std::free(key);
        // Each entry starts from a fresh Frame, so fields half filled by a failed read are dropped
        // with it. The name is moved away only in the success branch, so the log line below can
        // still use it.
        if (readFrame(entry, frame)) {
            sheet.frames.push_back(std::move(frame));
        } else {
            Log::printf("SpriteSheet: %s: frame %s cannot be read; left out", source.c_str(),
                        frame.name.c_str());
        }
    }
    // The iterator is a separate allocation that the root's holder doesn't cover.
    std::free(iter);
    return sheet;
}

} // namespace eng
