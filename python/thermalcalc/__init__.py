"""Heat-exchanger and building-envelope calculations.

Exchanger: solve() one problem, solve_many() arrays of them, effectiveness()
of an arrangement (c_min based), temperature_effectiveness() P1 of fluid 1
(the shell fluid of a TEMA shell). Envelope: compute_envelope() and catalogues(). Buildings:
building() of a description, load_building() of a file. Pictures:
thermalcalc.plot (Matplotlib, imported only when used).
"""

from ._core import (
    BuildingFigures,
    CalculationWarning,
    ComponentFigures,
    ElementFigures,
    EnvelopeFigures,
    __version__,
    ExchangerResult,
    NoSolutionError,
    ProblemError,
    building,
    catalogues,
    compute_envelope,
    effectiveness,
    solve,
    solve_many,
    temperature_effectiveness,
)
from .building_files import load_building
from .profile import temperature_profile

__all__ = [
    "BuildingFigures",
    "CalculationWarning",
    "__version__",
    "ComponentFigures",
    "ElementFigures",
    "EnvelopeFigures",
    "ExchangerResult",
    "NoSolutionError",
    "ProblemError",
    "building",
    "catalogues",
    "compute_envelope",
    "effectiveness",
    "load_building",
    "solve",
    "solve_many",
    "temperature_effectiveness",
    "temperature_profile",
]
