#include "motion/easing/Bounce.h"

namespace tw {

// The fractions of 2.75 are the stored double values; each 7.5625 x x is
// formed as x * (x * 7.5625).
double Bounce::easeOut(double t, double b, double c, double d) {
    double x = t / d;
    if (x < 0.36363636363636365) return c * (x * (x * 7.5625)) + b;
    if (x < 0.7272727272727273) {
        x -= 0.5454545454545454;
        return c * (x * (x * 7.5625) + 0.75) + b;
    }
    if (x < 0.9090909090909091) {
        x -= 0.8181818181818182;
        return c * (x * (x * 7.5625) + 0.9375) + b;
    }
    x -= 0.9545454545454546;
    return c * (x * (x * 7.5625) + 0.984375) + b;
}

double Bounce::easeIn(double t, double b, double c, double d) { return c - easeOut(d - t, 0, c, d) + b; }

double Bounce::easeInOut(double t, double b, double c, double d) {
    if (t < d * 0.5) return easeIn(t * 2, 0, c, d) * 0.5 + b;
    return easeOut(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

}  // namespace tw
