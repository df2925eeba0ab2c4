"""Regenerate seed/jiezhi-glycol.tsv: aqueous ethylene and propylene glycol.

Source of every number: the property fits of

    Å. Melinder, "Properties of Secondary Working Fluids for Indirect
    Systems", 2nd ed., International Institute of Refrigeration (IIR),
    Paris 2010

for aqueous ethylene glycol ("MEG") and propylene glycol ("MPG") by mass
fraction, as transcribed machine-readably in the public repository
CoolProp/CoolProp (MIT licence), files

    dev/incompressible_liquids/json/MEG.json
    dev/incompressible_liquids/json/MPG.json

at commit 89f4c143de1547e408baf7669b8fcf4f807a291f.  The coefficient
matrices, base temperature, base fraction and limits below are copied from
those files (numbers only).  Each property is a polynomial in
dT = T - Tbase (kelvin) and dx = x - xbase (mass fraction):

    f(T, x) = sum_i sum_j C[i][j] * dT**i * dx**j     (i <= 3, j <= 5, i + j <= 5)

density in kg/m3, specific heat in J/(kg K), thermal conductivity in
W/(m K); the dynamic viscosity is exp(f) in Pa s; the freezing point is a
polynomial in dx alone, in kelvin.

A second, independent transcription of the same fits (mitchute/
SecondaryCoolantProps, BSD-3-Clause licence, scp/ethylene_glycol.py and
scp/propylene_glycol.py with the evaluation order of scp/base_melinder.py:
mass fraction in percent, temperature in C, ln of viscosity in mPa s) is
evaluated at every written sample as a cross-check; the largest deviations
are printed to stdout and do not influence the file.

Rows: 液态 only, one group per solution, ascending temperature.  The first
sample is the first whole degree at or above the freezing point, the second
one degree higher (the program's usable range starts at the second sample),
the last 100 C.  The samples between are whole degrees placed so that
linear interpolation between neighbours stays closest to the fit for every
property within at most 30 rows.  潜热 is 0 (a liquid row carries no
latent heat); 压力 is the standard atmosphere, 0.101325 MPa, the pressure
the fitted properties belong to.

Units written: kg/m3, W/(m K), cP (= mPa s), kJ/(kg K), C, kJ/kg, MPa.
Every number is written as the shortest text that reads back as the same
single-precision value (see f32text.py).

Standard library only.  Run from anywhere:
    python3 seed/generate_glycol.py [OUT.tsv]
"""
import functools
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from f32text import f32_text  # noqa: E402

OUT = os.path.join(HERE, "jiezhi-glycol.tsv")

HEADER = ["介质名称", "密度", "导热系数", "动力粘度", "比热容",
          "温度", "潜热", "形态", "压力"]

T0 = 273.15
T_MAX_C = 100.0           # upper temperature of the fits
X_MIN, X_MAX = 0.0, 0.6   # mass fraction range of the fits
MAX_ROWS = 30             # rows of one medium and phase the program holds
PRESSURE_MPA = 0.101325   # standard atmosphere
LATENT_HEAT = 0.0

# Coefficients C[i][j]: row i = power of (T - Tbase), column j = power of
# (x - xbase); as in MEG.json / MPG.json at the commit named above.
FLUIDS = {
    "MEG": {
        "description": "ethylene glycol - water",
        "Tbase": 304.878,
        "xbase": 0.308462,
        "T_freeze": [257.9, -80.8, -133.4, -72.93, 100.6, 11.4],
        "density": [
            [1034.0, 131.1, 0.749, -106.2, -96.23, 489.1],
            [-0.4781, -0.6876, 0.7855, 1.229, -7.211, 0.0],
            [-0.002692, 0.004805, -0.003995, -0.01153, 0.0, 0.0],
            [4.725e-06, 1.69e-06, 4.982e-05, 0.0, 0.0, 0.0],
        ],
        "specific_heat": [
            [3737.0, -1799.0, -993.3, 2610.0, 1537.0, -16180.0],
            [2.93, 10.46, 3.516, -1.189, -42.72, 0.0],
            [-0.004675, -0.04147, 0.05109, -0.1643, 0.0, 0.0],
            [-1.389e-05, 1.847e-05, -0.0007138, 0.0, 0.0, 0.0],
        ],
        "conductivity": [
            [0.472, -0.4286, 0.1747, 0.03017, -0.1322, 0.2678],
            [0.0008903, -0.001473, 0.0006814, -0.002412, 0.002555, 0.0],
            [-1.058e-06, 1.059e-05, -3.612e-05, 4.004e-05, 0.0, 0.0],
            [-2.789e-09, -1.142e-08, 2.365e-08, 0.0, 0.0, 0.0],
        ],
        "viscosity": [   # ln(mu / (Pa s))
            [-6.437255, 2.471, 0.03328, 1.659, 3.089, -18.65],
            [-0.0255, -0.01171, 0.01086, 0.003157, 0.01831, 0.0],
            [0.0001782, 0.0001052, 0.0001051, 0.0004063, 0.0, 0.0],
            [-7.669e-07, -1.634e-06, -6.475e-06, 0.0, 0.0, 0.0],
        ],
    },
    "MPG": {
        "description": "propylene glycol - water",
        "Tbase": 305.8583,
        "xbase": 0.307031,
        "T_freeze": [259.9, -66.31, -109.4, -228.3, -340.9, 146.5],
        "density": [
            [1018.0, 76.04, -24.98, -155.0, -113.1, 234.2],
            [-0.5406, -0.945, 0.27, 2.829, -2.221, 0.0],
            [-0.002666, 0.005541, -0.004018, -0.007175, 0.0, 0.0],
            [1.347e-05, -1.343e-05, 3.376e-05, 0.0, 0.0, 0.0],
        ],
        "specific_heat": [
            [3882.0, -1304.0, -1598.0, 353.9, 5000.0, -4959.0],
            [2.699, 5.07, 0.9534, 31.02, -71.35, 0.0],
            [-0.001659, -0.004752, 0.1167, -0.295, 0.0, 0.0],
            [-1.032e-05, 0.0001522, -0.000487, 0.0, 0.0, 0.0],
        ],
        "conductivity": [
            [0.4513, -0.4795, 0.2076, -0.09083, -0.05952, 0.2104],
            [0.0007955, -0.001678, 0.001563, -0.002518, -0.003605, 0.0],
            [3.482e-08, 8.941e-06, -4.615e-05, 6.543e-05, 0.0, 0.0],
            [-5.966e-09, 1.493e-08, 9.897e-08, 0.0, 0.0, 0.0],
        ],
        "viscosity": [   # ln(mu / (Pa s))
            [-6.224055, 3.328, 0.5453, -3.9, -1.587, 35.64],
            [-0.03045, -0.03984, -0.00086, 0.1054, 0.04475, 0.0],
            [0.0002525, 0.0004332, -0.0001593, -0.001589, 0.0, 0.0],
            [-1.399e-06, -1.86e-06, -4.465e-07, 0.0, 0.0, 0.0],
        ],
    },
}

# The solutions written, in file order: (medium name, fluid, mass fraction).
MEDIA = [
    ("乙二醇水溶液20%", "MEG", 0.20),
    ("乙二醇水溶液30%", "MEG", 0.30),
    ("乙二醇水溶液40%", "MEG", 0.40),
    ("乙二醇水溶液50%", "MEG", 0.50),
    ("丙二醇水溶液20%", "MPG", 0.20),
    ("丙二醇水溶液30%", "MPG", 0.30),
    ("丙二醇水溶液40%", "MPG", 0.40),
    ("丙二醇水溶液50%", "MPG", 0.50),
]

# The second transcription (SecondaryCoolantProps): c[i][j] with i = power
# of (x% - xbase%), j = power of (T C - Tbase C); viscosity as ln(mPa s);
# the freezing point in C.
SECOND = {
    "MEG": {
        "x_base": 30.8462, "t_base": 31.728,
        "freezing": (
            (-1.5250e+01, -1.5660e-06, -2.2780e-07, 2.1690e-09),
            (-8.0800e-01, -1.3390e-06, 2.0470e-08, -2.7170e-11),
            (-1.3340e-02, 6.3220e-08, 2.3730e-10, -2.1830e-12),
            (-7.2930e-05, 1.7640e-09, -2.4420e-11),
            (1.0060e-06, -7.6620e-11),
            (1.1400e-09,),
        ),
        "viscosity": (
            (4.7050e-01, -2.5500e-02, 1.7820e-04, -7.6690e-07),
            (2.4710e-02, -1.1710e-04, 1.0520e-06, -1.6340e-08),
            (3.3280e-06, 1.0860e-06, 1.0510e-08, -6.4750e-10),
            (1.6590e-06, 3.1570e-09, 4.0630e-10),
            (3.0890e-08, 1.8310e-10),
            (-1.8650e-09,),
        ),
        "specific_heat": (
            (3.7370e03, 2.9300e00, -4.6750e-03, -1.3890e-05),
            (-1.7990e01, 1.0460e-01, -4.1470e-04, 1.8470e-7),
            (-9.9330e-02, 3.5160e-04, 5.1090e-06, -7.1380e-08),
            (2.6100e-03, -1.1890e-06, -1.6430e-7),
            (1.5370e-05, -4.2720e-07),
            (-1.6180e-06,),
        ),
        "conductivity": (
            (4.7200e-01, 8.9030e-04, -1.0580e-06, -2.7890e-09),
            (-4.2860e-03, -1.4730e-05, 1.0590e-07, -1.1420e-10),
            (1.7470e-05, 6.8140e-08, -3.6120e-09, 2.3650e-12),
            (3.0170e-08, -2.4120e-09, 4.0040e-11),
            (-1.3220e-09, 2.5550e-11),
            (2.6780e-11,),
        ),
        "density": (
            (1.0340e03, -4.7810e-01, -2.6920e-03, 4.7250e-06),
            (1.3110e00, -6.8760e-03, 4.8050e-05, 1.6900e-08),
            (7.4900e-05, 7.8550e-05, -3.9950e-07, 4.9820e-09),
            (-1.0620e-04, 1.2290e-06, -1.1530e-08),
            (-9.6230e-07, -7.2110e-08),
            (4.8910e-08,),
        ),
    },
    "MPG": {
        "x_base": 30.7031, "t_base": 32.7083,
        "freezing": (
            (-1.3250e+01, -3.8200e-05, 7.8650e-07, -1.7330e-09),
            (-6.6310e-01, 6.7740e-06, -6.2420e-08, -7.8190e-10),
            (-1.0940e-02, 5.3320e-08, -4.1690e-09, 3.2880e-11),
            (-2.2830e-04, -1.1310e-08, 1.9180e-10),
            (-3.4090e-06, 8.0350e-11),
            (1.4650e-08,),
        ),
        "viscosity": (
            (6.8370e-01, -3.0450e-02, 2.5250e-04, -1.3990e-06),
            (3.3280e-02, -3.9840e-04, 4.3320e-06, -1.8600e-08),
            (5.4530e-05, -8.6000e-08, -1.5930e-08, -4.4650e-11),
            (-3.9000e-06, 1.0540e-07, -1.5890e-09),
            (-1.5870e-08, 4.4750e-10),
            (3.5640e-09,),
        ),
        "specific_heat": (
            (3.8820e03, 2.6990e00, -1.6590e-03, -1.0320e-05),
            (-1.3040e01, 5.0700e-02, -4.7520e-05, 1.5220e-06),
            (-1.5980e-01, 9.5340e-05, 1.1670e-05, -4.8700e-08),
            (3.5390e-04, 3.1020e-05, -2.9500e-07),
            (5.0000e-05, -7.1350e-07),
            (-4.9590e-07,),
        ),
        "conductivity": (
            (4.5130e-01, 7.9550e-04, 3.4820e-08, -5.9660e-09),
            (-4.7950e-03, -1.6780e-05, 8.9410e-08, 1.4930e-10),
            (2.0760e-05, 1.5630e-07, -4.6150e-09, 9.8970e-12),
            (-9.0830e-08, -2.5180e-09, 6.5430e-11),
            (-5.9520e-10, -3.6050e-11),
            (2.1040e-11,),
        ),
        "density": (
            (1.0180e03, -5.4060e-01, -2.6660e-03, 1.3470e-05),
            (7.6040e-01, -9.4500e-03, 5.5410e-05, -1.3430e-07),
            (-2.4980e-03, 2.7000e-05, -4.0180e-07, 3.3760e-09),
            (-1.5500e-04, 2.8290e-06, -7.1750e-09),
            (-1.1310e-06, -2.2210e-08),
            (2.3420e-08,),
        ),
    },
}

PROPERTIES = ("density", "conductivity", "viscosity", "specific_heat")


def _poly(c, dt, dx):
    return sum(c[i][j] * dt ** i * dx ** j
               for i in range(len(c)) for j in range(len(c[i])))


def check_range(fluid, t_c, x):
    if not X_MIN <= x <= X_MAX:
        raise ValueError("mass fraction %g outside %g..%g" % (x, X_MIN, X_MAX))
    if not freezing_point(fluid, x) <= t_c <= T_MAX_C:
        raise ValueError("%g C outside the liquid range of %s %g" % (t_c, fluid, x))


def freezing_point(fluid, x):
    """Freezing point in C of the solution with mass fraction x."""
    f = FLUIDS[fluid]
    dx = x - f["xbase"]
    return sum(c * dx ** j for j, c in enumerate(f["T_freeze"])) - T0


def properties(fluid, t_c, x):
    """(density kg/m3, conductivity W/(m K), viscosity cP, specific heat
    kJ/(kg K)) at t_c (C) and mass fraction x, from the fits."""
    check_range(fluid, t_c, x)
    f = FLUIDS[fluid]
    dt, dx = t_c + T0 - f["Tbase"], x - f["xbase"]
    return (_poly(f["density"], dt, dx),
            _poly(f["conductivity"], dt, dx),
            math.exp(_poly(f["viscosity"], dt, dx)) * 1e3,
            _poly(f["specific_heat"], dt, dx) / 1e3)


def second_properties(fluid, t_c, x):
    """The same four values from the second transcription."""
    s = SECOND[fluid]
    dx, dt = x * 100 - s["x_base"], t_c - s["t_base"]
    return (_poly(s["density"], dx, dt),
            _poly(s["conductivity"], dx, dt),
            math.exp(_poly(s["viscosity"], dx, dt)),
            _poly(s["specific_heat"], dx, dt) / 1e3)


def second_freezing_point(fluid, x):
    """The second transcription's freezing point: its matrix carries
    temperature terms too, which it evaluates at its base temperature."""
    s = SECOND[fluid]
    return _poly(s["freezing"], x * 100 - s["x_base"], s["t_base"])


@functools.lru_cache(maxsize=None)
def _on_lattice(fluid, x, tenths):
    """The fit at tenths / 10 C (the error search's lattice), remembered."""
    return properties(fluid, tenths / 10, x)


def interpolation_error(fluid, x, a, b):
    """Largest relative deviation of the straight line between the samples
    at whole degrees a and b from the fit, over every property, checked
    every 0.1 K."""
    pa, pb = _on_lattice(fluid, x, 10 * a), _on_lattice(fluid, x, 10 * b)
    worst = 0.0
    for s in range(10 * a + 1, 10 * b):
        u = (s - 10 * a) / (10 * (b - a))
        p = _on_lattice(fluid, x, s)
        worst = max(worst, max(abs(pa[k] + u * (pb[k] - pa[k]) - p[k]) / p[k] for k in range(4)))
    return worst


def grid_for(fluid, x, tolerance):
    """Whole-degree samples: the first at or above the freezing point, the
    second one degree higher, then each as far as the tolerance allows,
    the last at 100 C."""
    first = int(math.ceil(freezing_point(fluid, x)))
    temps = [first, first + 1]
    while temps[-1] < int(T_MAX_C):
        cur = temps[-1]
        nxt = cur + 1
        while nxt < int(T_MAX_C) and interpolation_error(fluid, x, cur, nxt + 1) <= tolerance:
            nxt += 1
        temps.append(nxt)
    return temps


def sample_temperatures(fluid, x):
    """The grid of at most MAX_ROWS samples with the smallest tolerance
    (bisection on a logarithmic scale, 40 steps: deterministic)."""
    lo, hi = 1e-6, 0.1
    for _ in range(40):
        mid = math.sqrt(lo * hi)
        if len(grid_for(fluid, x, mid)) <= MAX_ROWS:
            hi = mid
        else:
            lo = mid
    return grid_for(fluid, x, hi), hi


def rows():
    """Every medium's rows and, per medium, its tolerance."""
    out, notes = [], []
    for name, fluid, x in MEDIA:
        temps, tolerance = sample_temperatures(fluid, x)
        for t in temps:
            rho, k, mu, cp = properties(fluid, t, x)
            out.append([name, rho, k, mu, cp, float(t), LATENT_HEAT, "液态", PRESSURE_MPA])
        notes.append((name, fluid, x, temps, tolerance))
    return out, notes


def fmt(v):
    return v if isinstance(v, str) else f32_text(v)


def main(argv):
    out_path = argv[1] if len(argv) > 1 else OUT
    table, notes = rows()
    lines = ["\t".join(HEADER)] + ["\t".join(fmt(v) for v in r) for r in table]
    with open(out_path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote %s: %d rows" % (os.path.relpath(out_path), len(table)))
    for name, fluid, x, temps, tolerance in notes:
        print("%s: freezing point %.2f C, %d rows %g..%g C, interpolation within %.2f%%"
              % (name, freezing_point(fluid, x), len(temps), temps[0], temps[-1], tolerance * 100))

    # informative cross-check against the second transcription
    names = ("rho", "k", "mu", "cp")
    for fluid in ("MEG", "MPG"):
        worst = [0.0] * 4
        worst_tf = 0.0
        for name, fl, x, temps, _ in notes:
            if fl != fluid:
                continue
            worst_tf = max(worst_tf, abs(freezing_point(fl, x) - second_freezing_point(fl, x)))
            for t in temps:
                a, b = properties(fl, t, x), second_properties(fl, t, x)
                worst = [max(w, abs(p - q) / abs(q)) for w, p, q in zip(worst, a, b)]
        print("%s against the second transcription, largest relative deviation: %s; freezing point %.4f K"
              % (fluid, ", ".join("%s %.2g%%" % (n, w * 100) for n, w in zip(names, worst)), worst_tf))


if __name__ == "__main__":
    main(sys.argv)
