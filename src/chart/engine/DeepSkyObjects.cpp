/*
 * Builds, reads and writes the seven kinds of deep-sky records. A record is a kind code, a common
 * part read by the base reader constructor, then a tail that each kind's constructor reads once
 * the base has run. WriteTo emits the fields in the same order the constructors read them. Each
 * kind copies its main dimension into the shared Size. A table indexed by kind code minus one
 * holds a creator and a reader per class, and CreateDeepSkyObject, ReadDeepSkyObject and
 * ReadDeepSkyEntry all reach the classes through it.
 */
#include "chart/engine/DeepSkyObjects.h"

#include "chart/engine/EpochPlace.h"
#include "chart/engine/TypedValueReader.h"
#include "chart/engine/TypedValueWriter.h"

#include <array>

namespace chart {

namespace {

// Static storage: kindText_ is a string_view into these, so it stays valid for every object.
constexpr std::string_view DeepSkyObjectText = "deep sky object";
constexpr std::string_view OpenClusterText = "open cluster";
constexpr std::string_view OpenClusterNebText = "open cluster with nebulosity";
constexpr std::string_view GlobularClusterText = "globular cluster";
constexpr std::string_view GalaxyText = "galaxy";
constexpr std::string_view GalaxyClusterText = "galaxy cluster";
constexpr std::string_view PlanetaryNebulaText = "planetary nebula";
constexpr std::string_view NebulaText = "nebula";

}  // namespace

// --- the common part ------------------------------------------------------------

TDeepSkyObject::TDeepSkyObject(std::string name, double dec, double ra, std::string_view kindText)
    : ra2000_(ra), dec_(dec), ra_(ra), dec2000_(dec), name_(std::move(name)), kindText_(kindText) {}

// The statements keep the file's order, which differs from the fields'.
TDeepSkyObject::TDeepSkyObject(TTypedValueReader& reader, std::string_view kindText)
    : TDeepSkyObject(std::string(), 0, 0, DeepSkyObjectText) {
    name_ = reader.ReadString();
    altName_ = reader.ReadString();
    details_ = reader.ReadString();
    ra2000_ = reader.ReadFloat();
    dec2000_ = reader.ReadFloat();
    magnitude_ = reader.ReadFloat();
    magnitude2_ = reader.ReadFloat();
    // The place at the epoch starts as the J2000.0 place until UpdateToEpoch runs.
    ra_ = ra2000_;
    dec_ = dec2000_;
    // The delegated constructor set the generic text; here the kind's own text replaces it.
    kindText_ = kindText;
}

// KindCode is virtual, so a TOpenClusterNeb written through TOpenCluster::WriteTo still writes 2.
// Each kind's WriteTo calls this first, then appends its tail.
void TDeepSkyObject::WriteTo(TTypedValueWriter& writer) const {
    writer.WriteInteger(KindCode());
    writer.WriteString(name_);
    writer.WriteString(altName_);
    writer.WriteString(details_);
    writer.WriteFloat(ra2000_);
    writer.WriteFloat(dec2000_);
    writer.WriteFloat(magnitude_);
    writer.WriteFloat(magnitude2_);
}

// Always precesses from the stored J2000.0 place, so repeated calls for different dates do not
// accumulate; magnitudes and the J2000.0 place stay unchanged.
void TDeepSkyObject::UpdateToEpoch(double jd) {
    const TSkyPlace place = PrecessedFromJ2000(ra2000_, dec2000_, jd);
    ra_ = place.RA;
    dec_ = place.Dec;
}

// --- open clusters --------------------------------------------------------------

TOpenCluster::TOpenCluster(std::string name, double dec, double ra)
    : TOpenCluster(std::move(name), dec, ra, OpenClusterText) {}

// Passes its kind text to the protected constructor, which TOpenClusterNeb also uses to read the
// identical tail under its own text.
TOpenCluster::TOpenCluster(TTypedValueReader& reader) : TOpenCluster(reader, OpenClusterText) {}

TOpenCluster::TOpenCluster(std::string name, double dec, double ra, std::string_view kindText)
    : TDeepSkyObject(std::move(name), dec, ra, kindText) {}

TOpenCluster::TOpenCluster(TTypedValueReader& reader, std::string_view kindText)
    : TDeepSkyObject(reader, kindText) {
    // Tail order is size, extra magnitude, then count, matching WriteTo below; a change to one
    // needs the same change to the other.
    SetSize(reader.ReadFloat());
    extraMagnitude_ = reader.ReadFloat();
    extraCount_ = reader.ReadInteger();
}

void TOpenCluster::WriteTo(TTypedValueWriter& writer) const {
    TDeepSkyObject::WriteTo(writer);
    writer.WriteFloat(Size());
    writer.WriteFloat(extraMagnitude_);
    writer.WriteInteger(extraCount_);
}

TOpenClusterNeb::TOpenClusterNeb(std::string name, double dec, double ra)
    : TOpenCluster(std::move(name), dec, ra, OpenClusterNebText) {}

TOpenClusterNeb::TOpenClusterNeb(TTypedValueReader& reader) : TOpenCluster(reader, OpenClusterNebText) {}

// The same record as an open cluster; the code written is this kind's own.
void TOpenClusterNeb::WriteTo(TTypedValueWriter& writer) const { TOpenCluster::WriteTo(writer); }

// --- globular clusters and galaxy clusters -------------------------------------------

TGlobularCluster::TGlobularCluster(std::string name, double dec, double ra)
    : TDeepSkyObject(std::move(name), dec, ra, GlobularClusterText) {}

// The tail of a globular cluster is only its size; a galaxy cluster's tail is the same.
TGlobularCluster::TGlobularCluster(TTypedValueReader& reader) : TDeepSkyObject(reader, GlobularClusterText) {
    SetSize(reader.ReadFloat());
}

void TGlobularCluster::WriteTo(TTypedValueWriter& writer) const {
    TDeepSkyObject::WriteTo(writer);
    writer.WriteFloat(Size());
}

TGalaxyCluster::TGalaxyCluster(std::string name, double dec, double ra)
    : TDeepSkyObject(std::move(name), dec, ra, GalaxyClusterText) {}

TGalaxyCluster::TGalaxyCluster(TTypedValueReader& reader) : TDeepSkyObject(reader, GalaxyClusterText) {
    SetSize(reader.ReadFloat());
}

void TGalaxyCluster::WriteTo(TTypedValueWriter& writer) const {
    TDeepSkyObject::WriteTo(writer);
    writer.WriteFloat(Size());
}

// --- galaxies ---------------------------------------------------------------------------

TGalaxy::TGalaxy(std::string name, double dec, double ra) : TDeepSkyObject(std::move(name), dec, ra, GalaxyText) {}

TGalaxy::TGalaxy(TTypedValueReader& reader) : TDeepSkyObject(reader, GalaxyText) {
    // Minor axis comes before major axis in the file. SetMajorAxis also sets Size.
    minorAxis_ = reader.ReadFloat();
    SetMajorAxis(reader.ReadFloat());
    positionAngle_ = reader.ReadInteger();
    // hasPositionAngle_ is not written; it is derived from the sign of the angle, so −1 or any
    // negative value reads as "no position angle".
    hasPositionAngle_ = positionAngle_ >= 0;
}

// Keeps Size equal to the major axis. A later SetSize alone changes Size but not majorAxis_, and
// majorAxis_ is what WriteTo writes.
void TGalaxy::SetMajorAxis(double value) {
    majorAxis_ = value;
    SetSize(value);
}

void TGalaxy::WriteTo(TTypedValueWriter& writer) const {
    TDeepSkyObject::WriteTo(writer);
    writer.WriteFloat(minorAxis_);
    writer.WriteFloat(majorAxis_);
    writer.WriteInteger(positionAngle_);
}

// --- nebulae ------------------------------------------------------------------------------

TPlanetaryNebula::TPlanetaryNebula(std::string name, double dec, double ra)
    : TDeepSkyObject(std::move(name), dec, ra, PlanetaryNebulaText) {}

TPlanetaryNebula::TPlanetaryNebula(TTypedValueReader& reader) : TDeepSkyObject(reader, PlanetaryNebulaText) {
    // Second size precedes the primary size in the file; only the primary becomes Size.
    size2_ = reader.ReadFloat();
    SetPrimarySize(reader.ReadFloat());
    extraMagnitude_ = reader.ReadFloat();
}

void TPlanetaryNebula::SetPrimarySize(double value) {
    primarySize_ = value;
    SetSize(value);
}

void TPlanetaryNebula::WriteTo(TTypedValueWriter& writer) const {
    TDeepSkyObject::WriteTo(writer);
    writer.WriteFloat(size2_);
    writer.WriteFloat(primarySize_);
    writer.WriteFloat(extraMagnitude_);
}

TNebula::TNebula(std::string name, double dec, double ra) : TDeepSkyObject(std::move(name), dec, ra, NebulaText) {}

// Same layout as a planetary nebula's tail, without the extra magnitude.
TNebula::TNebula(TTypedValueReader& reader) : TDeepSkyObject(reader, NebulaText) {
    size2_ = reader.ReadFloat();
    SetPrimarySize(reader.ReadFloat());
}

void TNebula::SetPrimarySize(double value) {
    primarySize_ = value;
    SetSize(value);
}

void TNebula::WriteTo(TTypedValueWriter& writer) const {
    TDeepSkyObject::WriteTo(writer);
    writer.WriteFloat(size2_);
    writer.WriteFloat(primarySize_);
}

// --- the kinds by code --------------------------------------------------------------------

namespace {

struct TDeepSkyClass {
    // A kind's two constructors as plain function pointers, one building from a place and one
    // reading a record.
    std::unique_ptr<TDeepSkyObject> (*create)(std::string name, double dec, double ra);
    std::unique_ptr<TDeepSkyObject> (*read)(TTypedValueReader& reader);
};

template <typename Kind>
constexpr TDeepSkyClass classOf() {
    // Captureless lambdas convert to function pointers, which lets the table below be constexpr.
    return {[](std::string name, double dec, double ra) -> std::unique_ptr<TDeepSkyObject> {
                return std::make_unique<Kind>(std::move(name), dec, ra);
            },
            [](TTypedValueReader& reader) -> std::unique_ptr<TDeepSkyObject> {
                return std::make_unique<Kind>(reader);
            }};
}

// Index = kind code − 1.
constexpr std::array<TDeepSkyClass, LastDeepSkyKind> DeepSkyClasses = {
    classOf<TOpenCluster>(),   classOf<TOpenClusterNeb>(),  classOf<TGlobularCluster>(), classOf<TGalaxy>(),
    classOf<TGalaxyCluster>(), classOf<TPlanetaryNebula>(), classOf<TNebula>(),
};

const TDeepSkyClass* classFor(int kindCode) {
    // Codes such as 0 or 8 give nullptr. Code 4 gives index 3, TGalaxy; the table's order must
    // match each class's KindCode.
    if (kindCode < FirstDeepSkyKind || kindCode > LastDeepSkyKind) return nullptr;
    return &DeepSkyClasses[static_cast<std::size_t>(kindCode - FirstDeepSkyKind)];
}

}  // namespace

std::unique_ptr<TDeepSkyObject> CreateDeepSkyObject(int kindCode, std::string name, double dec, double ra) {
    const TDeepSkyClass* kind = classFor(kindCode);
    // An unknown code yields nullptr and builds nothing.
    return kind ? kind->create(std::move(name), dec, ra) : nullptr;
}

std::unique_ptr<TDeepSkyObject> ReadDeepSkyObject(int kindCode, TTypedValueReader& reader) {
    const TDeepSkyClass* kind = classFor(kindCode);
    return kind ? kind->read(reader) : nullptr;
}

std::unique_ptr<TDeepSkyObject> ReadDeepSkyEntry(TTypedValueReader& reader) {
    const std::int32_t code = reader.ReadInteger();
    std::unique_ptr<TDeepSkyObject> object = ReadDeepSkyObject(code, reader);
    // After Fail, the null object is still returned to the caller.
    if (!object) reader.Fail("unknown deep-sky kind " + std::to_string(code) + " (kinds are 1 to 7)");
    return object;
}

}  // namespace chart
