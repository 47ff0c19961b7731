#!/usr/bin/env python3
"""Writes a tableau of the given constraints and candidates, for the memory
benchmarks: every constraint a name with no saved file (so every cell is a
failure), inputs of 1,000 candidates each, every candidate a distinct form of
p, t, k and a.

    make_large_tableau.py CONSTRAINTS CANDIDATES FILE
"""
import itertools
import sys

constraints, candidates, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
with open(path, "w") as f:
    f.write("Quillmark tableau 1\n")
    for c in range(constraints):
        f.write(f"constraint\tMissing{c}\n")
    forms = ("".join(p) for n in range(1, 12) for p in itertools.product("ptka", repeat=n))
    inputs = (f"{''.join(p)}" for p in itertools.product("ptka", repeat=6))
    written = 0
    while written < candidates:
        f.write(f"input\t{next(inputs)}\n")
        for _ in range(min(1000, candidates - written)):
            f.write(f"candidate\t{next(forms)}\t0:0\t0\n")
            written += 1
