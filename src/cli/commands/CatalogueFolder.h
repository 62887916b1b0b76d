#pragma once

#include "cli/Arguments.h"

#include <string>

namespace cli::commands {

// The folder holding bsc.sqlite, with a trailing separator: the value of
// "--data FOLDER" when given, else the program's own folder (the data folder).
std::string catalogueDataFolder(const Arguments& arguments);

}  // namespace cli::commands
