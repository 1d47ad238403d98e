"""What a user with NumPy alone would write: counter-flow cold-exiting cases
solved all at once by a lock-step Newton iteration over whole arrays
(vectorised expm1), on one thread. many_solver_bench runs it on the arrays it
solves itself and sets the figure beside its own.

Usage: numpy_lockstep_newton.py CASES ANSWERS
CASES holds float64 rows of ua, cp_warm, cp_cold, flow_warm, warm_in,
warm_out, cold_in; ANSWERS the bench's flow_cold for each. Prints the solves
per second (best of three) and the largest relative difference from ANSWERS.
"""

import sys
import time

import numpy as np


def solve(ua, cp_warm, cp_cold, flow_warm, warm_in, warm_out, cold_in):
    """flow_cold and cold_out, by Newton on R = warm rate / cold rate: the
    warm stream's effectiveness P = -em / ((1 - R) - R em), em =
    expm1(-NTU (1 - R)), set against its temperature change over the inlet
    difference, every element in step, until the largest step is below
    1e-13 of its ratio (seven or eight steps here). Lean on purpose: no
    bracket, no branches."""
    warm_rate = flow_warm * cp_warm
    ntu = ua / warm_rate
    target = (warm_in - warm_out) / (warm_in - cold_in)
    ratio = np.full_like(ntu, 0.5)
    for _ in range(60):
        spread = 1 - ratio
        em = np.expm1(-ntu * spread)
        denominator = spread - ratio * em
        d_em = (1 + em) * ntu
        d_denominator = -1 - em - ratio * d_em
        slope = (em * d_denominator - d_em * denominator) / (denominator * denominator)
        step = (-em / denominator - target) / slope
        ratio -= step
        if np.max(np.abs(step) / ratio) <= 1e-13:
            break
    cold_rate = warm_rate / ratio
    heat = warm_rate * (warm_in - warm_out)
    return cold_rate / cp_cold, cold_in + heat / cold_rate


def main():
    cases = np.fromfile(sys.argv[1], dtype=np.float64).reshape(-1, 7)
    answers = np.fromfile(sys.argv[2], dtype=np.float64)
    columns = [np.ascontiguousarray(cases[:, i]) for i in range(7)]
    best = float("inf")
    for _ in range(3):
        start = time.perf_counter()
        flow_cold, _ = solve(*columns)
        best = min(best, time.perf_counter() - start)
    deviation = np.max(np.abs(flow_cold - answers) / np.abs(answers))
    print(f"{len(answers) / best:.6g} {deviation:.3g}")


if __name__ == "__main__":
    main()
