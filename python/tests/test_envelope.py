"""compute_envelope and the catalogues against the envelope program's screens."""

from __future__ import annotations

from typing import Any

import pytest

import thermalcalc
from conftest import REPOSITORY, golden_text

# The plain first pass of the envelope program's screen tests: window type 8
# in summer, 8 m²; door type 3 in winter, 2 m²; ceiling layers 1 and 3 over
# 100 m²; wall layers 1, 1, 1, 1 on a 40 m perimeter, 2.5 m high, framed 15 %.
FIRST_PASS: dict[str, Any] = dict(
    window_type=8, window_season="summer", window_area=8,
    door_type=3, door_season="winter", door_area=2,
    ceiling_layer1=1, ceiling_layer2=3, ceiling_area=100,
    wall_layer1=1, wall_layer2=1, wall_layer3=1, wall_layer4=1,
    perimeter=40, height=2.5, framing_factor=15,
)


def envelope(**change: Any) -> thermalcalc.EnvelopeFigures:
    return thermalcalc.compute_envelope(**{**FIRST_PASS, **change})


def results_table_rows() -> dict[str, list[str]]:
    """The figures of the golden results screen, by row label."""
    rows = {}
    for row in golden_text(REPOSITORY / "envcal/tests/golden/results.txt"):
        words = row.strip("║ ").split()
        if words and words[0] in ("Doors", "Windows", "Ceiling", "Wall", "Combined"):
            rows[words[0]] = words[1:]
    return rows


def test_the_results_screens_figures() -> None:
    figures = envelope()
    table = results_table_rows()
    shown = {
        "Doors": figures.door, "Windows": figures.window, "Ceiling": figures.ceiling, "Wall": figures.wall,
    }
    for label, component in shown.items():
        assert [f"{component.area:.1f}", f"{component.r_value:.2f}", f"{component.ua:.1f}"] == table[label], label
    assert [f"{figures.total_area:.1f}", f"{figures.combined_r:.2f}", f"{figures.total_ua:.1f}"] == table["Combined"]
    assert figures.status == "computed" and figures.reason == ""


@pytest.mark.parametrize(
    "what, change, component, r_value, ua",
    [
        ("door type 3 in winter, 2 m²", dict(door_type=3, door_season="winter", door_area=2), "door", "0.53", "3.8"),
        ("window type 8 in summer, 10 m²", dict(window_type=8, window_season="summer", window_area=10), "window",
         "0.56", "17.9"),
        ("an Other door of 0.8", dict(door_type=15, door_season=None, door_other_r=0.8, door_area=2), "door",
         "0.80", "2.5"),
        ("ceiling 1 and 3 over 100 m²", dict(ceiling_layer1=1, ceiling_layer2=3, ceiling_area=100), "ceiling",
         "2.22", "45.1"),
        ("ceiling 2 and 4 over 50 m²", dict(ceiling_layer1=2, ceiling_layer2=4, ceiling_area=50), "ceiling",
         "3.10", "16.1"),
        ("ceiling of two thin Other layers", dict(ceiling_layer1=5, ceiling_layer2=5, ceiling_other_r1=1e-12,
                                                  ceiling_other_r2=1e-12, ceiling_area=10), "ceiling", "0.24", "41.3"),
        ("wall 1, 1, 1, 1 at 15 %", dict(), "wall", "2.49", "36.2"),
        ("wall 1, 2, 1, 1 at 15 %: the 38x140 stud", dict(wall_layer2=2), "wall", "3.65", "24.6"),
    ],
)
def test_component_figures_of_the_screens(what: str, change: dict[str, Any], component: str, r_value: str,
                                          ua: str) -> None:
    figures = getattr(envelope(**change), component)
    assert (f"{figures.r_value:.2f}", f"{figures.ua:.1f}") == (r_value, ua)


def test_exact_figures_of_the_two_path_formulas() -> None:
    figures = envelope(ceiling_layer1=5, ceiling_layer2=5, ceiling_other_r1=1e-15, ceiling_other_r2=1e-15,
                       ceiling_area=10)
    assert figures.ceiling.r_value == pytest.approx(31 / 128, rel=1e-12)
    wall = envelope().wall
    assert wall.area == pytest.approx(90, rel=1e-12)
    assert wall.r_value == pytest.approx(1 / (0.85 / 2.92 + 0.15 / 1.35), rel=1e-12)


def test_a_door_change_shrinks_the_wall_and_keeps_its_r_value() -> None:
    before, after = envelope(), envelope(door_area=5)
    assert after.wall.area == pytest.approx(before.wall.area - 3)
    assert after.wall.r_value == before.wall.r_value
    assert after.total_ua == pytest.approx(after.window.ua + after.door.ua + after.ceiling.ua + after.wall.ua)


def test_as_dict_and_repr() -> None:
    figures = envelope()
    d = figures.as_dict()
    assert list(d) == ["window", "door", "ceiling", "wall", "total_area", "total_ua", "combined_r", "status",
                       "reason", "warning"]
    assert d["wall"] == {"area": figures.wall.area, "r_value": figures.wall.r_value, "ua": figures.wall.ua}
    assert "combined" in repr(figures) and "UA W/K" in repr(figures)


def test_catalogues_hold_the_screens_lists() -> None:
    catalogues = thermalcalc.catalogues()
    assert sorted(catalogues) == sorted(["window", "door", "ceiling_layer1", "ceiling_layer2"] +
                                        [f"wall_layer{n}" for n in range(1, 5)])
    lengths = {"window": 9, "door": 15, "ceiling_layer1": 5, "ceiling_layer2": 5}
    for name, entries in catalogues.items():
        assert len(entries) == lengths.get(name, 5), name
        assert [e["number"] for e in entries] == list(range(1, len(entries) + 1)), name
        assert [e["is_other"] for e in entries] == [False] * (len(entries) - 1) + [True], name
    door = catalogues["door"]
    assert (door[2]["winter_r"], door[2]["summer_r"]) == (0.53, 0.55)
    assert door[-1]["winter_r"] is None and door[-1]["summer_r"] is None
    window = catalogues["window"]
    assert (window[1]["winter_r"], window[1]["summer_r"]) == (window[3]["winter_r"], window[3]["summer_r"])
    assert [e["r"] for e in catalogues["wall_layer2"][:4]] == [2.29, 3.8, 1.43, 0.16]
    assert [e["r"] for e in catalogues["ceiling_layer2"][:4]] == [0.71, 1.27, 2.29, 3.82]


@pytest.mark.parametrize(
    "change, error, words",
    [
        (dict(window_type=10), ValueError, ["window"]),
        (dict(window_type=0), ValueError, ["window"]),
        (dict(door_type=16), ValueError, ["door"]),
        (dict(ceiling_layer1=6), ValueError, ["ceiling"]),
        (dict(wall_layer3=0), ValueError, ["wall"]),
        (dict(ceiling_area=0), ValueError, ["ceiling"]),
        (dict(perimeter=-1), ValueError, ["perimeter"]),
        (dict(height=0), ValueError, ["height"]),
        (dict(framing_factor=0), ValueError, ["framing"]),
        (dict(wall_layer1=5, wall_other_r1=-1), ValueError, ["wall"]),
        (dict(window_area=-12), ValueError, ["window_area", "0 or more"]),
        (dict(door_type=15, door_season=None, door_other_r=-1), ValueError, ["door_other_r", "above 0"]),
        (dict(framing_factor=150), ValueError, ["framing_factor", "100"]),
        (dict(window_area=99), ValueError, ["larger than the wall"]),
        (dict(ceiling_area=float("nan")), ValueError, ["ceiling"]),
        (dict(window_season="autumn"), ValueError, ["window_season", "winter"]),
        (dict(window_season="\udcff"), ValueError, ["window_season", "winter"]),
        (dict(window_type="8"), TypeError, ["window_type", "str"]),
        (dict(window_type=8.0), TypeError, ["window_type", "float"]),
        (dict(door_type=True), TypeError, ["door_type", "bool"]),
        (dict(window_area="8"), TypeError, ["window_area", "str"]),
        (dict(door_other_r=[1]), TypeError, ["door_other_r", "list"]),
    ],
)
def test_bad_descriptions_are_refused(change: dict[str, Any], error: type, words: list[str]) -> None:
    with pytest.raises(error) as raised:
        envelope(**change)
    for word in words:
        assert word in str(raised.value)


def test_a_missing_keyword_is_a_type_error() -> None:
    description = dict(FIRST_PASS)
    del description["perimeter"]
    with pytest.raises(TypeError):
        thermalcalc.compute_envelope(**description)
