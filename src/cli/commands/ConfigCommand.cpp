/*
 * Runs the "config" subcommand, which dumps, reads or writes one value in a settings store opened
 * through TFreeBase. run checks the action and the number of positional words, then hands off to
 * dump, get or set. Each of these opens its own TFreeBase through openStore, which turns a failed
 * Open into an error with the store's code and its text. get and set look a path up as an integer
 * first and then as a string. set may open the file twice: once read-only in chooseType to keep an
 * existing type, then with CreateNotExists to write.
 */
#include "cli/Arguments.h"
#include "cli/InterruptCleanup.h"
#include "cli/commands/Commands.h"
#include "text/Cp1252.h"
#include "config/FreeBase.h"
#include "config/KeyPath.h"
#include "config/OleDate.h"

#include <cstdint>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli::commands {

namespace {

using config::TFreeBase;

const char* const Usage =
    "config dump FILE\n"
    "       lumarel-cli config get FILE PATH [--type int|string]\n"
    "       lumarel-cli config set FILE PATH VALUE [--type int|string]\n"
    "  dump prints the header (version, description, created, modified) and one\n"
    "  line per entry: key path, type and value, separated by tabs (strings quoted,\n"
    "  binary data in hex, floats to full precision).\n"
    "  get prints one value; without --type an integer is looked for, then a string.\n"
    "  set creates the file if needed and writes one value; without --type the type\n"
    "  of an existing value at PATH is kept, and a new value is an integer when\n"
    "  VALUE is a whole number, else a string. Key paths are backslash-separated,\n"
    "  such as \"Star Chart\\Visible\"; letter case does not matter.";

// Only these two value kinds can be read or written; dump still shows node, binary and float
// entries.
enum class ValueType { Integer, String };

// Builds a message such as `cannot open "bsc.ini": error 3: ` followed by FreeBaseErrorText for
// that code.
std::string errorReport(const std::string& action, const std::string& file, std::int32_t code) {
    return action + " \"" + file + "\": error " + std::to_string(code) + ": " +
           config::FreeBaseErrorText(code);
}

// Returns nullopt when --type is absent, so callers can fall back to their own choice. Both "int"
// and "integer" are accepted, and any other word is a usage error.
std::optional<ValueType> parseType(const Arguments& arguments) {
    const std::optional<std::string> type = arguments.value("--type");
    if (!type) return std::nullopt;
    if (*type == "int" || *type == "integer") return ValueType::Integer;
    if (*type == "string") return ValueType::String;
    throw UsageError("--type must be int or string, not \"" + *type + "\"");
}

// Rejects a path that IsValidKeyPath refuses before any file is opened, and returns the same
// reference so it can initialise a const reference in place.
const std::string& checkedPath(const std::string& path) {
    if (!config::IsValidKeyPath(path))
        throw UsageError("the key path \"" + path + "\" names no value");
    return path;
}

// parseInteger's UsageError is caught, so text that is not a number gives nullopt rather than an
// error. A number outside int32 also gives nullopt, so "3000000000" counts as no integer and set
// treats it as a string.
std::optional<std::int32_t> asInteger(const std::string& text) {
    try {
        const long long value = parseInteger(text, "VALUE");
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(value);
    } catch (const UsageError&) {
        return std::nullopt;
    }
}

// Opens the store or throws with the store's code and its meaning.
void openStore(TFreeBase& store, const std::string& file, config::TFBOpenFlag flag) {
    store.SetFileName(file);
    store.SetOpenFlag(flag);
    if (!store.Open())
        throw std::runtime_error(errorReport("cannot open", file, store.LastError()));
}

// Texts in the store are free-form; quoting keeps a dump one line per entry.
std::string quoted(const std::string& text) {
    // Bytes from 0x80 up pass through unchanged, except the C2 80..C2 9F pair that encodes a C1
    // control.
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // C1 controls arrive as the UTF-8 pair C2 80..C2 9F.
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        char escape[8];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F || c1) {
            const unsigned code = c1 ? static_cast<unsigned char>(text[++i]) : c;
            std::snprintf(escape, sizeof escape, "\\u%04X", code);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Two lowercase digits per byte, high nibble first, with no separator; {0x0A, 0xFF} gives "0aff",
// and empty data gives an empty field.
std::string hex(const std::vector<std::uint8_t>& data) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t b : data) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Node entries have an empty value field, so every dumped line still has three tab-separated
// fields.
std::string describeValue(const config::TFBEntry& entry) {
    switch (entry.Type()) {
    case config::FBTypeNode: return "node\t";
    case config::FBTypeInteger:
        return "integer\t" + std::to_string(static_cast<const config::TFBInteger&>(entry).Value);
    case config::FBTypeString:
        return "string\t" + quoted(static_cast<const config::TFBString&>(entry).Value);
    case config::FBTypeBinary:
        return "binary\t" + hex(static_cast<const config::TFBBinary&>(entry).Data);
    // max_digits10 for long double prints enough digits that the text reads back as the same
    // value.
    case config::FBTypeFloat: {
        std::ostringstream text;
        text << std::setprecision(std::numeric_limits<long double>::max_digits10)
             << static_cast<const config::TFBFloat&>(entry).Value();
        return "float\t" + text.str();
    }
    default: return "unknown\t";
    }
}

// run has already checked that positional[1] exists. The header goes first, then each entry in
// depth-first order.
int dump(const Arguments& arguments, CommandContext& context) {
    const std::string& file = arguments.positional[1];
    TFreeBase store;
    openStore(store, file, config::TFBOpenFlag::ReadOnly);
    const config::TFBHeader& header = store.Header();
    context.out << "version: " << header.FormatVersion << "\n"
                << "description: " << store.Description() << "\n"
                << "created: " << config::FormatOleDate(header.Created) << "\n"
                << "modified: " << config::FormatOleDate(header.Modified) << "\n";
    // Depth first without recursion: a damaged-but-valid file may nest deeply.
    struct Level {
        const config::TFBEntry* next;
        std::string path;
    };
    // Each Level holds the next sibling still to print and the path of its parent; the root's path
    // is empty, so every printed path starts with a backslash.
    std::vector<Level> levels{{store.Root()->FirstChild(), ""}};
    while (!levels.empty()) {
        const config::TFBEntry* entry = levels.back().next;
        if (!entry) {
            levels.pop_back();
            continue;
        }
        // Advancing before any push means that when a child level is later popped, the parent
        // carries on with the right sibling.
        levels.back().next = entry->Next();
        std::string name = quoted(entry->Name());
        name = name.substr(1, name.size() - 2);
        const std::string path = levels.back().path + "\\" + name;
        context.out << path << "\t" << describeValue(*entry) << "\n";
        if (entry->Type() == config::FBTypeNode)
            levels.push_back({static_cast<const config::TFBNode*>(entry)->FirstChild(), path});
    }
    return ExitSuccess;
}

int get(const Arguments& arguments, CommandContext& context) {
    const std::string& file = arguments.positional[1];
    const std::string& path = checkedPath(arguments.positional[2]);
    const std::optional<ValueType> type = parseType(arguments);
    TFreeBase store;
    openStore(store, file, config::TFBOpenFlag::ReadOnly);
    // A nullopt type compares unequal to both values, so without --type both lookups run, integer
    // first.
    if (type != ValueType::String) {
        if (const auto* entry = store.FindEntry(path, config::FBTypeInteger)) {
            context.out << static_cast<const config::TFBInteger*>(entry)->Value << "\n";
            return ExitSuccess;
        }
    }
    if (type != ValueType::Integer) {
        if (const auto* entry = store.FindEntry(path, config::FBTypeString)) {
            context.out << static_cast<const config::TFBString*>(entry)->Value << "\n";
            return ExitSuccess;
        }
    }
    // The message names only the type or types that were actually looked for.
    const char* what = !type                        ? "integer or string"
                       : type == ValueType::Integer ? "integer"
                                                    : "string";
    throw std::runtime_error(std::string("no ") + what + " value at \"" + path + "\" in \"" + file +
                             "\"");
}

// Without --type the value keeps the type it already has in the file.
ValueType chooseType(const std::string& file, const std::string& path, const std::string& value) {
    TFreeBase store;
    store.SetFileName(file);
    store.SetOpenFlag(config::TFBOpenFlag::ReadOnly);
    // If the file is missing or cannot be opened, the type comes from the text alone: "42" gives
    // Integer and "abc" gives String.
    if (store.Open()) {
        if (store.FindEntry(path, config::FBTypeInteger)) return ValueType::Integer;
        if (store.FindEntry(path, config::FBTypeString)) return ValueType::String;
    }
    return asInteger(value) ? ValueType::Integer : ValueType::String;
}

int set(const Arguments& arguments, CommandContext& context) {
    const std::string& file = arguments.positional[1];
    const std::string& path = checkedPath(arguments.positional[2]);
    const std::string& value = arguments.positional[3];
    const std::optional<ValueType> asked = parseType(arguments);
    const ValueType type = asked ? *asked : chooseType(file, path, value);
    // This is parsed even for string values, but it is only used when the type is Integer.
    const std::optional<std::int32_t> number = asInteger(value);
    if (type == ValueType::Integer && !number)
        throw UsageError("VALUE must be an integer from -2147483648 to 2147483647, not \"" +
                         value + "\" (or give --type string)");

    // This object lives until set returns, so the whole write and close happen while it is in
    // place.
    const TInterruptCleanup interruptCleanup;
    TFreeBase store;
    openStore(store, file, config::TFBOpenFlag::CreateNotExists);
    const bool written = type == ValueType::Integer ? store.WriteInteger(path, *number)
                                                    : store.WriteString(path, value);
    // Errors are checked after Close, so a failure while saving on close is also reported.
    store.Close();
    if (store.LastError() != config::FBErrNone) {
        std::string report = errorReport("cannot save", file, store.LastError());
        if (!store.LastWriteFailure().empty()) report += " (" + store.LastWriteFailure() + ")";
        throw std::runtime_error(report);
    }
    // A save error takes precedence over a failed write call in the report.
    if (!written) throw std::runtime_error("could not write \"" + path + "\"");
    // The warning goes out only after a successful save, on the error stream, and the value is
    // still echoed.
    if (type == ValueType::String && !text::IsCp1252Representable(value))
        context.err << "lumarel-cli config: warning: characters outside Windows-1252 were stored "
                       "as \"?\"\n";
    // Echoes the value as set prints it, not as it was read back from the store.
    context.out << path << " = "
                << (type == ValueType::Integer ? std::to_string(*number) + " (integer)"
                                               : quoted(value) + " (string)")
                << "\n";
    return ExitSuccess;
}

// Only --type takes a value. Between one and four positional words are allowed, and each action
// then checks its exact count.
int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments = parseArguments(
        words, {.flags = {}, .valueOptions = {"--type"}, .minPositional = 1, .maxPositional = 4});
    const std::string& action = arguments.positional[0];
    const std::size_t count = arguments.positional.size();
    if (action == "dump") {
        if (count != 2) throw UsageError("dump takes one FILE");
        if (arguments.value("--type")) throw UsageError("dump takes no --type");
        return dump(arguments, context);
    }
    if (action == "get") {
        if (count != 3) throw UsageError("get takes FILE and PATH");
        return get(arguments, context);
    }
    if (action == "set") {
        if (count != 4) throw UsageError("set takes FILE, PATH and VALUE");
        return set(arguments, context);
    }
    throw UsageError("unknown action \"" + action + "\" (dump, get or set)");
}

}  // namespace

Command config() {
    return {"config", Usage, "Show or change a settings file such as bsc.ini (dump, get, set).",
            run};
}

}  // namespace cli::commands
