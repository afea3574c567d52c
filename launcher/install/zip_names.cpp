// Which entry names the reader writes: nothing that leaves the destination
// folder, and nothing Windows would read as something other than a plain
// file name.
#include <string>

#include "launcher/install/ascii.h"
#include "launcher/install/zip_reader.h"

namespace tn {

namespace {

std::string lowerAscii(std::string s) {
    for (char& c : s) c = asciiLower(c);
    return s;
}

// Checks what the element looks like to the file system: Windows drops
// trailing dots and spaces, so ".. " would name the parent folder there.
bool isParentLike(const std::string& element) {
    if (element.empty() || element == ".") return false;
    for (char c : element)
        if (c != '.' && c != ' ') return false;
    return true;
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9 (also with the superscript digits
// Windows accepts there), CONIN$ and CONOUT$, whatever follows a dot.
bool isDeviceName(const std::string& element) {
    std::string base = lowerAscii(element.substr(0, element.find('.')));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    if (base == "con" || base == "prn" || base == "aux" || base == "nul" || base == "conin$" || base == "conout$")
        return true;
    if (base.size() < 4 || (base.compare(0, 3, "com") != 0 && base.compare(0, 3, "lpt") != 0)) return false;
    const std::string digit = base.substr(3);
    if (digit.size() == 1) return digit[0] >= '1' && digit[0] <= '9';
    return digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

}  // namespace

std::string unsafeNameReason(const std::string& name) {
    std::string n = name;
    for (char& c : n)
        if (c == '\\') c = '/';
    if (n.empty()) return "the name is empty";
    if (n[0] == '/') return "it starts at the root of the drive";
    // Fix: a colon anywhere (a drive or an alternate data stream) and a NUL byte (cuts the name) are refused.
    if (n.find(':') != std::string::npos) return "a colon names a drive or a stream";
    if (n.find('\0') != std::string::npos) return "it holds a NUL byte";
    size_t start = 0;
    while (start <= n.size()) {
        size_t stop = n.find('/', start);
        if (stop == std::string::npos) stop = n.size();
        const std::string element = n.substr(start, stop - start);
        start = stop + 1;
        if (element.empty() || element == ".") continue;
        if (element == "..") return "a '..' leaves the folder";
        // Fix: dots-and-spaces elements such as ".. " or "..." are refused too: Windows trims them to "..".
        if (isParentLike(element)) return "Windows reads '" + element + "' as '..'";
        // Fix: Windows drops a trailing dot or space ("a." is "a"), and a device name opens the device.
        if (element.back() == '.' || element.back() == ' ')
            return "Windows drops the trailing dot or space of '" + element + "'";
        if (isDeviceName(element)) return "'" + element + "' is a device on Windows";
    }
    return "";
}

bool isSafeEntryName(const std::string& name) { return unsafeNameReason(name).empty(); }

std::string foldedEntryName(const std::string& name) {
    std::string out;
    size_t start = 0;
    std::string n = name;
    for (char& c : n)
        if (c == '\\') c = '/';
    while (start <= n.size()) {
        size_t stop = n.find('/', start);
        if (stop == std::string::npos) stop = n.size();
        const std::string element = n.substr(start, stop - start);
        start = stop + 1;
        if (element.empty() || element == ".") continue;
        if (!out.empty()) out += '/';
        out += lowerAscii(element);
    }
    return out;
}

}  // namespace tn
