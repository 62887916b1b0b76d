#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Shared argument parsing of the subcommands: positional words, "--flag"
// switches and "--option VALUE" (or "--option=VALUE") pairs.

namespace cli {

// Wrong use of the command line; the tool exits with status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ArgumentRules {
    std::set<std::string> flags;         // e.g. "--csv"
    std::set<std::string> valueOptions;  // e.g. "--sort"
    std::size_t minPositional = 0;
    std::size_t maxPositional = static_cast<std::size_t>(-1);
};

struct Arguments {
    std::vector<std::string> positional;
    std::set<std::string> flags;
    std::map<std::string, std::string> values;

    bool has(const std::string& flag) const { return flags.count(flag) != 0; }
    std::optional<std::string> value(const std::string& option) const;
};

// Everything after "--" is positional, so a text such as "-0 30" can be given.
Arguments parseArguments(const std::vector<std::string>& words, const ArgumentRules& rules);

// Whole-text number conversions with a usage error naming the option. A
// decimal number has a point whatever the locale.
long long parseInteger(const std::string& text, const std::string& what);
double parseReal(const std::string& text, const std::string& what);

}  // namespace cli
