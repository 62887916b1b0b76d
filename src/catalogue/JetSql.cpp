/*
 * Rewrites a Jet-style statement for SQLite by scanning it as a sequence of pieces: quoted
 * literals, bracketed names, words and single characters. Because of this, quotes and parentheses
 * inside literals never mislead the scan. translateExpressions walks the pieces once, turning
 * double-quoted literals into single-quoted ones and ISNULL(...) calls into IS NULL tests, and
 * recurses into each call's argument. caselessOrder then splits the translated text into top-level
 * pieces, each parenthesised group counting as one, finds the ORDER BY list, rewrites its terms
 * and appends rowid. SelectRowids uses the same top-level pieces to replace the star of a SELECT *
 * FROM.
 */
#include "catalogue/JetSql.h"

#include "catalogue/TextCase.h"

#include <stdexcept>
#include <vector>

namespace catalogue {

namespace {

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool equalsWord(std::string_view word, std::string_view keyword) {
    return EqualsIgnoringAsciiCase(word, keyword);
}

std::size_t wordEnd(std::string_view s, std::size_t start) {
    std::size_t end = start;
    while (end < s.size() && isWordChar(s[end])) ++end;
    return end;
}

// Position just after a quoted piece that starts at `start` with `quote`,
// where a doubled quote stands for one quote character.
std::size_t quotedEnd(std::string_view s, std::size_t start, char quote) {
    // Starts past the opening quote and skips a doubled quote as a pair, so it never closes the
    // piece; for "a""b" the piece is all six characters.
    std::size_t i = start + 1;
    while (i < s.size()) {
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    throw std::invalid_argument("The statement has a text literal without its closing quote: " +
                                std::string(s));
}

std::size_t bracketEnd(std::string_view s, std::size_t start) {
    // The name ends at the first closing bracket, so a bracketed name cannot itself hold one.
    const std::size_t close = s.find(']', start + 1);
    if (close == std::string_view::npos)
        throw std::invalid_argument("The statement has a name without its closing bracket: " +
                                    std::string(s));
    return close + 1;
}

// Position just after the piece (literal, bracketed name, word or single
// character) that starts at i.
std::size_t pieceEnd(std::string_view s, std::size_t i) {
    const char c = s[i];
    if (c == '"' || c == '\'') return quotedEnd(s, i, c);
    if (c == '[') return bracketEnd(s, i);
    if (isWordChar(c)) return wordEnd(s, i);
    // Any other character, blanks and operators included, is a piece of its own.
    return i + 1;
}

std::size_t closingParenthesis(std::string_view s, std::size_t open) {
    int depth = 0;
    // Steps by whole pieces, so parentheses inside literals or bracketed names are never counted;
    // open must point at the opening parenthesis for the depth to return to zero at its partner.
    for (std::size_t i = open; i < s.size(); i = pieceEnd(s, i)) {
        if (s[i] == '(') ++depth;
        if (s[i] == ')' && --depth == 0) return i;
    }
    throw std::invalid_argument("The statement has a parenthesis without its closing one: " +
                                std::string(s));
}

std::string singleQuoted(std::string_view doubleQuotedLiteral) {
    std::string out = "'";
    // Expects the piece with both of its double quotes, which pieceEnd only yields once the
    // closing quote has been found.
    const std::string_view body = doubleQuotedLiteral.substr(1, doubleQuotedLiteral.size() - 2);
    for (std::size_t i = 0; i < body.size(); ++i) {
        // Skips the first quote of a doubled pair so that one double quote is copied, while a
        // single quote is doubled for SQLite; "it's" becomes 'it''s'.
        if (body[i] == '"') ++i;  // "" inside the literal is one quote character
        if (body[i] == '\'') out += '\'';
        out += body[i];
    }
    return out + "'";
}

// Literals and ISNULL, anywhere in the statement.
std::string translateExpressions(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 16);
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t end = pieceEnd(s, i);
        const std::string_view piece = s.substr(i, end - i);
        if (piece.front() == '"') {
            out += singleQuoted(piece);
        } else if (equalsWord(piece, "ISNULL")) {
            std::size_t open = end;
            while (open < s.size() && isSpace(s[open])) ++open;
            if (open < s.size() && s[open] == '(') {
                const std::size_t close = closingParenthesis(s, open);
                out += "(" + translateExpressions(s.substr(open + 1, close - open - 1)) + " IS NULL)";
                i = close + 1;
                continue;
            }
            out += piece;
        } else {
            out += piece;
        }
        i = end;
    }
    return out;
}

struct Piece {
    std::size_t begin;
    std::size_t end;
};

// The pieces of the statement, each parenthesised group as one piece.
std::vector<Piece> topLevelPieces(std::string_view s) {
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < s.size();) {
        // A parenthesised group spans to its matching parenthesis, so an ORDER BY or a comma
        // inside a call or subquery never appears at top level; blank pieces are dropped.
        const std::size_t end = s[i] == '(' ? closingParenthesis(s, i) + 1 : pieceEnd(s, i);
        if (!isSpace(s[i])) pieces.push_back({i, end});
        i = end;
    }
    return pieces;
}

// One ORDER BY term with case-insensitive text comparison, the direction
// kept last. A bare column keeps its declared collation (text columns are
// NOCASE), so that the engine can still read it in the order of an index; a
// bare number is a column position and stays one.
std::string caselessTerm(std::string_view s, const std::vector<Piece>& pieces, std::size_t first,
                         std::size_t last) {
    auto text = [&](std::size_t k) { return s.substr(pieces[k].begin, pieces[k].end - pieces[k].begin); };
    std::string_view direction;
    // A trailing ASC or DESC is set aside, unless it is the term's only piece, so that COLLATE can
    // be placed before it.
    if (last - first > 1 && (equalsWord(text(last - 1), "ASC") || equalsWord(text(last - 1), "DESC"))) {
        direction = text(last - 1);
        --last;
    }
    std::string term(s.substr(pieces[first].begin, pieces[last - 1].end - pieces[first].begin));
    bool collated = false;
    for (std::size_t k = first; k < last; ++k) collated = collated || equalsWord(text(k), "COLLATE");
    const char lead = s[pieces[first].begin];
    // A single word or bracketed name, such as Name or 2, stays as it is; anything longer, such as
    // Vmag * 2, gets COLLATE NOCASE unless it already names a collation.
    const bool bare = last - first == 1 && (isWordChar(lead) || lead == '[');
    if (!collated && !bare) term += " COLLATE NOCASE";
    if (!direction.empty()) term += " " + std::string(direction);
    return term;
}

std::string caselessOrder(const std::string& sql) {
    const std::string_view s = sql;
    const std::vector<Piece> pieces = topLevelPieces(s);
    auto word = [&](std::size_t k) { return s.substr(pieces[k].begin, pieces[k].end - pieces[k].begin); };
    std::size_t by = pieces.size();
    for (std::size_t k = 0; k + 1 < pieces.size(); ++k)
        if (equalsWord(word(k), "ORDER") && equalsWord(word(k + 1), "BY")) by = k + 1;
    if (by >= pieces.size()) return sql;

    std::size_t listEnd = pieces.size();
    for (std::size_t k = by + 1; k < pieces.size(); ++k)
        if (equalsWord(word(k), "LIMIT")) listEnd = k;
    if (listEnd == by + 1) return sql;  // ORDER BY without terms: leave it to the engine to reject

    std::string out(s.substr(0, pieces[by].end));
    out += s.substr(pieces[by].end, pieces[by + 1].begin - pieces[by].end);  // keeps the line break
    std::size_t termStart = by + 1;
    // Cuts the list at each comma and at listEnd and drops empty terms; ORDER BY Name DESC, 2
    // LIMIT 5 becomes ORDER BY Name DESC, 2, rowid LIMIT 5.
    for (std::size_t k = by + 1; k <= listEnd; ++k) {
        if (k < listEnd && word(k) != ",") continue;
        if (k > termStart) out += caselessTerm(s, pieces, termStart, k) + ", ";
        termStart = k + 1;
    }
    out += "rowid";
    if (listEnd < pieces.size()) out += " " + std::string(s.substr(pieces[listEnd].begin));
    return out;
}

}  // namespace

std::string TranslateJetSql(std::string_view jet) { return caselessOrder(translateExpressions(jet)); }

std::string SelectRowids(std::string_view statement) {
    const std::vector<Piece> pieces = topLevelPieces(statement);
    auto text = [&](std::size_t k) {
        return statement.substr(pieces[k].begin, pieces[k].end - pieces[k].begin);
    };
    // The first three pieces must be SELECT, * and FROM; only the star is replaced, so the rest of
    // the statement, ordering included, stays as it was.
    if (pieces.size() < 3 || !equalsWord(text(0), "SELECT") || text(1) != "*" || !equalsWord(text(2), "FROM"))
        throw std::invalid_argument("Only a SELECT * statement can be narrowed to row ids: " +
                                    std::string(statement));
    return std::string(statement.substr(0, pieces[1].begin)) + "rowid" +
           std::string(statement.substr(pieces[1].end));
}

}  // namespace catalogue
