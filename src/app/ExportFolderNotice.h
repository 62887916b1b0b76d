#pragma once

#include <string>

// The folder an export's file dialog opens in. When the export folder cannot
// be used (its drive not mounted, a link to nothing) the dialog opens in the
// user's home folder instead, and the user is told why, once per folder.
std::string ExportStartFolder();
