/*
 * Tests the result-list export against two special targets, a FIFO and a folder. SetUp builds a
 * one-star catalogue, points the queries at its data folder and runs an empty search so the plan's
 * first column is ready. exportTo calls ExportResultList with a chooser that returns the given
 * path and a reporter that appends each message to reported. A success returns the chosen path and
 * leaves reported empty; a refusal returns an empty string and leaves the reason in reported.
 */
#include "catalogue/ui/ResultExport.h"

#include "catalogue/CatalogueFixture.h"
#include "catalogue/CatalogueQueries.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// "Export list..." writes where the user points it as every file of the
// program is written: into a FIFO, which stays one, and not over a folder,
// which is reported with the reason.

namespace {

namespace fs = std::filesystem;

class ResultExportTest : public testing::Test {
protected:
    // The queries must be configured before SearchCatalogue runs on them; the empty search text
    // gives the plan whose firstColumn exportTo passes on.
    void SetUp() override {
        fixture.create({Star(2061, "Betelgeuse", "*a", 58, "Ori", 0.5)});
        queries.ConfigureCatalogue(fixture.dataFolder());
        plan = catalogue::SearchCatalogue(queries, "");
    }

    // The first lambda stands in for the file dialog and returns the path given; the second
    // gathers messages, so a test can check both the returned name and the reported text.
    std::string exportTo(const std::string& file) {
        return ExportResultList(
            queries, plan.firstColumn, [&](const QString&) { return QString::fromStdString(file); },
            [&](const QString& message) { reported += message.toStdString(); });
    }

    CatalogueFixture fixture;
    catalogue::TCatalogueQueries queries;
    catalogue::TSearchPlan plan;
    std::string reported;
};

TEST_F(ResultExportTest, AFifoGetsTheListAndStaysAFifo) {
    const std::string fifo = fixture.dataFolder() + "list.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader opens with O_NONBLOCK before the export, so this open does not wait for a writer,
    // and the export's write side finds a reader instead of blocking.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(exportTo(fifo), fifo);
    // read asks for at most 4095 bytes, which keeps the zeroed last byte as a terminator so the
    // text can be searched as a C string.
    char received[4096] = {};
    const ssize_t got = ::read(reader, received, sizeof received - 1);
    ::close(reader);
    EXPECT_TRUE(reported.empty()) << reported;
    EXPECT_GT(got, 0);
    EXPECT_NE(std::string(received).find("Betelgeuse"), std::string::npos) << received;
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(ResultExportTest, AFolderIsReportedWithTheReason) {
    const std::string folder = fixture.dataFolder() + "lists";
    fs::create_directory(folder);
    EXPECT_EQ(exportTo(folder), "");
    EXPECT_EQ(reported, "The list could not be written to \"" + folder + "\": it is a folder.");
    // The folder must still be a folder afterwards, so the refusal comes before anything is
    // written at that path.
    EXPECT_TRUE(fs::is_directory(folder));
}

}  // namespace
