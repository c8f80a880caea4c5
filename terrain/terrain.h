/*
 * Terrain-correction libraries: libvestopo.so exports VSTC, libgradtopo.so
 * exports GRTC, GRTCW, WDG and DG.
 *
 * Numerical-library conventions: C linkage, every argument by address,
 * REAL = 4-byte IEEE float, INTEGER = 4-byte signed int, arrays contiguous and
 * numbered from 1 in the tables below (element 1 is the pointed-to element),
 * slope angles in degrees, results only through output arguments.
 *
 * The functions check nothing and report nothing through return values.
 * Some geometries outside their domain raise the IEEE division-by-zero,
 * invalid-operation or overflow flag; others return a finite factor without
 * raising anything. Callers clear the flags before a call and test them after
 * it, must not apply the results of a call that raised one, and must also
 * refuse any factor that is not finite and greater than zero. Every series
 * ends in either case. The functions keep no state between calls and are
 * reentrant; the flags belong to the calling thread.
 *
 * Raise a flag:
 *   VSTC  MO = 0; MO = AO (M on A); a near break with a slope of -90 degrees
 *         on both sides; a NaN input.
 *   GRTC  M or N at A or B (XM = XA, BM = 0, BN = 0); MN = 0; a slope break
 *         exactly at A or B; M or N on the face of A or B at nearly the
 *         distance of that electrode (the electrodes' distances are not
 *         divided by the slope's cosine), which overflows the series: rare
 *         with M in the middle third of AB and slopes under 30 degrees, common
 *         with M near A or B beside a steep break.
 * A break without a bend (TA1 = -TA2: level ground, or an incline that goes
 * on straight) contributes the error of the wedge series, not 1: about 0.1 %
 * to 1 % for a break near the electrodes, and these errors multiply over the
 * breaks of a call. VSTC with one level break at 3 m gives RAB 0.9892 for
 * AO 5 and MO 1; a far break gives exactly cos(slope) as for any other.
 * Callers that want level ground to change nothing pass only the breaks
 * where the ground bends.
 *
 * Return a wrong but finite factor without any flag:
 *   VSTC  MO > AO (negative factors); a slope of exactly +90 degrees (the
 *         float radians of 90 degrees have a cosine of about 4e-8: factors
 *         such as 0.54 or 1.4e-7); slopes beyond 90 degrees.
 *   GRTC  M beyond B (negative factor); XB < XA; a slope of 90 degrees.
 */
#ifndef TERRAIN_TERRAIN_H
#define TERRAIN_TERRAIN_H

#if defined(TERRAIN_BUILDING_LIBRARY)
#define TERRAIN_API __attribute__((visibility("default")))
#else
#define TERRAIN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * VSTC (libvestopo.so): terrain factors of a symmetric four-electrode array
 * AMNB for every spacing, the relief being a list of two-dimensional slope
 * breaks across the line; the factors of successive breaks multiply.
 *
 *  #  name  type              dir  meaning                                       unit
 *  1  AO    REAL array of NS  in   AB/2 of each spacing; A at -AO, B at +AO     m
 *  2  MO    REAL array of NS  in   MN/2 of each spacing; 0 < MO < AO            m
 *  3  NS    INTEGER           in   number of spacings (designed for <= 50)
 *  4  TX    REAL array of NT  in   position of each break from the array
 *                                  centre, positive towards B                   m
 *  5  TA1   REAL array of NT  in   slope on the smaller-x side of each break,
 *                                  positive where the ground rises away from
 *                                  the break, between -90 and 90                degrees
 *  6  TA2   REAL array of NT  in   slope on the larger-x side, same sign rule   degrees
 *  7  NT    INTEGER           in   number of breaks (designed for <= 1000)
 *  8  RA    REAL array of NS  out  factor with the current at A only (A-MN)
 *  9  RB    REAL array of NS  out  factor with the current at B only (MN-B)
 * 10  RAB   REAL array of NS  out  factor of the symmetric array AMNB
 *
 * All inputs are read before any output is written; exactly elements 1..NS
 * of RA, RB and RAB are written. NS <= 0 writes nothing; NT <= 0 gives 1.
 * Larger NS or NT than designed for are processed in full.
 */
TERRAIN_API void VSTC(const float* AO, const float* MO, const int* NS,
                      const float* TX, const float* TA1, const float* TA2,
                      const int* NT, float* RA, float* RB, float* RAB);

/*
 * GRTC (libgradtopo.so): terrain factor of one station of a gradient-array
 * profile (A and B fixed on a main line, MN moved along a parallel measured
 * line), with the same break model as VSTC.
 *
 *  #  name  type              dir  meaning                                       unit
 *  1  XA    REAL              in   position of current electrode A              point number
 *  2  XB    REAL              in   position of current electrode B (XB > XA)    point number
 *  3  MN    REAL              in   dipole length; N lies MN beyond M towards B  m
 *  4  YA    REAL              in   cross-line coordinate of A                   m
 *  5  YB    REAL              in   cross-line coordinate of B                   m
 *  6  XM    REAL              in   position of M (the station)                  point number
 *  7  YP    REAL              in   cross-line coordinate of the measured line   m
 *  8  DX    REAL              in   metres per point number                      m
 *  9  TX    REAL array of NT  in   position of each slope break                 point number
 * 10  TA1   REAL array of NT  in   slope on the smaller-x side, between -90
 *                                  and 90, positive rising away from the break  degrees
 * 11  TA2   REAL array of NT  in   slope on the larger-x side, same sign rule   degrees
 * 12  NT    INTEGER           in   number of breaks (designed for <= 100)
 * 13  RAB   REAL              out  terrain factor of the station
 *
 * The breaks (and YP) are read first, then RAB is set to 1, then the other
 * geometry is read and RAB is multiplied in place once per break.
 */
TERRAIN_API void GRTC(const float* XA, const float* XB, const float* MN,
                      const float* YA, const float* YB, const float* XM,
                      const float* YP, const float* DX, const float* TX,
                      const float* TA1, const float* TA2, const int* NT,
                      float* RAB);

/*
 * GRTCW, WDG, DG (libgradtopo.so): three 4-byte arguments each, by address;
 * they neither read nor write them and return at once.
 */
TERRAIN_API void GRTCW(void* P1, void* P2, void* P3);
TERRAIN_API void WDG(void* P1, void* P2, void* P3);
TERRAIN_API void DG(void* P1, void* P2, void* P3);

#ifdef __cplusplus
}
#endif

#endif
