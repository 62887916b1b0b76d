// The Tonight window's filters and sort order in bsc.ini: kept across a
// restart, and each damaged value alone falling back to its default.

#include "config/FreeBase.h"
#include "observing/TonightSettings.h"
#include "support/ReopenedSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using observing::TTonightColumn;
using observing::TTonightKind;
using observing::TTonightView;
using TonightSettingsTest = testsupport::ReopenedSettingsTest;

// Builds the full entry name by joining observing::TonightSettingsKey and the value's name with a
// backslash, so key("Kinds") reads the same entry that SaveTonightView writes.
std::string key(const char* name) { return std::string(observing::TonightSettingsKey) + "\\" + name; }

// Every value away from its default.
TTonightView changedView() {
    // Starts from a default view and changes every field; magnitude and magnitudeLimit share 6.5
    // so the limit that is on and the remembered value agree, and the three kinds are listed in
    // the order the stored text must keep.
    TTonightView view;
    view.criteria.minimumAltitude = 45;
    view.criteria.minimumMinutes = 135;
    view.criteria.darkness = observing::TDarkness::Astronomical;
    view.criteria.moonless = true;
    view.criteria.magnitudeLimit = 6.5;
    view.magnitude = 6.5;
    view.criteria.kinds = {TTonightKind::Planet, TTonightKind::Moon, TTonightKind::Galaxy};
    view.criteria.constellation = "Ori";
    view.sortColumn = TTonightColumn::Magnitude;
    view.descending = true;
    return view;
}

// Compares field by field rather than whole views, so a failing run names the one value that did
// not come back.
void expectSame(const TTonightView& read, const TTonightView& expected) {
    EXPECT_EQ(read.criteria.minimumAltitude, expected.criteria.minimumAltitude);
    EXPECT_EQ(read.criteria.minimumMinutes, expected.criteria.minimumMinutes);
    EXPECT_EQ(read.criteria.darkness, expected.criteria.darkness);
    EXPECT_EQ(read.criteria.moonless, expected.criteria.moonless);
    EXPECT_EQ(read.criteria.magnitudeLimit, expected.criteria.magnitudeLimit);
    EXPECT_EQ(read.magnitude, expected.magnitude);
    EXPECT_EQ(read.criteria.kinds, expected.criteria.kinds);
    EXPECT_EQ(read.criteria.constellation, expected.criteria.constellation);
    EXPECT_EQ(read.sortColumn, expected.sortColumn);
    EXPECT_EQ(read.descending, expected.descending);
}

TEST_F(TonightSettingsTest, TheFiltersAndSortOrderComeBackAfterARestart) {
    open();
    // A new file holds no Tonight entries, so loading must give a default-constructed view.
    expectSame(observing::LoadTonightView(*store_), TTonightView{});

    observing::SaveTonightView(*store_, changedView());
    // Reopening drops whatever the store held in memory, so the load below sees only what reached
    // bsc.ini.
    reopen();
    expectSame(observing::LoadTonightView(*store_), changedView());
    // Kinds are stored as lower-case words joined by commas, in the order they were set.
    EXPECT_EQ(store_->ReadString(key("Kinds"), ""), "planet,moon,galaxy");
    // The magnitude is written with a dot as its decimal separator.
    EXPECT_EQ(store_->ReadString(key("Magnitude"), ""), "6.5");

    // A limit switched off keeps its value for the next time it is on;
    // every kind is kept as every kind, not as the kinds of today.
    TTonightView off = changedView();
    // The limit is off while the remembered magnitude moves to 3, so the round trip must keep 3
    // even though no limit applies.
    off.criteria.magnitudeLimit.reset();
    off.magnitude = 3;
    off.criteria.kinds.clear();
    observing::SaveTonightView(*store_, off);
    reopen();
    expectSame(observing::LoadTonightView(*store_), off);
    EXPECT_EQ(store_->ReadString(key("Kinds"), ""), "all");
}

// A value edited by hand or left by another version: that one value is the
// default again, the others stay as saved.
TEST_F(TonightSettingsTest, ADamagedValueFallsBackAloneToItsDefault) {
    using Store = config::TFreeBase;
    // Each case pairs one write that spoils a single entry after a good save with the edit that
    // turns changedView into what must then load. From these edits the defaults are altitude 30,
    // 60 minutes, nautical darkness, moon not required, sorting by Best ascending, every kind and
    // no constellation. A spoiled magnitude leaves the limit on at 4, while a spoiled limit switch
    // only turns the limit off.
    const struct {
        const char* what;
        std::function<void(Store&)> damage;
        std::function<void(TTonightView&)> expected;  // the saved view with that value at its default
    } cases[] = {
        {"altitude above the control's range", [](Store& s) { s.WriteInteger(key("Min Altitude"), 90); },
         [](TTonightView& v) { v.criteria.minimumAltitude = 30; }},
        {"negative altitude", [](Store& s) { s.WriteInteger(key("Min Altitude"), -5); },
         [](TTonightView& v) { v.criteria.minimumAltitude = 30; }},
        {"more minutes than a day", [](Store& s) { s.WriteInteger(key("Min Minutes"), 1441); },
         [](TTonightView& v) { v.criteria.minimumMinutes = 60; }},
        {"unknown darkness", [](Store& s) { s.WriteString(key("Darkness"), "pitch black"); },
         [](TTonightView& v) { v.criteria.darkness = observing::TDarkness::Nautical; }},
        {"moonless neither 0 nor 1", [](Store& s) { s.WriteInteger(key("Moonless"), 7); },
         [](TTonightView& v) { v.criteria.moonless = false; }},
        {"magnitude not a number", [](Store& s) { s.WriteString(key("Magnitude"), "bright"); },
         [](TTonightView& v) { v.magnitude = 4, v.criteria.magnitudeLimit = 4; }},
        {"magnitude with a comma", [](Store& s) { s.WriteString(key("Magnitude"), "6,5"); },
         [](TTonightView& v) { v.magnitude = 4, v.criteria.magnitudeLimit = 4; }},
        {"magnitude fainter than the control", [](Store& s) { s.WriteString(key("Magnitude"), "25"); },
         [](TTonightView& v) { v.magnitude = 4, v.criteria.magnitudeLimit = 4; }},
        {"magnitude not finite", [](Store& s) { s.WriteString(key("Magnitude"), "nan"); },
         [](TTonightView& v) { v.magnitude = 4, v.criteria.magnitudeLimit = 4; }},
        {"limit switch neither 0 nor 1", [](Store& s) { s.WriteInteger(key("Magnitude Limit"), 2); },
         [](TTonightView& v) { v.criteria.magnitudeLimit.reset(); }},
        {"an unknown kind among known ones", [](Store& s) { s.WriteString(key("Kinds"), "star,comet"); },
         [](TTonightView& v) { v.criteria.kinds.clear(); }},
        {"empty kinds", [](Store& s) { s.WriteString(key("Kinds"), ""); },
         [](TTonightView& v) { v.criteria.kinds.clear(); }},
        {"unknown constellation", [](Store& s) { s.WriteString(key("Constellation"), "Xyz"); },
         [](TTonightView& v) { v.criteria.constellation.clear(); }},
        {"unknown sort column", [](Store& s) { s.WriteString(key("Sort Column"), "colour"); },
         [](TTonightView& v) { v.sortColumn = TTonightColumn::Best; }},
        {"sort direction neither 0 nor 1", [](Store& s) { s.WriteInteger(key("Sort Descending"), -1); },
         [](TTonightView& v) { v.descending = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file for each: the store keeps a value of each type under a name.
        if (store_) store_->Close();
        std::filesystem::remove(folder_.path() / "bsc.ini");
        open();
        observing::SaveTonightView(*store_, changedView());
        // The damage goes into the open store after the save, and reopen() reads it back from the
        // file, so the spoiled entry sits beside the good ones.
        c.damage(*store_);
        reopen();
        // The changed view with just the damaged value reset by the case's edit.
        TTonightView expected = changedView();
        c.expected(expected);
        expectSame(observing::LoadTonightView(*store_), expected);
    }
}

}  // namespace
