// Wedge potential kernel shared by libvestopo and libgradtopo; not exported.
//
// Arguments and results are single precision; expressions are evaluated in
// long double and every value carried from one step to the next is rounded
// to float, so the libraries' factors do not depend on how a platform keeps
// its registers.
//
// Outside their domains the routines raise an IEEE flag instead of looping:
// a non-finite term or sum ends a series at once and the non-finite value
// is returned, so the caller's flag test sees the fault.
#ifndef TERRAIN_KERNEL_H
#define TERRAIN_KERNEL_H

namespace terrain {

// 3.14159: the pi of the wedge series. The libraries use PI1 for angles.
inline constexpr float PI2 = 3.14159f;
// 3.1415925: single-precision 3.1415926, for degrees to radians and wedge angles.
inline constexpr float PI1 = 3.1415925f;

// Potential at B of a unit current at A (both on the surface, signed
// distances along their faces from the edge of a ground wedge of opening
// angle H radians, unit resistivity). On flat ground (H = PI1) it is
// 1/(2 pi |B - A|). Domain: 0 < H <= 2 PI1 (else invalid operation, NaN);
// A = B makes the series diverge: overflow or division by zero is raised
// and a non-finite value returned.
float WEDGEG(float A, float B, float H);

// Legendre function of the second kind Q_NU(Z) for NU > -1, Z > 1.
// NU <= -1 or NaN: invalid operation, NaN. Z = 1: infinite (flag raised).
// Degrees of 2^23 and more return 0 for Z > 1, the value having underflowed.
float LEGQ(float NU, float Z);

// Gamma(X) by a polynomial for Gamma(2 + t), 0 <= t <= 1; valid for
// 0 < X <= 3. Above 3 the polynomial is used outside its range.
float GAMMAP(float X);

// Partial sum of 2F1(A, B; C; X), stopped once a term is below 1.0E-4 of
// the sum (that term included). Domain: 0 <= X <= 1; outside it, or when
// 2^24 terms do not meet the tolerance, invalid operation and NaN.
float HYPGEO(float A, float B, float C, float X);

// The same two series, also giving the number of terms they took (for
// WEDGEG: the terms after the first, i.e. the last n).
float WEDGEG(float A, float B, float H, int& terms);
float HYPGEO(float A, float B, float C, float X, int& terms);

}  // namespace terrain

#endif
