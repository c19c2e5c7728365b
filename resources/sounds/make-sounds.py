#!/usr/bin/env python3
"""Writes the game's five sound effects as 16-bit mono WAV files next to this script.

The sounds are synthesised (no recordings), and the output is the same on every run, so the files in the
repository can be checked against a fresh run: `python3 make-sounds.py && git diff --stat .`
"""
import math
import os
import struct
import wave

RATE = 22050


class Noise:
    """A small linear congruential generator: fixed seed, so every run writes the same bytes."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % 2**31
        return self.state / 2**30 - 1.0


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, attack=0.005, decay=None):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack)
        if decay:
            env *= math.exp(-t / decay)
        else:
            env *= min(1.0, (seconds - t) / 0.01)
        out.append(env * math.sin(2 * math.pi * freq * t))
    return out


def click(seconds, decay, seed, smooth):
    """A burst of low-passed noise: `smooth` near 1 gives a dull knock, near 0 a sharp tick."""
    noise = Noise(seed)
    out, low = [], 0.0
    for i in range(int(seconds * RATE)):
        low = smooth * low + (1 - smooth) * noise.next()
        out.append(low * math.exp(-(i / RATE) / decay))
    peak = max(abs(v) for v in out) or 1.0
    return [v / peak for v in out]


def mix(*parts):
    n = max(len(p) for _, p in parts)
    out = [0.0] * n
    for offset, part in parts:
        for i, v in enumerate(part):
            if offset + i < n:
                out[offset + i] += v
    return out


def at(seconds):
    return int(seconds * RATE)


def rotating_cube():
    # A plastic layer snapping into place: a dull knock with a short bright tick on top.
    knock = click(0.09, 0.018, 7, 0.85)
    tick = click(0.03, 0.004, 11, 0.2)
    return mix((0, knock), (at(0.004), [0.35 * v for v in tick]))


def shutter_click():
    first = click(0.05, 0.006, 3, 0.3)
    second = click(0.07, 0.010, 5, 0.5)
    return mix((0, first), (at(0.075), [0.8 * v for v in second]))


def focus_beep():
    return tone(2093.0, 0.06) + silence(0.04) + tone(2093.0, 0.06)


def focusing():
    out = []
    for k in range(6):
        out += [0.4 * v for v in click(0.02, 0.003, 20 + k, 0.4)] + silence(0.045)
    return out


def focusing_and_beep():
    return focusing() + silence(0.05) + focus_beep()


SOUNDS = {
    "sound_rotating_cube": rotating_cube,
    "camera-shutter-click": shutter_click,
    "camera-focus-beep": focus_beep,
    "camera-focusing": focusing,
    "camera-focusing_and_beep": focusing_and_beep,
}


def write(name, samples, volume=0.6):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".wav")
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * volume)) * 32767)) for v in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


if __name__ == "__main__":
    for sound_name, make in SOUNDS.items():
        write(sound_name, make())
