#pragma once

#include "astro/AngleMath.h"
#include "cli/Arguments.h"

#include <functional>
#include <ostream>
#include <optional>
#include <string>

namespace astro {
class TFixStar;
}

namespace catalogue {
class TCatalogueQueries;
}

// What the commands that read the catalogue take from their arguments.
namespace cli::commands {

// The folder holding bsc.sqlite, with a trailing separator: the value of
// "--data FOLDER" when given, else the program's own folder (the data folder).
std::string catalogueDataFolder(const Arguments& arguments);

// The search as typed: the positional words joined by single blanks.
std::string searchText(const Arguments& arguments);

// The decimal year of "--epoch" when given, else now as the main window
// takes it; a year outside the supported dates is a usage error.
astro::Extended epochArgument(const Arguments& arguments);

// The document title of "--title" when given; one longer than a document
// title may be is a usage error.
std::optional<std::string> titleArgument(const Arguments& arguments);

// An HR number as typed; one beyond the int range is a usage error.
int hrArgument(const std::string& text);

// Selects the star with that HR number in the queries; when the catalogue
// has none, says so on err and returns false.
bool selectStar(catalogue::TCatalogueQueries& queries, int hr, std::ostream& err);

// Runs `each` with every HR number of the positional words whose star has a
// catalogue position, loaded for the Julian date (nutation on); a star not
// in the catalogue or without a position is reported on err and skipped.
// ExitFailure when any was, else ExitSuccess.
int forEachPlacedStar(const Arguments& arguments, astro::Extended jd, std::ostream& err,
                      const std::function<void(int hr, astro::TFixStar& star)>& each);

}  // namespace cli::commands
