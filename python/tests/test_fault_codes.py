"""What is wrong, as a script reads it: the same field and code from the
command line's JSON results and from Python's exceptions, for the same bad
input; and the lists Python takes from the calculation's tables."""

from __future__ import annotations

import inspect
import json
import os
import subprocess
from typing import Any

import pytest

import thermalcalc

GOOD = dict(arrangement="counter", unknown="cold-exiting", ua=5000, cp_warm=4180, cp_cold=2000, flow_warm=1,
            warm_in=90, warm_out=48.67, cold_in=20)

# (what, change to a good problem, error_field, error_code); None removes a value.
EXCHANGER_CASES = [
    ("a missing value", dict(cold_in=None), "cold_in", "missing"),
    ("NaN is no finite number", dict(ua=float("nan")), "ua", "not-finite"),
    ("a flow of 0", dict(flow_warm=0), "flow_warm", "out-of-range"),
    ("a value for the unknown", dict(flow_cold=3), "flow_cold", "given-for-unknown"),
    ("temperatures out of order", dict(warm_out=95), "warm_out", "order"),
    ("stepwise cross flow", dict(arrangement="cross-unmixed", method="stepwise"), "method", "not-for-method"),
    ("shell passes of counter flow", dict(shell_passes=2), "shell_passes", "not-for-arrangement"),
    ("too many shell passes", dict(arrangement="shell-and-tube", shell_passes=101), "shell_passes", "out-of-range"),
    ("sizing with both exits", dict(unknown="ua", ua=None, flow_cold=3, cold_out=40), "", "one-of"),
    ("an unknown arrangement", dict(arrangement="spiral"), "arrangement", "unknown-name"),
    ("far too little UA", dict(ua=10, warm_out=40), "", "no-solution-limit"),
]

FIRST_PASS = dict(window_type=8, window_season="summer", window_area=8, door_type=3, door_season="winter",
                  door_area=2, ceiling_layer1=1, ceiling_layer2=3, ceiling_area=100, wall_layer1=1, wall_layer2=1,
                  wall_layer3=1, wall_layer4=1, perimeter=40, height=2.5, framing_factor=15)

ENVELOPE_CASES = [
    ("a type beyond the catalogue", dict(window_type=10), "window_type", "out-of-range"),
    ("a listed type without its season", dict(door_season=None), "door_season", "missing"),
    ("Other without its R-value", dict(door_type=15, door_season=None), "door_other_r", "missing"),
    ("an R-value for a listed material", dict(wall_other_r2=1.0), "wall_other_r2", "not-for-choice"),
    ("a height of 0", dict(height=0), "height", "out-of-range"),
    ("an Other R-value of 0", dict(window_type=9, window_season=None, window_other_r=0), "window_other_r",
     "out-of-range"),
    ("windows larger than the wall", dict(window_area=99), "", "out-of-range"),
    ("an unknown season", dict(window_season="spring"), "window_season", "unknown-name"),
]


def command_line_fault(program: str, arguments: list[str], record: dict[str, Any]) -> tuple[str, str]:
    """The fault of the record given as a CSV row (which, unlike JSON, can
    spell NaN); the result read from JSON."""
    given = {key: value for key, value in record.items() if value is not None}
    table = ",".join(given) + "\n" + ",".join(str(value) for value in given.values()) + "\n"
    run = subprocess.run([os.environ[program], *arguments, "--input", "-", "--format", "json"],
                         input=table, capture_output=True, text=True, check=False)
    assert run.returncode == 1, run.stderr
    result = json.loads(run.stdout)
    return result["error_field"] or "", result["error_code"]


def python_fault(call: Any, keywords: dict[str, Any]) -> tuple[str, str]:
    with pytest.raises(thermalcalc.ProblemError) as raised:
        call(**{key: value for key, value in keywords.items() if value is not None})
    assert raised.value.reason == str(raised.value)
    return raised.value.field, raised.value.code


@pytest.mark.parametrize("what, change, field, code", EXCHANGER_CASES, ids=[c[0] for c in EXCHANGER_CASES])
def test_exchanger_faults_are_the_same_from_the_command_line_and_python(what: str, change: dict[str, Any],
                                                                          field: str, code: str) -> None:
    keywords = {**GOOD, **change}
    assert python_fault(thermalcalc.solve, keywords) == (field, code)
    assert command_line_fault("EXCHANGER_PROGRAM", ["solve"], keywords) == (field, code)
    if change.get("arrangement") != "spiral":
        batch = thermalcalc.solve_many(**{k: v for k, v in keywords.items() if v is not None})
        assert (batch["error_field"].item(), batch["error_code"].item()) == (field, code)


@pytest.mark.parametrize("what, change, field, code", ENVELOPE_CASES, ids=[c[0] for c in ENVELOPE_CASES])
def test_envelope_faults_are_the_same_from_the_command_line_and_python(what: str, change: dict[str, Any],
                                                                         field: str, code: str) -> None:
    keywords = {**FIRST_PASS, **change}
    assert python_fault(thermalcalc.compute_envelope, keywords) == (field, code)
    assert command_line_fault("ENVCAL_PROGRAM", ["compute"], keywords) == (field, code)


def test_no_solution_is_a_problem_error_with_its_code() -> None:
    with pytest.raises(thermalcalc.NoSolutionError) as raised:
        thermalcalc.solve(**{**GOOD, "ua": 10, "warm_out": 40})
    assert isinstance(raised.value, ValueError)
    assert raised.value.code == "no-solution-limit"


def keywords_of(function: Any) -> list[str]:
    return list(inspect.signature(function).parameters)


def test_keywords_and_attributes_are_the_command_lines_columns() -> None:
    """The command line's result columns come from the same tables as the
    keywords: what one lists, the other does."""
    run = subprocess.run([os.environ["EXCHANGER_PROGRAM"], "solve", "--format", "csv", "--arrangement", "counter",
                          "--unknown", "outlets"], capture_output=True, text=True, check=False)
    columns = run.stdout.splitlines()[0].split(",")
    values = columns[columns.index("method") + 1:columns.index("heat")]
    # The duty, a given that is also a figure of the answer, follows the values.
    assert keywords_of(thermalcalc.solve) == ["arrangement", "unknown", *values, "heat", "shell_passes", "method",
                                              "tube_passes", "shell_side", "passes_warm", "passes_cold",
                                              "plate_flow"]
    assert keywords_of(thermalcalc.solve_many) == [*keywords_of(thermalcalc.solve), "threads"]
    result = thermalcalc.solve(**GOOD)
    # A result that raised no error has no error_field or error_code.
    assert list(result.as_dict()) == [c for c in columns if c not in ("error_field", "error_code")]
    assert set(thermalcalc.solve_many(**GOOD)) == set(columns) - {"arrangement", "shell_passes", "unknown", "method",
                                                                  "tube_passes", "shell_side", "passes_warm",
                                                                  "passes_cold", "plate_flow"}

    help_text = subprocess.run([os.environ["ENVCAL_PROGRAM"], "compute", "--help"], capture_output=True,
                               text=True, check=False).stdout
    options = [word[2:].replace("-", "_") for word in help_text.split() if word.startswith("--")]
    fields = [option for option in options if option not in ("help", "format", "input", "input_format", "delimiter",
                                                                   "jobs")]
    assert keywords_of(thermalcalc.compute_envelope) == list(dict.fromkeys(fields))
