"""Tests of generate_glycol.py: the fits evaluated at published points, the
agreement of the two transcriptions, and the limits of the fits.

    python3 -m unittest discover -s seed -p 'test_*.py'
"""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import generate_glycol as g  # noqa: E402


def seed_water_at(t):
    """The seed's water row (IAPWS-95) at temperature t."""
    with open(os.path.join(HERE, "jiezhi-water.tsv"), encoding="utf-8") as f:
        for line in f.read().splitlines()[1:]:
            r = line.split("\t")
            if r[7] == "液态" and float(r[5]) == t:
                return [float(v) for v in r[1:5]]
    raise LookupError(t)


class PublishedPoints(unittest.TestCase):
    def test_thirty_percent_ethylene_glycol_at_20_c(self):
        # Melinder's tables: 1038 kg/m3, 3.72 kJ/(kg K), 0.465 W/(m K),
        # 2.17 mPa s; freezing point -14.6 C.
        rho, k, mu, cp = g.properties("MEG", 20.0, 0.30)
        self.assertAlmostEqual(rho, 1038, delta=0.5)
        self.assertAlmostEqual(cp, 3.72, delta=0.005)
        self.assertAlmostEqual(k, 0.465, delta=0.0005)
        self.assertAlmostEqual(mu, 2.17, delta=0.005)
        self.assertAlmostEqual(g.freezing_point("MEG", 0.30), -14.6, delta=0.05)

    def test_freezing_points_of_both_glycols(self):
        # The freezing curves fall with the glycol fraction; propylene
        # glycol freezes higher than ethylene glycol at equal fraction.
        cases = [("MEG", 0.2, -7.9), ("MEG", 0.4, -23.8), ("MEG", 0.5, -36.0),
                 ("MPG", 0.2, -7.2), ("MPG", 0.3, -12.8), ("MPG", 0.4, -20.6), ("MPG", 0.5, -32.2)]
        for fluid, x, want in cases:
            with self.subTest(fluid=fluid, x=x):
                self.assertAlmostEqual(g.freezing_point(fluid, x), want, delta=0.05)
        for x in (0.2, 0.3, 0.4, 0.5):
            self.assertGreater(g.freezing_point("MPG", x), g.freezing_point("MEG", x))

    def test_no_glycol_is_water(self):
        # Far from the fits' base fraction (0.31) every power of (x - xbase)
        # counts: at x = 0 both fits give water as IAPWS-95 does.
        rho_w, k_w, mu_w, cp_w = seed_water_at(20.0)
        for fluid in ("MEG", "MPG"):
            with self.subTest(fluid=fluid):
                rho, k, mu, cp = g.properties(fluid, 20.0, 0.0)
                self.assertAlmostEqual(rho / rho_w, 1, delta=0.002)
                self.assertAlmostEqual(k / k_w, 1, delta=0.005)
                self.assertAlmostEqual(mu / mu_w, 1, delta=0.01)
                self.assertAlmostEqual(cp / cp_w, 1, delta=0.002)
                self.assertAlmostEqual(g.freezing_point(fluid, 0.0), 0.0, delta=0.05)


class Transcriptions(unittest.TestCase):
    def test_the_second_transcription_gives_the_same_values(self):
        for fluid in ("MEG", "MPG"):
            for x in (0.0, 0.2, 0.35, 0.5, 0.6):
                for t in (g.freezing_point(fluid, x) + 0.5, 0.0 if x > 0.05 else 20.0, 40.0, 100.0):
                    with self.subTest(fluid=fluid, x=x, t=t):
                        for a, b in zip(g.properties(fluid, t, x), g.second_properties(fluid, t, x)):
                            # the viscosity constants differ by ln 1000 rounded to 6 decimals
                            self.assertAlmostEqual(a / b, 1, delta=1e-6)
                self.assertAlmostEqual(g.freezing_point(fluid, x), g.second_freezing_point(fluid, x), delta=0.01)


class Limits(unittest.TestCase):
    def test_outside_the_fits_is_refused(self):
        for fluid, t, x in (("MEG", -15.0, 0.3), ("MPG", 100.5, 0.3), ("MEG", 20.0, 0.61), ("MPG", 20.0, -0.01)):
            with self.subTest(fluid=fluid, t=t, x=x):
                with self.assertRaises(ValueError):
                    g.properties(fluid, t, x)

    def test_samples_start_at_the_freezing_point_and_end_at_100_c(self):
        for name, fluid, x in g.MEDIA:
            with self.subTest(name=name):
                temps, tolerance = g.sample_temperatures(fluid, x)
                self.assertLessEqual(len(temps), g.MAX_ROWS)
                self.assertGreaterEqual(temps[0], g.freezing_point(fluid, x))
                self.assertLess(temps[0], g.freezing_point(fluid, x) + 1)
                self.assertEqual(temps[1], temps[0] + 1)
                self.assertEqual(temps[-1], 100)
                self.assertLess(tolerance, 0.01, "linear interpolation within 1 %")


if __name__ == "__main__":
    unittest.main()
