/*
 * Decides from argv whether the desktop program ends before opening windows. --help/-h and
 * --version/-v print to out and return 0 at once, wherever they appear. The first argument that is
 * neither of these nor a Qt option is remembered and reported on err with status 2 after the loop.
 * The result is nullopt when every argument is accepted, leaving all of them to Qt.
 */
#include "app/DesktopCommandLine.h"

#include "Version.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>

namespace {

constexpr int ExitSuccess = 0;
constexpr int ExitUsage = 2;

// Qt's own options (QGuiApplication, QApplication and the X11 platform),
// with and without a value; Qt also takes them with two dashes.
constexpr std::array<std::string_view, 19> QtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin",   "qwindowgeometry", "geometry", "qwindowicon",
    "icon",     "qwindowtitle",       "title",         "session",  "display",         "name",     "visual",
    "style",    "stylesheet",         "qmljsdebugger", "fontengine", "dialogs"};
// These take no value, so a flag written with "=value" counts as an unknown option.
constexpr std::array<std::string_view, 6> QtFlags = {"reverse", "widgetcount", "testability",
                                                     "nograb",  "dograb",      "sync"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void printUsage(std::ostream& out) {
    out << "Usage: lumarel [--help | --version] [Qt options]\n\n"
           "Lumarel browses the Bright Star Catalogue (5th Revised Edition): each star's\n"
           "data and its place for today, a zoomable star chart around it, and one-page\n"
           "PDF data sheets.\n\n"
           "Options:\n"
           "  -h, --help     print this text and exit\n"
           "  -v, --version  print the version and exit\n\n"
           "The standard options of Qt applications work too, such as -platform NAME,\n"
           "-style NAME, -display HOST:SCREEN and -reverse.\n\n"
           "lumarel-cli does the same work without a window (lumarel-cli --help).\n"
           "The manual page tells more: man lumarel\n";
}

}  // namespace

std::optional<int> HandleDesktopCommandLine(int argc, const char* const* argv, std::ostream& out,
                                            std::ostream& err) {
    std::optional<std::string> wrong;
    // Starts at 1 so that the program name is skipped.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Help and version are tested before the remembered error, so "lumarel --bogus --help"
        // still prints the help and returns 0.
        if (argument == "--help" || argument == "-h") {
            printUsage(out);
            return ExitSuccess;
        }
        if (argument == "--version" || argument == "-v") {
            out << "lumarel " << lumarel::kVersion << "\n";
            return ExitSuccess;
        }
        // After the first wrong argument only help and version are still looked for, so the
        // message names the first wrong one.
        if (wrong) continue;
        // A lone "-" or any word not starting with '-' is an unexpected argument.
        if (argument.size() < 2 || argument[0] != '-') {
            wrong = "unexpected argument \"" + std::string(argument) + "\"";
            continue;
        }
        // "--style=fusion" loses both dashes to give "style=fusion", which the next lines cut to
        // the name "style" with a value attached.
        std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
        const std::size_t equals = name.find('=');
        const bool valueAttached = equals != std::string_view::npos;
        name = name.substr(0, equals);
        if (listed(QtOptionsWithValue, name)) {
            // For "-platform offscreen" the word "offscreen" is skipped as the value; at the end
            // of argv the extra step simply ends the loop.
            if (!valueAttached) ++i;  // its value, whatever it looks like
        } else if (!listed(QtFlags, name) || valueAttached) {
            wrong = "unknown option \"" + std::string(argument) + "\"";
        }
    }
    if (!wrong) return std::nullopt;
    err << "lumarel: " << *wrong << ". Run \"lumarel --help\" for the options.\n";
    return ExitUsage;
}
