#!/usr/bin/env python3
"""Draws every picture and the welcome sound of the desktop program.

    python3 resources/make_resources.py [--preview DIR]

Writes, next to this script: splash.png, SplashWindow.wav, kordel.png,
kordel-64.png, toolbar/*.png, landscape.png, viscosity-factor.png,
correlations.png and kordel.qrc. The output is the same on every run: all
randomness comes from fixed seeds. With --preview, enlarged copies of the
small pictures go to DIR for looking at them (they are not resources).

Needs Python 3 with Pillow and NumPy (Debian: python3-pil, python3-numpy) and
the fonts WenQuanYi Zen Hei (fonts-wqy-zenhei) and DejaVu (fonts-dejavu-core),
found through fontconfig (fc-match).
"""

import argparse
import math
import os
import random
import subprocess
import sys
import wave

try:
    import numpy as np
    from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont
except ImportError as missing:
    sys.exit(f"{missing}: this script needs Pillow and NumPy "
             "(Debian: apt-get install python3-pil python3-numpy)")

HERE = os.path.dirname(os.path.abspath(__file__))


# --------------------------------------------------------------------------
# Fonts, found by fontconfig at run time.

def find_font(pattern):
    """Returns (file, face index) of the font fontconfig picks for pattern."""
    try:
        out = subprocess.run(["fc-match", "-f", "%{file}|%{index}", pattern],
                             check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"fc-match failed for {pattern!r}: {error}")
    path, _, index = out.partition("|")
    if not path or not os.path.exists(path):
        sys.exit(f"no font for {pattern!r}")
    return path, int(index or 0)


def font(pattern, size, expect=None):
    path, index = find_font(pattern)
    if expect and expect.lower() not in os.path.basename(path).lower():
        sys.exit(f"fontconfig gave {os.path.basename(path)} for {pattern!r}; "
                 f"install the font package that provides it")
    return ImageFont.truetype(path, size, index=index)


def cjk_font(size):
    return font("WenQuanYi Zen Hei", size, expect="wqy-zenhei")


def serif(size, italic=False):
    return font("DejaVu Serif:italic" if italic else "DejaVu Serif:style=Book",
                size, expect="DejaVuSerif")


def sans(size, bold=False):
    return font("DejaVu Sans:bold" if bold else "DejaVu Sans:style=Book",
                size, expect="DejaVuSans")


# --------------------------------------------------------------------------
# Noise and colour helpers.

def value_noise(width, height, cells_x, cells_y, seed):
    """Smooth noise in [0, 1]: a random lattice scaled up bicubically."""
    rng = random.Random(seed)
    lattice = np.array([[rng.random() for _ in range(cells_x + 3)]
                        for _ in range(cells_y + 3)], dtype=np.float32)
    img = Image.fromarray(lattice, mode="F")
    big = img.resize((width + 2 * width // cells_x, height + 2 * height // cells_y),
                     Image.BICUBIC)
    ox, oy = width // cells_x, height // cells_y
    arr = np.asarray(big, dtype=np.float32)[oy:oy + height, ox:ox + width]
    return np.clip(arr, 0.0, 1.0)


def gradient(t, stops):
    """Colour at t (array) along stops [(position, (r, g, b)), ...]."""
    pos = np.array([s[0] for s in stops], dtype=np.float32)
    out = np.zeros(t.shape + (3,), dtype=np.float32)
    for c in range(3):
        out[..., c] = np.interp(t, pos, [s[1][c] for s in stops])
    return out


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def blend(base, colour, alpha):
    """base (H, W, 3) toward colour (3,) or (H, W, 3) by alpha (H, W)."""
    a = alpha[..., None]
    return base * (1.0 - a) + np.asarray(colour, dtype=np.float32) * a


def mask_array(img):
    return np.asarray(img, dtype=np.float32) / 255.0


def to_mask(arr):
    return Image.fromarray(np.clip(arr * 255.0 + 0.5, 0, 255).astype(np.uint8), "L")


def save_png(img, name):
    path = os.path.join(HERE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=True)
    return path


# --------------------------------------------------------------------------
# The splash: a red sunset over water, the greeting across the sky.

SPLASH_W, SPLASH_H = 800, 600
HORIZON = 405
SUN_X, SUN_Y, SUN_R = 572, 392, 40


def sunset_sky():
    """The scene above the horizon (sky, sun, clouds, far hills), as floats."""
    w, h = SPLASH_W, HORIZON
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    t = yy / (h - 1)
    sky = gradient(t, [(0.00, (62, 6, 30)), (0.22, (120, 14, 34)),
                       (0.45, (178, 34, 34)), (0.66, (218, 74, 32)),
                       (0.83, (242, 128, 40)), (0.94, (252, 178, 68)),
                       (1.00, (255, 206, 110))])
    # The light around the sun, spread wider than high.
    d = np.sqrt(((xx - SUN_X) / 1.7) ** 2 + (yy - SUN_Y) ** 2)
    sky = blend(sky, (255, 168, 70), 0.50 * np.exp(-(d / 190.0) ** 2))
    sky = blend(sky, (255, 206, 120), 0.55 * np.exp(-(d / 80.0) ** 2))

    # Clouds: long bands, dark red above, lit from below near the sun.
    n = 0.65 * value_noise(w, h, 14, 30, 11) + 0.35 * value_noise(w, h, 40, 70, 12)
    band = (np.exp(-((yy - 282) / 38.0) ** 2) * 0.9
            + np.exp(-((yy - 342) / 14.0) ** 2) * 0.8
            + np.exp(-((yy - 222) / 16.0) ** 2) * 0.55
            + np.exp(-((yy - 372) / 5.0) ** 2) * 0.9)
    cloud = smoothstep(0.52, 0.70, n * band + 0.18 * band)
    below = np.zeros_like(cloud)
    below[:-4] = cloud[4:]
    rim = np.clip(cloud - below, 0.0, 1.0)
    near_sun = np.exp(-((xx - SUN_X) / 260.0) ** 2)
    body = gradient(t, [(0.0, (70, 10, 34)), (0.6, (112, 22, 40)), (1.0, (168, 52, 48))])
    sky = blend(sky, body, 0.82 * cloud)
    sky = blend(sky, (255, 170, 90), np.clip(rim * (0.35 + 0.65 * near_sun), 0, 1) * 0.85)

    # The sun disc, soft edged, in front of the lower clouds' gaps.
    ds = np.sqrt((xx - SUN_X) ** 2 + (yy - SUN_Y) ** 2)
    disc = smoothstep(SUN_R + 1.5, SUN_R - 1.5, ds)
    sun = gradient(np.clip((yy - (SUN_Y - SUN_R)) / (2 * SUN_R), 0, 1),
                   [(0.0, (255, 252, 232)), (0.6, (255, 236, 170)), (1.0, (255, 208, 118))])
    corona = 0.55 * np.exp(-(np.maximum(ds - SUN_R, 0) / 14.0) ** 2) * (ds > SUN_R)
    thin = np.exp(-((yy - 372) / 5.0) ** 2) * cloud
    sun_alpha = disc * (1.0 - 0.7 * thin)

    # Far hills on the horizon, hazy, and a nearer, darker ridge on the left.
    x = np.arange(w, dtype=np.float32)
    far = (14 + 9 * np.sin(x / 37.0 + 1.0) + 6 * np.sin(x / 13.0) + 4 * np.sin(x / 5.3 + 2.0))
    far *= np.clip(1.0 - (x - 250) / 120.0, 0, 1) + np.clip((x - 660) / 90.0, 0, 1)
    near = 32 + 14 * np.sin(x / 46.0 + 0.4) + 5 * np.sin(x / 11.0) + 2 * np.sin(x / 3.1)
    near *= np.clip(1.0 - x / 190.0, 0, 1)
    top_far = HORIZON - far
    top_near = HORIZON - near
    far_m = smoothstep(-0.8, 0.8, yy - top_far[None, :])
    near_m = smoothstep(-0.8, 0.8, yy - top_near[None, :])
    sky = blend(sky, (120, 40, 52), far_m * 0.85)
    sky = blend(sky, (48, 12, 28), near_m)
    # A haze just above the water line.
    sky = blend(sky, (255, 170, 90), 0.22 * np.exp(-((yy - HORIZON) / 6.0) ** 2))

    # The water mirrors the glow but breaks the disc into the glitter path.
    mirror = sky.copy()
    sky = blend(sky, (255, 226, 150), corona)
    sky = blend(sky, sun, sun_alpha)

    # Three birds far off.
    img = Image.fromarray(np.clip(sky, 0, 255).astype(np.uint8), "RGB")
    draw = ImageDraw.Draw(img)
    for bx, by, s in ((242, 250, 7), (262, 242, 5), (281, 255, 4)):
        draw.line([(bx - s, by - s * 0.5), (bx - s * 0.3, by - s * 0.1), (bx, by + s * 0.15)],
                  fill=(46, 10, 26), width=2, joint="curve")
        draw.line([(bx, by + s * 0.15), (bx + s * 0.3, by - s * 0.1), (bx + s, by - s * 0.5)],
                  fill=(46, 10, 26), width=2, joint="curve")
    return np.asarray(img, dtype=np.float32), mirror


def bilinear(tex, u, v):
    """Samples tex (H, W) at float coordinates, clamped at the borders."""
    h, w = tex.shape
    u = np.clip(u, 0, w - 1.001)
    v = np.clip(v, 0, h - 1.001)
    u0, v0 = np.floor(u).astype(np.int32), np.floor(v).astype(np.int32)
    fu, fv = u - u0, v - v0
    a = tex[v0, u0] * (1 - fu) + tex[v0, u0 + 1] * fu
    b = tex[v0 + 1, u0] * (1 - fu) + tex[v0 + 1, u0 + 1] * fu
    return a * (1 - fv) + b * fv


def sunset_water(scene):
    """The water below the horizon: the scene mirrored, broken by ripples.

    The ripples are a noise texture of long, low wavelets laid on the water
    in perspective: small and crowded at the horizon, wide near the viewer.
    The water is drawn at four times the height and reduced, which averages
    the crowded rows at the horizon instead of aliasing them."""
    w, h, s = SPLASH_W, SPLASH_H - HORIZON, 4
    hs = h * s
    yy, xx = np.mgrid[0:hs, 0:w].astype(np.float32)
    d = (yy + 0.5) / s                      # rows below the horizon
    depth = d / h
    tw, th = 3000, 420
    tex = (0.7 * value_noise(tw, th, 150, 210, 21) + 0.3 * value_noise(tw, th, 420, 420, 22))
    u = (xx - w / 2) * (110.0 / (d + 36.0)) + tw / 2
    v = 80.0 * np.log(d + 3.0)
    r = bilinear(tex, u, v)                 # 0.5 calm, up to 1 a crest facing the sky
    ripple = (r - 0.5) * 2.0
    # The mirrored scene, pushed sideways and up and down by the wavelets.
    src_y = np.clip(HORIZON - 1 - d * 1.05 + ripple * (2.5 + 10.0 * depth), 0, HORIZON - 1)
    src_x = np.clip(xx + ripple * (1.0 + 6.0 * depth), 0, w - 1)
    water = scene[src_y.astype(np.int32), src_x.astype(np.int32)]
    water = water * (0.80 - 0.32 * depth)[..., None]
    water = blend(water, (46, 8, 40), np.clip(0.12 + 0.55 * depth, 0, 1))
    water *= (1.0 + 0.16 * ripple)[..., None]
    # The sun's path of glitter, widening toward the viewer.
    half = 14.0 + d * 0.50
    path = np.exp(-((xx - SUN_X) / half) ** 2)
    water = blend(water, (255, 206, 128), 0.45 * path * np.exp(-d / 70.0))
    glitter = smoothstep(0.58, 0.80, r) * path * (1.0 - 0.4 * depth)
    water = blend(water, (255, 228, 160), np.clip(glitter * 1.3, 0, 1))
    # Light on the crests everywhere, warm, faint away from the sun.
    water = blend(water, (255, 170, 100), smoothstep(0.66, 0.85, r) * 0.25 * (1 - depth))
    # The bright seam where the water meets the sky.
    water = blend(water, (255, 196, 120), 0.45 * np.exp(-(d / 1.2) ** 2))
    small = Image.fromarray(np.clip(water, 0, 255).astype(np.uint8), "RGB").resize((w, h), Image.BOX)
    return np.asarray(small, dtype=np.float32)


def shoreline(img):
    """A dark shore with reeds in the lower left, a spit in the lower right."""
    w, h = img.size
    rng = random.Random(31)
    land = Image.new("L", (w, h), 0)
    draw = ImageDraw.Draw(land)
    pts = [(0, h)]
    for x in range(0, 400, 4):
        base = 508 + (x / 400.0) ** 2.2 * 95
        y = base + 4 * math.sin(x / 17.0) + 2.5 * math.sin(x / 6.3 + 1.0)
        pts.append((x, y))
    pts += [(400, h)]
    draw.polygon(pts, fill=255)
    spit = [(w, h), (w, 548)]
    for x in range(w, 612, -4):
        y = 548 + ((w - x) / 188.0) ** 2.0 * 56 + 2 * math.sin(x / 9.0)
        spit.append((x, y))
    spit.append((612, h))
    draw.polygon(spit, fill=255)
    # Reeds: thin curved blades rising from the shore.
    reeds = ImageDraw.Draw(land)
    for _ in range(70):
        x0 = rng.uniform(0, 250)
        base = 508 + (x0 / 400.0) ** 2.2 * 95 + 4
        height = rng.uniform(14, 58) * (1.0 - x0 / 330.0)
        lean = rng.uniform(-0.35, 0.5)
        blade = []
        for i in range(9):
            s = i / 8.0
            blade.append((x0 + lean * height * s * s, base - height * s))
        reeds.line(blade, fill=255, width=1 if rng.random() < 0.6 else 2, joint="curve")
        if rng.random() < 0.25:   # a seed head on some of them
            tx, ty = blade[-1]
            reeds.ellipse([tx - 1.5, ty - 5, tx + 1.5, ty + 1], fill=255)
    for _ in range(18):
        x0 = rng.uniform(660, 800)
        base = 548 + ((w - x0) / 188.0) ** 2.0 * 56 + 3
        height = rng.uniform(6, 24)
        lean = rng.uniform(-0.5, 0.2)
        reeds.line([(x0, base), (x0 + lean * height * 0.3, base - height * 0.6),
                    (x0 + lean * height, base - height)], fill=255, width=1, joint="curve")
    land = land.filter(ImageFilter.GaussianBlur(0.6))
    m = mask_array(land)
    rgb = np.asarray(img, dtype=np.float32)
    # Rim light on the edges that face the sky.
    above = np.zeros_like(m)
    above[2:] = m[:-2]
    rim = np.clip(m - above, 0, 1)
    out = blend(rgb, (20, 6, 14), m)
    out = blend(out, (120, 40, 40), rim * 0.6)
    return Image.fromarray(np.clip(out, 0, 255).astype(np.uint8), "RGB")


GREETING = "欢迎选用板型"


def nib_dilate(mask, length, angle_deg):
    """Widens strokes along a slanted flat nib: strokes across the nib grow
    thick, strokes along it stay thin, as with a loaded brush."""
    a = np.asarray(mask, dtype=np.float32)
    out = a.copy()
    ca, sa = math.cos(math.radians(angle_deg)), math.sin(math.radians(angle_deg))
    h, w = a.shape
    for k in range(-length // 2, length // 2 + 1):
        dx, dy = int(round(k * ca)), int(round(-k * sa))
        shifted = np.zeros_like(a)
        ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
        xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
        shifted[yd, xd] = a[ys, xs]
        np.maximum(out, shifted, out=out)
    return out


def brush_greeting(size):
    """The greeting as a brush-script alpha mask of the given size.

    The font's even strokes are widened by a slanted nib (thick downstrokes,
    thinner cross strokes), their edges wobbled and roughened like ink on
    paper; each character is tilted, sized and set a little off the line, and
    the whole line leans as a hand writes it."""
    scale = 3                                   # drawn large, then reduced
    w, h = size[0] * scale, size[1] * scale
    glyph_px = int(h * 0.66)
    f = cjk_font(glyph_px)
    rng = random.Random(41)
    line = np.zeros((h, w), dtype=np.float32)
    margin = int(h * 0.10)
    step = (w - 2 * margin) / len(GREETING)
    for i, ch in enumerate(GREETING):
        cell = Image.new("L", (glyph_px * 2, glyph_px * 2), 0)
        ImageDraw.Draw(cell).text((glyph_px, glyph_px), ch, font=f, fill=255, anchor="mm")
        cell = cell.rotate(rng.uniform(-7.0, 5.0), resample=Image.BICUBIC)
        k = rng.uniform(0.90, 1.10)
        cell = cell.resize((int(cell.width * k), int(cell.height * k)), Image.BICUBIC)
        cx = int(margin + step * (i + 0.5) + rng.uniform(-0.05, 0.05) * step)
        cy = int(h * 0.5 + rng.uniform(-0.07, 0.07) * h)
        x0, y0 = cx - cell.width // 2, cy - cell.height // 2
        c = mask_array(cell)
        ys0, xs0 = max(0, -y0), max(0, -x0)
        ys1, xs1 = min(cell.height, h - y0), min(cell.width, w - x0)
        region = line[y0 + ys0:y0 + ys1, x0 + xs0:x0 + xs1]
        np.maximum(region, c[ys0:ys1, xs0:xs1], out=region)
    # The nib, laid at 35 degrees.
    line = nib_dilate(line, int(glyph_px * 0.05), 35.0)
    # Lean like a moving hand.
    shear = 0.14
    img = to_mask(line).transform((w, h), Image.AFFINE, (1, shear, -shear * h / 2, 0, 1, 0),
                                  resample=Image.BICUBIC)
    # Wobble: displace the strokes along smooth noise.
    amp = 2.2 * scale
    dx = (value_noise(w, h, 40, 10, 42) - 0.5) * 2 * amp
    dy = (value_noise(w, h, 40, 10, 43) - 0.5) * 2 * amp
    src = mask_array(img)
    yy, xx = np.mgrid[0:h, 0:w]
    sx = np.clip((xx + dx).astype(np.int32), 0, w - 1)
    sy = np.clip((yy + dy).astype(np.int32), 0, h - 1)
    warped = to_mask(src[sy, sx]).filter(ImageFilter.GaussianBlur(1.2 * scale))
    # Ragged ink edge: threshold the soft mask against fine noise.
    fine = 0.6 * value_noise(w, h, w // 5, h // 5, 44) + 0.4 * value_noise(w, h, w // 14, h // 14, 46)
    ink = smoothstep(0.40, 0.60, mask_array(warped) + (fine - 0.5) * 0.30)
    return to_mask(ink).resize(size, Image.LANCZOS)


def splash():
    scene, mirror = sunset_sky()
    water = sunset_water(mirror)
    full = np.concatenate([scene, water], axis=0)
    img = Image.fromarray(np.clip(full, 0, 255).astype(np.uint8), "RGB")
    img = shoreline(img)

    # The greeting across the sky, in blue ink with a soft dark-blue edge.
    box = (20, 40, 780, 240)
    tw, th = box[2] - box[0], box[3] - box[1]
    ink = Image.new("L", img.size, 0)
    ink.paste(brush_greeting((tw, th)), box[:2])
    yy, xx = np.mgrid[0:SPLASH_H, 0:SPLASH_W].astype(np.float32)
    t = np.clip((yy - 70) / 140.0, 0, 1)
    fill = gradient(t, [(0.0, (60, 130, 250)), (0.5, (30, 80, 214)), (1.0, (18, 46, 170))])
    # Bristle marks: faint streaks along the strokes, lighter and darker.
    streak = value_noise(SPLASH_W, SPLASH_H, 40, 120, 45)
    fill *= (0.88 + 0.24 * streak)[..., None]
    inner = mask_array(ink.filter(ImageFilter.MinFilter(3)).filter(ImageFilter.GaussianBlur(0.6)))
    edge = mask_array(ink.filter(ImageFilter.GaussianBlur(2.0)))
    edge = np.clip(np.maximum(edge * 1.6, mask_array(ink)), 0, 1)
    shade = mask_array(ink.filter(ImageFilter.MaxFilter(7)).filter(ImageFilter.GaussianBlur(7)))
    rgb = np.asarray(img, dtype=np.float32)
    rgb = blend(rgb, (40, 4, 24), shade * 0.35)                 # ink soaking outward
    rgb = blend(rgb, (8, 16, 72), edge)                         # the dark-blue edge
    rgb = blend(rgb, fill, inner)
    img = Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB")

    # The program's name, small, on the dark shore.
    draw = ImageDraw.Draw(img)
    mark = "Kordel"
    draw.text((24, 566), mark, font=sans(20, bold=True), fill=(232, 176, 104))
    draw.text((24 + draw.textlength(mark, font=sans(20, bold=True)) + 10, 570),
              "板式换热器热力选型", font=cjk_font(15), fill=(196, 140, 96))
    return img


# --------------------------------------------------------------------------
# The welcome chime: three bell-like notes rising, each a few decaying
# sine partials.

def chime(path, seconds=1.5, rate=44100):
    notes = [(0.00, 659.26, 1.0),       # E5
             (0.16, 830.61, 0.85),      # G#5
             (0.32, 987.77, 0.8),       # B5
             (0.48, 1318.51, 0.55)]     # E6
    partials = [(1.0, 1.0, 0.70), (2.0, 0.32, 0.36), (3.0, 0.12, 0.22), (4.16, 0.06, 0.12)]
    n = int(seconds * rate)
    t = np.arange(n, dtype=np.float64) / rate
    out = np.zeros(n, dtype=np.float64)
    for start, f0, gain in notes:
        local = t - start
        on = local >= 0
        lt = np.where(on, local, 0.0)
        attack = np.clip(lt / 0.004, 0.0, 1.0)
        for ratio, amp, tau in partials:
            out += (on * gain * amp * attack * np.exp(-lt / tau)
                    * np.sin(2 * math.pi * f0 * ratio * lt))
    fade = np.clip((seconds - t) / 0.12, 0.0, 1.0)          # ends in silence
    out *= fade
    out *= 0.6 / np.max(np.abs(out))
    samples = np.round(out * 32767).astype("<i2")
    with wave.open(path, "wb") as wav:
        wav.setnchannels(1)
        wav.setsampwidth(2)
        wav.setframerate(rate)
        wav.writeframes(samples.tobytes())


# --------------------------------------------------------------------------
# Toolbar icons, 16 × 15, drawn pixel by pixel.

PALETTE = {
    ".": None,
    "k": (36, 40, 48, 255),      # outline
    "d": (96, 102, 112, 255),    # dark grey
    "G": (150, 156, 166, 255),   # mid grey
    "g": (206, 210, 216, 255),   # light grey
    "w": (255, 255, 255, 255),
    "e": (232, 236, 242, 255),   # off-white shade
    "y": (224, 168, 48, 255),    # folder, back
    "Y": (252, 214, 104, 255),   # folder, front
    "b": (44, 96, 196, 255),     # blue
    "B": (22, 52, 128, 255),     # dark blue
    "l": (150, 190, 240, 255),   # light blue
    "r": (204, 44, 44, 255),     # red
    "R": (134, 24, 24, 255),     # dark red
    "n": (150, 98, 50, 255),     # board brown
    "N": (104, 64, 30, 255),     # dark brown
    "v": (64, 176, 72, 255),     # green lamp
    "s": (120, 128, 140, 255),   # text lines on paper
}

ICONS = {
    "new": [
        "...kkkkkkk......",
        "...kwwwwwkk.....",
        "...kwwwwwkgk....",
        "...kwwwwwkggk...",
        "...kwwwwwkkkkk..",
        "...kwwwwwwwwek..",
        "...kwwwwwwwwek..",
        "...kwwwwwwwwek..",
        "...kwwwwwwwwek..",
        "...kwwwwwwwwek..",
        "...kwwwwwwwwek..",
        "...kwwwwwwwwek..",
        "...kweeeeeeeek..",
        "...kkkkkkkkkkk..",
        "................",
    ],
    "open": [
        "................",
        "................",
        ".kkkk...........",
        "kyyyyk..........",
        "kyyyyykkkkkkk...",
        "kyyyyyyyyyyyk...",
        "kyyyykkkkkkkkkkk",
        "kyyykYYYYYYYYYk.",
        "kyykYYYYYYYYYk..",
        "kyykYYYYYYYYYk..",
        "kykYYYYYYYYYk...",
        "kykYYYYYYYYYk...",
        "kkYYYYYYYYYk....",
        "kkkkkkkkkkkk....",
        "................",
    ],
    "save": [
        ".kkkkkkkkkkkkkk.",
        ".kbkwwwwwwwwkbk.",
        ".kbkwwwwwwwwkbk.",
        ".kbkwssssssskbk.",
        ".kbkwwwwwwwwkbk.",
        ".kbkwssssssskbk.",
        ".kbkwwwwwwwwkbk.",
        ".kbbkkkkkkkkbbk.",
        ".kbbbbbbbbbbbbk.",
        ".kbbggggggggbbk.",
        ".kbbggggdgggbbk.",
        ".kbbggggdgggbbk.",
        ".kbbggggdgggbbk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    ],
    "cut": [
        "...Gd.....dG....",
        "...Gd.....dG....",
        "....Gd...dG.....",
        "....Gd...dG.....",
        ".....Gd.dG......",
        "......GdG.......",
        "......dkd.......",
        "......r.r.......",
        ".....r...r......",
        "..rrrr...rrrr...",
        ".r...r...r...r..",
        ".r...r...r...r..",
        ".R...R...R...R..",
        "..RRR.....RRR...",
        "................",
    ],
    "copy": [
        "kkkkkkk.........",
        "kwwwwwkk........",
        "kwssswkgk.......",
        "kwwwwwkkkkkk....",
        "kwssskwwwwwkk...",
        "kwwwwkwwwwwkgk..",
        "kwsssksssswkkkk.",
        "kwwwwkwwwwwwwek.",
        "kwsssksssssswek.",
        "kkkkkkwwwwwwwek.",
        ".....ksssssswek.",
        ".....kwwwwwwwek.",
        ".....ksssssswek.",
        ".....keeeeeeeek.",
        ".....kkkkkkkkkk.",
    ],
    "paste": [
        "......kkkk......",
        "..kkkkdggdkkkk..",
        ".knnnkggggknnnk.",
        ".knnkkkkkkkknnk.",
        ".knnnnnnnnnnnnk.",
        ".knnnnkkkkkkkkkk",
        ".knnnnkwwwwwwwek",
        ".knnnnkwsssssswk",
        ".knnnnkwwwwwwwek",
        ".knnnnkwsssssswk",
        ".knnnnkwwwwwwwek",
        ".knnnnkwssssswek",
        ".kNNNNkwwwwwwwek",
        ".kkkkkkeeeeeeeek",
        "......kkkkkkkkkk",
    ],
    "print": [
        "....kkkkkkk.....",
        "....kwwwwwkk....",
        "....kwssswkgk...",
        "....kwwwwwwwk...",
        "....kwsssswwk...",
        "..kkkkkkkkkkkkk.",
        ".kggggggggggggdk",
        ".kwwwwwwwwwwwgdk",
        ".kgggggggggvvgdk",
        ".kGGGGGGGGGGGGdk",
        ".kdddddddddddddk",
        ".kdkkkkkkkkkkkdk",
        ".kGkwwwwwwwwkGdk",
        ".kkkkkkkkkkkkkkk",
        "................",
    ],
    "about": [
        ".....kkkkk......",
        "...kkbbbbbkk....",
        "..kbbbllbbbbk...",
        ".kbbbbwwbbbbbk..",
        ".kbbbbwwbbbbbk..",
        "kbbbbbbbbbbbbbk.",
        "kbbbbwwwbbbbbbk.",
        "kbbbbbwwbbbbbbk.",
        "kbbbbbwwbbbbbbk.",
        "kbbbbbwwbbbbbbk.",
        ".kbbbbwwbbbbbk..",
        ".kbbbwwwwbbbbk..",
        "..kbbbbbbbbbk...",
        "...kkbbbbbkk....",
        ".....kkkkk......",
    ],
}


def pixel_icon(rows):
    if len(rows) != 15 or any(len(r) != 16 for r in rows):
        raise ValueError("toolbar icons are 16 × 15: " + repr([len(r) for r in rows]))
    img = Image.new("RGBA", (16, 15), (0, 0, 0, 0))
    px = img.load()
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            colour = PALETTE[ch]
            if colour:
                px[x, y] = colour
    return img


# --------------------------------------------------------------------------
# The application icon: a pack of plates seen from the front, the plates
# behind stepping up and to the right with their edges alternating hot (red)
# and cold (blue); the front plate pressed with chevrons and its four ports.

def app_icon(size):
    s = 8                                   # drawn at eight times, then reduced
    n = size * s
    u = n / 64.0                            # design unit: the 64 px grid
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)

    def box(x0, y0, x1, y1):
        return [x0 * u, y0 * u, x1 * u, y1 * u]

    plates = 5
    step = (5.0, -3.0)
    w, h = 32.0, 45.0
    fx, fy = 6.0, 16.0                      # the front plate's corner
    hot, cold = (214, 58, 48, 255), (40, 108, 206, 255)
    for i in range(plates - 1, 0, -1):
        x, y = fx + i * step[0], fy + i * step[1]
        face = hot if i % 2 else cold
        edge = (110, 20, 20, 255) if i % 2 else (16, 44, 110, 255)
        d.rounded_rectangle(box(x, y, x + w, y + h), radius=5 * u, fill=face,
                            outline=edge, width=int(1.2 * u))
    # The front plate, light steel.
    d.rounded_rectangle(box(fx, fy, fx + w, fy + h), radius=5 * u, fill=(226, 232, 240, 255),
                        outline=(52, 60, 76, 255), width=int(1.4 * u))
    # The gasket round the pressed field.
    d.rounded_rectangle(box(fx + 3.2, fy + 10.5, fx + w - 3.2, fy + h - 10.5), radius=3 * u,
                        outline=(44, 52, 66, 255), width=int(1.1 * u))
    # Chevrons: V's pointing down, stacked along the plate.
    cx = fx + w / 2
    for k in range(5):
        y = fy + 13.0 + k * 4.2
        pts = [(fx + 6.0, y), (cx, y + 4.0), (fx + w - 6.0, y)]
        d.line([(px * u, py * u) for px, py in pts], fill=(104, 122, 150, 255),
               width=int(1.5 * u), joint="curve")
    # Ports: hot in one diagonal, cold in the other.
    for px, py, colour in ((fx + 7.0, fy + 5.8, hot), (fx + w - 7.0, fy + 5.8, cold),
                           (fx + 7.0, fy + h - 5.8, cold), (fx + w - 7.0, fy + h - 5.8, hot)):
        d.ellipse(box(px - 3.6, py - 3.6, px + 3.6, py + 3.6), fill=colour,
                  outline=(40, 44, 54, 255), width=int(1.0 * u))
    return img.resize((size, size), Image.LANCZOS)


# --------------------------------------------------------------------------
# The small landscape shown in the selection dialog.

def landscape(size=(180, 60)):
    s = 3
    w, h = size[0] * s, size[1] * s
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    sky = gradient(yy / h, [(0.0, (86, 142, 214)), (0.55, (168, 204, 238)), (1.0, (222, 236, 246))])
    # Soft clouds.
    c = value_noise(w, h, 10, 4, 51)
    sky = blend(sky, (250, 252, 255), smoothstep(0.58, 0.78, c) * np.clip(1.0 - yy / (h * 0.55), 0, 1) * 0.8)
    x = np.arange(w, dtype=np.float32) / s
    # Mountains, hazy blue-grey, with snow on the peaks.
    mount = 26 + 10 * np.sin(x / 14.0 + 0.5) + 6 * np.sin(x / 5.5 + 1.0) + 3 * np.sin(x / 2.3)
    mtop = (h - mount * s)[None, :]
    mm = smoothstep(-1.0, 1.0, yy - mtop)
    img = blend(sky, (112, 128, 158), mm)
    snow = mm * smoothstep(2.5 * s, 0.0, yy - mtop) * (mount[None, :] > 36)
    img = blend(img, (240, 244, 250), snow * 0.9)
    # Green hills.
    hill = 17 + 5 * np.sin(x / 21.0 + 2.0) + 3 * np.sin(x / 7.0) + 1.2 * np.sin(x / 2.1)
    htop = (h - hill * s)[None, :]
    hm = smoothstep(-1.0, 1.0, yy - htop)
    shade = gradient(np.clip((yy - htop) / (8.0 * s), 0, 1), [(0, (104, 168, 72)), (1, (60, 118, 52))])
    img = blend(img, shade, hm)
    # A lake in front, mirroring the sky.
    lake_top = h - 10 * s
    e = ((xx - w * 0.62) / (w * 0.34)) ** 2 + ((yy - h * 1.02) / (10.5 * s)) ** 2
    lake = smoothstep(1.0, 0.93, e)
    ripple = 0.5 + 0.5 * np.sin(yy / 2.0 + value_noise(w, h, 20, 3, 52) * 6.0)
    water = gradient(np.clip((yy - lake_top) / (10.0 * s), 0, 1),
                     [(0, (176, 208, 236)), (1, (86, 138, 200))])
    water *= (0.94 + 0.08 * ripple)[..., None]
    img = blend(img, (74, 116, 60), smoothstep(1.12, 1.0, e))      # the grassy bank
    img = blend(img, water, lake)
    out = Image.fromarray(np.clip(img, 0, 255).astype(np.uint8), "RGB")
    d = ImageDraw.Draw(out)
    # Two trees on the left bank.
    for tx, th in ((22, 20), (32, 15)):
        d.rectangle([tx * s - 2, h - 6 * s - th * 0.2 * s, tx * s + 2, h - 4 * s], fill=(86, 60, 36))
        d.ellipse([tx * s - th * 0.33 * s, h - 6 * s - th * s, tx * s + th * 0.33 * s, h - 6 * s - th * 0.15 * s],
                  fill=(46, 100, 46))
        d.ellipse([tx * s - th * 0.22 * s, h - 6 * s - th * 0.95 * s, tx * s + th * 0.08 * s, h - 6 * s - th * 0.5 * s],
                  fill=(78, 138, 62))
    return out.resize(size, Image.LANCZOS)


# --------------------------------------------------------------------------
# Formulas: a small layout of text runs on a base line, with sub- and
# superscripts (and a subscript inside a superscript).

# Style: (relative size, base-line shift in em, upward positive)
LEVELS = {"base": (1.0, 0.0), "sub": (0.64, -0.22), "sup": (0.64, 0.42),
          "supsub": (0.52, 0.26)}


def formula(runs, em, italic_slack=0.06):
    """Lays out runs [(text, level, italic)] and returns (mask, ascent)."""
    fonts = {}

    def f(level, italic):
        key = (level, italic)
        if key not in fonts:
            fonts[key] = serif(max(6, round(em * LEVELS[level][0])), italic)
        return fonts[key]

    # Measure.
    x = 0.0
    placed = []
    prev_italic = False
    for text, level, italic in runs:
        fo = f(level, italic)
        if prev_italic and not italic and text.strip():
            x += em * italic_slack          # room after a leaning letter
        placed.append((x, text, level, italic))
        x += fo.getlength(text)
        prev_italic = italic
    width = int(math.ceil(x + em * 0.3))
    up = em * 1.35
    down = em * 0.5
    height = int(math.ceil(up + down))
    img = Image.new("L", (width, height), 0)
    d = ImageDraw.Draw(img)
    for x0, text, level, italic in placed:
        fo = f(level, italic)
        y = up - LEVELS[level][1] * em
        d.text((x0, y), text, font=fo, fill=255, anchor="ls")
    return img


def mul_dot():
    return (" · ", "base", False)


def viscosity_factor():
    em = 22
    runs = [("(", "base", False), ("μ", "base", True), ("b", "sub", False),
            ("/", "base", False), ("μ", "base", True), ("w", "sub", False),
            (")", "base", False), ("0.14", "sup", False)]
    return render_formulas([runs], em, pad=(6, 5), line_gap=0)


def correlations():
    em = 21
    nu = [("Nu", "base", True), (" = ", "base", False), ("Nu", "base", True), ("C", "sub", False),
          mul_dot(), ("Re", "base", True), ("Nu", "sup", True), ("m", "supsub", False),
          mul_dot(), ("Pr", "base", True), ("0.3 (0.4)", "sup", False)]
    eu = [("Eu", "base", True), (" = ", "base", False), ("Eu", "base", True), ("C", "sub", False),
          mul_dot(), ("Re", "base", True), ("Eu", "sup", True), ("m", "supsub", False)]
    return render_formulas([nu, eu], em, pad=(10, 8), line_gap=-4)


def render_formulas(lines, em, pad, line_gap):
    """Draws the lines at three times em and reduces them: black on white."""
    s = 4
    masks = [formula(r, em * s) for r in lines]
    w = max(m.width for m in masks)
    h = sum(m.height for m in masks) + line_gap * s * (len(masks) - 1)
    canvas = Image.new("L", (w, h), 0)
    y = 0
    for m in masks:
        canvas.paste(m, (0, y))
        y += m.height + line_gap * s
    # Trim to the ink, then a margin of whole pixels all round.
    x0, y0, x1, y1 = canvas.getbbox()
    x0, y0 = x0 // s * s, y0 // s * s
    x1, y1 = -(-x1 // s) * s, -(-y1 // s) * s
    canvas = canvas.crop((x0 - pad[0] * s, y0 - pad[1] * s, x1 + pad[0] * s, y1 + pad[1] * s))
    small = canvas.resize((canvas.width // s, canvas.height // s), Image.LANCZOS)
    ink = ImageChops.invert(small)
    return Image.merge("RGB", (ink, ink, ink))


# --------------------------------------------------------------------------
# The Qt resource file.

def qrc(files):
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/kordel">']
    lines += [f"  <file>{name}</file>" for name in files]
    lines += ["</qresource>", "</RCC>", ""]
    with open(os.path.join(HERE, "kordel.qrc"), "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", metavar="DIR",
                        help="also write enlarged copies of the small pictures to DIR")
    args = parser.parse_args()

    files = []
    save_png(splash(), "splash.png")
    files.append("splash.png")
    chime(os.path.join(HERE, "SplashWindow.wav"))

    save_png(app_icon(256), "kordel.png")
    save_png(app_icon(64), "kordel-64.png")
    files += ["kordel.png", "kordel-64.png"]

    icons = {}
    for name, rows in ICONS.items():
        icons[name] = pixel_icon(rows)
        save_png(icons[name], f"toolbar/{name}.png")
        files.append(f"toolbar/{name}.png")

    pictures = {"landscape.png": landscape(), "viscosity-factor.png": viscosity_factor(),
                "correlations.png": correlations()}
    for name, img in pictures.items():
        save_png(img, name)
        files.append(name)
    qrc(files)

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        strip = Image.new("RGBA", (len(icons) * 20 * 8, 20 * 8), (236, 233, 216, 255))
        for i, img in enumerate(icons.values()):
            big = img.resize((16 * 8, 15 * 8), Image.NEAREST)
            strip.alpha_composite(big, (i * 160 + 16, 20))
        strip.save(os.path.join(args.preview, "toolbar-x8.png"))
        real = Image.new("RGBA", (len(icons) * 24 + 8, 23), (236, 233, 216, 255))
        for i, img in enumerate(icons.values()):
            real.alpha_composite(img, (8 + i * 24, 4))
        real.resize((real.width * 3, real.height * 3), Image.NEAREST).save(
            os.path.join(args.preview, "toolbar-x3.png"))
        for name, img in pictures.items():
            img.resize((img.width * 3, img.height * 3), Image.NEAREST).save(
                os.path.join(args.preview, name.replace(".png", "-x3.png")))
        icon = app_icon(64)
        bg = Image.new("RGBA", (64 * 4, 64 * 4), (236, 233, 216, 255))
        bg.alpha_composite(icon.resize((256, 256), Image.NEAREST))
        bg.save(os.path.join(args.preview, "kordel-64-x4.png"))


if __name__ == "__main__":
    main()
