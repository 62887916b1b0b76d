#pragma once

// Angle arithmetic shared by every astronomical routine. Angles are radians
// in extended precision (long double, 80-bit on x86-64).

namespace astro {

using Extended = long double;

inline constexpr Extended Pi = 3.14159265358979323846264338327950288L;
inline constexpr Extended TwoPi = 6.28318530717958647692528676655900577L;
inline constexpr Extended DegPerRad = 57.295779513082320877L;
inline constexpr Extended RadPerDeg = 0.017453292519943295769L;
// One arcsecond in radians (π / 648000).
inline constexpr Extended RadPerArcsec = 4.84813681109536e-6L;

Extended DegToRad(Extended degrees);
Extended RadToDeg(Extended radians);

// Full-circle arctangent of y/x in (−π, π].
Extended ArcTan2(Extended y, Extended x);
// Arguments a rounding step beyond ±1 are clamped, so the separation of a
// point from itself is 0 rather than NaN.
Extended ArcSin(Extended x);
Extended ArcCos(Extended x);
Extended Tan(Extended x);
void SinCos(Extended x, Extended& sine, Extended& cosine);

// c0 + c1·t and c0 + c1·t + c2·t².
Extended Poly1(Extended c0, Extended c1, Extended t);
Extended Poly2(Extended c0, Extended c1, Extended c2, Extended t);

// Fractional part keeping the sign of its argument: Frac(−1.25) = −0.25.
Extended Frac(Extended x);

// x reduced to [−π, π]; +π stays +π.
Extended NormalizeSigned(Extended x);
// x reduced to [0, 2π).
Extended NormalizePositive(Extended x);

// Great-circle distance of two points in [0, π].
Extended AngularSeparation(Extended ra1, Extended dec1, Extended ra2, Extended dec2);

}  // namespace astro
