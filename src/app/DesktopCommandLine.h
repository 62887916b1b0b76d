#pragma once

#include <iosfwd>
#include <optional>

// The desktop program's command line. Its own options only print and end:
// --help (-h) the usage, --version (-v) "lumarel VERSION", both without a
// display. The standard options of Qt applications (-platform NAME, -style
// NAME, -display HOST:SCREEN, -reverse …) are left to Qt. Anything else is
// a wrong command line: a message on err and exit status 2.
//
// The exit status when the program is to end here, nothing when it is to
// start its windows.
std::optional<int> HandleDesktopCommandLine(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& err);
