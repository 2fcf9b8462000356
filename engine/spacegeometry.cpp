/*
 * Does the vector, plane, triangle, sphere and trilateration arithmetic on values passed in,
 * keeping nothing between calls, so the routines can be called in any order. The unnamed namespace
 * holds helpers that return their results by value; the public routines combine these and write
 * through reference parameters. Some build on others: planeCoeffs feeds linePlaneIntersect and
 * projectToPlane, triArea3D feeds inTriangle3D, sideOfLine feeds inTriangle2D, and determinant
 * feeds sphere4Pkt. Degenerate input is caught by epsilon in closestPoints3D, linePlaneIntersect
 * and circlePoint3D, by the caller's tol in trilaterate3D and by a bound scaled to the input in
 * sphere4Pkt.
 */
#include "engine/spacegeometry.h"

#include "engine/screentransform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using std::numbers::pi;

XYZType minus(const XYZType &a, const XYZType &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
XYZType plus(const XYZType &a, const XYZType &b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
XYZType times(const XYZType &a, double s) { return {a.x * s, a.y * s, a.z * s}; }
XYZType cross(const XYZType &a, const XYZType &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double distance(const XYZType &a, const XYZType &b) { return vecLength(minus(a, b)); }

// Three-valued, unlike signOf: an exact 0 stays 0, which inTriangle2D needs to recognise a point
// on an edge.
int sign(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

// The crossing of the plane on the edge from corner i to corner j, whose
// signed distances are di and dj.
XYZType crossing(const XYZType &ti, const XYZType &tj, double di, double dj)
{
    // The fraction di / (dj - di) is negative when the distances have opposite signs, so
    // subtracting it moves from ti towards tj. With di = 2 and dj = -1 it is -2/3, and the result
    // lies two thirds of the way to tj. Equal distances would divide by 0; clipTrianglePlane calls
    // this only for corners strictly on opposite sides.
    return minus(ti, times(minus(tj, ti), di / (dj - di)));
}

}  // namespace

void xyzSet(XYZType &v, double x, double y, double z) { v = {x, y, z}; }
// The helper finishes its result before r is assigned, so r may be the same object as a or b, here
// and in the vector routines below.
void vecSub(XYZType &r, const XYZType &a, const XYZType &b) { r = minus(a, b); }
void vecAdd(XYZType &r, const XYZType &a, const XYZType &b) { r = plus(a, b); }
void vecScale(XYZType &r, const XYZType &a, double s) { r = times(a, s); }
void vecDiv(XYZType &r, const XYZType &a, double s) { r = {a.x / s, a.y / s, a.z / s}; }
double vecLength(const XYZType &a) { return std::sqrt(vecDot(a, a)); }
double vecDot(const XYZType &a, const XYZType &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
void vecCross(XYZType &r, const XYZType &a, const XYZType &b) { r = cross(a, b); }

double signOf(double x) { return x < 0.0 ? -1.0 : 1.0; }

double angleOf(double num, double den)
{
    if (den > 0.0)
        return std::atan(num / den);
    // atan alone covers only -π/2 to π/2, so the half plane with negative den is reached by adding
    // π: num = 1, den = -1 gives -π/4 + π = 3π/4.
    if (den < 0.0)
        return std::atan(num / den) + pi;
    return signOf(num) * pi / 2.0;
}

int sideOfLine(double ax, double ay, double bx, double by, double px, double py)
{
    return sign((bx - ax) * (py - ay) - (px - ax) * (by - ay));
}

bool inTriangle2D(double px, double py, double x1, double y1, double x2, double y2, double x3, double y3)
{
    // The corners may run in either direction, because only the agreement of the signs counts, not
    // whether they are 1 or -1.
    const int s1 = sideOfLine(x1, y1, x2, y2, px, py);
    const int s2 = sideOfLine(x2, y2, x3, y3, px, py);
    // Only strictly opposite sides give -1; a 0 means the point is on an edge's line and leaves
    // the decision to the third side.
    if (s1 * s2 == -1)
        return false;
    const int s3 = sideOfLine(x3, y3, x1, y1, px, py);
    if (s3 == s1 || s3 == 0)
        return true;
    // On the line of the first edge the point is inside only if the other two sides do not
    // disagree; beyond a corner they have opposite signs.
    if (s1 == 0)
        return s2 * s3 >= 0;
    if (s2 == 0)
        return s1 * s3 >= 0;
    return false;
}

double triArea3D(const XYZType &p1, const XYZType &p2, const XYZType &p3)
{
    const double l1 = distance(p1, p2);
    const double l2 = distance(p2, p3);
    const double l3 = distance(p3, p1);
    // Half the perimeter: sides 3, 4 and 5 give s = 6, and the root of 6·3·2·1 = 36 is the area 6.
    const double s = (l1 + l2 + l3) / 2.0;
    // Rounding can take the product of a flat triangle just below 0.
    return std::sqrt(std::max(0.0, s * (s - l1) * (s - l2) * (s - l3)));
}

double determinant(const double m[4][4], int n)
{
    if (n == 1)
        return m[0][0];
    if (n == 2)
        return m[0][0] * m[1][1] - m[0][1] * m[1][0];
    // Expands along the first row: each element times the determinant of what remains without its
    // row and column, with alternating sign. The remainder is packed into the upper left of minor,
    // where the recursive call with n - 1 expects it.
    double result = 0.0;
    double sign = 1.0;
    for (int col = 0; col < n; ++col) {
        double minor[4][4] = {};
        for (int row = 1; row < n; ++row) {
            int target = 0;
            for (int c = 0; c < n; ++c) {
                if (c != col)
                    minor[row - 1][target++] = m[row][c];
            }
        }
        result += sign * m[0][col] * determinant(minor, n - 1);
        sign = -sign;
    }
    return result;
}

void planeCoeffs(const XYZType &p1, const XYZType &p2, const XYZType &p3, double &nx, double &ny, double &nz,
                 double &w)
{
    // The normal is the cross product of p2 - p1 and p3 - p1, so its length is twice the
    // triangle's area, not 1. Swapping two points flips all four coefficients. For (0,0,5),
    // (1,0,5), (0,1,5) the result is normal (0,0,1) and w = -5.
    nx = p1.y * (p2.z - p3.z) + p2.y * (p3.z - p1.z) + p3.y * (p1.z - p2.z);
    ny = p1.z * (p2.x - p3.x) + p2.z * (p3.x - p1.x) + p3.z * (p1.x - p2.x);
    nz = p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y) + p3.x * (p1.y - p2.y);
    w = -(p1.x * (p2.y * p3.z - p3.y * p2.z) + p2.x * (p3.y * p1.z - p1.y * p3.z) +
          p3.x * (p1.y * p2.z - p2.y * p1.z));
}

void perpFoot3D(const XYZType &a, const XYZType &b, const XYZType &p, XYZType &foot)
{
    const XYZType d = minus(b, a);
    // h is the position along the line, 0 at a and 1 at b. It is not limited to that range, so the
    // foot can lie beyond either point.
    const double h = vecDot(d, minus(p, a)) / vecDot(d, d);
    foot = plus(a, times(d, h));
}

bool inTriangle3D(const XYZType &p, const XYZType &t1, const XYZType &t2, const XYZType &t3)
{
    const double whole = triArea3D(t1, t2, t3);
    if (whole <= 0.0)
        return false;
    // For a point inside the triangle and in its plane the three areas add up to the whole;
    // outside or off the plane they exceed it. A triangle of area 6 thus accepts sums below 6.006.
    const double parts = triArea3D(t1, t2, p) + triArea3D(t1, t3, p) + triArea3D(t2, t3, p);
    return parts / whole < 1.001;
}

bool closestPoints3D(const XYZType &p1, const XYZType &p2, const XYZType &p3, const XYZType &p4, XYZType &on1,
                     XYZType &on2)
{
    const auto tiny = [](const XYZType &v) {
        return std::fabs(v.x) < epsilon && std::fabs(v.y) < epsilon && std::fabs(v.z) < epsilon;
    };
    const XYZType p13 = minus(p1, p3);
    const XYZType p43 = minus(p4, p3);
    const XYZType p21 = minus(p2, p1);
    if (tiny(p43) || tiny(p21))
        return false;
    const double d4343 = vecDot(p43, p43);
    const double d4321 = vecDot(p43, p21);
    // Equals the squared length of the cross product of the two directions, which is 0 for
    // parallel lines, where the divisions below have no single answer.
    const double denom = vecDot(p21, p21) * d4343 - d4321 * d4321;
    if (std::fabs(denom) < epsilon)
        return false;
    const double d1343 = vecDot(p13, p43);
    // mua and mub are fractions along p1-p2 and p3-p4. They are not limited to 0 to 1, since the
    // lines are treated as endless.
    const double mua = (d1343 * d4321 - vecDot(p13, p21) * d4343) / denom;
    const double mub = (d1343 + d4321 * mua) / d4343;
    on1 = plus(p1, times(p21, mua));
    on2 = plus(p3, times(p43, mub));
    return true;
}

void linePlaneIntersect(const XYZType &p1, const XYZType &p2, const XYZType &p3, const XYZType &l1,
                        const XYZType &l2, XYZType &result, bool &parallel)
{
    double nx = 0.0, ny = 0.0, nz = 0.0, w = 0.0;
    planeCoeffs(p1, p2, p3, nx, ny, nz, w);
    const double den = nx * (l1.x - l2.x) + ny * (l1.y - l2.y) + nz * (l1.z - l2.z);
    if (std::fabs(den) < epsilon) {
        parallel = true;
        return;
    }
    // The fraction of the way from l1 to l2, unlimited. On the plane z = 5, a line from height 8
    // to height 2 gives 3 / 6 = 0.5. The length and direction of the normal cancel in the
    // quotient.
    const double u = (nx * l1.x + ny * l1.y + nz * l1.z + w) / den;
    result = plus(l1, times(minus(l2, l1), u));
    parallel = false;
}

double projectToPlane(const XYZType &p1, const XYZType &p2, const XYZType &p3, const XYZType &q, XYZType &result)
{
    double nx = 0.0, ny = 0.0, nz = 0.0, w = 0.0;
    planeCoeffs(p1, p2, p3, nx, ny, nz, w);
    // Divides by the squared length because the normal is not a unit vector; f times the normal is
    // then the full move from the plane to q. For the plane z = 5 and q at height 8 the normal
    // (0,0,1) gives f = 3.
    const double f = (nx * q.x + ny * q.y + nz * q.z + w) / (nx * nx + ny * ny + nz * nz);
    result = {q.x - f * nx, q.y - f * ny, q.z - f * nz};
    return f * nz;
}

int clipTrianglePlane(XYZType t[4], const XYZType &n, const XYZType &p0)
{
    const double base = vecDot(n, p0);
    const double d[3] = {vecDot(n, t[0]) - base, vecDot(n, t[1]) - base, vecDot(n, t[2]) - base};
    // Tested before the opposite case, so a triangle lying wholly in the plane counts as not kept.
    if (d[0] >= 0.0 && d[1] >= 0.0 && d[2] >= 0.0)
        return clipNothingKept;
    if (d[0] <= 0.0 && d[1] <= 0.0 && d[2] <= 0.0)
        return clipTriangleKept;
    // Reads the corners in t when called, so each branch below computes both crossings before it
    // overwrites any corner.
    const auto x = [&](int i, int j) { return crossing(t[i], t[j], d[i], d[j]); };
    const int front = (d[0] > 0.0) + (d[1] > 0.0) + (d[2] > 0.0);
    const int behind = (d[0] < 0.0) + (d[1] < 0.0) + (d[2] < 0.0);
    if (front == 1 && behind == 2) {
        if (d[0] > 0.0) {
            const XYZType x01 = x(0, 1), x02 = x(0, 2);
            t[0] = x01;
            t[3] = x02;
        } else if (d[1] > 0.0) {
            // The cut-off corner is in the middle of the order, so the old t[2] moves to t[3] to
            // make room for the second crossing and keep the four corners in sequence around the
            // edge.
            const XYZType x10 = x(1, 0), x12 = x(1, 2), old2 = t[2];
            t[1] = x10;
            t[2] = x12;
            t[3] = old2;
        } else {
            const XYZType x21 = x(2, 1), x20 = x(2, 0);
            t[2] = x21;
            t[3] = x20;
        }
        return clipQuadKept;
    }
    if (behind == 1 && front == 2) {
        if (d[0] < 0.0) {
            const XYZType x01 = x(0, 1), x02 = x(0, 2);
            t[1] = x01;
            t[2] = x02;
        } else if (d[1] < 0.0) {
            const XYZType x10 = x(1, 0), x12 = x(1, 2);
            t[0] = x10;
            t[2] = x12;
        } else {
            const XYZType x20 = x(2, 0), x21 = x(2, 1);
            t[0] = x20;
            t[1] = x21;
        }
        return clipTriangleKept;
    }
    return clipUndecided;
}

bool sphere4Pkt(const XYZType &p1, const XYZType &p2, const XYZType &p3, const XYZType &p4, XYZType &centre,
                double &radius)
{
    // Relative to the first point: the determinants hold squares of the
    // coordinates, and at a survey's eastings and northings those squares
    // leave no digits for a sphere of a few metres.
    const XYZType q[4] = {{0.0, 0.0, 0.0}, minus(p2, p1), minus(p3, p1), minus(p4, p1)};
    // spread is the largest coordinate difference from p1 and measures the size of the figure;
    // magnitude is the largest original coordinate and measures how coarsely the inputs are
    // rounded.
    double spread = 0.0, magnitude = 0.0;
    for (const XYZType &p : q)
        spread = std::max({spread, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    for (const XYZType *p : {&p1, &p2, &p3, &p4})
        magnitude = std::max({magnitude, std::fabs(p->x), std::fabs(p->y), std::fabs(p->z)});
    double m11[4][4], m12[4][4], m13[4][4], m14[4][4], m15[4][4];
    for (int i = 0; i < 4; ++i) {
        const XYZType &p = q[i];
        const double r = p.x * p.x + p.y * p.y + p.z * p.z;
        // One row for each of the five matrices. The first holds the plain coordinates, the next
        // three replace x, y or z by the squared length r, and the last puts r in front of all
        // three coordinates.
        const double rows[5][4] = {
            {p.x, p.y, p.z, 1.0}, {r, p.y, p.z, 1.0}, {p.x, r, p.z, 1.0}, {p.x, p.y, r, 1.0}, {r, p.x, p.y, p.z},
        };
        std::copy(rows[0], rows[0] + 4, m11[i]);
        std::copy(rows[1], rows[1] + 4, m12[i]);
        std::copy(rows[2], rows[2] + 4, m13[i]);
        std::copy(rows[3], rows[3] + 4, m14[i]);
        std::copy(rows[4], rows[4] + 4, m15[i]);
    }
    // M11 is six times the volume of the four points' tetrahedron, of the
    // order of the square of their spread times the fourth point's distance
    // from the plane of the others. Closer to one plane than sphereFlatness
    // of their spread, or than the rounding of their coordinates, the
    // points lie on one plane (or one line, or one spot) and the sphere
    // would be made of rounding.
    const double flat = sphereFlatness * spread + 16.0 * std::numeric_limits<double>::epsilon() * magnitude;
    const double d11 = determinant(m11, 4);
    // Written as negated comparisons so that a NaN determinant also returns false. With
    // coordinates of 6,000,000 and a spread of 2, flat is about 2.3e-8, nearly all of it from the
    // rounding term.
    if (!(spread > 0.0) || !(std::fabs(d11) > flat * spread * spread))
        return false;
    const XYZType c = {0.5 * determinant(m12, 4) / d11, 0.5 * determinant(m13, 4) / d11,
                       0.5 * determinant(m14, 4) / d11};
    // The first shifted point is the origin, so the first row of m15 is zero and its determinant
    // vanishes: the radius is the length of c. Points (0,0,0), (2,0,0), (0,2,0), (0,0,2) give
    // centre (1,1,1) and radius √3.
    radius = std::sqrt(std::max(0.0, vecDot(c, c) - determinant(m15, 4) / d11));
    centre = plus(c, p1);
    return true;
}

void rotateAroundAxis(XYZType &result, const XYZType &v, double angle, const XYZType &k)
{
    const double co = std::cos(angle);
    const double si = std::sin(angle);
    const double h = 1.0 - co;
    // Multiplies v by the rotation matrix built from k. With k = (0,0,1) and a quarter turn,
    // (1,0,0) becomes (0,1,0). A k of another length would distort the result.
    result = {
        (co + h * k.x * k.x) * v.x + (h * k.x * k.y - k.z * si) * v.y + (h * k.x * k.z + k.y * si) * v.z,
        (h * k.x * k.y + k.z * si) * v.x + (co + h * k.y * k.y) * v.y + (h * k.y * k.z - k.x * si) * v.z,
        (h * k.x * k.z - k.y * si) * v.x + (h * k.y * k.z + k.x * si) * v.y + (co + h * k.z * k.z) * v.z,
    };
}

void circlePoint3D(XYZType &result, const XYZType &p1, const XYZType &p2, double angle, double radius)
{
    const XYZType d = minus(p2, p1);
    const double length = vecLength(d);
    // Crossing d with a copy of itself raised by its length leaves a horizontal vector at right
    // angles to the line. It vanishes for a vertical line and for coinciding points, which the
    // test below catches before the division.
    const XYZType u1 = cross(d, plus(d, {0.0, 0.0, length}));
    const double u1Length = vecLength(u1);
    if (u1Length < epsilon) {
        result = {0.0, 0.0, 0.0};
        return;
    }
    // At right angles to both the line and u1, and always pointing downwards: for d = (2,0,0), u1
    // is (0,-4,0) and u2 is (0,0,-8), so a quarter turn gives the lowest point of the circle.
    const XYZType u2 = cross(d, u1);
    const double u2Length = vecLength(u2);
    result = times(plus(times(u1, std::cos(angle) / u1Length), times(u2, std::sin(angle) / u2Length)), radius);
}

int trilaterate3D(XYZType &r1, XYZType &r2, const XYZType &p1, const XYZType &p2, const XYZType &p3, double d1,
                  double d2, double d3, double tol)
{
    XYZType ex = minus(p2, p1);
    const double dd = vecLength(ex);
    if (dd <= tol)
        return trilaterateCoincide;
    ex = times(ex, 1.0 / dd);
    const XYZType v = minus(p3, p1);
    const double i = vecDot(ex, v);
    // What is left of v after removing its part along ex; ex, ey and later ez form axes with p1 as
    // origin, p2 at (dd, 0, 0) and p3 at (i, j, 0).
    XYZType ey = minus(v, times(ex, i));
    double j = vecLength(ey);
    // Normalises only when p3 is clearly off the line p1-p2, so a vanishing ey is never divided by
    // its length.
    if (j > tol) {
        ey = times(ey, 1.0 / j);
        j = vecDot(ey, v);
    } else {
        j = 0.0;
    }
    if (std::fabs(j) <= tol) {
        const auto fits = [&](const XYZType &c) {
            return std::fabs(distance(c, p2) - d2) <= tol && std::fabs(distance(c, p3) - d3) <= tol;
        };
        // With all three points on one line, only the two positions on that line at distance d1
        // from p1 are tried, first towards p2. For p2 at 4, p3 at 10 and distances 3, 1, 7, the
        // position 3 fits.
        for (const double side : {1.0, -1.0}) {
            const XYZType candidate = plus(p1, times(ex, side * d1));
            if (fits(candidate)) {
                r1 = candidate;
                r2 = candidate;
                return trilaterateOk;
            }
        }
        return trilaterateNoPoint;
    }
    const XYZType ez = cross(ex, ey);
    // Subtracting the sphere equations in pairs removes the squares and leaves x and then y. With
    // p2 = (4,0,0), p3 = (0,4,0), p1 at the origin and distances 3, 5, 5, both are 0 and z2 is 9,
    // giving (0,0,3) and (0,0,-3).
    const double x = (d1 * d1 - d2 * d2) / (2.0 * dd) + dd / 2.0;
    const double y = (d1 * d1 - d3 * d3 + i * i) / (2.0 * j) + j / 2.0 - x * i / j;
    const double z2 = d1 * d1 - x * x - y * y;
    // tol is compared here with a squared length. A slightly negative z2 counts as spheres that
    // touch, and z becomes 0 so that both results coincide.
    if (z2 < -tol)
        return trilaterateNoMeet;
    const double z = z2 > 0.0 ? std::sqrt(z2) : 0.0;
    const XYZType base = plus(p1, plus(times(ex, x), times(ey, y)));
    r1 = plus(base, times(ez, z));
    r2 = minus(base, times(ez, z));
    return trilaterateOk;
}
