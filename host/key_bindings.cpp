/*
 * Builds the input bindings from the text of the keys file. Parsing starts from the standard table
 * and applies the lines in order, so a later line wins over an earlier one. loadKeyBindings
 * fetches the bytes, parseKeyBindings strips remarks and blank lines, and applyLine resolves the
 * names and edits a scratch copy, which is kept only when no problem comes back. The name tables
 * are indexed by slot and pad entry number, so their order must match those numbers.
 */
#include "host/key_bindings.h"

#include <cctype>
#include <cstdio>
#include <iterator>
#include <sstream>

#include "host/display_settings.h"
#include "runtime/file_io.h"

namespace tn {

namespace {

// Slot names, by slot number (inputslot).
constexpr const char* kSlotNames[inputslot::kCount] = {
    "left", "right", "up", "down", "jump", "fire", "levelfire", "wrench", "ring", "pause", "enter", "back", "ringback"};

// Pad input names, in the order of the pad table.
constexpr const char* kPadNames[pad::kEntryCount] = {
    "padleft", "stickleft", "padright", "stickright", "padup", "stickup", "paddown", "stickdown", "pada",
    "padb",    "padrt",     "padx",     "padlt",      "pady",  "padrb",   "padlb",   "padstart",  "padback"};

struct NamedKey {
    const char* name;
    int32_t code;
};

// "shift" and "ctrl" give the left-hand codes; no name here gives the right-hand ones. Single
// letters and digits need no entry because inputOf handles them first.
constexpr NamedKey kNamedKeys[] = {
    {"left", vk::Left},      {"right", vk::Right},    {"up", vk::Up},         {"down", vk::Down},
    {"space", vk::Space},    {"enter", vk::Return},   {"escape", vk::Escape}, {"tab", vk::Tab},
    {"backspace", vk::Back}, {"shift", vk::LShift},   {"ctrl", vk::LControl}, {"slash", vk::Oem2},
    {"mouse1", vk::LButton}, {"mouse2", vk::RButton},
};

// Checked before inputOf, so that these names get their own message instead of "unknown input".
constexpr const char* kHostKeys[] = {"f5", "f6", "f7", "f8", "f9", "f11", "f12", "alt"};

std::string lower(std::string s) {
    // The cast matters: tolower is undefined for a negative char, which a non-ASCII byte in the
    // file can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Carriage return counts as blank because getline splits at the line feed only, leaving one at the
// end of each line of a CRLF file.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A keyboard or mouse code (>= 0), a pad entry (-2 - index), or -1.
int32_t inputOf(const std::string& name) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        // Windows key codes for letters and digits equal their upper-case ASCII values: "j" gives
        // 0x4A.
        return std::toupper(static_cast<unsigned char>(name[0]));
    }
    for (const NamedKey& k : kNamedKeys) {
        if (name == k.name) return k.code;
    }
    for (int32_t i = 0; i < pad::kEntryCount; ++i) {
        // Starting at -2 keeps pad entries apart from the -1 for unknown: "padleft" is -2,
        // "padback" (entry 17) is -19. applyLine gets the index back with the same subtraction.
        if (name == kPadNames[i]) return -2 - i;
    }
    return -1;
}

// One "slot = inputs" line applied to b; an empty result, or the problem.
std::string applyLine(const std::string& line, KeyBindings& b) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return "no \"=\"";
    const std::string slotName = lower(trim(line.substr(0, eq)));
    int32_t slot = -1;
    for (int32_t s = 0; s < inputslot::kCount; ++s) {
        if (slotName == kSlotNames[s]) slot = s;
    }
    if (slot < 0) return "unknown slot \"" + slotName + "\"";
    std::vector<int32_t> keys, pads;
    std::stringstream items(line.substr(eq + 1));
    std::string item;
    while (std::getline(items, item, ',')) {
        const std::string name = lower(trim(item));
        // Stray commas are harmless: "J,,K" names two inputs, while "fire =" ends up at "no input"
        // below.
        if (name.empty()) continue;
        for (const char* host : kHostKeys) {
            if (name == host) return "\"" + name + "\" is a host key";
        }
        const int32_t input = inputOf(name);
        if (input == -1) return "unknown input \"" + name + "\"";
        if (input >= 0) keys.push_back(input);
        if (input <= -2) pads.push_back(-2 - input);
    }
    if (keys.empty() && pads.empty()) return "no input";
    // Keys and pad entries are replaced separately: "fire = J" drops fire's other keys and mouse
    // buttons but leaves its pad entries.
    if (!keys.empty()) {
        // Old keys go before the new ones are stored, or the new ones would be erased too.
        // Assigning through the map then moves a key that belonged to another slot.
        for (auto it = b.keys.begin(); it != b.keys.end();) it = it->second == slot ? b.keys.erase(it) : std::next(it);
        for (int32_t k : keys) b.keys[k] = slot;
    }
    if (!pads.empty()) {
        for (int32_t& s : b.padSlots) {
            if (s == slot) s = -1;
        }
        for (int32_t p : pads) b.padSlots[p] = slot;
    }
    return "";
}

}  // namespace

KeyBindings parseKeyBindings(const std::string& text, std::vector<std::string>& problems) {
    KeyBindings b;
    std::stringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a problem matches the line in a
    // text editor.
    for (int32_t number = 1; std::getline(lines, line); ++number) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        if (trim(line).empty()) continue;
        // Applied to a copy: a line with a problem changes nothing.
        KeyBindings next = b;
        const std::string problem = applyLine(line, next);
        if (problem.empty()) {
            b = next;
        } else {
            problems.push_back("line " + std::to_string(number) + ": " + problem + " (ignored)");
        }
    }
    return b;
}

bool keyBindingsPath(std::string& path) { return pathBesideDisplayConfig("keys.cfg", path); }

KeyBindings loadKeyBindings() {
    std::string path;
    std::vector<uint8_t> bytes;
    // A failed read is not reported as a problem; the standard table simply applies.
    if (!keyBindingsPath(path) || !readWholeFile(path, bytes, 1 << 16)) return KeyBindings();
    std::vector<std::string> problems;
    KeyBindings b = parseKeyBindings(std::string(bytes.begin(), bytes.end()), problems);
    if (!problems.empty()) {
        const std::string log = path.substr(0, path.size() - 8) + "keys-problems.log";  // path ends in keys.cfg
        // If the log cannot be opened, the problems still reach stderr.
        std::FILE* f = openFile(log, "wb");
        for (const std::string& p : problems) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), p.c_str());
            if (f) std::fprintf(f, "%s: %s\n", path.c_str(), p.c_str());
        }
        std::fflush(stderr);
        if (f) std::fclose(f);
    }
    return b;
}

}  // namespace tn
