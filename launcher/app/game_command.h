// Finding the game program and the command line that starts it.
#pragma once

#include <string>

namespace tn {

// bin/tinhollow_port.exe below the launcher's folder, else tinhollow_port.exe
// beside it; empty when neither is a regular file.
std::string findGameProgram(const std::string& exeFolder);

// One argument quoted so that the system's command-line splitter
// (CommandLineToArgvW, the C runtime) gives it back unchanged.
std::string quoteArgument(const std::string& argument);

// "program" --data "folder" --windowed|--fullscreen
std::string gameCommandLine(const std::string& program, const std::string& dataFolder, bool windowed);

}  // namespace tn
