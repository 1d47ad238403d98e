"""solve_many: element by element the same as solve, in every shape."""

from __future__ import annotations

import math
from typing import Any

import numpy as np
import pytest

import thermalcalc
from conftest import RESULT_FIELDS, TEXT_FIELDS, consistent_problem_cases, same

ARRAY_FIELDS = [name for name in RESULT_FIELDS if name not in ("arrangement", "shell_passes", "unknown", "method")] + [
    "error_field", "error_code", "lmtd", "lmtd_correction", "solutions", "note", "warning"]
# A result's figures; the given values keep what was given, even when unsolved.
FIGURES = ["heat", "ntu", "c_min", "c_max", "capacity_ratio", "effectiveness", "balance_residual", "condition"]


def single(keywords: dict[str, Any]) -> dict[str, Any]:
    """What solve says of one problem, as solve_many's element would say it."""
    try:
        return {**thermalcalc.solve(**keywords).as_dict(), "error_field": "", "error_code": ""}
    except thermalcalc.NoSolutionError as error:
        return {"status": "no-solution", "reason": error.reason, "error_field": error.field,
                "error_code": error.code}
    except thermalcalc.ProblemError as error:
        return {"status": "error", "reason": str(error), "error_field": error.field, "error_code": error.code}


def element(batch: dict[str, np.ndarray], index: Any) -> dict[str, Any]:
    return {name: batch[name][index].item() for name in ARRAY_FIELDS}


def agrees(name: str, got: Any, expected: Any, heat: float) -> bool:
    """solve_many takes an exact problem through the solver of many cases at
    once, solve through the one-case solver: a solved figure may differ in its
    last digits, within 1e-12 relative for these well-conditioned problems;
    the balance residual within 1e-12 of the duty; the condition, a finite
    difference of the solve itself, within 1e-9 relative."""
    if same(got, expected):
        return True
    if not (isinstance(got, float) and isinstance(expected, float)):
        return False
    if name == "balance_residual":
        return abs(got - expected) <= 1e-12 * abs(heat)
    return math.isclose(got, expected, rel_tol=1e-9 if name == "condition" else 1e-12)


def assert_same_as_single(batch: dict[str, np.ndarray], index: Any, keywords: dict[str, Any]) -> None:
    expected = single(keywords)
    got = element(batch, index)
    assert got["status"] == expected["status"], keywords
    assert got["reason"] == expected["reason"], keywords
    assert (got["error_field"], got["error_code"]) == (expected["error_field"], expected["error_code"]), keywords
    if expected["status"] == "solved":
        exact = keywords.get("method", "exact") == "exact"
        for name in ARRAY_FIELDS:
            if exact:
                assert agrees(name, got[name], expected[name], expected["heat"]), f"{keywords}: {name}"
            else:
                assert same(got[name], expected[name]), f"{keywords}: {name}"
    else:
        assert got["limiting_side"] == ""
        assert all(np.isnan(got[name]) for name in FIGURES)


def batch_of(cases: list[dict[str, Any]], **settings: Any) -> tuple[dict[str, Any], list[dict[str, Any]]]:
    """solve_many's keywords for the cases (NaN where a case leaves a value
    out is an error there, so every case names the same values) and each
    case's keywords for solve."""
    names = [n for n in cases[0] if n not in ("arrangement", "unknown", "method", "shell_passes")]
    keywords = {name: np.array([case[name] for case in cases], dtype=float) for name in names}
    return {**settings, **keywords}, [{**settings, **case} for case in cases]


MIXED = [
    # solved
    dict(ua=5000, cp_warm=4180, cp_cold=2000, flow_warm=1, warm_in=90, warm_out=48.67, cold_in=20),
    dict(ua=3000, cp_warm=4000, cp_cold=2000, flow_warm=0.5, warm_in=90, warm_out=30, cold_in=10),
    # no solution: far too little UA
    dict(ua=10, cp_warm=4180, cp_cold=2000, flow_warm=1, warm_in=90, warm_out=40, cold_in=20),
    # errors: a NaN, a flow of 0, a temperature out of order, an infinity
    dict(ua=float("nan"), cp_warm=4180, cp_cold=2000, flow_warm=1, warm_in=90, warm_out=40, cold_in=20),
    dict(ua=5000, cp_warm=4180, cp_cold=2000, flow_warm=0, warm_in=90, warm_out=40, cold_in=20),
    dict(ua=5000, cp_warm=4180, cp_cold=2000, flow_warm=1, warm_in=90, warm_out=95, cold_in=20),
    dict(ua=5000, cp_warm=float("inf"), cp_cold=2000, flow_warm=1, warm_in=90, warm_out=40, cold_in=20),
]


@pytest.mark.parametrize("method", ["exact", "stepwise"])
@pytest.mark.parametrize("threads", [1, None])
def test_each_element_is_the_single_solve(method: str, threads: int | None) -> None:
    settings = dict(arrangement="counter", unknown="cold-exiting", method=method)
    keywords, singles = batch_of(MIXED, **settings)
    batch = thermalcalc.solve_many(**keywords, threads=threads)
    assert set(batch) == set(ARRAY_FIELDS)
    assert {batch["status"][i] for i in range(len(MIXED))} == {"solved", "no-solution", "error"}
    for index, case in enumerate(singles):
        assert_same_as_single(batch, index, case)


def test_every_unknown_and_arrangement_as_one_batch_each() -> None:
    for keywords, _ in consistent_problem_cases():
        settings = {k: keywords[k] for k in ("arrangement", "unknown", "shell_passes", "tube_passes") if k in keywords}
        values = {k: v for k, v in keywords.items() if k not in settings}
        batch = thermalcalc.solve_many(**settings, **{k: [v, v * 1.01] for k, v in values.items()})
        for index, factor in enumerate([1, 1.01]):
            assert_same_as_single(batch, index, {**settings, **{k: v * factor for k, v in values.items()}})


def test_broadcasting_over_two_dimensions_with_scalars() -> None:
    ua = np.array([[2000.0], [5000.0], [8000.0]])
    warm_out = np.array([40.0, 50.0, 60.0, 70.0])
    common = dict(arrangement="parallel", unknown="cold-exiting", cp_warm=4180, cp_cold=2000, flow_warm=1,
                  warm_in=90, cold_in=20)
    batch = thermalcalc.solve_many(**common, ua=ua, warm_out=warm_out)
    assert batch["flow_cold"].shape == batch["status"].shape == (3, 4)
    for i in range(3):
        for j in range(4):
            assert_same_as_single(batch, (i, j), {**common, "ua": ua[i, 0], "warm_out": warm_out[j]})


def test_scalars_alone_give_zero_dimensional_arrays_and_empty_arrays_empty_ones() -> None:
    common = dict(arrangement="counter", unknown="outlets", cp_warm=4180, cp_cold=2000, flow_warm=1,
                  flow_cold=3, warm_in=90, cold_in=20)
    scalar = thermalcalc.solve_many(**common, ua=5000)
    assert scalar["warm_out"].shape == () and scalar["status"].shape == ()
    assert scalar["warm_out"].item() == thermalcalc.solve(**common, ua=5000).warm_out
    empty = thermalcalc.solve_many(**common, ua=np.array([]))
    assert all(empty[name].shape == (0,) for name in ARRAY_FIELDS)


def test_many_threads_keep_every_element_in_its_place() -> None:
    # More elements than one thread's share, each with its own answer.
    ua = np.linspace(1000, 20000, 20001)
    common = dict(arrangement="counter", unknown="cold-exiting", cp_warm=4180, cp_cold=2000, flow_warm=1,
                  warm_in=90, warm_out=60, cold_in=20)
    one = thermalcalc.solve_many(**common, ua=ua, threads=1)
    many = thermalcalc.solve_many(**common, ua=ua, threads=8)
    for name in ARRAY_FIELDS:
        texts = TEXT_FIELDS | {"error_field", "error_code", "note", "warning", "solutions"}
        assert np.array_equal(one[name], many[name], equal_nan=name not in texts), name
    for index in (0, 7777, 20000):
        assert_same_as_single(many, index, {**common, "ua": ua[index]})


def test_integer_and_list_inputs_are_numbers_like_floats() -> None:
    common = dict(arrangement="counter", unknown="outlets", cp_warm=4180, cp_cold=2000, warm_in=90, cold_in=20)
    from_ints = thermalcalc.solve_many(**common, ua=np.array([5000, 6000]), flow_warm=[1, 2], flow_cold=3)
    from_floats = thermalcalc.solve_many(**common, ua=np.array([5000.0, 6000.0]), flow_warm=[1.0, 2.0],
                                         flow_cold=np.float32(3))
    assert np.array_equal(from_ints["warm_out"], from_floats["warm_out"])
