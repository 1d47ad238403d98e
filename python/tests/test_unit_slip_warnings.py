"""Likely unit slips: the case is solved as given, with a CalculationWarning
and the same words in the result's warning."""

from __future__ import annotations

import pickle
import warnings
from typing import Any

import numpy as np
import pytest

import thermalcalc

WATER: dict[str, Any] = dict(arrangement="counter", unknown="outlets", ua=8000.0, cp_warm=4180.0,
                             cp_cold=4180.0, flow_warm=2.0, flow_cold=3.0, warm_in=90.0, cold_in=20.0)
HOUSE: dict[str, Any] = dict(
    window_type=8, window_season="summer", window_area=8, door_type=3, door_season="winter", door_area=2,
    ceiling_layer1=1, ceiling_layer2=3, ceiling_area=100, wall_layer1=1, wall_layer2=1, wall_layer3=1,
    wall_layer4=1, perimeter=40, height=2.5, framing_factor=15,
)


@pytest.mark.parametrize("change, words", [
    (dict(cp_warm=4.18), "did you give kJ/kgK?"),
    (dict(flow_warm=2000.0), "above 1000: did you give kg/h?"),
    (dict(ua=8e6), "above 50"),
])
def test_solve_warns_and_still_solves(change: dict[str, Any], words: str) -> None:
    with pytest.warns(thermalcalc.CalculationWarning, match=words) as caught:
        result = thermalcalc.solve(**{**WATER, **change})
    assert result.status == "solved"
    assert words in result.warning
    assert str(caught[0].message) == result.warning
    assert issubclass(thermalcalc.CalculationWarning, UserWarning)


def test_no_warning_for_sound_values() -> None:
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert thermalcalc.solve(**WATER).warning == ""
        assert thermalcalc.compute_envelope(**HOUSE).warning == ""


def test_warning_as_error_raises() -> None:
    with warnings.catch_warnings():
        warnings.simplefilter("error", thermalcalc.CalculationWarning)
        with pytest.raises(thermalcalc.CalculationWarning, match="kJ/kgK"):
            thermalcalc.solve(**{**WATER, "cp_warm": 4.18})


def test_solve_many_warns_once_and_gives_the_array() -> None:
    cp_warm = np.array([4180.0, 4.18, 4180.0, 3.9])
    with pytest.warns(thermalcalc.CalculationWarning) as caught:
        results = thermalcalc.solve_many(**{**WATER, "cp_warm": cp_warm})
    assert len(caught) == 1
    assert str(caught[0].message).startswith("2 cases have a warning")
    assert "case 1: cp_warm is 4.18" in str(caught[0].message)
    assert [bool(w) for w in results["warning"]] == [False, True, False, True]
    assert list(results["status"]) == ["solved"] * 4


@pytest.mark.parametrize("change, words", [
    (dict(framing_factor=0.15), "read as a percentage"),
    (dict(ceiling_area=200000), "did you give cm² or ft²"),
])
def test_compute_envelope_warns(change: dict[str, Any], words: str) -> None:
    with pytest.warns(thermalcalc.CalculationWarning, match=words):
        figures = thermalcalc.compute_envelope(**{**HOUSE, **change})
    assert figures.status == "computed"
    assert words in figures.warning
    assert figures.as_dict()["warning"] == figures.warning
    assert pickle.loads(pickle.dumps(figures)) == figures
