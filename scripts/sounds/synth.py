#!/usr/bin/env python3
"""Jan Ken Beat's little synthesiser: renders the dry effects and the music stems.

scripts/make-sounds calls it once per sound and finishes each file with sox (DC
filter, reverb, normalising, fades, 16-bit and Vorbis encoding). Only the standard
library is used. Every noise source has its own fixed seed, so the same command always
writes the same samples.

Usage: synth.py effect NAME OUT.wav     one dry effect, 32-bit float mono
       synth.py music OUTDIR            the music stems, 32-bit float stereo
       synth.py list                    the effect names
"""

import math
import random
import struct
import sys

SR = 44100
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- files

def write_wav(path, channels):
    """Writes one or two equally long float lists as a 32-bit float WAV."""
    n = len(channels[0])
    nch = len(channels)
    if nch == 1:
        frames = channels[0]
    else:
        frames = [0.0] * (n * nch)
        for c, data in enumerate(channels):
            frames[c::nch] = data
    payload = struct.pack("<%df" % len(frames), *frames)
    fmt = struct.pack("<HHIIHHH", 3, nch, SR, SR * 4 * nch, 4 * nch, 32, 0)
    fact = struct.pack("<I", n)
    with open(path, "wb") as f:
        f.write(b"RIFF")
        f.write(struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(fact) + 8 + len(payload)))
        f.write(b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"fact" + struct.pack("<I", len(fact)) + fact)
        f.write(b"data" + struct.pack("<I", len(payload)) + payload)


# ---------------------------------------------------------------- helpers

def secs(t):
    return int(round(t * SR))


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def n2m(name):
    """'C5' -> 72, 'F#4' -> 66, 'Bb3' -> 58."""
    step = NOTE_NAMES[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        step -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


def hz(name):
    return midi(n2m(name))


def silence(t):
    return [0.0] * secs(t)


def mix_into(dst, src, at=0, gain=1.0, wrap=False):
    """Adds src into dst starting at sample `at`; grows dst, or wraps round a loop."""
    n = len(dst)
    if wrap:
        for i, v in enumerate(src):
            dst[(at + i) % n] += v * gain
        return dst
    end = at + len(src)
    if end > n:
        dst.extend([0.0] * (end - n))
    for i, v in enumerate(src):
        dst[at + i] += v * gain
    return dst


def scale(buf, g):
    return [v * g for v in buf]


def peak(buf):
    return max(1e-12, max(abs(v) for v in buf))


def normalise(buf, to=1.0):
    return scale(buf, to / peak(buf))


def remove_dc(buf):
    """Takes out the mean with a raised-cosine window, so both ends stay at rest."""
    n = len(buf)
    w = [0.5 - 0.5 * math.cos(TAU * (i + 0.5) / n) for i in range(n)]
    c = sum(buf) / sum(w)
    return [v - c * k for v, k in zip(buf, w)]


def soft_clip(buf, drive=1.0):
    t = math.tanh
    d = drive
    k = 1.0 / t(d)
    return [t(v * d) * k for v in buf]


# ---------------------------------------------------------------- envelopes

def env_exp(n, decay, attack=0.002):
    """Short linear attack, then an exponential fall (decay = time to -60 dB)."""
    a = max(1, secs(attack))
    k = math.log(1000.0) / max(1.0, decay * SR)
    out = [0.0] * n
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            out[i] = math.exp(-k * (i - a))
    return out


def env_adsr(n_on, attack, decay, sustain, release):
    """ADSR: held for n_on samples, then released; returns n_on + release samples."""
    a = max(1, secs(attack))
    kd = math.log(1000.0) / max(1.0, decay * SR)
    r = max(1, secs(release))
    kr = math.log(1000.0) / r
    out = [0.0] * (n_on + r)
    level = 0.0
    for i in range(n_on):
        if i < a:
            level = i / a
        else:
            level = sustain + (1.0 - sustain) * math.exp(-kd * (i - a))
        out[i] = level
    for j in range(r):
        out[n_on + j] = level * math.exp(-kr * j) * (1.0 - j / r)
    return out


def apply_env(buf, env):
    return [b * e for b, e in zip(buf, env)]


def fade_edges(buf, fin=0.001, fout=0.005):
    n = len(buf)
    a = min(n, max(1, secs(fin)))
    b = min(n, max(1, secs(fout)))
    for i in range(a):
        buf[i] *= i / a
    for i in range(b):
        buf[n - 1 - i] *= i / b
    return buf


# ---------------------------------------------------------------- oscillators

def _blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def osc(n, freq, wave="sine", pw=0.5, phase=0.0, vib=0.0, vib_rate=5.5, vib_delay=0.0):
    """One oscillator. `freq` is a number or a per-sample list; vib in semitones."""
    out = [0.0] * n
    ph = phase
    sin = math.sin
    const = not isinstance(freq, list)
    vd = secs(vib_delay)
    for i in range(n):
        f = freq if const else freq[i]
        if vib and i > vd:
            depth = vib * min(1.0, (i - vd) / (0.25 * SR))
            f *= 2.0 ** (depth * sin(TAU * vib_rate * (i - vd) / SR) / 12.0)
        dt = f / SR
        if wave == "sine":
            v = sin(TAU * ph)
        elif wave == "tri":
            v = 4.0 * ph - 1.0 if ph < 0.5 else 3.0 - 4.0 * ph
        elif wave == "saw":
            v = 2.0 * ph - 1.0 - _blep(ph, dt)
        else:  # pulse
            v = 1.0 if ph < pw else -1.0
            v += _blep(ph, dt)
            v -= _blep((ph - pw) % 1.0, dt)
        out[i] = v
        ph += dt
        if ph >= 1.0:
            ph -= math.floor(ph)
    return out


def glide(n, f0, f1, curve="exp", time=None):
    """A per-sample frequency list sliding from f0 to f1 over `time` (default: all)."""
    m = n if time is None else max(1, min(n, secs(time)))
    out = [f1] * n
    for i in range(m):
        x = i / m
        out[i] = f0 * (f1 / f0) ** x if curve == "exp" else f0 + (f1 - f0) * x
    return out


def noise(n, seed):
    rnd = random.Random(seed)
    u = rnd.uniform
    return [u(-1.0, 1.0) for _ in range(n)]


# ---------------------------------------------------------------- filters

def _biquad_coefs(kind, f, q, gain_db=0.0):
    f = min(f, SR * 0.45)
    w = TAU * f / SR
    cw, sw = math.cos(w), math.sin(w)
    al = sw / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        a0, a1, a2 = 1 + al, -2 * cw, 1 - al
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        a0, a1, a2 = 1 + al, -2 * cw, 1 - al
    elif kind == "bp":  # constant 0 dB peak gain
        b0, b1, b2 = al, 0.0, -al
        a0, a1, a2 = 1 + al, -2 * cw, 1 - al
    else:  # peaking
        A = 10 ** (gain_db / 40.0)
        b0, b1, b2 = 1 + al * A, -2 * cw, 1 - al * A
        a0, a1, a2 = 1 + al / A, -2 * cw, 1 - al / A
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(buf, kind, freq, q=0.707, gain_db=0.0):
    """RBJ biquad; `freq` is a number or a per-sample list (coefficients every 16)."""
    out = [0.0] * len(buf)
    x1 = x2 = y1 = y2 = 0.0
    const = not isinstance(freq, list)
    b0, b1, b2, a1, a2 = _biquad_coefs(kind, freq if const else freq[0], q, gain_db)
    for i, x in enumerate(buf):
        if not const and (i & 15) == 0:
            b0, b1, b2, a1, a2 = _biquad_coefs(kind, freq[i], q, gain_db)
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def lowpass1(buf, freq):
    k = 1.0 - math.exp(-TAU * freq / SR)
    y = 0.0
    out = [0.0] * len(buf)
    for i, x in enumerate(buf):
        y += k * (x - y)
        out[i] = y
    return out


def filter_env(n, base, peak_hz, decay):
    """Cut-off list: jumps to peak_hz and falls exponentially back to base."""
    k = math.log(1000.0) / max(1.0, decay * SR)
    return [base + (peak_hz - base) * math.exp(-k * i) for i in range(n)]


# ---------------------------------------------------------------- instruments

def bell(freq, length, decay, bright=0.5, seed_detune=0.0):
    """Struck bell/chime: a few partials, the high ones dying away first."""
    n = secs(length)
    out = [0.0] * n
    partials = [(1.0, 1.0, 1.0), (2.0, 0.45 * bright, 0.55), (3.01, 0.22 * bright, 0.35),
                (4.16, 0.16 * bright, 0.2), (5.43, 0.08 * bright, 0.12)]
    for ratio, amp, dec in partials:
        f = freq * ratio * (1.0 + seed_detune)
        if f > SR * 0.45:
            continue
        tone = osc(n, f)
        env = env_exp(n, decay * dec, attack=0.001)
        for i in range(n):
            out[i] += tone[i] * env[i] * amp
    return out


def marimba(freq, length, decay=0.35):
    n = secs(length)
    a = osc(n, freq)
    b = osc(n, freq * 4.0)
    c = osc(n, freq * 10.0) if freq * 10.0 < SR * 0.45 else [0.0] * n
    e1 = env_exp(n, decay, attack=0.001)
    e2 = env_exp(n, decay * 0.3, attack=0.001)
    e3 = env_exp(n, 0.02, attack=0.0005)
    return [a[i] * e1[i] + 0.3 * b[i] * e2[i] + 0.08 * c[i] * e3[i] for i in range(n)]


def brass(freq, length, release=0.12, vib=0.0, bright=3500.0, detune=0.06):
    """Two slightly detuned saws through a swelling low-pass: a cheerful synth brass."""
    n_on = secs(length)
    env = env_adsr(n_on, 0.015, 0.2, 0.75, release)
    n = len(env)
    s1 = osc(n, freq, "saw", vib=vib, vib_delay=0.15)
    s2 = osc(n, freq * 2 ** (detune / 12), "saw", phase=0.37, vib=vib, vib_delay=0.15)
    s = [(a + b) * 0.5 for a, b in zip(s1, s2)]
    cut = [freq * 1.5 + (bright - freq * 1.5) * min(1.0, i / (0.04 * SR)) * (0.75 + 0.25 * e)
           for i, e in enumerate(env)]
    s = biquad(s, "lp", cut, q=0.9)
    return apply_env(s, env)


def kick(length=0.32, f0=160.0, f1=48.0, click=0.5, seed=11):
    n = secs(length)
    body = osc(n, glide(n, f0, f1, time=0.09))
    env = env_exp(n, length * 0.95, attack=0.001)
    cl = biquad(noise(secs(0.006), seed), "hp", 1500.0)
    out = [body[i] * env[i] for i in range(n)]
    mix_into(out, apply_env(cl, env_exp(len(cl), 0.006, attack=0.0003)), 0, click)
    return soft_clip(out, 1.4)


def snare(length=0.2, seed=21, tone=190.0):
    n = secs(length)
    nz = biquad(noise(n, seed), "bp", 3200.0, q=0.6)
    nz = apply_env(nz, env_exp(n, length * 0.8, attack=0.0008))
    body = apply_env(osc(n, glide(n, tone * 1.4, tone, time=0.03)), env_exp(n, 0.09, attack=0.0008))
    return [a * 1.3 + b * 0.6 for a, b in zip(nz, body)]


def hat(length=0.05, seed=31, open_=False):
    n = secs(length)
    # six detuned square partials (the classic metallic ring) plus a little noise
    metal = [0.0] * n
    for k, f in enumerate((205.3, 304.4, 369.6, 522.7, 540.0, 800.0)):
        sq = osc(n, f * 1.0, "pulse", phase=0.1 * k)
        for i in range(n):
            metal[i] += sq[i]
    nz = noise(n, seed)
    s = [m * 0.12 + z * 0.5 for m, z in zip(metal, nz)]
    s = biquad(biquad(s, "hp", 7000.0, q=0.7), "hp", 7000.0, q=0.7)
    decay = length * (0.9 if open_ else 0.7)
    return apply_env(s, env_exp(n, decay, attack=0.0005))


def clap(seed, bursts, centre, tail_decay, length=0.3, spread=1.0):
    """A hand clap: a few quick noise bursts (several hands) and a short diffuse tail."""
    n = secs(length)
    out = [0.0] * n
    rnd = random.Random(seed)
    t = 0.0
    for k, gap in enumerate(bursts):
        t += gap
        m = secs(0.012)
        b = noise(m, rnd.randrange(1 << 30))
        b = apply_env(b, env_exp(m, 0.010 * spread, attack=0.0004))
        mix_into(out, b, secs(t), 0.8 + 0.2 * rnd.random())
    tail_at = secs(t + 0.002)
    m = n - tail_at
    tl = apply_env(noise(m, rnd.randrange(1 << 30)), env_exp(m, tail_decay, attack=0.0015))
    mix_into(out, tl, tail_at, 0.9)
    out = biquad(out, "bp", centre, q=1.1)
    out = biquad(out, "hp", 450.0, q=0.7)
    out = biquad(out, "peak", centre * 2.2, q=1.0, gain_db=4.0)
    return out[:n]


# ---------------------------------------------------------------- effects

def fx_back():
    """Soft descending blip: two rounded tones, E6 then A5, each gliding down a little."""
    out = []
    for start, f in ((0.0, hz("E6")), (0.075, hz("A5"))):
        n = secs(0.11)
        fr = glide(n, f * 1.04, f * 0.97, time=0.1)
        tone = [0.8 * a + 0.2 * b for a, b in zip(osc(n, fr, "sine"), osc(n, fr, "tri"))]
        tone = apply_env(tone, env_exp(n, 0.1, attack=0.003))
        mix_into(out, tone, secs(start), 1.0 if start == 0 else 0.85)
    out.extend([0.0] * secs(0.02))
    return lowpass1(out, 5000.0)


def fx_button():
    """Bright click blip: a tick of noise on a quick upward chirp."""
    n = secs(0.09)
    fr = glide(n, hz("D6"), hz("A6"), time=0.02)
    body = [0.65 * a + 0.35 * b for a, b in
            zip(osc(n, fr, "sine"), osc(n, fr, "pulse", pw=0.3))]
    body = biquad(body, "lp", 7000.0)
    body = apply_env(body, env_exp(n, 0.075, attack=0.0008))
    tick = biquad(noise(secs(0.004), 101), "hp", 3000.0)
    tick = apply_env(tick, env_exp(len(tick), 0.004, attack=0.0002))
    return mix_into(body, tick, 0, 0.5)


def fx_swipe():
    """Whoosh: noise through a resonant band-pass sweeping up and back, swelling and fading."""
    n = secs(0.26)
    nz = noise(n, 202)
    cut = []
    amp = []
    for i in range(n):
        x = i / n
        cut.append(380.0 * (7.5 ** math.sin(math.pi * min(1.0, x * 1.15))))
        a = (x / 0.38) ** 1.5 if x < 0.38 else ((1.0 - x) / 0.62) ** 2.2
        amp.append(a)
    s = biquad(nz, "bp", cut, q=1.6)
    s = biquad(s, "lp", 7000.0)
    return apply_env(s, amp)


def fx_in_game_button():
    """Short pop: a bubbly upward blip with a soft attack transient."""
    n = secs(0.075)
    fr = glide(n, 320.0, 880.0, time=0.035)
    body = apply_env(osc(n, fr), env_exp(n, 0.065, attack=0.0008))
    th = biquad(noise(secs(0.005), 303), "bp", 1800.0, q=0.8)
    th = apply_env(th, env_exp(len(th), 0.005, attack=0.0002))
    return mix_into(body, th, 0, 0.35)


def fx_confirm():
    """Rising two-note chime, C6 then G6."""
    out = []
    mix_into(out, bell(hz("C6"), 0.45, 0.5, bright=0.6), 0, 0.9)
    mix_into(out, bell(hz("G6"), 0.6, 0.65, bright=0.6), secs(0.09), 1.0)
    return out


def fx_correct():
    """Happy ding: a grace note into a bright bell with a sparkle an octave up."""
    out = []
    mix_into(out, bell(hz("B5"), 0.15, 0.12, bright=0.7), 0, 0.5)
    main = bell(hz("E6"), 0.8, 0.8, bright=0.9)
    top = bell(hz("E7"), 0.5, 0.3, bright=0.3)
    mix_into(out, main, secs(0.05), 1.0)
    mix_into(out, top, secs(0.05), 0.25)
    n = len(out)
    # gentle shimmer
    for i in range(n):
        out[i] *= 1.0 + 0.08 * math.sin(TAU * 9.0 * i / SR)
    return out


def fx_confetti():
    """Sparkly pop: a party-popper puff, then a shower of tiny high pings."""
    out = [0.0] * secs(0.9)
    m = secs(0.05)
    puff = biquad(noise(m, 404), "bp", glide(m, 900.0, 2500.0), q=0.9)
    puff = apply_env(puff, env_exp(m, 0.04, attack=0.001))
    mix_into(out, puff, 0, 1.0)
    pop = apply_env(osc(secs(0.03), glide(secs(0.03), 500.0, 1400.0)), env_exp(secs(0.03), 0.03, 0.0005))
    mix_into(out, pop, 0, 0.6)
    rnd = random.Random(405)
    scale_notes = [n2m(x) for x in ("C7", "D7", "E7", "G7", "A7", "C8", "E7", "G7")]
    for k in range(18):
        t = 0.03 + (k / 18.0) ** 1.3 * 0.6 + rnd.uniform(0.0, 0.03)
        f = midi(rnd.choice(scale_notes)) * (1.0 + rnd.uniform(-0.004, 0.004))
        ln = rnd.uniform(0.05, 0.14)
        ping = apply_env(osc(secs(ln), f), env_exp(secs(ln), ln, attack=0.0008))
        mix_into(out, ping, secs(t), 0.35 * (1.0 - 0.6 * k / 18.0))
    return out


def fx_clap():
    return clap(505, bursts=(0.0, 0.009, 0.010, 0.008), centre=1150.0, tail_decay=0.13)


def fx_clap_one():
    return clap(606, bursts=(0.0, 0.007, 0.012), centre=1650.0, tail_decay=0.09,
                length=0.24, spread=0.8)


def fx_lose():
    """Sad descending 'wah-wah-wah-waaah' on a muted horn, last note wavering."""
    out = []
    notes = (("G4", 0.0, 0.26), ("F#4", 0.3, 0.26), ("F4", 0.6, 0.26), ("E4", 0.9, 0.48))
    for k, (name, at, ln) in enumerate(notes):
        f = hz(name)
        last = k == len(notes) - 1
        n_on = secs(ln)
        env = env_adsr(n_on, 0.03, 0.25, 0.7, 0.12)
        n = len(env)
        fr = f if not last else glide(n, f, f * 0.985)
        s = osc(n, fr, "saw", vib=0.35 if last else 0.0, vib_rate=5.0, vib_delay=0.05)
        s2 = osc(n, fr if not last else [x * 1.003 for x in fr], "pulse", pw=0.35, phase=0.2)
        s = [0.7 * a + 0.3 * b for a, b in zip(s, s2)]
        # the 'wah': the mute opens after the start of each note and closes again
        cut = [f * (1.4 + 3.0 * math.sin(math.pi * min(1.0, i / (n * 0.85))) ** 1.5)
               for i in range(n)]
        s = biquad(s, "lp", cut, q=2.2)
        mix_into(out, apply_env(s, env), secs(at), 1.0)
    return lowpass1(out, 4500.0)


def fx_win_stage():
    """Victory fanfare: brass pick-up triplet, a leap to the top and a held major chord."""
    out = []
    line = (("G4", 0.0, 0.09), ("C5", 0.11, 0.09), ("E5", 0.22, 0.09),
            ("G5", 0.33, 0.2), ("E5", 0.55, 0.1), ("G5", 0.66, 0.1), ("C6", 0.78, 0.95))
    for name, at, ln in line:
        last = name == "C6"
        mix_into(out, brass(hz(name), ln, release=0.25 if last else 0.06,
                            vib=0.18 if last else 0.0, bright=5000.0), secs(at), 0.8)
    for name in ("C4", "E4", "G4"):
        mix_into(out, brass(hz(name), 0.95, release=0.3, bright=2500.0), secs(0.78), 0.35)
    mix_into(out, kick(0.35), secs(0.78), 0.55)
    cym = biquad(biquad(noise(secs(1.2), 707), "hp", 4000.0), "lp", 11000.0)
    cym = apply_env(cym, env_exp(secs(1.2), 1.0, attack=0.002))
    mix_into(out, cym, secs(0.78), 0.07)
    return out


def fx_win_endless():
    """Celebration jingle: three climbing marimba arpeggios and a ringing bell chord."""
    out = []
    runs = (("F5", "A5", "C6"), ("G5", "B5", "D6"), ("A5", "C6", "F6"))
    t = 0.0
    for r, run in enumerate(runs):
        for k, name in enumerate(run):
            mix_into(out, marimba(hz(name), 0.4), secs(t), 0.7)
            mix_into(out, bell(hz(name) * 2, 0.25, 0.2, bright=0.3), secs(t), 0.12)
            t += 0.085
        t += 0.1
    end = t + 0.02
    for name, g in (("F6", 0.55), ("A6", 0.45), ("C7", 0.4), ("F5", 0.4)):
        mix_into(out, bell(hz(name), 1.1, 1.05, bright=0.5), secs(end), g)
    for name in ("F3", "C4"):
        mix_into(out, marimba(hz(name), 0.9, decay=0.75), secs(end), 0.5)
    rnd = random.Random(808)
    for k in range(10):
        at = end + 0.05 + k * 0.08 + rnd.uniform(0.0, 0.03)
        f = hz(rnd.choice(("C8", "A7", "F7", "C7")))
        ping = apply_env(osc(secs(0.1), f), env_exp(secs(0.1), 0.1, attack=0.0008))
        mix_into(out, ping, secs(at), 0.12 * (1.0 - k / 12.0))
    return out


def fx_wrong():
    """Buzzer on a low thud: two short detuned square blasts that sag in pitch."""
    out = []
    for at, f, ln in ((0.0, 123.5, 0.13), (0.17, 110.0, 0.2)):
        n_on = secs(ln)
        env = env_adsr(n_on, 0.004, 0.15, 0.8, 0.04)
        n = len(env)
        fr = glide(n, f, f * 0.94)
        a = osc(n, fr, "pulse", pw=0.5)
        b = osc(n, [x * 1.012 for x in fr], "saw", phase=0.3)
        s = biquad([0.55 * x + 0.45 * y for x, y in zip(a, b)], "lp", 1400.0, q=0.8)
        mix_into(out, apply_env(s, env), secs(at), 0.8)
    thud = kick(0.25, f0=120.0, f1=45.0, click=0.15, seed=909)
    mix_into(out, thud, 0, 0.9)
    return out


EFFECTS = {
    "back": fx_back,
    "button": fx_button,
    "swipe": fx_swipe,
    "in_game_button": fx_in_game_button,
    "confirm": fx_confirm,
    "correct": fx_correct,
    "confetti": fx_confetti,
    "clap": fx_clap,
    "clap_one": fx_clap_one,
    "lose": fx_lose,
    "win_stage": fx_win_stage,
    "win_endless": fx_win_endless,
    "wrong": fx_wrong,
}


# ---------------------------------------------------------------- music

BPM = 120.0
BEAT = 60.0 / BPM          # 0.5 s
EIGHTH = BEAT / 2.0
BAR = 4 * BEAT             # 2 s
BARS = 16
LOOP_SECONDS = BARS * BAR  # 32 s
LOOP = secs(LOOP_SECONDS)  # exactly 1 411 200 samples

# One chord per bar: the bass root and the stab voicing.
CHORDS = [
    ("C3", ("E4", "G4", "C5")), ("G2", ("D4", "G4", "B4")),
    ("A2", ("E4", "A4", "C5")), ("F2", ("F4", "A4", "C5")),
    ("C3", ("E4", "G4", "C5")), ("G2", ("D4", "G4", "B4")),
    ("A2", ("E4", "A4", "C5")), ("F2", ("F4", "A4", "C5")),
    ("F2", ("F4", "A4", "C5")), ("G2", ("D4", "G4", "B4")),
    ("E2", ("E4", "G4", "B4")), ("A2", ("E4", "A4", "C5")),
    ("D3", ("D4", "F4", "A4")), ("G2", ("D4", "F4", "B4")),
    ("C3", ("E4", "G4", "C5")), ("G2", ("D4", "G4", "B4")),
]

# The tune, bar by bar, as (note, length in eighths); "r" is a rest.
MELODY = [
    [("C5", 2), ("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1), ("E5", 2)],
    [("D5", 2), ("G5", 1), ("B5", 1), ("A5", 1), ("G5", 1), ("D5", 2)],
    [("E5", 2), ("A5", 1), ("C6", 1), ("B5", 1), ("A5", 1), ("E5", 1), ("G5", 1)],
    [("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1), ("G5", 2), ("E5", 1), ("D5", 1)],
    [("C5", 2), ("E5", 1), ("G5", 1), ("C6", 2), ("B5", 1), ("C6", 1)],
    [("D6", 2), ("B5", 1), ("G5", 1), ("A5", 1), ("B5", 1), ("G5", 2)],
    [("A5", 1), ("G5", 1), ("E5", 1), ("G5", 1), ("A5", 2), ("C6", 2)],
    [("C6", 1), ("A5", 1), ("F5", 1), ("A5", 1), ("G5", 4)],
    [("A5", 3), ("G5", 1), ("F5", 2), ("A5", 2)],
    [("B5", 3), ("A5", 1), ("G5", 2), ("B5", 2)],
    [("G5", 1), ("B5", 1), ("E6", 2), ("D6", 1), ("B5", 1), ("G5", 2)],
    [("A5", 1), ("C6", 1), ("E6", 2), ("D6", 1), ("C6", 1), ("A5", 2)],
    [("F5", 1), ("A5", 1), ("D6", 2), ("C6", 1), ("A5", 1), ("F5", 2)],
    [("G5", 1), ("B5", 1), ("D6", 2), ("F6", 2), ("D6", 2)],
    [("E6", 2), ("C6", 1), ("G5", 1), ("E6", 1), ("D6", 1), ("C6", 2)],
    [("D6", 2), ("B5", 1), ("G5", 1), ("F5", 1), ("E5", 1), ("D5", 1), ("B4", 1)],
]

# Bass line per bar in eighths: semitones above the root (None = rest).
BASS_A = [0, 0, 12, 0, 7, 0, 12, 7]
BASS_B = [0, 12, 0, 12, 7, 0, 2, 4]  # the last bar walks up G-A-B into the C of bar 1

# Drums on a sixteenth grid, one bar: K kick, S snare, h closed hat, o open hat.
DRUMS_MAIN = {
    "K": "x.......x.x.....",
    "S": "....x.......x...",
    "h": "x.x.x.x.x.x.x...",
    "o": "..............x.",
}
DRUMS_FILL = {  # the last bar: a snare run that leads round to the top again
    "K": "x.......x.......",
    "S": "....x.......xxxx",
    "h": "x.x.x.x.x.x.....",
    "o": "................",
}


def check_score():
    for b, bar in enumerate(MELODY):
        total = sum(d for _, d in bar)
        if total != 8:
            raise SystemExit("bar %d of the tune has %d eighths" % (b + 1, total))


def pan(mono, position):
    """Equal-power pan: position -1 left .. +1 right."""
    a = (position + 1.0) * math.pi / 4.0
    gl, gr = math.cos(a), math.sin(a)
    return [v * gl for v in mono], [v * gr for v in mono]


def add_stereo(dst, src, at, gain=1.0):
    mix_into(dst[0], src[0], at, gain, wrap=True)
    mix_into(dst[1], src[1], at, gain, wrap=True)


def new_stereo():
    return [[0.0] * LOOP, [0.0] * LOOP]


def render_bass():
    out = [0.0] * LOOP
    for b, (root, _) in enumerate(CHORDS):
        pattern = BASS_B if b == BARS - 1 else BASS_A
        for k, step in enumerate(pattern):
            if step is None:
                continue
            f = midi(n2m(root) + step)
            n_on = secs(EIGHTH * 0.72)
            env = env_adsr(n_on, 0.003, 0.12, 0.55, 0.03)
            n = len(env)
            s = [0.6 * a + 0.4 * c for a, c in
                 zip(osc(n, f, "saw"), osc(n, f * 0.5, "pulse", pw=0.5))]
            s = biquad(s, "lp", filter_env(n, 280.0 + f, 1900.0, 0.12), q=1.3)
            accent = 1.0 if k % 2 == 0 else 0.82
            mix_into(out, apply_env(s, env), secs(b * BAR + k * EIGHTH), 0.55 * accent, wrap=True)
    return out


def render_chords():
    """Off-beat pulse stabs, with a soft saw pad under the second half."""
    out = new_stereo()
    for b, (_, voicing) in enumerate(CHORDS):
        for beat in range(4):
            at = secs(b * BAR + beat * BEAT + EIGHTH)
            for v, name in enumerate(voicing):
                f = hz(name)
                n_on = secs(0.1)
                env = env_adsr(n_on, 0.002, 0.08, 0.4, 0.06)
                n = len(env)
                s = osc(n, f * (1.0 + (v - 1) * 0.0015), "pulse", pw=0.28 + 0.07 * v, phase=0.13 * v)
                s = biquad(s, "lp", filter_env(n, 1800.0, 5200.0, 0.08), q=0.8)
                s = apply_env(s, env)
                add_stereo(out, pan(s, (-0.45, 0.0, 0.45)[v]), at, 0.16)
        if b >= 8:
            for v, name in enumerate(voicing):
                f = hz(name) * 0.5
                n_on = secs(BAR - 0.1)
                env = env_adsr(n_on, 0.25, 0.6, 0.8, 0.35)
                n = len(env)
                s1 = osc(n, f * 1.003, "saw", phase=0.21 * v)
                s2 = osc(n, f * 0.997, "saw", phase=0.57 + 0.1 * v)
                s1 = biquad(s1, "lp", 1400.0, q=0.7)
                s2 = biquad(s2, "lp", 1400.0, q=0.7)
                left = apply_env(s1, env)
                right = apply_env(s2, env)
                add_stereo(out, (left, right), secs(b * BAR), 0.06)
    return out


def render_lead():
    """The tune on a soft pulse lead, with a dotted-eighth echo bouncing left and right."""
    dry = [0.0] * LOOP
    t = 0.0
    for b, bar in enumerate(MELODY):
        t = b * BAR
        for name, length in bar:
            dur = length * EIGHTH
            if name != "r":
                f = hz(name)
                n_on = secs(dur * 0.86)
                env = env_adsr(n_on, 0.006, 0.18, 0.65, 0.07)
                n = len(env)
                long_note = length >= 2
                s1 = osc(n, f, "pulse", pw=0.25, vib=0.12 if long_note else 0.0,
                         vib_rate=5.8, vib_delay=0.18)
                s2 = osc(n, f * 2.0, "tri", vib=0.12 if long_note else 0.0,
                         vib_rate=5.8, vib_delay=0.18)
                s = [0.75 * x + 0.25 * y for x, y in zip(s1, s2)]
                s = biquad(s, "lp", filter_env(n, 3200.0, 6500.0, 0.15), q=0.7)
                mix_into(dry, apply_env(s, env), secs(t), 0.32, wrap=True)
            t += dur
    # ping-pong echo, computed round the loop so that it carries over the seam
    d = secs(EIGHTH * 3)
    left = [0.0] * LOOP
    right = [0.0] * LOOP
    fb = 0.38
    echo_l = [0.0] * LOOP
    echo_r = [0.0] * LOOP
    damp = lowpass1(dry, 3500.0)
    for _ in range(2):  # twice round, so the tail of the end feeds the start
        for i in range(LOOP):
            j = i - d
            echo_l[i] = damp[j] * 0.45 + echo_r[j] * fb
            echo_r[i] = echo_l[j] * fb
    for i in range(LOOP):
        left[i] = dry[i] * 0.92 + echo_l[i] * 0.55
        right[i] = dry[i] * 0.92 + echo_r[i] * 0.55
    return [left, right]


def render_drums():
    out = new_stereo()
    k = kick()
    sn = snare()
    cl = clap(505, bursts=(0.0, 0.009, 0.010, 0.008), centre=1150.0, tail_decay=0.13)
    hc = [hat(0.05, seed=31 + i) for i in range(4)]
    ho = hat(0.25, seed=41, open_=True)
    crash = apply_env(biquad(noise(secs(1.6), 51), "hp", 4500.0), env_exp(secs(1.6), 1.5, 0.002))
    crash_l = biquad(crash, "peak", 7000.0, q=1.0, gain_db=3.0)
    crash_r = biquad(noise(secs(1.6), 52), "hp", 4500.0)
    crash_r = apply_env(crash_r, env_exp(secs(1.6), 1.5, 0.002))
    sixteenth = EIGHTH / 2.0
    for b in range(BARS):
        grid = DRUMS_FILL if b == BARS - 1 else DRUMS_MAIN
        base = b * BAR
        for step in range(16):
            at = secs(base + step * sixteenth)
            if grid["K"][step] == "x":
                add_stereo(out, (k, k), at, 0.62)
            if grid["S"][step] == "x":
                fill = b == BARS - 1 and step >= 12
                g = 0.28 + 0.05 * (step - 12) if fill else 0.36
                add_stereo(out, pan(sn, 0.05), at, g)
                if not fill:
                    add_stereo(out, pan(cl, -0.1), at, 0.22)
            if grid["h"][step] == "x":
                g = 0.15 if step % 4 == 0 else 0.11
                add_stereo(out, pan(hc[(b + step) % 4], 0.35), at, g)
            if grid["o"][step] == "x":
                add_stereo(out, pan(ho, 0.35), at, 0.1)
        if b in (0, 8):
            add_stereo(out, (crash_l, crash_r), secs(base), 0.12)
    # A reversed cymbal over the last two beats swells into the crash at the top, so the
    # tune runs into its loop point at full strength instead of thinning out before it.
    add_stereo(out, riser(RISER), secs(LOOP_SECONDS - RISER), 0.4)
    return out


RISER = BEAT * 2  # seconds


def riser(length):
    """Bright noise that grows towards its end and stops with a 3 ms fade."""
    n = secs(length)
    shape = [((i + 1) / n) ** 3 for i in range(n)]
    sides = [fade_edges(apply_env(biquad(noise(n, seed), "hp", 5000.0), shape), 0.001, 0.003)
             for seed in (61, 62)]
    return sides[0], sides[1]


def render_send(lead, chords, drums_snare_free=None):
    """What goes to the reverb: a little of the lead and the chords."""
    return [[0.5 * a + 0.6 * c for a, c in zip(lead[ch], chords[ch])] for ch in (0, 1)]


def music(outdir):
    check_score()
    bass = render_bass()
    chords = render_chords()
    lead = render_lead()
    drums = render_drums()
    write_wav(outdir + "/bass.wav", [bass, bass])
    write_wav(outdir + "/chords.wav", chords)
    write_wav(outdir + "/lead.wav", lead)
    write_wav(outdir + "/drums.wav", drums)
    write_wav(outdir + "/send.wav", render_send(lead, chords))


# ---------------------------------------------------------------- main

def main(argv):
    if len(argv) >= 2 and argv[1] == "list":
        print("\n".join(EFFECTS))
        return 0
    if len(argv) == 4 and argv[1] == "effect" and argv[2] in EFFECTS:
        buf = remove_dc(EFFECTS[argv[2]]())
        buf = normalise(buf, 0.8)
        write_wav(argv[3], [buf])
        return 0
    if len(argv) == 3 and argv[1] == "music":
        music(argv[2])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
