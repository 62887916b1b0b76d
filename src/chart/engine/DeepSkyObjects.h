#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The deep-sky objects of deepsky.dat. Seven kinds, each with its code in
// the file; the chart tells them apart by class. TOpenClusterNeb is a
// TOpenCluster, so a class test for open clusters is true for it as well.
// Angles in degrees, sizes in arcminutes, magnitude 99 = unknown.

namespace chart {

class TTypedValueReader;
class TTypedValueWriter;

class TDeepSkyObject {
public:
    virtual ~TDeepSkyObject() = default;
    TDeepSkyObject(const TDeepSkyObject&) = delete;
    TDeepSkyObject& operator=(const TDeepSkyObject&) = delete;

    // The code that precedes the object's record in the file (1..7).
    virtual int KindCode() const = 0;
    // The kind code, the common part and the kind's tail.
    virtual void WriteTo(TTypedValueWriter& writer) const;

    double RA2000() const { return ra2000_; }
    double Dec() const { return dec_; }
    double Magnitude() const { return magnitude_; }
    double RA() const { return ra_; }
    double Dec2000() const { return dec2000_; }
    // Carried, not used by the chart.
    double Magnitude2() const { return magnitude2_; }
    const std::string& Details() const { return details_; }
    const std::string& Name() const { return name_; }
    const std::string& AltName() const { return altName_; }
    // The kind in words; never stored in the file.
    std::string_view KindText() const { return kindText_; }
    // Major dimension, 0 = unknown.
    double Size() const { return size_; }

    void SetMagnitude(double value) { magnitude_ = value; }
    void SetMagnitude2(double value) { magnitude2_ = value; }
    void SetDetails(std::string value) { details_ = std::move(value); }
    void SetAltName(std::string value) { altName_ = std::move(value); }
    void SetSize(double value) { size_ = value; }

    // RA and Dec for the Julian date: precession only, no proper motion.
    void UpdateToEpoch(double jd);

protected:
    TDeepSkyObject(std::string name, double dec, double ra, std::string_view kindText);
    // Reads the common part of the record.
    TDeepSkyObject(TTypedValueReader& reader, std::string_view kindText);

private:
    double ra2000_;
    double dec_;
    double magnitude_ = 99;
    double ra_;
    double dec2000_;
    double magnitude2_ = 99;
    std::string details_;
    std::string name_;
    std::string altName_;
    std::string_view kindText_;
    double size_ = 0;
};

class TOpenCluster : public TDeepSkyObject {
public:
    TOpenCluster(std::string name, double dec, double ra);
    explicit TOpenCluster(TTypedValueReader& reader);
    int KindCode() const override { return 1; }
    void WriteTo(TTypedValueWriter& writer) const override;

    double ExtraMagnitude() const { return extraMagnitude_; }
    std::int32_t ExtraCount() const { return extraCount_; }
    void SetExtraMagnitude(double value) { extraMagnitude_ = value; }
    void SetExtraCount(std::int32_t value) { extraCount_ = value; }

protected:
    TOpenCluster(std::string name, double dec, double ra, std::string_view kindText);
    TOpenCluster(TTypedValueReader& reader, std::string_view kindText);

private:
    double extraMagnitude_ = 99;
    std::int32_t extraCount_ = 0;
};

class TOpenClusterNeb : public TOpenCluster {
public:
    TOpenClusterNeb(std::string name, double dec, double ra);
    explicit TOpenClusterNeb(TTypedValueReader& reader);
    int KindCode() const override { return 2; }
    void WriteTo(TTypedValueWriter& writer) const override;
};

class TGlobularCluster : public TDeepSkyObject {
public:
    TGlobularCluster(std::string name, double dec, double ra);
    explicit TGlobularCluster(TTypedValueReader& reader);
    int KindCode() const override { return 3; }
    void WriteTo(TTypedValueWriter& writer) const override;
};

class TGalaxy : public TDeepSkyObject {
public:
    TGalaxy(std::string name, double dec, double ra);
    explicit TGalaxy(TTypedValueReader& reader);
    int KindCode() const override { return 4; }
    void WriteTo(TTypedValueWriter& writer) const override;

    bool HasPositionAngle() const { return hasPositionAngle_; }
    double MajorAxis() const { return majorAxis_; }
    double MinorAxis() const { return minorAxis_; }
    // Whole degrees, −1 = unknown.
    std::int32_t PositionAngle() const { return positionAngle_; }

    void SetHasPositionAngle(bool value) { hasPositionAngle_ = value; }
    // Also the object's Size.
    void SetMajorAxis(double value);
    void SetMinorAxis(double value) { minorAxis_ = value; }
    void SetPositionAngle(std::int32_t value) { positionAngle_ = value; }

private:
    bool hasPositionAngle_ = false;
    double majorAxis_ = 0;
    double minorAxis_ = 0;
    std::int32_t positionAngle_ = -1;
};

class TGalaxyCluster : public TDeepSkyObject {
public:
    TGalaxyCluster(std::string name, double dec, double ra);
    explicit TGalaxyCluster(TTypedValueReader& reader);
    int KindCode() const override { return 5; }
    void WriteTo(TTypedValueWriter& writer) const override;
};

class TPlanetaryNebula : public TDeepSkyObject {
public:
    TPlanetaryNebula(std::string name, double dec, double ra);
    explicit TPlanetaryNebula(TTypedValueReader& reader);
    int KindCode() const override { return 6; }
    void WriteTo(TTypedValueWriter& writer) const override;

    double ExtraMagnitude() const { return extraMagnitude_; }
    double PrimarySize() const { return primarySize_; }
    double Size2() const { return size2_; }
    void SetExtraMagnitude(double value) { extraMagnitude_ = value; }
    // Also the object's Size.
    void SetPrimarySize(double value);
    void SetSize2(double value) { size2_ = value; }

private:
    double extraMagnitude_ = 99;
    double primarySize_ = 0;
    double size2_ = 0;
};

class TNebula : public TDeepSkyObject {
public:
    TNebula(std::string name, double dec, double ra);
    explicit TNebula(TTypedValueReader& reader);
    int KindCode() const override { return 7; }
    void WriteTo(TTypedValueWriter& writer) const override;

    double PrimarySize() const { return primarySize_; }
    double Size2() const { return size2_; }
    // Also the object's Size.
    void SetPrimarySize(double value);
    void SetSize2(double value) { size2_ = value; }

private:
    double primarySize_ = 0;
    double size2_ = 0;
};

// The kinds by code, standing in for class references: a kind's two
// constructors reached through its code.
inline constexpr int FirstDeepSkyKind = 1;
inline constexpr int LastDeepSkyKind = 7;

// nullptr when the code is outside 1..7.
std::unique_ptr<TDeepSkyObject> CreateDeepSkyObject(int kindCode, std::string name, double dec, double ra);
std::unique_ptr<TDeepSkyObject> ReadDeepSkyObject(int kindCode, TTypedValueReader& reader);

// Reads a kind code and the record after it; a code outside 1..7 is a read
// error, since the record's length cannot be known.
std::unique_ptr<TDeepSkyObject> ReadDeepSkyEntry(TTypedValueReader& reader);

}  // namespace chart
