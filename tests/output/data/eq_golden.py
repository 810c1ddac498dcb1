#!/usr/bin/env python3
"""Writes eq_golden.csv: reference coefficients and magnitudes of the EQ curve filters.

An independent model of the response view's filters, kept apart from the C++ code:
audio-EQ-cookbook peaking, low-pass and high-pass biquads, the crossover section table
typed in again, coefficients rounded to single precision as the device keeps them, and
magnitudes from scipy.signal.freqz / sosfreqz.

Run once by hand when the model changes (CI never runs it); the C++ test reads the CSV:

    apt-get install -y python3-scipy
    python3 tests/output/data/eq_golden.py > tests/output/data/eq_golden.csv

Columns: kind (peak, lowpass, highpass), f (band frequency, Hz), q_or_family (peak Q, or
crossover family 0..2), gain_or_slope (peak gain dB, or crossover slope index 1..8),
F (evaluation frequency, Hz), 20 coefficients (up to four sections of a1 a2 b0 b1 b2,
empty where a band has fewer), dB.
"""

import csv
import math
import sys

import numpy as np
from scipy import signal

F32 = np.float32

# family -> slope 1..8 -> (Q1, Q2, Q3, Q4, k)
TABLE = {
    0: [(0.4, 0, 0, 0, 0.465),
        (0.673624308, 0, 0, 0, 1),
        (0.707, 0.707, 0, 0, 0.8333),
        (1.309999998, 0.539999967, 0, 0, 1),
        (1.414, 0.707, 0.56666, 0, 0.915),
        (0.52, 0.71, 1.93, 0, 1),
        (0.653333, 0.53, 2.199, 0, 1.03),
        (0.509999478, 0.6, 0.899999993, 2.56, 1)],
    1: [(0.526, 0, 0, 0, 0.695),
        (0.56666667, 0, 0, 0, 1),
        (0.526, 0.56666667, 0, 0, 0.725),
        (0.539999956800003, 0.666666667, 0, 0, 0.945),
        (0.666666667, 0.666666667, 0.5, 0, 0.87),
        (0.529999956800003, 0.666666667, 0.6666666777, 0, 0.92),
        (0.539999956800003, 0.6666666777, 0.71000000213, 0, 1),
        (0.509999998368, 0.560000001792, 0.71000000213, 0.99999, 1)],
    2: [(0.3333333333, 0, 0, 0, 0.65),
        (0.5, 0, 0, 0, 1),
        (0.5, 0.71, 0, 0, 0.83),
        (0.71, 0.71, 0, 0, 1),
        (0.56, 0.71, 1, 0, 0.91),
        (0.5, 1, 1, 0, 1),
        (0.633333, 1, 0.54, 1.34, 0.965),
        (0.54, 1.34, 0.54, 1.34, 1)],
}

PASS = (0.0, 0.0, 1.0, 0.0, 0.0)  # a1 a2 b0 b1 b2


def f32(x):
    return float(F32(x))


def rec(a0, a1, a2, b0, b1, b2):
    return tuple(f32(v / a0) for v in (a1, a2, b0, b1, b2))


def peak(f, q, gain):
    fs = 192000.0 if f > 1000 else 48000.0
    w = 2 * math.pi * f / fs
    A = 10 ** (gain / 40)
    alpha = math.sin(w) / (2 * q)
    return rec(1 + alpha / A, -2 * math.cos(w), 1 - alpha / A, 1 + alpha * A, -2 * math.cos(w), 1 - alpha * A), fs


def w_f32(fc, fs):
    # the angle is formed in single precision, operation by operation
    return float(F32(2) * F32(math.pi) * F32(fc) / F32(fs))


def lowpass_section(fc, q):
    if q == 0:
        return PASS
    d = 0.1 if q < 0.05 else 2 * q
    w = w_f32(fc, 192000)
    alpha = math.sin(w) / d
    c = math.cos(w)
    return rec(1 + alpha, -2 * c, 1 - alpha, (1 - c) / 2, 1 - c, (1 - c) / 2)


def highpass_section(fc, q):
    if q == 0:
        return PASS
    w = w_f32(fc, 48000)
    alpha = f32(math.sin(w) / (2 * q))
    c = math.cos(w)
    return rec(1 + alpha, -2 * c, 1 - alpha, (1 + c) / 2, -(1 + c), (1 + c) / 2)


def crossover(kind, f, family, slope):
    *qs, k = TABLE[family][slope - 1]
    if kind == "lowpass":
        fc = f32(f / k)
        return [lowpass_section(fc, f32(q)) for q in qs], 192000.0
    return [highpass_section(f * k, q) for q in qs], 48000.0


def db_single(r, fs, F):
    a1, a2, b0, b1, b2 = r
    _, h = signal.freqz([b0, b1, b2], [1.0, a1, a2], worN=[2 * math.pi * F / fs])
    return 20 * math.log10(abs(h[0]))


def db_cascade(recs, fs, F):
    sos = np.array([[b0, b1, b2, 1.0, a1, a2] for a1, a2, b0, b1, b2 in recs])
    _, h = signal.sosfreqz(sos, worN=[2 * math.pi * F / fs])
    return 20 * math.log10(abs(h[0]))


EVAL = [31, 500, 10000]

PEAKS = [  # f, Q, gain: values the device stores exactly, and Q 0.7 and 9 at the edges
    (1000, 0.7, 12.0), (1001, 0.7, 12.0), (100, 2.0, 6.5), (3150, 1.25, -12.0),
    (20000, 9.0, 3.0), (20, 3.0, -4.0),
]
CROSSOVERS = [  # kind, f, family, slope
    ("lowpass", 2000, 0, 4), ("lowpass", 1000, 1, 3), ("lowpass", 5000, 2, 7),
    ("lowpass", 20, 0, 8), ("lowpass", 50, 2, 2),
    ("highpass", 200, 0, 4), ("highpass", 80, 1, 5), ("highpass", 1000, 2, 1),
    ("highpass", 20, 0, 8),
]


def anchors():
    # A peak at its own frequency reads its gain; the rate switch shows 10 kHz away.
    for f in (100, 1000, 1001, 5000):
        r, fs = peak(f, f32(2.0), 6.0)
        assert abs(db_single(r, fs, f) - 6.0) < 0.01, f
    r, fs = peak(1000, f32(0.7), 12.0)
    assert abs(db_single(r, fs, 10000) - 0.237) < 0.001
    r, fs = peak(1001, f32(0.7), 12.0)
    assert abs(db_single(r, fs, 10000) - 0.318) < 0.001


def main():
    anchors()
    out = csv.writer(sys.stdout, lineterminator="\n")
    out.writerow(["kind", "f", "q_or_family", "gain_or_slope", "F"]
                 + [f"{n}{i}" for i in range(1, 5) for n in ("a1_", "a2_", "b0_", "b1_", "b2_")] + ["dB"])
    for f, q, gain in PEAKS:
        r, fs = peak(f, f32(q), f32(gain))
        for F in sorted(set(EVAL + [f])):
            out.writerow(["peak", f, q, gain, F] + [repr(v) for v in r] + [""] * 15
                         + [f"{db_single(r, fs, F):.9g}"])
    for kind, f, family, slope in CROSSOVERS:
        recs, fs = crossover(kind, f, family, slope)
        coeffs = [repr(v) for r in recs for v in r]
        for F in sorted(set(EVAL + [f])):
            out.writerow([kind, f, family, slope, F] + coeffs + [f"{db_cascade(recs, fs, F):.9g}"])


if __name__ == "__main__":
    main()
