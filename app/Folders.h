#pragma once

#include <string>

// The folders beside the program's own: given the executable's full path,
// the parent of its folder plus "/Data/" or "/Help/". Neither checks that
// the folder exists.
std::string DataFolder(const std::string& executablePath);
std::string HelpFolder(const std::string& executablePath);
