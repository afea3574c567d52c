/*
 * Builds the game's text table and stores it under one id in the data set. Front texts and message
 * pages first meet in a map keyed by id, which is then copied into a dense list where an id nobody
 * wrote stays an empty string. The list is checked before it is packed, so a bad text stops the
 * generator with an exception and nothing is stored.
 */
#include "tools/gen_data/texts.h"

#include <sstream>
#include <stdexcept>

#include "tools/gen_data/data_set.h"
#include "tools/gen_data/font_glyphs.h"
#include "tools/gen_data/game_design.h"
#include "tools/gen_data/ids.h"
#include "tools/pack_writer/pack_writer.h"

namespace tn::gen {

namespace {

constexpr int kTextCount = 449;  // the game reads ids 0..448

// Indexes the list by fixed ids, so it needs the full-size list. A message with no pages skips the
// inner loop.
void check(const std::vector<std::string>& t) {
    for (size_t id = 0; id < t.size(); ++id)
        for (unsigned char c : t[id])
            if (c != 166 && !findGlyph(c))
                throw std::logic_error("texts: text " + std::to_string(id) + " uses a character the font lacks");
    // Every page of a message opened in play must show something.
    for (int m = 0; m < 52; ++m)
        for (int p = 0; p < messagePages()[static_cast<size_t>(m)]; ++p) {
            int id = messageStarts()[static_cast<size_t>(m)] + p;
            if (t[static_cast<size_t>(id)].empty())
                throw std::logic_error("texts: message page " + std::to_string(id) + " is empty");
        }
    for (int id : {77, 78, 79, 255, 358})
        if (t[static_cast<size_t>(id)].empty()) throw std::logic_error("texts: message text missing");
    // The help text box lays words out 129 pixels wide at most, and throws on a wider one.
    for (int id : {82, 83, 84, 85, 288, 289, 86, 87, 88, 290}) {
        // Splits at white space and measures each word with a trailing space, so that space counts
        // towards the 129 pixels.
        std::stringstream ss(t[static_cast<size_t>(id)]);
        std::string word;
        while (ss >> word)
            if (textWidth(word + " ") > 129)
                throw std::logic_error("texts: help word too wide in " + std::to_string(id));
    }
}

}  // namespace

std::vector<std::string> textTableStrings() {
    TextMap map;
    frontTexts(map);
    for (const MessagePage& p : messageTexts()) {
        // Front texts are already in the map, so this catches a page clashing with them as well as
        // two pages sharing an id.
        if (map.count(p.id)) throw std::logic_error("texts: id " + std::to_string(p.id) + " written twice");
        map[p.id] = p.text;
    }
    std::vector<std::string> t(kTextCount);
    for (const auto& e : map) {
        if (e.first < 0 || e.first >= kTextCount) throw std::logic_error("texts: id out of range");
        t[static_cast<size_t>(e.first)] = e.second;
    }
    check(t);
    return t;
}

void addTexts(DataSet& ds) { ds.put(id::kTexts, tn::tools::textTable(textTableStrings())); }

}  // namespace tn::gen
