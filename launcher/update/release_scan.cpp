/*
 * Finds the release to offer by searching the list answer for quoted keys. findRelease walks from
 * one tag key to the next and treats the text between them as one release. Within that stretch
 * readJsonString fetches download addresses one after another, and the closing quote it reports is
 * where the next search starts. This relies on each release naming its tag before its assets.
 */
#include "launcher/update/release_scan.h"

#include "launcher/install/ascii.h"

namespace tn {

namespace {

// Code points up to 0xFFFF (surrogates are not paired) in one to three bytes.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Two bytes carry 5 and 6 bits: 0xE9 becomes C3 A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Searching with the quotes included keeps a key from matching inside a longer one.
std::string quoted(const std::string& key) { return "\"" + key + "\""; }

}  // namespace

// Only the first occurrence of the key from start on is looked at; if no string follows it, the
// result is false. closingQuote is written only on success, while value may hold partial text
// after a failure.
bool readJsonString(const std::string& body, const std::string& key, size_t start, std::string& value,
                    size_t& closingQuote) {
    value.clear();
    if (start > body.size()) return false;
    std::string needle = quoted(key);
    size_t k = body.find(needle, start);
    if (k == std::string::npos) return false;
    size_t i = k + needle.size();
    while (i < body.size() && (body[i] == ' ' || body[i] == ':' || body[i] == '\t')) ++i;
    if (i >= body.size() || body[i] != '"') return false;
    ++i;
    while (i < body.size()) {
        char c = body[i];
        if (c == '"') {
            closingQuote = i;
            return true;
        }
        if (c != '\\') {
            value += c;
            ++i;
            continue;
        }
        if (i + 1 >= body.size()) {  // a backslash as the very last character stays
            value += c;
            ++i;
            continue;
        }
        char e = body[i + 1];
        switch (e) {
            case 'b':
                value += '\b';
                i += 2;
                break;
            case 'f':
                value += '\f';
                i += 2;
                break;
            case 'n':
                value += '\n';
                i += 2;
                break;
            case 'r':
                value += '\r';
                i += 2;
                break;
            case 't':
                value += '\t';
                i += 2;
                break;
            case 'u': {
                // The check above ensures i + 2 is at most body.size(), so this unsigned
                // subtraction cannot wrap.
                if (body.size() - (i + 2) < 4) {  // too short: the escape gives nothing
                    i += 2;
                    break;
                }
                unsigned cp = 0;
                size_t j = i + 2;
                for (int n = 0; n < 4; ++n, ++j) {
                    int h = hexDigitValue(body[j]);
                    if (h < 0) break;
                    cp = cp * 16 + static_cast<unsigned>(h);
                }
                appendUtf8(value, cp);
                i = j;
                break;
            }
            default:
                // Covers the escaped quote, backslash and slash, which stand for themselves: \/
                // gives "/".
                value += e;
                i += 2;
                break;
        }
    }
    return false;
}

bool findRelease(const std::string& body, const std::string& tagPrefix, ReleaseInfo& release) {
    const std::string tagKey = quoted("tag_name");
    size_t p = 0;
    for (;;) {
        size_t keyPos = body.find(tagKey, p);
        if (keyPos == std::string::npos) return false;
        std::string tag;
        size_t tagEnd = 0;
        if (!readJsonString(body, "tag_name", keyPos, tag, tagEnd)) return false;
        // Moving past the tag's value makes the next search find the following release, so the
        // loop always advances.
        p = tagEnd;
        size_t extentEnd = body.find(tagKey, p);
        if (extentEnd == std::string::npos) extentEnd = body.size();

        if (tag.compare(0, tagPrefix.size(), tagPrefix) == 0 && tag.size() >= tagPrefix.size()) {
            std::string version = tag.substr(tagPrefix.size());
            std::string url;
            size_t from = keyPos;
            std::string candidate;
            size_t quote = 0;
            // The search itself does not stop at the release's end, so an address found at or
            // beyond extentEnd belongs to a later release and is rejected here.
            while (readJsonString(body, "browser_download_url", from, candidate, quote) && quote < extentEnd) {
                if (candidate.size() >= 4 && candidate.compare(candidate.size() - 4, 4, ".zip") == 0) {
                    url = candidate;
                    break;
                }
                from = quote;
            }
            // A matching tag without a version or a .zip address is passed over, and the loop
            // tries the next release. release is written only on success.
            if (!version.empty() && !url.empty()) {
                size_t slash = url.rfind('/');
                release.tag = tag;
                release.version = version;
                release.assetName = slash == std::string::npos ? url : url.substr(slash + 1);
                release.downloadUrl = url;
                return true;
            }
        }
    }
}

}  // namespace tn
