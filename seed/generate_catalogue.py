"""Regenerate seed/BOWENBAN.tsv (plate model catalogue) from formulas.

Plain python3, standard library only.  Run:  python3 seed/generate_catalogue.py

Every plate constant is derived here from a few geometric choices per model
and the chevron-plate correlations of Kumar (1984) as reproduced in
Kakac & Liu, "Heat Exchangers: Selection, Rating, and Thermal Design":

    Nu = Ch * Re**n * Pr**(1/3) * (mu/mu_w)**0.17
    f  = Kp / Re**m          (Fanning friction factor)
    dp = 4 f (Lv/De) rho w**2 / 2      per pass, channels only

With the Euler number defined on the channel velocity, Eu = dp/(rho w**2),
this becomes Eu = (2 Kp Lv/De) * Re**(-m), hence

    Nu_C = Ch,  Nu_m = n,  Eu_C = 2 Kp Lv / De,  Eu_m = -m.

Only the turbulent branch of each Kumar row is used (one power law per row).
The manufacturers and models are invented; see README.md.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from f32text import f32_text  # noqa: E402

OUT = os.path.join(HERE, "BOWENBAN.tsv")

HEADER = ["型号", "单道流通面积", "Nu_C", "Nu_m", "Eu_C", "Eu_m", "当量直径",
          "接管直径1", "接管直径2", "最多板片数", "单板面积", "胶垫线展开长度",
          "承压面积", "板片长度", "板片宽度", "胶垫公称宽度", "宽窄流道",
          "高中低板", "备份"]

# Kumar (1984), turbulent branch of each chevron-angle row:
#   (Ch, n) for Nu,  (Kp, m) for the Fanning friction factor,
#   lowest Reynolds number of the branch (Nu, f).
KUMAR = {
    "30": dict(Ch=0.348, n=0.663, Kp=2.990, m=0.183, re_nu=10, re_f=100),
    "45": dict(Ch=0.300, n=0.663, Kp=1.441, m=0.206, re_nu=100, re_f=300),
    "60": dict(Ch=0.108, n=0.703, Kp=0.760, m=0.215, re_nu=400, re_f=400),
}

# Which Kumar row stands for which plate/channel kind.
#   高 hard plate  -> the "<=30 deg" row (highest Nu and f of the table)
#   低 soft plate  -> the "60 deg" row
#   中 mixed channel (one hard + one soft plate, mean angle 45 deg) and
#      single-type medium plates -> the "45 deg" row
#   K / Z asymmetric channels of a wide/narrow plate -> the "45 deg" row
ROW_OF = {"高": "30", "中": "45", "低": "60", "K": "45", "Z": "45"}

# Manufacturers (invented).  The first one in GBK order is the program's
# default company; it has the fuller catalogue.
MAKER_A = "澜拓换热设备"
MAKER_B = "岫川热工设备"

# Fixed construction allowances (m)
EDGE_W = 0.04      # plate width  = channel width + 2 x 0.04 (gasket groove and rim)
EDGE_L = 0.05      # plate length = port-centre distance + port diameter + 2 x 0.05
GASKET_IN = 0.02   # gasket centre line lies 0.02 m inside the plate edge
RING_GAP = 0.015   # port ring gasket centre line 0.015 m outside the port edge

# Per model geometry:
#   name, maker, arrangement, nominal heat-transfer area of one plate A (m2),
#   channel width wc (m, inside the gasket), area enlargement factor phi
#   (developed corrugated area / projected area), port diameters (mm),
#   max plates of the frame, gasket nominal width (mm), plate gap b (mm)
#   (for "KZ" a pair: wide, narrow).
# arrangement: "HML" = 高/中/低 rows, "M" = 中 row only, "KZ" = wide/narrow.
# The effective (heat-transfer) length follows as Le = A / (phi * wc).
MODELS = [
    # --- 澜拓换热设备 (default company) ---
    ("BR0.12", MAKER_A, "M",   0.12, 0.20, 1.20,  50,  50, 120,  8, 3.0),
    ("BR0.3",  MAKER_A, "HML", 0.30, 0.32, 1.20, 100, 100, 250, 10, 3.5),
    ("BR0.5",  MAKER_A, "HML", 0.50, 0.40, 1.20, 150, 150, 350, 12, 4.0),
    ("BKB0.6", MAKER_A, "KZ",  0.60, 0.42, 1.20, 150, 150, 350, 12, (5.0, 3.0)),
    ("BR1.0",  MAKER_A, "HML", 1.00, 0.55, 1.20, 200, 200, 500, 14, 4.5),
    ("BR1.6",  MAKER_A, "HML", 1.60, 0.75, 1.20, 300, 300, 700, 16, 5.0),
    # --- 岫川热工设备 ---
    ("BR0.2",  MAKER_B, "M",   0.20, 0.25, 1.17,  80,  80, 150,  9, 3.0),
    ("BR0.5",  MAKER_B, "M",   0.50, 0.38, 1.17, 125, 125, 300, 12, 3.5),
    ("BR0.8",  MAKER_B, "HML", 0.80, 0.50, 1.17, 200, 200, 450, 14, 4.0),
]


def sig(x, n=4):
    """Round to n significant figures (derived constants are not more exact)."""
    if x == 0:
        return 0.0
    return round(x, n - 1 - int(math.floor(math.log10(abs(x)))))


def model_rows(m):
    name, maker, arr, area, wc, phi, d1, d2, nmax, gw, gap = m
    dmax = max(d1, d2) / 1000.0
    le = area / (phi * wc)                  # effective heat-transfer length
    lv = le + dmax                          # port-centre distance
    length = lv + dmax + 2 * EDGE_L         # overall plate length
    width = wc + 2 * EDGE_W                 # overall plate width
    if width < 2 * dmax + 0.12:
        raise ValueError("%s: ports do not fit across the plate" % name)
    gl = 2 * (length - 2 * GASKET_IN) + 2 * (width - 2 * GASKET_IN) \
        + 2 * math.pi * (dmax + 2 * RING_GAP)
    pa = sig((length - 2 * GASKET_IN) * (width - 2 * GASKET_IN))

    if arr == "HML":
        kinds = [("O", "高", gap), ("O", "中", gap), ("O", "低", gap)]
    elif arr == "M":
        kinds = [("O", "中", gap)]
    elif arr == "KZ":
        kinds = [("K", "", gap[0]), ("Z", "", gap[1])]
    else:
        raise ValueError(arr)

    rows = []
    for channel, res, b_mm in kinds:
        k = KUMAR[ROW_OF[res or channel]]
        b = b_mm / 1000.0
        de = 2 * b                          # equivalent diameter = 2 x gap
        fa = sig(wc * b)                    # flow cross-section of one channel
        eu_c = sig(2 * k["Kp"] * lv / de)
        rows.append([name, fa, k["Ch"], k["n"], eu_c, -k["m"], de,
                     d1, d2, nmax, area, round(gl, 3), pa,
                     round(length, 3), round(width, 3), gw,
                     channel, res, maker])
    return rows


def fmt(v):
    return v if isinstance(v, str) else f32_text(v)


def main():
    lines = ["\t".join(HEADER)]
    for m in MODELS:
        for r in model_rows(m):
            lines.append("\t".join(fmt(v) for v in r))
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote %s: %d rows" % (os.path.relpath(OUT), len(lines) - 1))


if __name__ == "__main__":
    main()
