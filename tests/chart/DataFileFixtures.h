/*
 * Helpers that build sample faint stars and deep-sky objects and turn them into file bytes with
 * the same writers the data files use, returning those bytes as a string.
 */
#pragma once

#include "chart/engine/ChartDataFiles.h"
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/FaintStar.h"
#include "chart/engine/TypedValueWriter.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Small faint-star and deep-sky files for the tests, and the scratch folder
// to put them in.

namespace chart::testing {

namespace fs = std::filesystem;

// The steps 7.25, 23.75 and 0.125 are exact binary fractions, so each star's declination, RA and
// magnitude carry no rounding from the step itself.
inline std::vector<TFaintStar> sampleFaintStars(int count) {
    std::vector<TFaintStar> stars;
    for (int i = 0; i < count; ++i) {
        TFaintStar& star = stars.emplace_back(1000 + i, -60.0 + 7.25 * i, 12.5 + 23.75 * i);
        star.SetMagnitude(6.5 + 0.125 * i);
        star.SetPMDec(-0.001 * i);
        star.SetPMRA(0.0005 * i);
    }
    return stars;
}

// Writes the free text and then the stars, and returns the writer's whole buffer.
inline std::string faintFile(const std::vector<TFaintStar>& stars, std::string_view freeText = "sample") {
    TTypedValueWriter writer;
    WriteFaintStars(writer, freeText, stars);
    return writer.Bytes();
}

// One object of each kind, codes 1..7 in order.
inline std::vector<std::unique_ptr<TDeepSkyObject>> sampleDeepSkyObjects() {
    std::vector<std::unique_ptr<TDeepSkyObject>> objects;
    for (int code = FirstDeepSkyKind; code <= LastDeepSkyKind; ++code) {
        // Object k is named "NGC k00", placed at declination -10k and RA 40k, and given magnitude
        // 5 + k.
        auto object = CreateDeepSkyObject(code, "NGC " + std::to_string(100 * code), -10.0 * code, 40.0 * code);
        object->SetMagnitude(5 + code);
        objects.push_back(std::move(object));
    }
    return objects;
}

inline std::string deepSkyFile(const std::vector<std::unique_ptr<TDeepSkyObject>>& objects,
                               std::string_view freeText = "sample") {
    TTypedValueWriter writer;
    WriteDeepSkyObjects(writer, freeText, objects);
    return writer.Bytes();
}

using testsupport::ScratchFolder;

}  // namespace chart::testing
