// The words press scripts (host/press_script.h) and the route finder's plans
// (tools/route) are written in: one command a line, words apart by blanks,
// '#' to the end of a line a comment; key names or key codes; counts in
// decimal. Faults are told as "NAME:LINE: what is wrong".
//
// Key names: up down left right, fire (or select), soft (or soft-left), back
// (or soft-right), star ("*"), pound ("#"), key0..key9 (the digits); any
// other key is written as its key code, a number.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tn::script {

// One line that holds a command.
struct Line {
    std::vector<std::string> words;
    int number = 0;     // counted from 1
    std::string where;  // "NAME:LINE: ", the start of a fault's message
};

// Calls each for the lines of text that hold a command, in order, until one
// returns false; false when one did.
bool forEachLine(const std::string& text, const std::string& name, const std::function<bool(const Line&)>& each);

// Reads the text of a script file (at most a few megabytes); false when it
// cannot be read.
bool readScriptFile(const std::string& path, std::string& text);
// The folder of a script's path, where its includes are looked for, and the
// path an include names from there.
std::string folderOf(const std::string& path);
std::string includePath(const std::string& folder, const std::string& word);

// A decimal number, with an optional '-', of at most 12 characters.
bool readNumber(const std::string& word, int64_t& out);
// A key name or a key code in -128..127.
bool readKey(const std::string& word, int32_t& key);
// How a key is written: its first name, or its code.
std::string keyName(int32_t key);

}  // namespace tn::script
