/*
 * Runs the data builder. It parses the command line into Options, prints the help or creates the
 * data folder, then builds the chosen outputs one after another, each through its build function
 * with one shared OutputContext. Only a command-line error, raised as UsageError, maps to exit
 * status 2. Any exception from a build stops the run with status 1, and the outputs built before
 * it stay written. Each finished output is reported with its path and the seconds it took.
 */
#include "mkdata/MkdataMain.h"

#include "app/BSCPaths.h"
#include "mkdata/DataOutputs.h"

#include <chrono>
#include <exception>
#include <iomanip>
#include <optional>
#include <stdexcept>

#ifndef LUMAREL_DEFAULT_CATALOGUES
// Either default may be defined at build time instead; both are also pasted into the help text as
// string literals.
#define LUMAREL_DEFAULT_CATALOGUES "catalogues"
#endif
#ifndef LUMAREL_DEFAULT_DEEPSKY_MAGNITUDES
#define LUMAREL_DEFAULT_DEEPSKY_MAGNITUDES "tools/mkdata/deepsky-magnitudes.csv"
#endif

namespace mkdata {

namespace {

// A type of its own, so that runMkdata tells command-line mistakes apart from build failures.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::filesystem::path catalogues = LUMAREL_DEFAULT_CATALOGUES;
    std::filesystem::path magnitudes = LUMAREL_DEFAULT_DEEPSKY_MAGNITUDES;
    // Empty until parsing ends; then the executable's folder unless an option set it.
    std::filesystem::path dataFolder;
    bool details = false;
    bool help = false;
    // In the order named on the command line; naming an output twice lists it twice, and it is
    // built twice.
    std::vector<const DataOutput*> outputs;
};

// Exact, case-sensitive match on the file name; null when no output has that name.
const DataOutput* findOutput(const std::string& name) {
    for (const DataOutput& output : DataOutputs())
        if (output.fileName == name) return &output;
    return nullptr;
}

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // An option's value comes after "=" in the same word, or else from the next argument,
        // whatever that looks like: "--catalogues --details" sets the folder to "--details".
        const auto equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const auto path = [&](const char* what) -> std::filesystem::path {
            const std::string value = equals != std::string::npos ? word.substr(equals + 1)
                                      : i + 1 < arguments.size() ? arguments[++i]
                                                                  : std::string();
            // Both an empty "--catalogues=" and a value-taking option as the last argument end
            // here.
            if (value.empty()) throw UsageError("option " + name + " needs a " + what);
            return value;
        };
        // The flags compare the whole word, so "--details=yes" does not match and fails below as
        // an unknown option.
        if (word == "--help" || word == "-h") {
            options.help = true;
        } else if (word == "--details") {
            options.details = true;
        } else if (name == "--catalogues") {
            options.catalogues = path("folder");
        } else if (name == "--data-folder") {
            options.dataFolder = path("folder");
        } else if (name == "--magnitudes") {
            options.magnitudes = path("file");
        } else if (word.rfind("-", 0) == 0) {
            throw UsageError("unknown option " + word);
        } else if (const DataOutput* output = findOutput(word)) {
            options.outputs.push_back(output);
        } else {
            throw UsageError("no output is called \"" + word + "\"");
        }
    }
    // Without output names every output is built, in the order of DataOutputs().
    if (options.outputs.empty())
        for (const DataOutput& output : DataOutputs()) options.outputs.push_back(&output);
    // Resolved after the loop, so an explicit --data-folder anywhere on the line wins.
    if (options.dataFolder.empty()) options.dataFolder = BSCPaths::ExecutableFolder();
    return options;
}

void printHelp(std::ostream& out) {
    // The default macros are joined to the literal at compile time, so the help shows the defaults
    // this build was made with.
    out << "Usage: lumarel-mkdata [--catalogues DIR] [--data-folder DIR] [--magnitudes FILE] [--details]\n"
           "                      [OUTPUT...]\n"
           "       lumarel-mkdata --help\n\n"
           "Builds the data folder's files from the public catalogue sources; without\n"
           "OUTPUT names, all of them. A file is written in full beside its place and\n"
           "renamed over the old one only when complete: a malformed source stops the\n"
           "run with a message naming file and line, and leaves the old file as it was.\n\n"
           "Options:\n"
           "  --catalogues DIR   folder of the catalogue sources (default " LUMAREL_DEFAULT_CATALOGUES ")\n"
           "  --data-folder DIR  where the files go (default: the folder of this program)\n"
           "  --magnitudes FILE  our table of published deep-sky magnitudes (default\n"
           "                     " LUMAREL_DEFAULT_DEEPSKY_MAGNITUDES "); our tables of\n"
           "                     added objects and of corrections lie beside it\n"
           "  --details          list each designated star lying in another constellation\n\n"
           "Outputs:\n";
    for (const DataOutput& output : DataOutputs()) {
        // Names are padded to 12 columns, and each output's source names follow on a second line.
        out << "  " << std::left << std::setw(12) << output.fileName << output.summary << "\n"
            << "              from";
        for (const std::string& source : output.sources) out << " " << source;
        out << "\n";
    }
    out << "\nbsc.sqlite, column by column where the catalogue is not copied as it is:\n"
           "  every column      NULL where the catalogue's field is blank\n"
           "  FRA, FDEC         J2000 position in radians; NULL for the 14 objects without one\n"
           "  NAME              the IAU proper name of the HR number; for an object without a\n"
           "                    position, the catalogue's own name text (\"NOVA 1572\")\n"
           "  Bayer, Flamsteed  from the designation: Bayer is \"*\", the key letter of the\n"
           "                    Greek letter and its superscript digit (Alp -> *a, The1 -> *q1)\n"
           "  Con               the constellation of the designation (67 rho Aql stays in\n"
           "                    Aql though it has moved into Del); for a star without\n"
           "                    one, the IAU constellation whose B1875.0 boundary contains\n"
           "                    it (boundary table built in from boundaries/constbnd.dat)\n"
           "  MarkAsVariable    1 when the star has a variable-star identification (VarID)\n"
           "  MarkAsDouble      1 when the star has a double/multiple code or an ADS number\n"
           "  BSCNOTES          one row per remark line; Category without its colon, ID a\n"
           "                    running number, Count the line's sequence number\n"
           "\nfaint.dat leaves out the stars of the star list that are catalogue stars:\n"
           "  within 5\" of a catalogue star, whatever the magnitudes (one star: the two\n"
           "  lists' places of a star agree that closely; variables and close pairs the\n"
           "  catalogue lists as one differ in magnitude)\n"
           "  within 20\" and within 0.2 magnitudes of a catalogue star, or of the light of\n"
           "  the catalogue stars that near together (a pair the catalogue lists as two)\n"
           "  Every other neighbour is a star of its own and stays: the fainter companions\n"
           "  of real pairs.\n"
           "\ndeepsky.dat takes OpenNGC's open and globular clusters, nebulae, planetary\n"
           "nebulae, galaxies and galaxy groups; other types (stars, asterisms, dark\n"
           "nebulae, duplicates) are left out.\n"
           "  Magnitude  the visual magnitude observers' references give, from the\n"
           "             --magnitudes table (every Messier and Caldwell object, a row per\n"
           "             object naming its source); else V where OpenNGC gives it, but B\n"
           "             for a galaxy whose V is fainter than its B (no galaxy's colour\n"
           "             allows that: such a V is no visual magnitude); else B; else 99,\n"
           "             unknown: a nebula nobody measured stays 99, drawn as an outline\n"
           "  Added      the objects of deepsky-objects.csv beside the --magnitudes table:\n"
           "             what OpenNGC lacks or keeps as types left out (M 24, M 40, M 73,\n"
           "             the Coalsack, the Collinder, Melotte, Trumpler and Stock\n"
           "             clusters), each with its published place, size and magnitude\n"
           "  Corrected  the labels observers know (\"LMC\", \"47 Tuc\", \"M 102\"), other\n"
           "             designations, common names, places and sizes of\n"
           "             deepsky-corrections.csv beside it, a row per value naming its\n"
           "             source\n"
           "  Selection  every cluster, nebula and galaxy group with a magnitude or a size;\n"
           "             the places left of the 2500 go to the brightest galaxies\n"
           "  Name       what the chart labels: \"M 31\" where there is a Messier number,\n"
           "             else the NGC or IC number, else OpenNGC's other designation\n"
           "             (\"C 41\", \"Mel 111\", \"ESO 56-115\"); a NED component suffix\n"
           "             (\"NGC 4656 NED01\") is dropped where no other part of the object\n"
           "             is drawn\n"
           "  AltName    what the hover text shows: the NGC/IC or other designation beside\n"
           "             a Messier number, else the Caldwell number, else the Melotte\n"
           "             number; empty when there is none\n"
           "  Details    the common names (\"Pleiades\"), Greek letters written out\n"
           "             (\"tet Car Cluster\" -> \"theta Car Cluster\"), else the galaxy's\n"
           "             Hubble type\n";
}

}  // namespace

// Parsing finishes before help is considered, so a usage error anywhere wins over --help; --help
// with valid arguments prints the help and builds nothing, not even the data folder.
int runMkdata(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        options = parseOptions(arguments);
    } catch (const UsageError& error) {
        err << "lumarel-mkdata: " << error.what() << ". Run \"lumarel-mkdata --help\" for the usage.\n";
        return ExitUsage;
    }
    if (options.help) {
        printHelp(out);
        return ExitSuccess;
    }
    std::error_code error;
    // create_directories with an error code reports failure instead of throwing, and an existing
    // folder is no error.
    std::filesystem::create_directories(options.dataFolder, error);
    if (error) {
        err << "lumarel-mkdata: cannot create the data folder " << options.dataFolder.string() << ": "
            << error.message() << "\n";
        return ExitFailure;
    }
    const OutputContext context{options.catalogues, options.magnitudes, options.dataFolder, options.details, out};
    for (const DataOutput* output : options.outputs) {
        const auto started = std::chrono::steady_clock::now();
        try {
            // Any std::exception from a build, SourceError included, ends the run here, and
            // outputs later in the list are not attempted.
            output->build(context);
        } catch (const std::exception& error) {
            err << "lumarel-mkdata: " << output->fileName << " not built: " << error.what() << "\n";
            return ExitFailure;
        }
        // Timing uses the steady clock, so changes to the wall clock do not affect it; the time is
        // printed in seconds with two decimals.
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        out << output->fileName << " written to " << (options.dataFolder / output->fileName).string() << " in "
            << std::fixed << std::setprecision(2) << took.count() << " s\n";
    }
    return ExitSuccess;
}

}  // namespace mkdata
