// Bouncing eases (t: time, b: start value, c: change, d: duration).
#pragma once

namespace tw {

class Bounce {
public:
    static double easeOut(double t, double b, double c, double d);
    static double easeIn(double t, double b, double c, double d);
    static double easeInOut(double t, double b, double c, double d);
};

}  // namespace tw
