/*
 * Tests the booklet writer: a star list spread over as many pages as it needs, then each star's
 * data sheet, with one bookmark per entry. They also cover stopping through the progress callback,
 * a failing chart, files that cannot be written, and the proposed file name. The fixture gives
 * each test an empty folder, builds stars with the `stars` helper, writes them to booklet.pdf
 * there, and reads the result back through the PDF helpers. The cancel and failure tests count the
 * folder's entries to show that no temporary file stays behind.
 */
#include "datasheet/Booklet.h"

#include "datasheet/PdfContent.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

namespace fs = std::filesystem;
using datasheet::TBookletStar;
using testsupport::PageContents;
using testsupport::ReadAll;

class BookletTest : public testing::Test {
protected:
    // The process id keeps concurrent test processes apart. Removing the folder first clears
    // anything a crashed earlier run left, so checks that count or expect an empty folder start
    // from nothing.
    BookletTest() : folder_(fs::temp_directory_path() / ("lumarel-booklet-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~BookletTest() override { fs::remove_all(folder_); }

    // Joins `name` onto the test folder, so every file a test writes or checks lies where the
    // destructor removes it.
    std::string file(const std::string& name) const { return (folder_ / name).string(); }

    // Stars HR 1, 2, …; the second has notes long enough for a second page.
    static std::vector<TBookletStar> stars(int count) {
        std::vector<TBookletStar> list;
        for (int i = 1; i <= count; ++i) {
            TBookletStar star;
            star.hr = i;
            star.values.Name = "Star " + std::to_string(i);
            star.values.HR = "HR " + std::to_string(i);
            star.values.Cns = "Ori";
            star.values.RACaption = "Right ascension (2025.50):";
            star.values.Notes = "<b>C</b> Note of star " + std::to_string(i) + ".\r\n";
            // Eighty extra note lines push star 2 onto two pages; every other star fits on one.
            // This gives the page counts the tests expect.
            if (i == 2)
                for (int line = 0; line < 80; ++line) star.values.Notes += "<b>M</b> Line " + std::to_string(line) + "\r\n";
            star.bayer = "alpha";
            list.push_back(star);
        }
        return list;
    }

    datasheet::TBookletResult write(const std::vector<TBookletStar>& list,
                                    const datasheet::TBookletProgress& progress = {}) const {
        // No chart callback is passed and no progress callback unless one is given. The output
        // always goes to the same booklet.pdf, so `outlineTitles` and the page readers find it.
        return datasheet::WriteBooklet(list, {.title = "Booklet", .subtitle = "Search: Ori", .linkAddress = ""}, {},
                                       progress, file("booklet.pdf"));
    }

    std::vector<std::string> outlineTitles() const {
        const std::string pdf = ReadAll(file("booklet.pdf"));
        // Captures the text of each `/Title (...)` literal string, up to the first closing
        // parenthesis, in file order. Titles written as hex strings are not matched.
        const std::regex title(R"re(/Title \(([^)]*)\))re");
        std::vector<std::string> titles;
        for (std::sregex_iterator i(pdf.begin(), pdf.end(), title), end; i != end; ++i) titles.push_back((*i)[1]);
        return titles;
    }

    fs::path folder_;
};

// The list first, then every sheet with all its pages, a bookmark for each.
TEST_F(BookletTest, ListsTheStarsThenTheirSheetsWithABookmarkEach) {
    const datasheet::TBookletResult result = write(stars(3));
    EXPECT_FALSE(result.cancelled);
    // One list page, one for star 1, two for star 2 with its long notes, and one for star 3: five
    // in all.
    EXPECT_EQ(result.pages, 1 + 1 + 2 + 1);
    const std::vector<std::string> pages = PageContents(ReadAll(file("booklet.pdf")));
    ASSERT_EQ(pages.size(), 5u);
    // The list page names the last star and carries a page footer, here "Page 1 of 1".
    EXPECT_NE(pages[0].find("(Star 3) Tj"), std::string::npos);
    EXPECT_NE(pages[0].find("(Page 1 of 1) Tj"), std::string::npos);
    // The document information's title comes first, then the outline.
    const std::vector<std::string> expected = {"Booklet", "List of stars", "HR 1  Star 1", "HR 2  Star 2",
                                               "HR 3  Star 3"};
    EXPECT_EQ(outlineTitles(), expected);
}

TEST_F(BookletTest, TheListRunsOverAsManyPagesAsItNeeds) {
    struct TCase {
        int stars;
        int listPages;
    };
    for (const TCase c : {TCase{1, 1}, TCase{datasheet::BookletRowsPerPage, 1},
                          TCase{datasheet::BookletRowsPerPage + 1, 2}, TCase{120, 3}}) {
        // With `BookletRowsPerPage` rows on a page, one more star opens a second list page. For
        // 120 stars the list needs 3 pages and the booklet 123.
        EXPECT_EQ(datasheet::BookletListPageCount(static_cast<std::size_t>(c.stars)), c.listPages) << c.stars;
        std::vector<TBookletStar> list = stars(c.stars);
        // Index `1 % list.size()` is 0 for a single star and 1 otherwise, so the long-noted star 2
        // is shortened whenever it exists.
        list[1 % list.size()].values.Notes = "short";  // one page each
        const datasheet::TBookletResult result = write(list);
        EXPECT_EQ(result.pages, c.listPages + c.stars) << c.stars;
        const std::vector<std::string> pages = PageContents(ReadAll(file("booklet.pdf")));
        ASSERT_EQ(static_cast<int>(pages.size()), result.pages) << c.stars;
        const std::string last = "(Page " + std::to_string(c.listPages) + " of " + std::to_string(c.listPages) + ")";
        EXPECT_NE(pages[static_cast<std::size_t>(c.listPages - 1)].find(last), std::string::npos) << c.stars;
        // The page right after the list is the first sheet; it has no "(Page " footer, which only
        // list pages carry.
        EXPECT_EQ(pages[static_cast<std::size_t>(c.listPages)].find("(Page "), std::string::npos) << c.stars;
    }
}

// One sheet code: a star's pages in the booklet draw what its own sheet draws.
TEST_F(BookletTest, EachSheetIsTheSingleSheet) {
    const std::vector<TBookletStar> list = stars(2);
    write(list);
    const std::vector<std::string> booklet = PageContents(ReadAll(file("booklet.pdf")));
    const std::vector<std::string> single =
        PageContents(datasheet::DataSheetBytes(list[1].values, {.title = "Booklet", .linkAddress = ""}));
    ASSERT_EQ(single.size(), 2u);
    ASSERT_EQ(booklet.size(), 4u);
    // Pages 2 and 3 follow the list page and star 1's single page, so they are star 2's two sheet
    // pages.
    EXPECT_EQ(booklet[2], single[0]);
    EXPECT_EQ(booklet[3], single[1]);
}

TEST_F(BookletTest, CancelLeavesNoFileAndTheOldOneAsItWas) {
    std::ofstream(file("booklet.pdf")) << "old";
    std::vector<std::size_t> told;
    // Returning false from the callback asks for a stop. It answers true after star 1 and false
    // after star 2, so it is told 1 and 2 and never 3.
    const datasheet::TBookletResult result = write(stars(4), [&](std::size_t done, std::size_t total) {
        told.push_back(done);
        EXPECT_EQ(total, 4u);
        return done < 2;
    });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(told, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(ReadAll(file("booklet.pdf")), "old");
    // Only the old file is left: the partly written booklet did not replace it and did not stay
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// A sheet that cannot be made (its chart failing here) ends the booklet with
// that sheet's message; the older document stays and no temporary file does.
TEST_F(BookletTest, AFailingSheetEndsItWithItsMessageAndNoFile) {
    std::ofstream(file("booklet.pdf")) << "old";
    const auto failingChart = [](const TBookletStar& star, datasheet::TDataSheetDocument&) {
        // The chart callback runs for each star; throwing for HR 3 stops the booklet, and the same
        // exception and text reach the caller.
        if (star.hr == 3) throw std::runtime_error("The chart of HR 3 could not be drawn.");
    };
    try {
        datasheet::WriteBooklet(stars(4), {.title = "Booklet", .subtitle = "", .linkAddress = ""}, failingChart, {},
                                file("booklet.pdf"));
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The chart of HR 3 could not be drawn.");
    }
    EXPECT_EQ(ReadAll(file("booklet.pdf")), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// The temporary file beside a name of 250 characters would need a name
// longer than the file system allows: the booklet cannot be written, which
// is a failure naming the file and the reason, never a cancel.
TEST_F(BookletTest, ABookletThatCannotBeWrittenIsAnErrorNotACancel) {
    // 246 letters plus ".pdf" make a file name of 250 characters.
    const std::string name = file(std::string(246, 'b') + ".pdf");
    try {
        const datasheet::TBookletResult result =
            datasheet::WriteBooklet(stars(2), {.title = "Booklet", .subtitle = "", .linkAddress = ""}, {}, {}, name);
        ADD_FAILURE() << "no exception; cancelled: " << result.cancelled;
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), "The PDF document \"" + name + "\" could not be written: the name is too long.");
    }
    // Nothing was created, not even the temporary file.
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(BookletTest, RefusesAnEmptyListAndUnusableNamesWithoutAFile) {
    // An empty star list is an invalid argument. A name in a folder that does not exist, or a name
    // that is itself a folder, fails at writing with a runtime error.
    EXPECT_THROW(write({}), std::invalid_argument);
    EXPECT_THROW(datasheet::WriteBooklet(stars(1), {}, {}, {}, file("no/such/folder/b.pdf")), std::runtime_error);
    EXPECT_THROW(datasheet::WriteBooklet(stars(1), {}, {}, {}, folder_.string()), std::runtime_error);
    EXPECT_TRUE(fs::is_empty(folder_));
}

// The proposed file is named after the search, as the title is, and is a
// name every desktop can hold.
TEST(BookletFileNameTest, NamesTheFileAfterTheSearch) {
    const struct {
        std::string search, fileName;
    } cases[] = {
        {"Lyra", "Booklet - Lyra.pdf"},
        {"HR 7001", "Booklet - HR 7001.pdf"},
        {"", "Booklet - all stars.pdf"},
        {"a/b\\c:d*e?f\"g<h>i|j", "Booklet - a_b_c_d_e_f_g_h_i_j.pdf"},
        {"x\ty\x7F", "Booklet - x_y_.pdf"},
        {"Alpha Centauri ÄÖ", "Booklet - Alpha Centauri ÄÖ.pdf"},
    };
    // Characters that some file systems forbid, and control characters such as tab and DEL, each
    // become an underscore. Letters outside ASCII are kept, and an empty search is named "all
    // stars".
    for (const auto& c : cases) EXPECT_EQ(datasheet::BookletFileName(c.search), c.fileName) << c.search;
}

}  // namespace
