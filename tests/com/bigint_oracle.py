"""Reference answers for the big-integer tests: one operation per input
line ("op arg ..."), integers in signed hexadecimal, one answer per output
line in the same form."""
import math
import sys

DIGITS = "0123456789abcdefghijklmnopqrstuvwxyz"


def h(x):
    return format(x, "x")


def to_radix(x, b):
    if x == 0:
        return "0"
    sign = "-" if x < 0 else ""
    x = abs(x)
    out = []
    while x:
        x, d = divmod(x, b)
        out.append(DIGITS[d])
    return sign + "".join(reversed(out))


def tdiv(a, b):
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


def to_bytes(x):
    n = (x if x >= 0 else ~x).bit_length() // 8 + 1
    return x.to_bytes(n, "big", signed=True).hex()


def answer(op, args):
    if op == "from_radix":
        return h(int(args[1], int(args[0])))
    if op == "from_bytes":
        return h(int.from_bytes(bytes.fromhex(args[0]), "big", signed=True))
    v = [int(a, 16) for a in args]
    if op == "add":
        return h(v[0] + v[1])
    if op == "sub":
        return h(v[0] - v[1])
    if op == "mul":
        return h(v[0] * v[1])
    if op == "div":
        return h(tdiv(v[0], v[1]))
    if op == "rem":
        return h(v[0] - tdiv(v[0], v[1]) * v[1])
    if op == "mod":
        return h(v[0] % v[1])
    if op == "shl":
        return h(v[0] << v[1])
    if op == "shr":
        return h(v[0] >> v[1])
    if op == "and":
        return h(v[0] & v[1])
    if op == "or":
        return h(v[0] | v[1])
    if op == "xor":
        return h(v[0] ^ v[1])
    if op == "andnot":
        return h(v[0] & ~v[1])
    if op == "not":
        return h(~v[0])
    if op == "gcd":
        return h(math.gcd(v[0], v[1]))
    if op == "modint":
        return h(v[0] % v[1])
    if op == "bytes":
        return to_bytes(v[0])
    if op == "radix":
        return to_radix(v[0], v[1])
    if op == "bits":
        x = v[0]
        low = -1 if x == 0 else (x & -x).bit_length() - 1
        count = bin(x if x >= 0 else ~x).count("1")
        length = (x if x >= 0 else ~x).bit_length()
        return " ".join(h(n) for n in (length, count, low))
    if op == "modpow":
        return h(pow(v[0], v[1], v[2]))
    if op == "modinv":
        try:
            return h(pow(v[0], -1, v[1]))
        except ValueError:
            return "0"
    raise ValueError(op)


def main():
    with open(sys.argv[1]) as f:
        for line in f:
            parts = line.split()
            if parts:
                print(answer(parts[0], parts[1:]))


main()
