#pragma once

#include <cstdint>

// A star of faint.dat: position, magnitude and proper motion. Angles in
// degrees, proper motions in degrees per Julian year.

namespace chart {

class TTypedValueReader;

class TFaintStar {
public:
    // Place at the epoch = the J2000.0 place, no proper motion, magnitude 0.
    TFaintStar(std::int32_t id, double dec, double ra);
    // One record: ID, Dec2000, RA2000, Magnitude, PMDec, PMRA. The place at
    // the epoch is the J2000.0 place until UpdateToEpoch runs.
    explicit TFaintStar(TTypedValueReader& reader);

    double Magnitude() const { return magnitude_; }
    double Dec() const { return dec_; }
    double RA() const { return ra_; }
    double Dec2000() const { return dec2000_; }
    double RA2000() const { return ra2000_; }
    double PMDec() const { return pmDec_; }
    // Projected motion cos δ · dα/dt.
    double PMRA() const { return pmRA_; }
    // Carried from the file; the chart does not use it.
    std::int32_t ID() const { return id_; }

    void SetMagnitude(double value) { magnitude_ = value; }
    void SetPMDec(double value) { pmDec_ = value; }
    void SetPMRA(double value) { pmRA_ = value; }

    // RA and Dec for the Julian date: proper motion, then precession.
    void UpdateToEpoch(double jd);

private:
    double magnitude_ = 0;
    double dec_;
    double ra_;
    double dec2000_;
    double ra2000_;
    double pmDec_ = 0;
    double pmRA_ = 0;
    std::int32_t id_;
};

}  // namespace chart
