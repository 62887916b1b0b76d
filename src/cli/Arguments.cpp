#include "cli/Arguments.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace cli {

std::optional<std::string> Arguments::value(const std::string& option) const {
    const auto found = values.find(option);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

namespace {

bool looksLikeOption(const std::string& word) {
    // A lone "-" and negative numbers such as "-4712" are positional words.
    if (word.size() < 2 || word[0] != '-') return false;
    const char second = word[1];
    return !(second >= '0' && second <= '9') && second != '.';
}

}  // namespace

Arguments parseArguments(const std::vector<std::string>& words, const ArgumentRules& rules) {
    Arguments parsed;
    bool onlyPositional = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (onlyPositional || !looksLikeOption(word)) {
            parsed.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            onlyPositional = true;
            continue;
        }
        const auto equals = word.find('=');
        const std::string name = word.substr(0, equals);
        if (rules.flags.count(name)) {
            if (equals != std::string::npos) throw UsageError("option " + name + " takes no value");
            parsed.flags.insert(name);
        } else if (rules.valueOptions.count(name)) {
            if (equals != std::string::npos) {
                parsed.values[name] = word.substr(equals + 1);
            } else if (i + 1 < words.size()) {
                parsed.values[name] = words[++i];
            } else {
                throw UsageError("option " + name + " needs a value");
            }
        } else {
            throw UsageError("unknown option " + name);
        }
    }
    if (parsed.positional.size() < rules.minPositional)
        throw UsageError("missing argument");
    if (parsed.positional.size() > rules.maxPositional)
        throw UsageError("too many arguments");
    return parsed;
}

long long parseInteger(const std::string& text, const std::string& what) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE)
        throw UsageError(what + " must be an integer, not \"" + text + "\"");
    return value;
}

double parseReal(const std::string& text, const std::string& what) {
    // from_chars reads a point whatever the locale, so a script gives its
    // numbers the same way everywhere; it takes no '+', which people write.
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last)
        throw UsageError(what + " must be a number, not \"" + text + "\"");
    return value;
}

}  // namespace cli
