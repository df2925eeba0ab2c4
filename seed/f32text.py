"""Text form of single-precision numbers for the seed tables.

Every number in the seed is stored as the shortest decimal text that reads
back as exactly the same IEEE 754 single-precision (4-byte) value, written in
plain positional notation (no exponent).  The read-back test is exact: the
decimal text is converted to the nearest single-precision value with
round-half-to-even, the way a correct strtof() does, so there is no
double-rounding shortcut through a 64-bit double.

Used by generate_water.py, generate_catalogue.py and check_seed.py.
"""
import struct
from decimal import Decimal
from fractions import Fraction

__all__ = ["to_f32", "parse_f32", "f32_text"]


def to_f32(x):
    """Round a Python float to the nearest single-precision value."""
    return struct.unpack("<f", struct.pack("<f", float(x)))[0]


def _bits(v):
    return struct.unpack("<I", struct.pack("<f", v))[0]


def _from_bits(b):
    return struct.unpack("<f", struct.pack("<I", b))[0]


def parse_f32(text):
    """Exact decimal text -> nearest single-precision value (ties to even)."""
    q = Fraction(text)
    if q == 0:
        return 0.0
    sign = -1.0 if q < 0 else 1.0
    q = abs(q)
    c = abs(to_f32(float(q)))          # within one unit in the last place
    b = _bits(c)
    cands = [b]
    if b > 0:
        cands.append(b - 1)
    if b < 0x7F7FFFFF:
        cands.append(b + 1)
    best = None
    for cb in cands:
        d = abs(Fraction(_from_bits(cb)) - q)
        key = (d, cb & 1)              # smaller error first, then even mantissa
        if best is None or key < best[0]:
            best = (key, cb)
    return sign * _from_bits(best[1])


def _plain(s):
    t = format(Decimal(s), "f")
    if "." in t:
        t = t.rstrip("0").rstrip(".")
    if t in ("-0", ""):
        t = "0"
    return t


def f32_text(x):
    """Shortest plain decimal text that reads back as to_f32(x) exactly."""
    v = to_f32(x)
    if v == 0.0:
        return "0"
    for p in range(1, 10):
        s = "%.*g" % (p, v)
        if parse_f32(s) == v:
            return _plain(s)
    raise ValueError("no round-trip text for %r" % (x,))
