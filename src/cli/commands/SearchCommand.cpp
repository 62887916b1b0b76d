#include "catalogue/CatalogueQueries.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/ResultGrid.h"
#include "catalogue/TextCase.h"
#include "cli/Arguments.h"
#include "cli/commands/CatalogueFolder.h"
#include "cli/commands/Commands.h"

#include <algorithm>
#include <array>

namespace cli::commands {

namespace {

using catalogue::ResultGridColumnCount;
using Line = std::array<std::string, ResultGridColumnCount>;

constexpr std::array<const char*, 8> SortKeys = {"HR", "Name", "Bayer", "Flamsteed",
                                                 "Con", "VMag", "FK5", "SAO"};

std::string sortKey(const std::string& typed) {
    for (const char* key : SortKeys)
        if (catalogue::EqualsIgnoringAsciiCase(typed, key)) return key;
    throw UsageError("unknown sort key \"" + typed +
                     "\" (use HR, Name, Bayer, Flamsteed, Con, VMag, FK5 or SAO)");
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// Width on a terminal: UTF-8 continuation bytes take no column.
std::size_t displayWidth(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void printCsv(const std::vector<Line>& lines, std::ostream& out) {
    for (const Line& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) out << (i ? "," : "") << csvField(line[i]);
        out << "\n";
    }
}

// Numbers are right-aligned, texts left-aligned, two blanks between columns.
void printAligned(const std::vector<Line>& lines, std::ostream& out) {
    constexpr std::array<bool, ResultGridColumnCount> rightAligned = {true, false, false, true, false, true};
    std::array<std::size_t, ResultGridColumnCount> widths{};
    for (const Line& line : lines)
        for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], displayWidth(line[i]));
    for (const Line& line : lines) {
        std::string text;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const std::string padding(widths[i] - displayWidth(line[i]), ' ');
            if (i) text += "  ";
            text += rightAligned[i] ? padding + line[i] : line[i] + padding;
        }
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << "\n";
    }
}

int run(const std::vector<std::string>& words, CommandContext& context) {
    const Arguments arguments =
        parseArguments(words, {.flags = {"--csv"}, .valueOptions = {"--sort", "--data"}});
    const std::string text = joined(arguments.positional);

    catalogue::TCatalogueQueries queries;
    queries.ConfigureCatalogue(catalogueDataFolder(arguments));
    const std::optional<std::string> typedKey = arguments.value("--sort");
    const std::string key = typedKey ? sortKey(*typedKey) : std::string();
    const catalogue::TSearchPlan plan = catalogue::SearchCatalogue(queries, text);
    // A different order re-runs the search's condition, as a header click does.
    if (typedKey && key != plan.sortKey) queries.RunStarQuery(plan.condition, key);

    const auto columns = catalogue::ResultGridColumns(plan.firstColumn);
    std::vector<Line> lines(1);
    for (std::size_t i = 0; i < columns.size(); ++i)
        lines[0][i] = columns[i].header.empty() ? columns[i].field : columns[i].header;
    for (const catalogue::TStarRow& row : queries.stars()) {
        Line& line = lines.emplace_back();
        for (std::size_t i = 0; i < columns.size(); ++i)
            line[i] = catalogue::ResultGridText(row, columns[i]);
    }

    context.out << "condition: " << plan.condition << "\n";
    if (arguments.has("--csv"))
        printCsv(lines, context.out);
    else
        printAligned(lines, context.out);
    if (queries.rowCount() == 0) {
        context.err << "The search was not successful.\n";
        return ExitFailure;
    }
    return ExitSuccess;
}

}  // namespace

Command search() {
    return {"search", "search [--sort KEY] [--csv] [--data FOLDER] [TEXT...]",
            "Search the catalogue as the main window does (constellation, HR 2061, SAO 12, "
            "58 Ori, alpha Ori, theta 1 Ori, the beginning of a name; nothing: all stars) and "
            "print the rows by magnitude or by KEY (HR, Name, Bayer, Flamsteed, Con, VMag, FK5, "
            "SAO). FOLDER holds bsc.sqlite (default: the program's folder).",
            run};
}

}  // namespace cli::commands
