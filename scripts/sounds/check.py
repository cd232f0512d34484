#!/usr/bin/env python3
"""Checks the finished sounds: format, length, peak, no flat tops, DC, clean ends, and for
the spoken calls that they start at once; for the music that its seam is smooth and that it
runs into its loop point as loud as it starts.

Each effect and call is checked twice: its 16-bit master (MASTERS), and the game's Ogg Vorbis
file as a decoder reads it back (DECODED, the same names). The codec moves single peaks by
a fraction of a dB either way, so a decoded file is held to its master's loudness (RMS within
half a dB), to its master's length and the encoder's padding, and to headroom below full
scale rather than to the master's exact peak.

Usage: check.py MASTERS DECODED DECODED_MUSIC.wav   (make-sounds writes all three)
Prints one line per file and exits non-zero if anything is out of bounds.
"""

import math
import os
import struct
import sys
import wave

CALLS = {"jan", "ken", "pon", "pon_two", "ready", "go"}
# (shortest, longest) in seconds
LENGTHS = {
    "jan": (0.15, 0.5), "ken": (0.15, 0.5), "pon": (0.15, 0.5), "pon_two": (0.2, 0.8),
    "ready": (0.2, 0.8), "go": (0.15, 0.8),
    "back": (0.1, 0.4), "button": (0.04, 0.2), "swipe": (0.2, 0.35),
    "in_game_button": (0.04, 0.2), "confirm": (0.3, 1.2), "correct": (0.3, 1.4),
    "confetti": (0.4, 1.4), "clap": (0.1, 0.6), "clap_one": (0.1, 0.6),
    "lose": (1.2, 2.0), "win_stage": (1.6, 2.6), "win_endless": (1.6, 2.8),
    "wrong": (0.2, 0.7),
}


def read(path):
    with wave.open(path, "rb") as w:
        ch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        raw = w.readframes(n)
    if width != 2:
        raise SystemExit("%s: not 16-bit" % path)
    data = struct.unpack("<%dh" % (len(raw) // 2), raw)
    chans = [[v / 32768.0 for v in data[c::ch]] for c in range(ch)]
    return ch, rate, n, chans


def db(x):
    return 20.0 * math.log10(max(x, 1e-9))


def rms(samples):
    return math.sqrt(sum(v * v for v in samples) / max(1, len(samples)))


def flat_top(chans, pk):
    """The longest run of samples in a row within 0.02 % of full scale of the peak: three or
    more is a clipped sample that the final normalising kept as a plateau."""
    near = pk - 0.0002
    longest = 0
    for c in chans:
        run = 0
        for v in c:
            run = run + 1 if abs(v) >= near else 0
            longest = max(longest, run)
    return longest


# The silence the encoder puts before and after each clip (make-sounds' encode), in seconds.
PAD_START, PAD_END = 0.002, 0.003


def check_file(path, name, problems, loop=False, master=None):
    """master: (frames, RMS) of the clip's master when path is the decoded file."""
    label = name + (".ogg" if master is not None else "")
    ch, rate, n, chans = read(path)
    dur = n / rate
    pk = max(max(abs(v) for v in c) for c in chans)
    dc = max(abs(sum(c) / n) for c in chans)
    lead = next((i for i in range(n) if any(abs(c[i]) > 0.01 for c in chans)), n) / rate
    ends = max(max(abs(c[0]), abs(c[-1])) for c in chans)
    line = "%-16s %d ch %5d Hz %6.3f s  peak %5.1f dBFS  dc %.5f  lead %4.1f ms  ends %.4f" % (
        label, ch, rate, dur, db(pk), dc, lead * 1000.0, ends)
    if rate != 44100:
        problems.append("%s: rate %d" % (label, rate))
    if master is not None:
        frames, level = master
        want = frames + round((PAD_START + PAD_END) * rate)
        if abs(n - want) > 1:
            problems.append("%s: decoded %d frames, the master and padding make %d" % (label, n, want))
        step = db(rms(chans[0])) - db(level)
        line += "  %+.2f dB against the master" % step
        if abs(step) > 0.5:
            problems.append("%s: %.2f dB off its master's level" % (label, step))
    if dc > 0.002:
        problems.append("%s: DC offset %.4f" % (label, dc))
    if flat_top(chans, pk) >= 3:
        problems.append("%s: flat top at the peak (clipped)" % label)
    if loop:
        if ch != 2 or not 20.0 <= dur <= 40.0:
            problems.append("%s: music must be stereo, 20-40 s" % label)
        # the jump over the seam against the ordinary jumps between neighbouring samples
        for c in chans:
            steps = sorted(abs(c[i + 1] - c[i]) for i in range(0, n - 1, 7))
            typical = steps[int(len(steps) * 0.99)]
            seam = abs(c[0] - c[-1])
            line += "  seam %.4f (p99 step %.4f)" % (seam, typical)
            if seam > typical:
                problems.append("%s: jump at the loop point" % label)
            # the level just before the seam against the level just after it
            k = rate // 20
            step = db(rms(c[:k])) - db(rms(c[-k:]))
            line += "  last 50 ms %.1f dB under the first" % step
            if step > 10.0:
                problems.append("%s: the end is much quieter than the start" % label)
        if db(pk) > -0.5:
            problems.append("%s: peak too hot" % label)
    else:
        if ch != 1:
            problems.append("%s: not mono" % label)
        lo, hi = LENGTHS.get(name, (0.03, 3.0))
        if not lo <= dur <= hi:
            problems.append("%s: %.3f s outside %.2f-%.2f" % (label, dur, lo, hi))
        if master is None and not -1.6 <= db(pk) <= -0.5:
            problems.append("%s: peak %.2f dBFS" % (label, db(pk)))
        if master is not None and db(pk) > -0.3:
            problems.append("%s: decoded peak %.2f dBFS, too near full scale" % (label, db(pk)))
        if ends > 0.01:
            problems.append("%s: does not start and end at rest" % label)
        if name in CALLS and lead > 0.005 + (PAD_START if master else 0):
            problems.append("%s: %.1f ms of silence before the call" % (label, lead * 1000.0))
    print(line)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    masters, decoded, music = argv[1:]
    problems = []
    for f in sorted(os.listdir(masters)):
        if not f.endswith(".wav"):
            continue
        name = f[:-4]
        check_file(os.path.join(masters, f), name, problems)
        _, _, frames, chans = read(os.path.join(masters, f))
        if os.path.exists(os.path.join(decoded, f)):
            check_file(os.path.join(decoded, f), name, problems,
                       master=(frames, rms(chans[0])))
        else:
            problems.append("%s.ogg was not decoded" % name)
    missing = [k for k in LENGTHS if not os.path.exists(os.path.join(masters, k + ".wav"))]
    problems += ["%s is missing" % k for k in missing]
    check_file(music, "bgm", problems, loop=True)
    for p in problems:
        print("PROBLEM: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
