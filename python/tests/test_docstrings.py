"""The public functions' docstrings: in the numpydoc form (Parameters,
Returns, Raises where something is raised, Examples), and their examples run
as doctests, so that what help() shows is true."""

from __future__ import annotations

import doctest
import inspect
from typing import Any

import pytest

import thermalcalc
import thermalcalc.plot


def public_functions() -> dict[str, Any]:
    """Every public function of the module and of thermalcalc.plot, by the
    name a user calls it by: a function added without its docstring fails."""
    found = {f"thermalcalc.{name}": getattr(thermalcalc, name) for name in thermalcalc.__all__}
    top_level = list(found.values())
    found |= {
        f"thermalcalc.plot.{name}": getattr(thermalcalc.plot, name)
        for name in dir(thermalcalc.plot)
        if not any(getattr(thermalcalc.plot, name) is function for function in top_level)
    }
    return {
        name: function
        for name, function in found.items()
        if not name.rpartition(".")[2].startswith("_")
        and (inspect.isfunction(function) or inspect.isbuiltin(function))
        and function.__module__.startswith("thermalcalc")
    }


FUNCTIONS = public_functions()
RAISING = {
    "solve", "solve_many", "effectiveness", "temperature_effectiveness", "compute_envelope",
    "temperature_profile", "building", "load_building", "plot.temperature_effectiveness", "plot.building",
}
# Notes where a function has more to say than its parameters: solve's table of unknown pairs.
NOTED = {"solve"}
WITHOUT_PARAMETERS = {"catalogues"}


def short(name: str) -> str:
    return name.removeprefix("thermalcalc.")


def section_lines(doc: str) -> list[str]:
    lines = [line.strip() for line in doc.splitlines()]
    return [lines[i] for i in range(len(lines) - 1) if lines[i + 1] and set(lines[i + 1]) == {"-"}]


def test_every_public_function_is_checked() -> None:
    assert {"building", "temperature_effectiveness", "load_building", "plot.building"} <= set(map(short, FUNCTIONS))


@pytest.mark.parametrize("name", sorted(FUNCTIONS), ids=short)
def test_numpydoc_sections(name: str) -> None:
    sections = section_lines(FUNCTIONS[name].__doc__)
    expected = [] if short(name) in WITHOUT_PARAMETERS else ["Parameters"]
    expected += ["Returns"] + (["Raises"] if short(name) in RAISING else [])
    expected += (["Notes"] if short(name) in NOTED else []) + ["Examples"]
    assert sections == expected


@pytest.mark.parametrize("name", sorted(FUNCTIONS), ids=short)
def test_examples_run(name: str) -> None:
    test = doctest.DocTestParser().get_doctest(FUNCTIONS[name].__doc__, {}, name, None, 0)
    assert test.examples, "no example"
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    runner.run(test)
    assert runner.summarize(verbose=False).failed == 0
