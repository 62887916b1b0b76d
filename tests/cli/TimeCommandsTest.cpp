/*
 * Runs the jd and date commands, which turn a calendar date and time into a Julian Date and back,
 * and compares their exact stdout. Dates up to 1582-10-04 are Julian and from 1582-10-15
 * Gregorian, with no year 0, and the range is JD 625673.5 to 2816787.5 unless --no-range-check is
 * given. Range errors exit with status 1, malformed input with status 2.
 */
#include "support/CliRun.h"
#include "astro/NumberText.h"
#include "cli/CliMain.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::CliRun;
using testsupport::runCli;

// output is the whole of stdout, trailing newline included.
struct ConversionCase {
    std::vector<std::string> arguments;
    std::string output;
};

class TimeConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(TimeConversionTest, PrintsTheConvertedValue) {
    const CliRun r = runCli(GetParam().arguments);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().output);
    EXPECT_TRUE(r.err.empty()) << r.err;
}

// The date and time may be joined by T or a space, or given as two arguments. A date alone means
// midnight, JD x.5. 1582-10-04 and 1582-10-15 are consecutive days, as are -1-12-31 and 1-01-01.
// One second is 1/86400 ≈ 0.0000116 day, printed as .500012. -3000-01-01 and 3000-01-01 are the
// inclusive range ends.
INSTANTIATE_TEST_SUITE_P(
    Jd, TimeConversionTest,
    testing::Values(
        ConversionCase{{"jd", "2000-01-01T12:00:00"}, "2451545.000000\n"},
        ConversionCase{{"jd", "2000-01-01 12:00"}, "2451545.000000\n"},
        ConversionCase{{"jd", "2000-01-01", "12:00:00"}, "2451545.000000\n"},
        ConversionCase{{"jd", "2000-01-01"}, "2451544.500000\n"},
        ConversionCase{{"jd", "1957-10-04T19:26:24"}, "2436116.310000\n"},
        ConversionCase{{"jd", "333-01-27 12:00"}, "1842713.000000\n"},
        ConversionCase{{"jd", "-585-05-28 15:07:12"}, "1507900.130000\n"},
        ConversionCase{{"jd", "1582-10-04"}, "2299159.500000\n"},
        ConversionCase{{"jd", "1582-10-15"}, "2299160.500000\n"},
        ConversionCase{{"jd", "-1-12-31"}, "1721422.500000\n"},
        ConversionCase{{"jd", "1-01-01"}, "1721423.500000\n"},
        ConversionCase{{"jd", "2000-02-29T00:00:01"}, "2451603.500012\n"},
        ConversionCase{{"jd", "-3000-01-01"}, "625673.500000\n"},
        ConversionCase{{"jd", "3000-01-01"}, "2816787.500000\n"},
        ConversionCase{{"jd", "--no-range-check", "-4713-01-01 12:00:00"}, "0.000000\n"}));

// Times are rounded to the second: 2451545.4999999 is 43199.99 s after noon, which rounds to the
// next midnight.
INSTANTIATE_TEST_SUITE_P(
    Date, TimeConversionTest,
    testing::Values(ConversionCase{{"date", "2451545"}, "2000-01-01 12:00:00 UT\n"},
                    ConversionCase{{"date", "2436116.31"}, "1957-10-04 19:26:24 UT\n"},
                    ConversionCase{{"date", "1842713"}, "333-01-27 12:00:00 UT\n"},
                    ConversionCase{{"date", "1507900.13"}, "-585-05-28 15:07:12 UT\n"},
                    ConversionCase{{"date", "2299160.5"}, "1582-10-15 00:00:00 UT\n"},
                    ConversionCase{{"date", "2299159.5"}, "1582-10-04 00:00:00 UT\n"},
                    ConversionCase{{"date", "2451545.4999999"}, "2000-01-02 00:00:00 UT\n"},
                    ConversionCase{{"date", "625673.5"}, "-3000-01-01 00:00:00 UT\n"},
                    ConversionCase{{"date", "--no-range-check", "0"},
                                   "-4713-01-01 12:00:00 UT\n"}));

TEST(TimeCommands, DateAndJdRoundTripToTheSecond) {
    for (const std::string text : {"1066-10-14 09:30:15", "-44-03-15 11:00:59",
                                   "2024-02-29 23:59:59", "1582-10-15 00:00:00"}) {
        const CliRun jd = runCli({"jd", text});
        ASSERT_EQ(jd.status, 0) << jd.err;
        // Drops jd's trailing newline. Six decimals of a day are 0.0864 s, fine enough for whole
        // seconds to come back.
        const CliRun back = runCli({"date", jd.out.substr(0, jd.out.size() - 1)});
        EXPECT_EQ(back.out, text + " UT\n");
    }
}

struct FailureCase {
    std::vector<std::string> arguments;
    int status;
    std::string message;  // part of stderr
};

class TimeCommandFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(TimeCommandFailureTest, ExplainsWhatIsWrong) {
    const CliRun r = runCli(GetParam().arguments);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// Range messages quote the JD the input gave. "--" ends the options, so "-1" is read as a number
// and not as an option.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeCommandFailureTest,
    testing::Values(
        // Outside the supported range: the library's own messages, status 1.
        FailureCase{{"jd", "3000-01-01 00:00:01"},
                    1,
                    "date 2816787.50001157 overflows range (625673.5 .. 2816787.5)"},
        FailureCase{{"jd", "-4713-01-01 12:00:00"},
                    1,
                    "date 0 underflows range (625673.5 .. 2816787.5)"},
        FailureCase{{"date", "2816787.6"},
                    1,
                    "date 2816787.6 overflows range (625673.5 .. 2816787.5)"},
        FailureCase{{"date", "--", "-1"}, 1, "date -1 underflows range (625673.5 .. 2816787.5)"},
        FailureCase{{"date", "--no-range-check", "1e15"}, 1, "too far from any calendar date"},
        // Malformed input: usage errors, status 2.
        FailureCase{{"jd", "2000/01/01"}, 2, "is not a date of the form"},
        FailureCase{{"jd", "2000-01-01T25:00"}, 2, "is no time of day"},
        FailureCase{{"jd", "2000-01-01T12:60"}, 2, "is no time of day"},
        FailureCase{{"jd", "2000-13-01"}, 2, "month 13 does not exist"},
        FailureCase{{"jd", "2001-02-29"}, 2, "that month has 28 days"},
        FailureCase{{"jd", "1900-02-29"}, 2, "that month has 28 days"},
        FailureCase{{"jd", "1582-10-10"}, 2, "the Gregorian calendar follows 1582-10-04"},
        FailureCase{{"jd", "0-06-01"}, 2, "there is no year 0"},
        FailureCase{{"jd"}, 2, "missing argument"},
        FailureCase{{"jd", "2000-01-01", "12:00", "x"}, 2, "too many arguments"},
        FailureCase{{"date", "abc"}, 2, "JD must be a number"},
        FailureCase{{"date", "nan"}, 2, "JD must be a finite number"},
        FailureCase{{"date"}, 2, "missing argument"}));

TEST(TimeCommands, JdPrintsAPointWhateverTheLocalesSeparator) {
    // Set back to '.' right after the run, so the tests that follow see the point again.
    astro::SetDecimalSeparator(',');
    const CliRun r = runCli({"jd", "2000-01-01T12:00"});
    astro::SetDecimalSeparator('.');
    EXPECT_EQ(r.out, "2451545.000000\n");
}

TEST(TimeCommands, JulianLeapDaysExistBeforeTheSwitch) {
    // 1500 is a leap year in the Julian calendar, though not in the Gregorian one.
    EXPECT_EQ(runCli({"jd", "1500-02-29"}).status, 0);  // Julian: every fourth year
    EXPECT_EQ(runCli({"jd", "-5-02-29"}).status, 0);    // 5 BC is astronomical −4
    EXPECT_EQ(runCli({"jd", "2000-02-29"}).status, 0);
}

TEST(TimeCommands, HelpDocumentsTheDateSyntax) {
    const CliRun r = runCli({"jd", "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("[-]YYYY-MM-DD[THH:MM[:SS]]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("there is no year 0"), std::string::npos) << r.out;
}

}  // namespace
