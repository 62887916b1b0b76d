/*
 * Tests the deep-sky object classes. CreateDeepSkyObject makes one of seven classes from the kind
 * codes 1 to 7, taking declination before RA. The tests cover each class's defaults, the class
 * relations, Size following the main axis or primary size, and writing with WriteTo and reading
 * back. expectSameObject compares the shared fields and those of each class, and fullObject sets
 * every field away from its default, so a round trip shows any field that is lost.
 */
#include "chart/engine/DeepSkyObjects.h"
#include "chart/engine/TypedValueReader.h"
#include "chart/engine/TypedValueWriter.h"

#include "TypedValueBytes.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

using namespace chart;

struct KindCase {
    int code;
    const char* kindText;
    const std::type_info& type;
};

// Each kind code with its kind text and the class the factory must make.
const KindCase Kinds[] = {
    {1, "open cluster", typeid(TOpenCluster)},
    {2, "open cluster with nebulosity", typeid(TOpenClusterNeb)},
    {3, "globular cluster", typeid(TGlobularCluster)},
    {4, "galaxy", typeid(TGalaxy)},
    {5, "galaxy cluster", typeid(TGalaxyCluster)},
    {6, "planetary nebula", typeid(TPlanetaryNebula)},
    {7, "nebula", typeid(TNebula)},
};

// Both the J2000 and the current place start at the given place, magnitudes start at 99, sizes at
// 0 and the galaxy's position angle at -1; codes 0 and 8 give no object.
TEST(DeepSkyObjects, EachKindStartsWithItsDefaults) {
    for (const KindCase& kind : Kinds) {
        const auto object = CreateDeepSkyObject(kind.code, "NGC 1", -12.5, 210.25);
        ASSERT_TRUE(object) << kind.code;
        EXPECT_EQ(typeid(*object), kind.type);
        EXPECT_EQ(object->KindCode(), kind.code);
        EXPECT_EQ(object->KindText(), kind.kindText);
        EXPECT_EQ(object->Name(), "NGC 1");
        EXPECT_EQ(object->RA2000(), 210.25);
        EXPECT_EQ(object->RA(), 210.25);
        EXPECT_EQ(object->Dec2000(), -12.5);
        EXPECT_EQ(object->Dec(), -12.5);
        EXPECT_EQ(object->Magnitude(), 99);
        EXPECT_EQ(object->Magnitude2(), 99);
        EXPECT_EQ(object->Details(), "");
        EXPECT_EQ(object->AltName(), "");
        EXPECT_EQ(object->Size(), 0);
    }
    TOpenCluster cluster("M 45", 24, 56.75);
    EXPECT_EQ(cluster.ExtraMagnitude(), 99);
    EXPECT_EQ(cluster.ExtraCount(), 0);
    TGalaxy galaxy("M 31", 41, 10.7);
    EXPECT_FALSE(galaxy.HasPositionAngle());
    EXPECT_EQ(galaxy.MajorAxis(), 0);
    EXPECT_EQ(galaxy.MinorAxis(), 0);
    EXPECT_EQ(galaxy.PositionAngle(), -1);
    TPlanetaryNebula planetary("M 57", 33, 283.4);
    EXPECT_EQ(planetary.ExtraMagnitude(), 99);
    EXPECT_EQ(planetary.PrimarySize(), 0);
    EXPECT_EQ(planetary.Size2(), 0);
    EXPECT_FALSE(CreateDeepSkyObject(0, "x", 0, 0));
    EXPECT_FALSE(CreateDeepSkyObject(8, "x", 0, 0));
}

// TOpenClusterNeb derives from TOpenCluster and not the other way round, so casts to TOpenCluster
// below also take kind 2.
TEST(DeepSkyObjects, AnOpenClusterWithNebulosityIsAnOpenCluster) {
    TOpenClusterNeb cluster("NGC 2244", 4.9, 98);
    EXPECT_NE(dynamic_cast<const TOpenCluster*>(static_cast<const TDeepSkyObject*>(&cluster)), nullptr);
    TOpenCluster plain("NGC 2632", 19.7, 130);
    EXPECT_EQ(dynamic_cast<const TOpenClusterNeb*>(static_cast<const TDeepSkyObject*>(&plain)), nullptr);
}

// Setting the major axis or the primary size is what Size then returns.
TEST(DeepSkyObjects, MajorAxisAndPrimarySizeAreTheSize) {
    TGalaxy galaxy("g", 0, 0);
    galaxy.SetMajorAxis(17.8);
    EXPECT_EQ(galaxy.Size(), 17.8);
    TNebula nebula("n", 0, 0);
    nebula.SetPrimarySize(85);
    EXPECT_EQ(nebula.Size(), 85);
    TPlanetaryNebula planetary("p", 0, 0);
    planetary.SetPrimarySize(1.4);
    EXPECT_EQ(planetary.Size(), 1.4);
}

// Every stored field, whatever the kind.
void expectSameObject(const TDeepSkyObject& a, const TDeepSkyObject& b) {
    EXPECT_EQ(typeid(a), typeid(b));
    EXPECT_EQ(a.KindCode(), b.KindCode());
    EXPECT_EQ(a.KindText(), b.KindText());
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.AltName(), b.AltName());
    EXPECT_EQ(a.Details(), b.Details());
    EXPECT_EQ(a.RA2000(), b.RA2000());
    EXPECT_EQ(a.Dec2000(), b.Dec2000());
    EXPECT_EQ(a.RA(), b.RA());
    EXPECT_EQ(a.Dec(), b.Dec());
    EXPECT_EQ(a.Magnitude(), b.Magnitude());
    EXPECT_EQ(a.Magnitude2(), b.Magnitude2());
    EXPECT_EQ(a.Size(), b.Size());
    // This branch also takes kind 2, which is a TOpenCluster.
    if (const auto* x = dynamic_cast<const TOpenCluster*>(&a)) {
        const auto& y = dynamic_cast<const TOpenCluster&>(b);
        EXPECT_EQ(x->ExtraMagnitude(), y.ExtraMagnitude());
        EXPECT_EQ(x->ExtraCount(), y.ExtraCount());
    }
    if (const auto* x = dynamic_cast<const TGalaxy*>(&a)) {
        const auto& y = dynamic_cast<const TGalaxy&>(b);
        EXPECT_EQ(x->HasPositionAngle(), y.HasPositionAngle());
        EXPECT_EQ(x->MajorAxis(), y.MajorAxis());
        EXPECT_EQ(x->MinorAxis(), y.MinorAxis());
        EXPECT_EQ(x->PositionAngle(), y.PositionAngle());
    }
    if (const auto* x = dynamic_cast<const TPlanetaryNebula*>(&a)) {
        const auto& y = dynamic_cast<const TPlanetaryNebula&>(b);
        EXPECT_EQ(x->ExtraMagnitude(), y.ExtraMagnitude());
        EXPECT_EQ(x->PrimarySize(), y.PrimarySize());
        EXPECT_EQ(x->Size2(), y.Size2());
    }
    if (const auto* x = dynamic_cast<const TNebula*>(&a)) {
        const auto& y = dynamic_cast<const TNebula&>(b);
        EXPECT_EQ(x->PrimarySize(), y.PrimarySize());
        EXPECT_EQ(x->Size2(), y.Size2());
    }
}

// An object of the kind with every field away from its default.
std::unique_ptr<TDeepSkyObject> fullObject(int code) {
    auto object = CreateDeepSkyObject(code, "NGC " + std::to_string(1000 + code), -5.25 - code, 83.8 + code);
    object->SetAltName(code == 4 ? "Andromeda Galaxy" : "M " + std::to_string(code));
    // The details carry a non-ASCII character, so the round trip also covers text beyond ASCII.
    object->SetDetails("Café, kind " + std::to_string(code));
    object->SetMagnitude(4.25 + code);
    object->SetMagnitude2(5.5 + code);
    if (auto* cluster = dynamic_cast<TOpenCluster*>(object.get())) {
        cluster->SetSize(23.5);
        cluster->SetExtraMagnitude(6.1);
        cluster->SetExtraCount(300 + code);
    } else if (auto* galaxy = dynamic_cast<TGalaxy*>(object.get())) {
        galaxy->SetMajorAxis(177.8);
        galaxy->SetMinorAxis(69.7);
        galaxy->SetPositionAngle(35);
        galaxy->SetHasPositionAngle(true);
    } else if (auto* planetary = dynamic_cast<TPlanetaryNebula*>(object.get())) {
        planetary->SetPrimarySize(1.43);
        planetary->SetSize2(1.1);
        planetary->SetExtraMagnitude(15.75);
    } else if (auto* nebula = dynamic_cast<TNebula*>(object.get())) {
        nebula->SetPrimarySize(85);
        nebula->SetSize2(60);
    } else {
        object->SetSize(13.8 + code);
    }
    return object;
}

// ReadDeepSkyEntry reads the kind code and then the object, and AtEnd shows it took exactly the
// bytes WriteTo wrote.
TEST(DeepSkyObjects, WrittenAndReadBackThroughTheKindCodeEveryKindIsEqual) {
    for (const KindCase& kind : Kinds) {
        const auto original = fullObject(kind.code);
        TTypedValueWriter writer;
        original->WriteTo(writer);
        TTypedValueReader reader({writer.Bytes().data(), writer.Bytes().size()}, "entry");
        const auto copy = ReadDeepSkyEntry(reader);
        EXPECT_TRUE(reader.AtEnd()) << kind.code;
        ASSERT_TRUE(copy);
        SCOPED_TRACE(kind.kindText);
        expectSameObject(*original, *copy);
    }
}

// Though a TOpenClusterNeb is a TOpenCluster, it must be written as kind 2 so that reading back
// makes the class with nebulosity.
TEST(DeepSkyObjects, AnOpenClusterWithNebulosityIsWrittenAsKindTwo) {
    TOpenClusterNeb cluster("NGC 2244", 4.9, 98);
    TTypedValueWriter writer;
    cluster.WriteTo(writer);
    EXPECT_EQ(writer.Bytes().substr(0, 2), std::string("\x02\x02", 2));
}

// The record is built by hand for ReadDeepSkyObject, which takes kind 4 separately and reads three
// short strings, four extended floats, a double and two 16-bit integers. Only -1 means no position
// angle; 0 is a real angle.
TEST(DeepSkyObjects, AGalaxyHasAPositionAngleWhenItIsNotNegative) {
    for (const int angle : {-1, 0, 179}) {
        TypedValueBytes bytes;
        bytes.shortString("NGC 224").shortString("M 31").shortString("Sb");
        bytes.extended(10.68L).extended(41.27L).extended(3.44L).extended(4.29L);
        bytes.float64(69.7).int16(178).int16(static_cast<std::int16_t>(angle));
        // Sizes given as a double and as an integer read like any float.
        TTypedValueReader reader({bytes.str().data(), bytes.str().size()}, "galaxy");
        const auto galaxy = ReadDeepSkyObject(4, reader);
        const auto& g = dynamic_cast<const TGalaxy&>(*galaxy);
        EXPECT_EQ(g.HasPositionAngle(), angle >= 0);
        EXPECT_EQ(g.PositionAngle(), angle);
        EXPECT_EQ(g.MinorAxis(), 69.7);
        // The first 16-bit integer is the major axis, and Size follows it.
        EXPECT_EQ(g.MajorAxis(), 178);
        EXPECT_EQ(g.Size(), 178);
        // The expected places are the long double literals narrowed to double, so the check is
        // exact.
        EXPECT_EQ(g.RA(), static_cast<double>(10.68L));
        EXPECT_EQ(g.Dec(), static_cast<double>(41.27L));
    }
}

// Each code outside 1 to 7 raises TReadError with a message that names the code; a code that is
// accepted is reported as a failure.
TEST(DeepSkyObjects, AKindCodeOutsideOneToSevenIsAReadError) {
    for (const int code : {0, 8, -1, 127}) {
        const std::string bytes = TypedValueBytes().int8(static_cast<std::int8_t>(code)).shortString("NGC 1").str();
        TTypedValueReader reader({bytes.data(), bytes.size()}, "deepsky.dat");
        try {
            ReadDeepSkyEntry(reader);
            ADD_FAILURE() << "kind " << code << " accepted";
        } catch (const TReadError& error) {
            EXPECT_NE(std::string(error.what()).find("unknown deep-sky kind " + std::to_string(code)), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
