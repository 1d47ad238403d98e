"""solve and effectiveness against the C++ library and the closed forms."""

from __future__ import annotations

import math
import re

import numpy as np
import pytest

import thermalcalc
from conftest import (
    ARRANGEMENTS,
    HIDDEN,
    REPOSITORY,
    LATER_FIELDS,
    RESULT_FIELDS,
    TUBE_PASSES,
    consistent_problem_cases,
    golden_text,
    problem,
    reference_solutions,
    same,
)


def test_every_unknown_and_arrangement_matches_the_library_and_finds_the_hidden_values() -> None:
    cases = consistent_problem_cases()
    solutions = reference_solutions([keywords for keywords, _ in cases])
    for (keywords, truth), expected in zip(cases, solutions):
        label = f"{keywords['arrangement']} {keywords['unknown']}"
        result = thermalcalc.solve(**keywords)
        for name in RESULT_FIELDS:
            assert same(getattr(result, name), expected[name]), f"{label}: {name}"
        for name in HIDDEN[keywords["unknown"]]:
            assert getattr(result, name) == pytest.approx(truth[name], rel=1e-7), f"{label}: {name}"


def test_no_solution_raises_with_the_solvers_reason() -> None:
    # A UA value far too small to cool the warm stream from 90 to 40 degrees C.
    keywords = dict(arrangement="counter", unknown="cold-exiting", ua=10, cp_warm=4180, cp_cold=2000,
                    flow_warm=1, warm_in=90, warm_out=40, cold_in=20)
    [expected] = reference_solutions([keywords])
    assert expected["status"] == "no-solution"
    with pytest.raises(thermalcalc.NoSolutionError) as raised:
        thermalcalc.solve(**keywords)
    assert isinstance(raised.value, ValueError)
    assert raised.value.reason == expected["reason"] != ""
    assert str(raised.value) == expected["reason"]


@pytest.mark.parametrize(
    "arrangement, ntu, ratio, expected",
    [
        ("counter", 1, 1, 0.5),
        ("counter", 3, 1, 0.75),
        ("counter", 1, 0, 0.6321205588),
        ("counter", 2, 0.5, 0.7746003264),
        ("counter", 1, 0.99999, 0.5000012500),
        ("parallel", 1, 0, 0.6321205588),
        ("parallel", 1, 1, 0.4323323584),
        ("parallel", 2, 0.5, 0.6334752878),
        ("parallel", 3, 1, 0.4987606239),
        # One shell pass: 2 / (1 + C + s (1 + e) / (1 - e)), s = sqrt(1 + C^2), e = exp(-ntu s).
        ("shell-and-tube", 1, 0.5, 2 / (1.5 + math.sqrt(1.25) * (1 + math.exp(-math.sqrt(1.25)))
                                        / (1 - math.exp(-math.sqrt(1.25))))),
    ],
)
def test_effectiveness_of_the_closed_forms(arrangement: str, ntu: float, ratio: float, expected: float) -> None:
    assert thermalcalc.effectiveness(arrangement, ntu, ratio) == pytest.approx(expected, abs=1e-10)


@pytest.mark.parametrize("arrangement", ARRANGEMENTS)
def test_effectiveness_limits_of_every_arrangement(arrangement: str) -> None:
    # No area transfers nothing; against an infinite capacity rate every
    # arrangement is 1 - exp(-ntu). A TEMA shell's relation is the shell
    # fluid's, which temperature_effectiveness gives.
    if arrangement in TUBE_PASSES:
        with pytest.raises(ValueError, match="temperature_effectiveness"):
            thermalcalc.effectiveness(arrangement, 1.0, 0.5)
        for tubes in TUBE_PASSES[arrangement]:
            assert thermalcalc.temperature_effectiveness(arrangement, 0, 0.5, tube_passes=tubes) == 0
            assert thermalcalc.temperature_effectiveness(arrangement, 1.5, 0, tube_passes=tubes) == pytest.approx(
                -math.expm1(-1.5), rel=1e-9)
        return
    if arrangement == "plate":
        with pytest.raises(ValueError, match="temperature_effectiveness"):
            thermalcalc.effectiveness(arrangement, 1.0, 0.5)
        assert thermalcalc.temperature_effectiveness(arrangement, 0, 0.5, passes_1=2) == 0
        assert thermalcalc.temperature_effectiveness(arrangement, 1.5, 0, passes_2=3) == pytest.approx(
            -math.expm1(-1.5), rel=1e-9)
        return
    assert thermalcalc.effectiveness(arrangement, 0, 0.5) == pytest.approx(0, abs=1e-15)
    assert thermalcalc.effectiveness(arrangement, 1.5, 0) == pytest.approx(-math.expm1(-1.5), rel=1e-9)


def test_result_reads_like_the_json_result() -> None:
    result = thermalcalc.solve(arrangement="counter", unknown="outlets", ua=5000, cp_warm=4180, cp_cold=2000,
                               flow_warm=1, flow_cold=3, warm_in=90, cold_in=20)
    assert list(result.as_dict()) == RESULT_FIELDS + LATER_FIELDS
    assert result.as_dict()["warm_out"] == result.warm_out
    text = repr(result)
    assert text.startswith("ExchangerResult(counter, outlets by the exact method: solved")
    assert re.search(r"warm_out +48\.665\d+ °C", text)
    assert re.search(r"limiting_side +warm", text)


def panel_figures(path: str) -> dict[str, str]:
    """The figures of the calculated-parameters panel of a golden results screen."""
    labels = {
        "flow rate, kg/s:": "flow", "entering temp., C:": "entering", "Heat Exchanged, W:": "heat",
        "NTU Value:": "ntu", "mc minimum, W/K:": "c_min", "mc maximum, W/K:": "c_max",
        "Effectiveness:": "effectiveness", "Limiting Side:": "limiting_side",
    }
    figures = {}
    for row in golden_text(REPOSITORY / path):
        panel = row[40:]
        for label, name in labels.items():
            if label in panel:
                figures[name] = panel.split(label)[1].strip(" ║")
    return figures


def shown(value: float, like: str) -> str:
    """The value with as many decimals as the screen's figure has."""
    decimals = len(like.split(".")[1]) if "." in like else 0
    return f"{value:.{decimals}f}"


def test_stepwise_gives_the_results_screens_figures() -> None:
    # The problem the session test types: counter flow, UA 5000 W/K, the warm
    # stream's flow and entering temperature unknown, values typed to 12 digits.
    truth = thermalcalc.solve(arrangement="counter", unknown="outlets", ua=5000, cp_warm=4180, cp_cold=2000,
                              flow_warm=1, flow_cold=3, warm_in=90, cold_in=20)
    typed = {name: float(f"{getattr(truth, name):.12g}") for name in ("warm_out", "cold_in", "cold_out")}
    result = thermalcalc.solve(arrangement="counter", unknown="warm-entering", method="stepwise", ua=5000,
                               cp_warm=4180, cp_cold=2000, flow_cold=3, **typed)
    screen = panel_figures("exchanger/tests/golden/session_results_a_counter.txt")
    assert result.method == "stepwise"
    assert result.limiting_side == screen["limiting_side"]
    for name, value in [("flow", result.flow_warm), ("entering", result.warm_in), ("heat", result.heat),
                        ("ntu", result.ntu), ("c_min", result.c_min), ("c_max", result.c_max),
                        ("effectiveness", result.effectiveness)]:
        assert shown(value, screen[name]) == screen[name], name


@pytest.mark.parametrize("arrangement", ["counter", "parallel"])
@pytest.mark.parametrize("unknown", ["warm-entering", "warm-exiting", "cold-entering", "cold-exiting"])
def test_stepwise_finds_the_pair_of_every_screen_case(arrangement: str, unknown: str) -> None:
    # The session tests' problems: within the screens' accuracy of the truth.
    truth = thermalcalc.solve(arrangement=arrangement, unknown="outlets", ua=5000, cp_warm=4180, cp_cold=2000,
                              flow_warm=1, flow_cold=3, warm_in=90, cold_in=20)
    values = {name: getattr(truth, name) for name in HIDDEN["outlets"] + ("ua", "cp_warm", "cp_cold", "flow_warm",
                                                                       "flow_cold", "warm_in", "cold_in")}
    result = thermalcalc.solve(**problem(arrangement, unknown, values, method="stepwise"))
    flow, temperature = HIDDEN[unknown]
    assert getattr(result, flow) == pytest.approx(values[flow], abs=1e-3)
    assert getattr(result, temperature) == pytest.approx(values[temperature], abs=1e-2)


def test_effectiveness_over_arrays_is_each_elements() -> None:
    ntu = np.linspace(0, 5, 11)
    ratio = np.array([[0.0], [0.5], [1.0]])
    table = thermalcalc.effectiveness("counter", ntu, ratio)
    assert table.shape == (3, 11)
    for i in range(3):
        for j in range(11):
            assert table[i, j] == thermalcalc.effectiveness("counter", float(ntu[j]), float(ratio[i, 0]))
    with pytest.raises(ValueError, match=r"capacity_ratio must be from 0 to 1, not 1\.5 \(element 1\)"):
        thermalcalc.effectiveness("parallel", [1, 2], [0.5, 1.5])


EVERYDAY = dict(arrangement="counter", ua=2000, cp_warm=4180, cp_cold=4180, flow_warm=0.5, warm_in=90,
                cold_in=15, cold_out=45)


@pytest.mark.parametrize("unknown", [("warm_out", "flow_cold"), ("flow_cold", "warm_out"), "auto",
                                     "flow-cold,warm-out"])
def test_any_two_unknowns_by_keys_or_auto_echo_the_keys_in_the_tables_order(unknown: object) -> None:
    result = thermalcalc.solve(unknown=unknown, **EVERYDAY)
    assert result.unknown == "flow_cold,warm_out"
    assert result.flow_cold == pytest.approx(0.6455565, abs=5e-8)
    assert result.warm_out == pytest.approx(51.26661, abs=5e-6)
    many = thermalcalc.solve_many(unknown=unknown, **{**EVERYDAY, "cold_out": np.array([40.0, 45.0])})
    assert many["flow_cold"][1] == result.flow_cold


@pytest.mark.parametrize("unknown, changes, field, code", [
    (("flow_cold", "cp_cold"), dict(cp_cold=None, warm_out=50), "unknown", "undetermined"),
    ("auto", dict(ua=None), "unknown", "out-of-range"),
    (("flow_cold", "warm_out"), dict(ua=None), "ua", "missing"),
    (("flow_cold", "cold_out_x"), {}, "unknown", "unknown-name"),
])
def test_pairs_the_givens_do_not_fix_are_refused_naming_what_to_change(
        unknown: object, changes: dict[str, object], field: str, code: str) -> None:
    with pytest.raises(thermalcalc.ProblemError) as caught:
        thermalcalc.solve(unknown=unknown, **{**EVERYDAY, **changes})
    assert (caught.value.field, caught.value.code) == (field, code)


SIZING_FOR_DUTY = dict(arrangement="counter", heat=250e3, cp_warm=4180, cp_cold=4180, flow_warm=2,
                       flow_cold=3, warm_in=90, cold_in=20)


def test_the_duty_as_a_given_solves_three_unknowns_and_its_refusals_say_why() -> None:
    result = thermalcalc.solve(unknown=("cold_out", "ua", "warm_out"), **SIZING_FOR_DUTY)
    assert result.unknown == "ua,warm_out,cold_out"
    assert (result.ua, result.heat) == (pytest.approx(5568.49, abs=5e-3), 250e3)
    many = thermalcalc.solve_many(unknown="auto", **{**SIZING_FOR_DUTY, "heat": np.array([250e3, 7e5])})
    assert many["ua"][0] == result.ua
    assert many["status"][1] == "no-solution" and "can transfer at most 585.2 kW" in many["reason"][1]
    with pytest.raises(thermalcalc.ProblemError) as caught:
        thermalcalc.solve(unknown=("ua", "flow_cold", "cold_out"), **{**SIZING_FOR_DUTY, "flow_cold": None,
                                                                   "warm_out": 50})
    assert (caught.value.field, caught.value.code) == ("heat", "contradictory")
    assert "Pairs of unknowns" in thermalcalc.solve.__doc__
    assert "warm_in with warm_out with cold_in: " in thermalcalc.solve.__doc__
