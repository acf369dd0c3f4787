// Modular reductions: arithmetic modulo one fixed modulus in an internal
// form (Montgomery's value·R mod m; the plain value for the others).
#pragma once

#include "com/vessik/math/BigInteger.h"

namespace tw::vessik {

class IReduction {
public:
    virtual ~IReduction() = default;
    virtual BigInteger convert(const BigInteger& x) = 0;
    virtual BigInteger revert(const BigInteger& x) = 0;
    virtual void reduce(BigInteger& x) = 0;
    virtual void mulTo(const BigInteger& x, const BigInteger& y, BigInteger& r) = 0;
    virtual void sqrTo(const BigInteger& x, BigInteger& r) = 0;
};

// Remainder by long division.
class ClassicReduction : public IReduction {
public:
    explicit ClassicReduction(const BigInteger& m) : m_(m) {}
    BigInteger convert(const BigInteger& x) override;
    BigInteger revert(const BigInteger& x) override { return x; }
    void reduce(BigInteger& x) override;
    void mulTo(const BigInteger& x, const BigInteger& y, BigInteger& r) override;
    void sqrTo(const BigInteger& x, BigInteger& r) override;

private:
    BigInteger m_;
};

// Barrett's method with the precomputed quotient mu = DV^(2k) / m.
class BarrettReduction : public IReduction {
public:
    explicit BarrettReduction(const BigInteger& m);
    BigInteger convert(const BigInteger& x) override;
    BigInteger revert(const BigInteger& x) override { return x; }
    void reduce(BigInteger& x) override;
    void mulTo(const BigInteger& x, const BigInteger& y, BigInteger& r) override;
    void sqrTo(const BigInteger& x, BigInteger& r) override;

private:
    BigInteger m_, r2_, q3_, mu_;
};

// Montgomery reduction digit by digit; the modulus must be odd.
class MontgomeryReduction : public IReduction {
public:
    explicit MontgomeryReduction(const BigInteger& m);
    BigInteger convert(const BigInteger& x) override;
    BigInteger revert(const BigInteger& x) override;
    void reduce(BigInteger& x) override;
    void mulTo(const BigInteger& x, const BigInteger& y, BigInteger& r) override;
    void sqrTo(const BigInteger& x, BigInteger& r) override;

    int32_t mp = 0, mpl = 0, mph = 0, um = 0, mt2 = 0;

private:
    BigInteger m_;
};

// No reduction: plain products (for pow).
class NullReduction : public IReduction {
public:
    BigInteger convert(const BigInteger& x) override { return x; }
    BigInteger revert(const BigInteger& x) override { return x; }
    void reduce(BigInteger&) override {}
    void mulTo(const BigInteger& x, const BigInteger& y, BigInteger& r) override { x.multiplyTo(y, r); }
    void sqrTo(const BigInteger& x, BigInteger& r) override { x.squareTo(r); }
};

}  // namespace tw::vessik
