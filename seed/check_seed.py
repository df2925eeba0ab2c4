"""Self-check of the reference-data seed.  Plain python3, standard library only.

    python3 seed/check_seed.py

Checks the file format (header, column count, UTF-8/LF, canonical
single-precision number text), the water samples, the glycol solutions
(against the fits they come from, and that generate_glycol.py writes
exactly the committed file), the plate catalogue and the material lists,
including the positions the program preselects.  Then
prints plausibility tables: Re, h and pressure drop per pass for water at
60 C and 0.5 m/s for every catalogue row, and a single-pass sizing of the
reference duty (hot water 50000 kg/h 120->90 C, cold water 60->80 C,
50 kPa allowed per side) with the default company's models.

Exit status 0 when every check passes, 1 otherwise.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from f32text import f32_text, parse_f32, to_f32  # noqa: E402
import generate_glycol  # noqa: E402
import io  # noqa: E402
import tempfile  # noqa: E402
import unicodedata  # noqa: E402

MEDIUM_HEADER = ["介质名称", "密度", "导热系数", "动力粘度", "比热容", "温度",
                 "潜热", "形态", "压力"]
FILES = {
    "jiezhi-water.tsv": MEDIUM_HEADER,
    "jiezhi-glycol.tsv": MEDIUM_HEADER,
    "BOWENBAN.tsv": ["型号", "单道流通面积", "Nu_C", "Nu_m", "Eu_C", "Eu_m",
                     "当量直径", "接管直径1", "接管直径2", "最多板片数", "单板面积",
                     "胶垫线展开长度", "承压面积", "板片长度", "板片宽度",
                     "胶垫公称宽度", "宽窄流道", "高中低板", "备份"],
    "bianpian.tsv": ["材料名称", "密度", "导热系数"],
    "jiaodian.tsv": ["材料名称", "耐温", "密度", "标识"],
}
TEXT_COLS = {"介质名称", "形态", "型号", "宽窄流道", "高中低板", "备份",
             "材料名称", "标识"}

failures = []


def check(cond, msg):
    if not cond:
        failures.append(msg)
    return cond


def program_sort_key(s):
    """GBK bytes, ASCII letters compared case-insensitively."""
    return "".join(c.upper() if c.isascii() else c for c in s).encode("gbk")


def load(name):
    path = os.path.join(HERE, name)
    raw = open(path, "rb").read()
    check(b"\r" not in raw, name + ": contains CR")
    check(raw.endswith(b"\n"), name + ": no final line feed")
    text = raw.decode("utf-8")
    lines = text.split("\n")[:-1]
    header = lines[0].split("\t")
    check(header == FILES[name], name + ": header differs")
    rows = []
    for i, line in enumerate(lines[1:], start=2):
        f = line.split("\t")
        if not check(len(f) == len(header), "%s:%d: %d fields" % (name, i, len(f))):
            continue
        row = {}
        for col, v in zip(header, f):
            check(v == v.strip() and '"' not in v, "%s:%d: %s quoting/space" % (name, i, col))
            if col in TEXT_COLS:
                row[col] = v
            else:
                ok = check(v != "", "%s:%d: %s empty" % (name, i, col))
                if ok:
                    x = parse_f32(v)
                    check(f32_text(x) == v,
                          "%s:%d: %s=%s is not the shortest float32 text (%s)"
                          % (name, i, col, v, f32_text(x)))
                    check("e" not in v.lower(), "%s:%d: exponent in %s" % (name, i, col))
                    row[col] = x
        rows.append(row)
    return rows


data = {n: load(n) for n in FILES}

# ---------------------------------------------------------------- media
media = data["jiezhi-water.tsv"] + data["jiezhi-glycol.tsv"]
groups = {}
for r in media:
    groups.setdefault((r["介质名称"], r["形态"]), []).append(r)
for (name, phase), g in groups.items():
    check(phase in ("液态", "气态"), "bad phase text " + phase)
    check(len(g) <= 30, "%s %s: %d rows > 30" % (name, phase, len(g)))
    check(all(r["动力粘度"] > 0 for r in g), "%s %s: zero viscosity" % (name, phase))
    ts = [r["温度"] for r in g]
    check(ts == sorted(ts) and len(set(ts)) == len(ts), "%s %s: T not ascending" % (name, phase))
    ps = [r["压力"] for r in g]
    check(ps == sorted(ps), "%s %s: pressure does not rise with T" % (name, phase))
liq = groups.get(("水", "液态"), [])
stm = groups.get(("水", "气态"), [])
check(len(liq) >= 3 and len(stm) >= 3, "water rows missing")
if liq:
    check(liq[0]["温度"] <= to_f32(0.01) and liq[1]["温度"] <= 5 and liq[-1]["温度"] >= 200,
          "liquid range: first <= 0.01 C, second <= 5 C, last >= 200 C")
if stm:
    check(stm[0]["压力"] < to_f32(0.1) and stm[1]["压力"] <= to_f32(0.1)
          and stm[-1]["压力"] >= to_f32(1.6),
          "steam range: first < 0.1 MPa, second <= 0.1 MPa, last >= 1.6 MPa")


# ---------------------------------------------------------------- glycols
glycol_rows = data["jiezhi-glycol.tsv"]
glycol_names = [m[0] for m in generate_glycol.MEDIA]
check({r["介质名称"] for r in glycol_rows} == set(glycol_names),
      "glycol file: media differ from the generator's list")
check(not any(r["介质名称"] == "水" for r in glycol_rows), "glycol file holds water rows")
glycol_ranges = []
for name, fluid, x in generate_glycol.MEDIA:
    g = [r for r in glycol_rows if r["介质名称"] == name]
    if not check(len(g) >= 3, name + ": fewer than 3 rows"):
        continue
    check(all(r["形态"] == "液态" for r in g), name + ": not liquid rows only")
    check(generate_glycol.X_MIN <= x <= generate_glycol.X_MAX, name + ": mass fraction outside the fits")
    tf = generate_glycol.freezing_point(fluid, x)
    ts = [r["温度"] for r in g]
    check(tf <= ts[0] < tf + 1, "%s: first sample %g not at or within 1 K above the freezing point %.2f"
          % (name, ts[0], tf))
    check(ts[1] == ts[0] + 1, name + ": second sample not one degree above the first")
    check(ts[-1] == generate_glycol.T_MAX_C, name + ": last sample not at 100 C")
    for a, b in zip(g, g[1:]):
        check(b["密度"] < a["密度"], "%s: density does not fall from %g to %g C" % (name, a["温度"], b["温度"]))
        check(b["动力粘度"] < a["动力粘度"], "%s: viscosity does not fall from %g to %g C"
              % (name, a["温度"], b["温度"]))
    for r in g:
        check(all(r[c] > 0 for c in ("密度", "导热系数", "动力粘度", "比热容", "压力")),
              "%s %g C: a property is not positive" % (name, r["温度"]))
        check(r["潜热"] == 0, "%s %g C: latent heat of a liquid row" % (name, r["温度"]))
        check(r["压力"] == to_f32(generate_glycol.PRESSURE_MPA), "%s %g C: pressure" % (name, r["温度"]))
        fit = generate_glycol.properties(fluid, r["温度"], x)
        for col, v in zip(("密度", "导热系数", "动力粘度", "比热容"), fit):
            check(r[col] == to_f32(v), "%s %g C: %s is not the fit's value" % (name, r["温度"], col))
    glycol_ranges.append("%s %g..%g C (%d rows, freezes %.1f C)" % (name, ts[1], ts[-1], len(g), tf))
with tempfile.TemporaryDirectory() as tmp:
    regenerated = os.path.join(tmp, "jiezhi-glycol.tsv")
    quiet = io.StringIO()
    stdout, sys.stdout = sys.stdout, quiet
    try:
        generate_glycol.main(["generate_glycol.py", regenerated])
    finally:
        sys.stdout = stdout
    check(open(regenerated, "rb").read() == open(os.path.join(HERE, "jiezhi-glycol.tsv"), "rb").read(),
          "jiezhi-glycol.tsv differs from what generate_glycol.py writes")


def water(t):
    """Saturated-liquid properties at t (C), linear between samples."""
    for a, b in zip(liq, liq[1:]):
        if a["温度"] <= t <= b["温度"]:
            u = (t - a["温度"]) / (b["温度"] - a["温度"])
            return {k: a[k] + u * (b[k] - a[k])
                    for k in ("密度", "导热系数", "动力粘度", "比热容")}
    raise ValueError(t)


# ---------------------------------------------------------------- materials
plates = data["bianpian.tsv"]
pnames = sorted((r["材料名称"] for r in plates), key=program_sort_key)
check(len(pnames) >= 7 and pnames[6] == "316L", "7th sorted plate material is not 316L")
gaskets = data["jiaodian.tsv"]
check(len(gaskets) >= 3, "fewer than 3 gasket materials")
check(len(gaskets) >= 2 and gaskets[1]["材料名称"] == "EPDM" and gaskets[1]["耐温"] > 120,
      "2nd gasket row must be EPDM rated above 120 C")
for g in gaskets:
    check(g["材料名称"] == g["材料名称"].upper(), "gasket name with lower case: " + g["材料名称"])
    check(g["标识"] != "", "gasket without code")
check(len({g["标识"] for g in gaskets}) == len(gaskets), "gasket codes not unique")

# ---------------------------------------------------------------- catalogue
cat = data["BOWENBAN.tsv"]
models = {}          # (maker, name) -> rows in table order
order = []
for r in cat:
    key = (r["备份"], r["型号"])
    if key not in models:
        order.append(key)
    models.setdefault(key, []).append(r)
makers = sorted({k[0] for k in models}, key=program_sort_key)
check(len(makers) >= 2, "fewer than two manufacturers")
count = {m: sum(1 for k in models if k[0] == m) for m in makers}
default = makers[0]
check(count[default] == max(count.values()), "default company has not the fuller catalogue")
# one manufacturer's rows together
seen, prev = [], None
for r in cat:
    if r["备份"] != prev:
        check(r["备份"] not in seen, "manufacturer rows not contiguous: " + r["备份"])
        seen.append(r["备份"])
        prev = r["备份"]

kinds = {}
for key, rows in models.items():
    ch = [r["宽窄流道"] for r in rows]
    res = [r["高中低板"] for r in rows]
    if ch == ["O", "O", "O"] and res == ["高", "中", "低"]:
        kind = "HighLow"
    elif ch == ["O"] and res == ["中"]:
        kind = "MediumOnly"
    elif ch == ["K", "Z"] and res == ["", ""]:
        kind = "WideNarrow"
        n = key[1]
        check(len(n) >= 3 and n[0] == "B" and n[2] == "B", "wide/narrow name not B?B...: " + n)
        k_, z_ = rows
        check(k_["单道流通面积"] > z_["单道流通面积"] and k_["当量直径"] > z_["当量直径"],
              n + ": wide channel not wider")
    else:
        kind = "?"
        check(False, "%s %s: unknown row pattern %s %s" % (key[0], key[1], ch, res))
    kinds[key] = kind
    for col in ("单板面积", "接管直径1", "接管直径2", "最多板片数", "板片长度", "板片宽度"):
        check(len({r[col] for r in rows}) == 1, "%s %s: %s differs between rows" % (key + (col,)))
    for r in rows:
        check(0.66 <= r["Nu_m"] <= 0.73 and 0.1 <= r["Nu_C"] <= 0.4, "%s %s: Nu constants" % key)
        check(-0.3 < r["Eu_m"] < 0, "%s %s: Eu exponent" % key)
        check(0.005 <= r["当量直径"] <= 0.01, "%s %s: de outside 2x(2.5..5) mm" % key)
        check(50 <= r["接管直径1"] <= 300 and 100 <= r["最多板片数"] <= 700, "%s %s: ports/max" % key)
    if kind == "HighLow":
        h, m, l = rows
        for re_ in (100, 300, 1000, 3000, 10000, 30000, 100000):
            nu = [r["Nu_C"] * re_ ** r["Nu_m"] for r in rows]
            eu = [r["Eu_C"] * re_ ** r["Eu_m"] for r in rows]
            check(nu[0] > nu[1] > nu[2] and eu[0] > eu[1] > eu[2],
                  "%s %s: 高/中/低 ranking broken at Re=%g" % (key + (re_,)))
for want in ("HighLow", "MediumOnly", "WideNarrow"):
    check(want in kinds.values(), "no %s model" % want)
names_by_maker = {}
for mk, nm in models:
    names_by_maker.setdefault(nm, set()).add(mk)
shared = sorted(n for n, s in names_by_maker.items() if len(s) >= 2)
check(shared, "no model name shared by two manufacturers")


# ---------------------------------------------------------------- plausibility
def film(r, p, w, n):
    re_ = p["密度"] * w * r["当量直径"] * 1000 / p["动力粘度"]
    pr = p["比热容"] * p["动力粘度"] / p["导热系数"]
    h = r["Nu_C"] * re_ ** r["Nu_m"] * pr ** n * p["导热系数"] / r["当量直径"]
    dp = r["Eu_C"] * re_ ** r["Eu_m"] * p["密度"] * w * w
    return re_, h, dp


def pad(text, width):
    """Left-justify counting CJK characters as two columns."""
    w = sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)
    return text + " " * max(0, width - w)


def label(r):
    return r["高中低板"] or r["宽窄流道"]


p60 = water(60.0)
print("Water at 60 C: rho %.2f kg/m3, mu %.4f cP, lambda %.4f W/(m K), cp %.4f kJ/(kg K), Pr %.3f"
      % (p60["密度"], p60["动力粘度"], p60["导热系数"], p60["比热容"],
         p60["比热容"] * p60["动力粘度"] / p60["导热系数"]))
print()
print("Per row at w = 0.5 m/s (h with Pr^0.4; dp = Eu rho w^2 per pass, channels only)")
hdr = ("maker", "model", "row", "A1 m2", "de mm", "Re", "h W/m2K", "dp0.3", "dp0.5", "dp0.8 kPa",
       "Q@4m/s port m3/h")
print(pad(hdr[0], 14) + pad(hdr[1], 8) + pad(hdr[2], 4)
      + "%6s %5s %7s %8s %6s %6s %9s %16s" % hdr[3:])
for key in order:
    for r in models[key]:
        re_, h, dp = film(r, p60, 0.5, 0.4)
        dps = [film(r, p60, w, 0.4)[2] / 1000 for w in (0.3, 0.5, 0.8)]
        qport = 4.0 * math.pi / 4 * (r["接管直径1"] / 1000) ** 2 * 3600
        print(pad(key[0], 14) + pad(key[1], 8) + pad(label(r), 4)
              + "%6.3g %5.3g %7.0f %8.0f %6.1f %6.1f %9.1f %16.0f"
              % (r["单板面积"], r["当量直径"] * 1000,
                 re_, h, dps[0], dps[1], dps[2], qport))


def size_duty(rows_hot, rows_cold, a1, nmax, d_port):
    """Smallest odd plate count for the reference duty, single pass each side."""
    g_hot = 50000.0                                    # kg/h
    th_in, th_out, tc_in, tc_out = 120.0, 90.0, 60.0, 80.0
    ph, pc = water((th_in + th_out) / 2), water((tc_in + tc_out) / 2)
    q = g_hot / 3600 * ph["比热容"] * (th_in - th_out)  # kW
    g_cold = q / (pc["比热容"] * (tc_out - tc_in)) * 3600
    d1, d2 = th_in - tc_out, th_out - tc_in
    lmtd = (d1 - d2) / math.log(d1 / d2)
    wall = 0.0005 / 15.0                               # 0.5 mm 316L
    v_port = max(4 * g / ((d_port / 1000) ** 2 * p["密度"] * 3600 * math.pi)
                 for g, p in ((g_hot, ph), (g_cold, pc)))
    for n in range(3, nmax + 1, 2):
        ch = (n - 1) // 2
        w_h = g_hot / (ch * ph["密度"] * rows_hot["单道流通面积"] * 3600)
        w_c = g_cold / (ch * pc["密度"] * rows_cold["单道流通面积"] * 3600)
        _, hh, dph = film(rows_hot, ph, w_h, 0.3)       # cooled side
        _, hc, dpc = film(rows_cold, pc, w_c, 0.4)      # heated side
        u = 1 / (1 / hh + 1 / hc + wall)
        area = (n - 2) * a1
        if dph <= 50e3 and dpc <= 50e3 and u * area * lmtd >= q * 1000:
            return dict(n=n, wh=w_h, wc=w_c, u=u, dph=dph / 1000, dpc=dpc / 1000,
                        margin=100 * (u * area * lmtd / (q * 1000) - 1), vport=v_port,
                        q=q, gc=g_cold)
    return None


print()
print("Reference duty, default company %s: hot 50000 kg/h 120->90 C, cold 60->80 C, 50 kPa per side,"
      % default)
print("single pass, whole pack of one row type (hot side row / cold side row)")
print(pad("model", 8) + pad("rows", 6) + "%5s %5s %6s %6s %6s %7s %7s %8s %8s"
      % ("N", "Nmax", "w_hot", "w_cold", "U", "dp_hot", "dp_cold", "margin%", "v_port"))
fits = 0
for key in order:
    if key[0] != default:
        continue
    rows = models[key]
    r0 = rows[0]
    if kinds[key] == "WideNarrow":
        combos = [(rows[0], rows[1]), (rows[1], rows[0])]
    else:
        combos = [(r, r) for r in rows]
    for rh, rc in combos:
        res = size_duty(rh, rc, r0["单板面积"], int(r0["最多板片数"]), r0["接管直径1"])
        tag = label(rh) + "/" + label(rc)
        if res is None:
            print(pad(key[1], 8) + pad(tag, 6) + " does not fit in %d plates" % r0["最多板片数"])
            continue
        ok_port = res["vport"] <= 4.0
        if ok_port and res["n"] <= 0.5 * r0["最多板片数"]:
            fits += 1
        print(pad(key[1], 8) + pad(tag, 6)
              + "%5d %5d %6.2f %6.2f %6.0f %7.1f %7.1f %8.0f %8.2f%s"
              % (res["n"], r0["最多板片数"], res["wh"], res["wc"], res["u"],
                 res["dph"], res["dpc"], res["margin"], res["vport"],
                 "" if ok_port else "  port > 4 m/s"))
print("(duty %.0f kW, cold water %.0f kg/h; U without fouling, wall 0.5 mm 316L)"
      % (res["q"], res["gc"]) if res else "")
check(fits >= 1, "reference duty fits no default-company model well under its max plates")

print()
print("plate materials in program order:", ", ".join(pnames), "(7th: %s)" % pnames[6])
print("gasket materials in table order:", ", ".join(g["材料名称"] for g in gaskets))
print("companies in program order:", ", ".join("%s (%d models)" % (m, count[m]) for m in makers))
print("model kinds:", ", ".join("%s/%s %s" % (k[0][:2], k[1], kinds[k]) for k in order))
print("model names under both companies:", ", ".join(shared))
print("water: %d liquid rows %.2f..%.0f C, %d steam rows %.2f..%.1f MPa"
      % (len(liq), liq[0]["温度"], liq[-1]["温度"], len(stm), stm[0]["压力"], stm[-1]["压力"]))
print("glycols, usable liquid range:")
for line in glycol_ranges:
    print("  " + line)
print()
if failures:
    print("FAILED checks:")
    for f in failures:
        print("  " + f)
    sys.exit(1)
print("all checks passed")
