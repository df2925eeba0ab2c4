"""Regenerate seed/jiezhi-water.tsv (medium property samples) for water.

Source of every number: the python3-iapws package (Debian package
python3-iapws), class iapws.IAPWS95, i.e.

  * state properties (density, isobaric heat capacity, enthalpy, saturation
    pressure/temperature): IAPWS-95 formulation (Wagner & Pruss), saturation
    state solved by the package from the phase-equilibrium condition;
  * dynamic viscosity: IAPWS 2008 formulation (evaluated by IAPWS95._visco);
  * thermal conductivity: IAPWS 2011 formulation (evaluated by
    IAPWS95._thermo).

Rows:
  * 液态 - saturated liquid sampled by temperature, triple point .. 200 C;
    the pressure column is the saturation pressure.
  * 气态 - saturated vapour sampled by pressure, 0.05 .. 2.0 MPa;
    the temperature column is the saturation temperature.
  * 潜热 - h'' - h' at the row's saturation state.

Units written: kg/m3, W/(m K), cP (= mPa s), kJ/(kg K), C, kJ/kg, MPa.
Every number is written as the shortest text that reads back as the same
single-precision value (see f32text.py).

Run from anywhere:  python3 seed/generate_water.py
(the interpreter must be one that sees the python3-iapws package).
A cross-check against IAPWS-IF97 (class iapws.IAPWS97) is printed to stdout;
it does not influence the file.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from f32text import f32_text  # noqa: E402

try:
    from iapws import IAPWS95, IAPWS97
except ImportError:
    sys.exit("generate_water.py: the iapws package is not importable by this "
             "python3; install the Debian package python3-iapws and run it "
             "with the system python3.")

OUT = os.path.join(HERE, "jiezhi-water.tsv")

HEADER = ["介质名称", "密度", "导热系数", "动力粘度", "比热容",
          "温度", "潜热", "形态", "压力"]

NAME = "水"

# Saturated liquid, by temperature in C.  The first sample is the triple
# point (0.01 C, the lowest temperature on the liquid-vapour saturation line);
# it only serves as the lower interpolation neighbour of the 5 C sample.
LIQUID_T_C = [0.01, 5, 10, 15, 20, 25, 30] + list(range(40, 201, 10))

# Saturated vapour, by pressure in MPa.  The first sample (0.05 MPa) is the
# lower interpolation neighbour of 0.1 MPa.
STEAM_P_MPA = [0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5,
               0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6,
               1.8, 2.0]

T0 = 273.15


def kelvin(t_c):
    # rounded so that 0.01 C gives exactly the triple-point temperature
    # 273.16 K (the package rejects anything below it)
    return round(t_c + T0, 6)


def liquid_row(t_c):
    st = IAPWS95(T=kelvin(t_c), x=0.5)          # two-phase call fills both phases
    liq, vap = st.Liquid, st.Gas
    return [liq.rho, liq.k, liq.mu * 1e3, liq.cp, t_c,
            vap.h - liq.h, "液态", st.P]


def steam_row(p_mpa):
    st = IAPWS95(P=p_mpa, x=0.5)
    liq, vap = st.Liquid, st.Gas
    return [vap.rho, vap.k, vap.mu * 1e3, vap.cp, st.T - T0,
            vap.h - liq.h, "气态", p_mpa]


def if97_liquid(t_c):
    st = IAPWS97(T=kelvin(t_c), x=0.5)
    liq, vap = st.Liquid, st.Vapor
    return [liq.rho, liq.k, liq.mu * 1e3, liq.cp, t_c, vap.h - liq.h, None, st.P]


def if97_steam(p_mpa):
    st = IAPWS97(P=p_mpa, x=0.5)
    liq, vap = st.Liquid, st.Vapor
    return [vap.rho, vap.k, vap.mu * 1e3, vap.cp, st.T - T0, vap.h - liq.h, None, p_mpa]


def fmt(v):
    return v if isinstance(v, str) else f32_text(v)


def main():
    rows = [liquid_row(t) for t in LIQUID_T_C] + [steam_row(p) for p in STEAM_P_MPA]
    # both groups ascending in temperature (the steam group also rises in pressure)
    lines = ["\t".join(HEADER)]
    for r in rows:
        lines.append("\t".join([NAME] + [fmt(v) for v in r]))
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote %s: %d liquid rows, %d steam rows"
          % (os.path.relpath(OUT), len(LIQUID_T_C), len(STEAM_P_MPA)))

    # informative cross-check against IAPWS-IF97 (industrial formulation)
    names = ["rho", "k", "mu", "cp", "T", "r", "", "P"]
    for label, ours, ref in (
            ("liquid", [liquid_row(t) for t in LIQUID_T_C], [if97_liquid(t) for t in LIQUID_T_C]),
            ("steam", [steam_row(p) for p in STEAM_P_MPA], [if97_steam(p) for p in STEAM_P_MPA])):
        dev = []
        for j, n in enumerate(names):
            # skip the phase text and the sampling variable (identical by construction)
            if n in ("", "T" if label == "liquid" else "P"):
                continue
            worst = max(abs(a[j] - b[j]) / abs(b[j]) for a, b in zip(ours, ref))
            dev.append("%s %.2g%%" % (n, worst * 100))
        print("IF97 cross-check, %s, largest relative deviation: %s"
              % (label, ", ".join(dev)))


if __name__ == "__main__":
    main()
