"""exchanger solve and solve_many give a file's cases the same digits, bit
for bit, whatever --jobs and threads cut the batch into; a program whose
many-case solver cannot be loaded still solves them, one by one."""

from __future__ import annotations

import csv
import io
import os
import shutil
import subprocess
from pathlib import Path
from typing import Any

import numpy as np

import thermalcalc

VALUES = ("ua", "cp_warm", "cp_cold", "flow_warm", "flow_cold", "warm_in", "warm_out", "cold_in", "cold_out")
FIGURES = ("heat", "ntu", "c_min", "c_max", "capacity_ratio", "effectiveness", "balance_residual", "condition",
           "lmtd", "lmtd_correction")
# (arrangement, shell passes, unknown): the pairs, ratings and sizings of
# counter and parallel flow that the many-case solver takes in lock step, and
# beside them what it hands to the one-case solver: a named pair, other
# arrangements.
GROUPS: list[tuple[str, int, str | tuple[str, str]]] = [
    ("counter", 1, "cold-exiting"), ("counter", 1, "warm-exiting"), ("parallel", 1, "cold-exiting"),
    ("parallel", 1, "warm-exiting"), ("counter", 1, "warm-entering"), ("parallel", 1, "cold-entering"),
    ("counter", 1, "outlets"), ("parallel", 1, "ua"), ("counter", 1, ("flow_cold", "warm_out")),
    ("shell-and-tube", 2, "cold-exiting"), ("cross-unmixed", 1, "outlets"),
]
PAIRS = {"warm-entering": ("flow_warm", "warm_in"), "warm-exiting": ("flow_warm", "warm_out"),
         "cold-entering": ("flow_cold", "cold_in"), "cold-exiting": ("flow_cold", "cold_out"),
         "outlets": ("warm_out", "cold_out"), "ua": ("ua", "cold_out")}
NOTE = "the many-case solver could not be loaded"


def unknowns_of(unknown: str | tuple[str, str]) -> tuple[str, str]:
    return unknown if isinstance(unknown, tuple) else PAIRS[unknown]


def unknown_text(unknown: str | tuple[str, str]) -> str:
    return ",".join(unknown) if isinstance(unknown, tuple) else unknown


def true_exchangers(arrangement: str, shell_passes: int, count: int, seed: int) -> dict[str, np.ndarray]:
    """Exchangers over a wide spread of NTU and capacity ratio with every value,
    the exits rated by solve_many."""
    random = np.random.default_rng(seed)
    values = dict(ua=1000 * 10 ** random.uniform(-2, 2, count), cp_warm=random.uniform(2000, 4500, count),
                  cp_cold=random.uniform(1500, 4200, count), flow_warm=10 ** random.uniform(-1, 1, count),
                  flow_cold=10 ** random.uniform(-1, 1, count), warm_in=random.uniform(60, 150, count),
                  cold_in=random.uniform(-10, 40, count))
    rated = thermalcalc.solve_many(arrangement=arrangement, shell_passes=shell_passes, unknown="outlets", **values)
    return {**values, "warm_out": rated["warm_out"], "cold_out": rated["cold_out"]}


def mixed_rows(per_group: int) -> list[dict[str, Any]]:
    """Every group's cases, interleaved so that each chunk of a file holds a
    mix; a few asked beyond what any flow does."""
    groups = []
    for seed, (arrangement, shell_passes, unknown) in enumerate(GROUPS):
        values = true_exchangers(arrangement, shell_passes, per_group, seed)
        solved = unknowns_of(unknown)
        rows = [{"arrangement": arrangement, "shell_passes": shell_passes, "unknown": unknown,
                 **{k: (None if k in solved else float(values[k][i])) for k in VALUES}} for i in range(per_group)]
        for row in rows[::17]:
            if row["warm_out"] is not None and row["cold_in"] is not None:
                row["warm_out"] = row["cold_in"] + 0.01
        groups.append(rows)
    return [group[i] for i in range(per_group) for group in groups]


def write_file(path: Path, rows: list[dict[str, Any]]) -> None:
    with open(path, "w", encoding="utf-8", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(["arrangement", "shell_passes", "unknown", *VALUES])
        for row in rows:
            writer.writerow([row["arrangement"], row["shell_passes"], unknown_text(row["unknown"]),
                             *("" if row[k] is None else repr(row[k]) for k in VALUES)])


def run_program(program: str, path: Path, jobs: str) -> tuple[subprocess.CompletedProcess[str], list[dict[str, str]]]:
    run = subprocess.run([program, "solve", "--input", str(path), "--format", "csv", "--jobs", jobs],
                         capture_output=True, text=True, check=False)
    return run, list(csv.DictReader(io.StringIO(run.stdout)))


def number(text: str) -> float:
    return float(text) if text else float("nan")


def solve_many_of(rows: list[dict[str, Any]], threads: int) -> dict[str, np.ndarray]:
    """Each group's rows through solve_many, the answers put back in the rows'
    order."""
    answers = {k: np.full(len(rows), np.nan) for k in (*VALUES, *FIGURES)}
    answers["status"] = np.full(len(rows), "", dtype=object)
    for arrangement, shell_passes, unknown in GROUPS:
        chosen = [i for i, row in enumerate(rows) if (row["arrangement"], row["shell_passes"], row["unknown"])
                  == (arrangement, shell_passes, unknown)]
        given = [k for k in VALUES if k not in unknowns_of(unknown)]
        batch = thermalcalc.solve_many(arrangement=arrangement, shell_passes=shell_passes, unknown=unknown,
                                       threads=threads, **{k: np.array([rows[i][k] for i in chosen]) for k in given})
        for key in answers:
            answers[key][chosen] = batch[key]
    return answers


def test_a_file_through_the_command_line_is_solve_many_bit_for_bit_whatever_the_jobs_and_threads(
        tmp_path: Path) -> None:
    rows = mixed_rows(300)
    path = tmp_path / "cases.csv"
    write_file(path, rows)
    expected = solve_many_of(rows, threads=1)
    for key, values in solve_many_of(rows, threads=3).items():
        np.testing.assert_array_equal(values, expected[key], err_msg=f"{key} with 3 threads")
    solved = expected["status"] == "solved"
    assert np.count_nonzero(solved) > 0.9 * len(rows)
    assert {"no-solution"} <= set(expected["status"])
    for jobs in ("1", "2", "5"):
        run, results = run_program(os.environ["EXCHANGER_PROGRAM"], path, jobs)
        assert NOTE not in run.stderr
        assert len(results) == len(rows), run.stderr
        assert [row["status"] for row in results] == list(expected["status"]), f"--jobs {jobs}"
        for key in (*VALUES, *FIGURES):
            got = np.array([number(row[key]) for row in results])
            # A figure that is not finite (an infinite condition) is an empty cell.
            written = np.where(np.isfinite(expected[key]), expected[key], np.nan)
            np.testing.assert_array_equal(got[solved], written[solved], err_msg=f"{key} with --jobs {jobs}")


def test_without_its_many_case_solver_the_program_solves_each_case_alone_and_says_so_once(tmp_path: Path) -> None:
    # The program away from the place its module is found from.
    program = tmp_path / "bin" / "exchanger"
    program.parent.mkdir()
    shutil.copy(os.environ["EXCHANGER_PROGRAM"], program)
    rows = mixed_rows(8)
    path = tmp_path / "cases.csv"
    write_file(path, rows)
    run, results = run_program(str(program), path, "3")
    assert run.stderr.count(NOTE) == 1, run.stderr
    assert str(tmp_path / "lib") in run.stderr
    assert len(results) == len(rows), run.stderr
    # The one-case solver's digits: solve's, as for a case given as options.
    for row, result in zip(rows, results, strict=True):
        try:
            alone = thermalcalc.solve(arrangement=row["arrangement"], shell_passes=row["shell_passes"],
                                      unknown=row["unknown"], **{k: row[k] for k in VALUES if row[k] is not None})
        except (thermalcalc.NoSolutionError, thermalcalc.ProblemError):
            assert result["status"] != "solved", row
            continue
        assert result["status"] == "solved", row
        for key in (*VALUES, "heat", "condition", "lmtd"):
            np.testing.assert_array_equal(number(result[key]), getattr(alone, key), err_msg=f"{row}: {key}")
