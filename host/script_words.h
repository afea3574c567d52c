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
    std::string name;   // the script's, as given or as its include named it
    int number = 0;     // counted from 1
    std::string where;  // "NAME:LINE: ", the start of a fault's message
};

// Takes one line; false stops the reading (the fault was told already).
using EachLine = std::function<bool(const Line&)>;
// Is told the faults of the reading itself: an include that cannot be read
// or is nested too deep.
using Fault = std::function<void(const std::string&)>;

// Calls each for the lines of text that hold a command, in order; a line
// "include FILE" stands for the lines of FILE (a path relative to folder, or
// absolute), nested at most 8 deep. False when the reading stopped.
bool readLines(const std::string& text, const std::string& name, const std::string& folder, const EachLine& each,
               const Fault& fault);
// The same for the script at path (at most a few megabytes), its includes
// looked for beside it.
bool readFileLines(const std::string& path, const EachLine& each, const Fault& fault);

// A decimal number, with an optional '-', of at most 12 characters.
bool readNumber(const std::string& word, int64_t& out);
// A key name or a key code in -128..127.
bool readKey(const std::string& word, int32_t& key);
// How a key is written: its first name, or its code.
std::string keyName(int32_t key);

// A shot's name, part of a file name: lower-case letters, digits, '_' and '-'.
bool isShotName(const std::string& word);
inline constexpr const char* kShotNameFault = "a shot's name is lower-case letters, digits, '_' and '-'";

}  // namespace tn::script
