#include "catalogue/JetSql.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using catalogue::TranslateJetSql;

struct Translation {
    const char* jet;
    const char* sqlite;
};

class JetTranslation : public testing::TestWithParam<Translation> {};

TEST_P(JetTranslation, GivesTheSQLiteStatement) {
    EXPECT_EQ(TranslateJetSql(GetParam().jet), GetParam().sqlite);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, JetTranslation,
    testing::Values(
        // The star statements of every sort key.
        Translation{"SELECT * FROM bsc\r\nORDER BY\r\nIIF(ISNULL(VMag),1000,VMag)",
                    "SELECT * FROM bsc\r\nORDER BY\r\nIIF((VMag IS NULL),1000,VMag) COLLATE NOCASE, rowid"},
        Translation{"SELECT * FROM bsc\r\nWHERE (NAME LIKE \"Sir%\")\r\nORDER BY\r\nIIF(ISNULL(Name),\"zzz\",Name)",
                    "SELECT * FROM bsc\r\nWHERE (NAME LIKE 'Sir%')\r\nORDER BY\r\n"
                    "IIF((Name IS NULL),'zzz',Name) COLLATE NOCASE, rowid"},
        Translation{"SELECT * FROM bsc\r\nWHERE (FK5 >= 1)\r\nORDER BY\r\nFK5",
                    "SELECT * FROM bsc\r\nWHERE (FK5 >= 1)\r\nORDER BY\r\nFK5, rowid"},
        // The notes statement: bare columns keep their own collation; rowid last.
        Translation{"SELECT * FROM BSCNOTES WHERE HR=7 ORDER BY Category, Count",
                    "SELECT * FROM BSCNOTES WHERE HR=7 ORDER BY Category, Count, rowid"},
        // No ORDER BY: nothing is added.
        Translation{"SELECT * FROM BSC", "SELECT * FROM BSC"},
        // Quotes inside literals: a doubled " is one quote character, a '
        // is doubled for SQLite; single-quoted literals stay as they are.
        Translation{"WHERE NAME LIKE \"O\"\"Neil%\"", "WHERE NAME LIKE 'O\"Neil%'"},
        Translation{"WHERE NAME LIKE \"O'Neil%\"", "WHERE NAME LIKE 'O''Neil%'"},
        Translation{"WHERE NAME = 'a \"b\" ISNULL(c)'", "WHERE NAME = 'a \"b\" ISNULL(c)'"},
        Translation{"WHERE NAME = \"\"", "WHERE NAME = ''"},
        // Keywords inside literals and bracketed names are not touched.
        Translation{"WHERE NAME = \"ORDER BY ISNULL(x)\"", "WHERE NAME = 'ORDER BY ISNULL(x)'"},
        Translation{"SELECT [B-V], [x\"y] FROM BSC", "SELECT [B-V], [x\"y] FROM BSC"},
        // ISNULL in any letter case, nested, with blanks before its parenthesis;
        // a longer word that merely contains it is left alone.
        Translation{"WHERE isnull (a) AND NOT IsNull(IIF(ISNULL(b),c,d))",
                    "WHERE (a IS NULL) AND NOT (IIF((b IS NULL),c,d) IS NULL)"},
        Translation{"WHERE MYISNULL(a) OR ISNULLX(b)", "WHERE MYISNULL(a) OR ISNULLX(b)"},
        // Directions stay after the collation; ORDER BY inside parentheses
        // belongs to a subquery and is left alone; LIMIT stays last.
        Translation{"SELECT * FROM BSC ORDER BY HR DESC, UPPER(NAME) asc LIMIT 5",
                    "SELECT * FROM BSC ORDER BY HR DESC, UPPER(NAME) COLLATE NOCASE asc, "
                    "rowid LIMIT 5"},
        Translation{"SELECT * FROM BSC ORDER BY [B-V], 2, (Con)",
                    "SELECT * FROM BSC ORDER BY [B-V], 2, (Con) COLLATE NOCASE, rowid"},
        Translation{"SELECT * FROM (SELECT * FROM BSC ORDER BY HR)",
                    "SELECT * FROM (SELECT * FROM BSC ORDER BY HR)"},
        Translation{"SELECT * FROM BSC ORDER BY NAME || Con COLLATE BINARY",
                    "SELECT * FROM BSC ORDER BY NAME || Con COLLATE BINARY, rowid"}));

TEST(JetTranslation, SelectAllNarrowsToRowidsKeepingConditionAndOrder) {
    EXPECT_EQ(catalogue::SelectRowids("SELECT * FROM bsc\r\nWHERE (SAO >= 1)\r\nORDER BY\r\nSAO, rowid"),
              "SELECT rowid FROM bsc\r\nWHERE (SAO >= 1)\r\nORDER BY\r\nSAO, rowid");
    EXPECT_EQ(catalogue::SelectRowids("select  *  from BSC where NAME = '*'"),
              "select  rowid  from BSC where NAME = '*'");
    for (const char* other : {"SELECT HR FROM bsc", "SELECT *, HR FROM bsc", "DELETE FROM bsc", "SELECT *"})
        EXPECT_THROW(catalogue::SelectRowids(other), std::invalid_argument) << other;
}

TEST(JetTranslation, UnterminatedLiteralsAndParenthesesAreReported) {
    for (const char* jet : {"WHERE NAME = \"abc", "WHERE NAME = 'abc", "WHERE ISNULL(NAME",
                            "SELECT [B-V FROM BSC"}) {
        EXPECT_THROW(TranslateJetSql(jet), std::invalid_argument) << jet;
    }
}

}  // namespace
