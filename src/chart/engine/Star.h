#pragma once

#include <cstdint>
#include <string>

// A catalogue star as the chart keeps it: its catalogue row's designations
// and marks, its mean place for J2000.0 and its place at the chart epoch.
// Angles in degrees (right ascension too), proper motions in degrees per
// Julian year.

namespace chart {

class TStar {
public:
    // Place at the epoch = the J2000.0 place until UpdateToEpoch runs.
    TStar(std::string name, double dec, double ra);

    const std::string& Name() const { return name_; }
    double Vmag() const { return vmag_; }  // 99 when unknown
    double Dec() const { return dec_; }
    double RA() const { return ra_; }
    std::int32_t Flamsteed() const { return flamsteed_; }  // 0 = none
    const std::string& Con() const { return con_; }
    // The catalogue's coded form ("*a", "*p2").
    const std::string& Bayer() const { return bayer_; }
    double Dec2000() const { return dec2000_; }
    double RA2000() const { return ra2000_; }
    double PMDec() const { return pmDec_; }
    // Projected motion cos δ · dα/dt.
    double PMRA() const { return pmRA_; }
    std::int32_t HR() const { return hr_; }
    const std::string& VarID() const { return varID_; }
    bool MarkAsDouble() const { return markAsDouble_; }
    bool MarkAsVariable() const { return markAsVariable_; }
    const std::string& Spectral() const { return spectral_; }

    void SetVmag(double value) { vmag_ = value; }
    void SetFlamsteed(std::int32_t value) { flamsteed_ = value; }
    void SetCon(std::string value) { con_ = std::move(value); }
    void SetBayer(std::string value) { bayer_ = std::move(value); }
    void SetPMDec(double value) { pmDec_ = value; }
    void SetPMRA(double value) { pmRA_ = value; }
    void SetHR(std::int32_t value) { hr_ = value; }
    void SetVarID(std::string value) { varID_ = std::move(value); }
    void SetMarkAsDouble(bool value) { markAsDouble_ = value; }
    void SetMarkAsVariable(bool value) { markAsVariable_ = value; }
    void SetSpectral(std::string value) { spectral_ = std::move(value); }

    // RA and Dec for the Julian date: proper motion, then precession.
    void UpdateToEpoch(double jd);

private:
    std::string name_;
    double vmag_ = 99;
    double dec_;
    double ra_;
    std::int32_t flamsteed_ = 0;
    std::string con_;
    std::string bayer_;
    double dec2000_;
    double ra2000_;
    double pmDec_ = 0;
    double pmRA_ = 0;
    std::int32_t hr_ = 0;
    std::string varID_;
    bool markAsDouble_ = false;
    bool markAsVariable_ = false;
    std::string spectral_;
};

}  // namespace chart
