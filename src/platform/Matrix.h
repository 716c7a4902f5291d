#pragma once

namespace platform {

// An affine transform (a b c d tx ty) mapping (x, y) to
// (a*x + c*y + tx, b*x + d*y + ty). translate, scale and rotate apply after
// what the matrix already does, so a chain reads in the order it happens.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    void identity() { *this = Matrix{}; }
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double radians);
    // this = this followed by m.
    void concat(const Matrix& m);
    void transformPoint(double x, double y, double& outX, double& outY) const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

} // namespace platform
