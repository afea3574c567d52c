// The game's text table (entry 2098): every text the game shows, in our own
// words, by text id.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tn::gen {

using TextMap = std::map<int, std::string>;

// Menus, help, information, vendor, challenges, results, notices.
void frontTexts(TextMap& t);

// Speakers of message pages, also the portrait shown beside them.
enum Speaker { kHero = 0, kCog = 1, kNickel = 2, kBaron = 3, kArc = 4 };

struct MessagePage {
    int id;
    Speaker speaker;
    const char* text;
};
// Every page of every message, text ids 117..230.
const std::vector<MessagePage>& messageTexts();

// The whole table, ids 0..448.
std::vector<std::string> textTableStrings();

}  // namespace tn::gen
