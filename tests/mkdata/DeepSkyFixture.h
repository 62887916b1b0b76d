#pragma once

#include "mkdata/DeepSkyDataOutput.h"
#include "mkdata/SourceError.h"

#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/TypedValueReader.h"

#include "MkdataTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The deep-sky converter's fixture: the few-line OpenNGC tables of the
// fixture catalogues and our three tables beside them in a scratch folder.

namespace mkdata::testing {

inline std::vector<std::unique_ptr<chart::TDeepSkyObject>> readDeepSkyFile(const fs::path& path) {
    const std::vector<char> bytes = chart::ReadDataFile(path);
    chart::TTypedValueReader reader(bytes, path.string());
    chart::TDeepSkySlots slots(chart::DeepSkySlotCount);
    const chart::TDataFileContents contents = chart::ReadDeepSkyObjects(reader, slots);
    EXPECT_TRUE(contents.HeaderMatched);
    EXPECT_TRUE(reader.AtEnd());
    slots.resize(static_cast<std::size_t>(contents.Count));
    return slots;
}

// A wrong row of one of our tables and what the message says about it.
struct TableDefect {
    const char* row;
    const char* reason;
};

class DeepSkyDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        copyFixtureCatalogues(scratch.path());
        target = scratch.path() / "deepsky.dat";
        writeText(magnitudes(), "Name;Designation;Magnitude;Source\n"
                                "C041;C 41;0.5;Caldwell list, C 41\n"
                                "NGC4755;C 94;4.2;\"Caldwell list; C 94\"\n");
        writeText(addedObjects(), std::string(AddedObjectsHeader) + "\n");
        writeText(corrections(), std::string(CorrectionsHeader) + "\n");
    }
    static constexpr const char* AddedObjectsHeader = "Name;Other;Kind;RA;Dec;Size;Magnitude;Common names;Source";
    static constexpr const char* CorrectionsHeader = "Name;Field;Value;Source";
    mkdata::DeepSkySources sources() const { return mkdata::DeepSkySources::in(scratch.path(), magnitudes()); }
    fs::path ngc() const { return scratch.path() / "deepsky" / "NGC.csv"; }
    fs::path magnitudes() const { return scratch.path() / "magnitudes.csv"; }
    fs::path addedObjects() const { return scratch.path() / "deepsky-objects.csv"; }
    fs::path corrections() const { return scratch.path() / "deepsky-corrections.csv"; }

    // Each defect written as the third line of the table, after `headAndFirstRow`:
    // the build stops naming the table's line 3 and the reason, and the
    // earlier deepsky.dat stays as it was.
    template <std::size_t N>
    void expectEachDefectRefused(const fs::path& table, const std::string& headAndFirstRow,
                                 const TableDefect (&defects)[N]) {
        for (const TableDefect& defect : defects) {
            writeText(table, headAndFirstRow + "\n" + defect.row + "\n");
            writeText(target, "an earlier deepsky.dat");
            try {
                mkdata::buildDeepSkyData(sources(), target);
                ADD_FAILURE() << "accepted: " << defect.row;
            } catch (const mkdata::SourceError& error) {
                const std::string message = error.what();
                EXPECT_EQ(message.rfind(table.string() + ":3: ", 0), 0u) << message;
                EXPECT_NE(message.find(defect.reason), std::string::npos) << message;
            }
            EXPECT_EQ(readText(target), "an earlier deepsky.dat") << defect.row;
        }
    }

    ScratchFolder scratch;
    fs::path target;
};

}  // namespace mkdata::testing
