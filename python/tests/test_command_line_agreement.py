"""exchanger solve and solve_many give a file's cases the same digits, bit
for bit, whatever --jobs and threads cut the batch into."""

from __future__ import annotations

import csv
import io
import os
import subprocess
from typing import Any

import numpy as np
import pytest

import thermalcalc



def exiting_cases(count: int) -> dict[str, np.ndarray]:
    """Counter and parallel flow's exiting pairs over a wide spread of NTU and
    capacity ratio, most of
    them solvable, some not."""
    random = np.random.default_rng(11)
    values = dict(ua=1000 * 10 ** random.uniform(-2, 2, count), cp_warm=random.uniform(2000, 4500, count),
                  cp_cold=random.uniform(1500, 4200, count), flow_warm=10 ** random.uniform(-1, 1, count),
                  flow_cold=10 ** random.uniform(-1, 1, count), warm_in=random.uniform(60, 150, count),
                  cold_in=random.uniform(-10, 40, count))
    arrangements = np.where(np.arange(count) % 2 == 0, "counter", "parallel")
    exits = {}
    for arrangement in ("counter", "parallel"):
        rated = thermalcalc.solve_many(arrangement=arrangement, unknown="outlets", **values)
        exits[arrangement] = rated
    for key in ("warm_out", "cold_out"):
        values[key] = np.where(arrangements == "counter", exits["counter"][key], exits["parallel"][key])
    # A few asked beyond what any flow does.
    values["warm_out"][::17] = values["cold_in"][::17] + 0.01
    return {"arrangement": arrangements, **values}


@pytest.mark.parametrize("unknown", ["cold-exiting", "warm-exiting"])
def test_the_command_line_gives_the_same_digits_whatever_the_jobs_and_threads(tmp_path: Any, unknown: str) -> None:
    """A file through exchanger solve and the same arrays through solve_many
    agree bit for bit, however each cuts the batch into chunks."""
    cases = exiting_cases(3000)
    solved_flow, solved_exit = ("flow_cold", "cold_out") if unknown == "cold-exiting" else ("flow_warm", "warm_out")
    given = [key for key in ("ua", "cp_warm", "cp_cold", "flow_warm", "flow_cold", "warm_in", "warm_out", "cold_in",
                             "cold_out") if key not in (solved_flow, solved_exit)]
    path = tmp_path / "cases.csv"
    with open(path, "w", encoding="utf-8") as out:
        out.write(",".join(["arrangement", "unknown", *given]) + "\n")
        for i in range(len(cases["ua"])):
            out.write(",".join([str(cases["arrangement"][i]), unknown, *(repr(float(cases[k][i])) for k in given)])
                      + "\n")
    compared = [solved_flow, solved_exit, "heat", "ntu", "condition", "lmtd"]
    expected = None
    for arrangement in ("counter", "parallel"):
        chosen = cases["arrangement"] == arrangement
        for threads in (1, 3):
            batch = thermalcalc.solve_many(arrangement=arrangement, unknown=unknown, threads=threads,
                                           **{k: cases[k][chosen] for k in given})
            if expected is None or threads == 1:
                if expected is None:
                    expected = {k: np.full(len(cases["ua"]), np.nan) for k in compared}
                    expected["status"] = np.full(len(cases["ua"]), "", dtype=object)
                for key in compared:
                    expected[key][chosen] = batch[key]
                expected["status"][chosen] = batch["status"]
            else:
                for key in compared:
                    np.testing.assert_array_equal(batch[key], expected[key][chosen])
    assert expected is not None
    assert np.count_nonzero(expected["status"] == "solved") > 2500
    for jobs in ("1", "2", "5"):
        run = subprocess.run([os.environ["EXCHANGER_PROGRAM"], "solve", "--input", str(path), "--format", "csv",
                              "--jobs", jobs], capture_output=True, text=True, check=False)
        rows = list(csv.DictReader(io.StringIO(run.stdout)))
        assert len(rows) == len(cases["ua"]), run.stderr
        assert [row["status"] for row in rows] == list(expected["status"])
        for key in compared:
            got = np.array([float(row[key]) if row[key] else np.nan for row in rows])
            np.testing.assert_array_equal(got, expected[key], err_msg=f"{key} with --jobs {jobs}")
