"""Pictures of the calculations with Matplotlib, which is imported only here.

temperatures() draws both streams along a solved exchanger;
temperature_effectiveness() the chart designers read F from; envelope_ua()
draws a bar chart of the UA value per component of an envelope; building()
the loss per element of a building and the temperature through one of its
constructions.
"""

from __future__ import annotations

from collections.abc import Iterable
from typing import TYPE_CHECKING, Any

import numpy as np

from ._core import EnvelopeFigures, ExchangerResult
from ._core import temperature_effectiveness as _p1
from .plot_building import building
from .profile import PROFILED, temperature_profile

if TYPE_CHECKING:
    from matplotlib.axes import Axes

ARRANGEMENT_TITLES = {
    "counter": "Counter flow",
    "parallel": "Parallel flow",
    "cross-unmixed": "Cross flow, both streams unmixed",
    "cross-warm-mixed": "Cross flow, warm stream mixed",
    "cross-cold-mixed": "Cross flow, cold stream mixed",
    "shell-and-tube": "Shell and tube",
    "tema-g": "TEMA G shell (split flow)",
    "tema-h": "TEMA H shell (double split flow)",
    "tema-j": "TEMA J shell (divided flow)",
}
# Below this LMTD correction a design is usually refused: the chart shades it.
LOWEST_USUAL_F = 0.75
WARM_COLOUR = "tab:red"
COLD_COLOUR = "tab:blue"


def _axes(ax: Axes | None) -> Axes:
    if ax is not None:
        return ax
    import matplotlib.pyplot as plt

    return plt.figure(figsize=(7.5, 4.8)).add_subplot()


def _label(ax: Axes, x: float, temperature: float, text: str, colour: str) -> None:
    """Marks one inlet or outlet and writes its temperature beside it."""
    # Outside the ends of the exchanger, where no line runs.
    ax.plot([x], [temperature], "o", color=colour)
    ax.annotate(
        f"{text} {temperature:.1f} °C",
        (x, temperature),
        textcoords="offset points",
        xytext=(-8 if x < 0.5 else 8, 0),
        ha="right" if x < 0.5 else "left",
        va="center",
        color=colour,
    )


def temperatures(result: ExchangerResult, ax: Axes | None = None) -> Axes:
    """Temperatures of both streams along a solved exchanger.

    Counter and parallel flow show the closed-form profiles; the further
    arrangements show only the inlet and outlet temperatures (their profile
    depends on more than the inlets and outlets), titled as such.

    Parameters
    ----------
    result : ExchangerResult
        A solved problem, from solve().
    ax : matplotlib.axes.Axes, optional
        The Matplotlib Axes to draw in; a new figure's when None.

    Returns
    -------
    matplotlib.axes.Axes
        The Axes drawn in.

    Examples
    --------
    >>> import thermalcalc, thermalcalc.plot
    >>> r = thermalcalc.solve(arrangement="counter", unknown="outlets", ua=5000,
    ...                       cp_warm=4180, cp_cold=2000, flow_warm=1,
    ...                       flow_cold=3, warm_in=90, cold_in=20)
    >>> ax = thermalcalc.plot.temperatures(r)
    >>> [line.get_label() for line in ax.get_lines()][:2]
    ['warm stream', 'cold stream']
    """
    ax = _axes(ax)
    title = ARRANGEMENT_TITLES.get(result.arrangement, result.arrangement)
    counter = result.arrangement == "counter"
    cold_entry = 1.0 if counter else 0.0
    if result.arrangement in PROFILED:
        position, warm, cold = temperature_profile(result)
        ax.plot(position, warm, color=WARM_COLOUR, label="warm stream")
        ax.plot(position, cold, color=COLD_COLOUR, label="cold stream")
        ax.legend(loc="lower left" if counter else "upper right")
        ax.set_title(f"{title}: temperatures along the exchanger")
    else:
        ax.set_title(f"{title}: inlet and outlet temperatures only")
    _label(ax, 0.0, result.warm_in, "warm in", WARM_COLOUR)
    _label(ax, 1.0, result.warm_out, "warm out", WARM_COLOUR)
    _label(ax, cold_entry, result.cold_in, "cold in", COLD_COLOUR)
    _label(ax, 1.0 - cold_entry, result.cold_out, "cold out", COLD_COLOUR)
    ax.set_xlim(-0.4, 1.4)
    ax.set_xticks([0.0, 0.25, 0.5, 0.75, 1.0])
    ax.set_xlabel("position along the exchanger (share of the heat-transfer area)")
    ax.set_ylabel("temperature, °C")
    ax.grid(True, alpha=0.3)
    return ax


def _correction(p1: np.ndarray, r1: float, ntu1: np.ndarray) -> np.ndarray:
    """F of fluid 1: ln((1 - R1 P1)/(1 - P1)) / (NTU1 (1 - R1)), P1/(NTU1 (1 - P1)) at R1 = 1;
    NaN where there is no log mean."""
    with np.errstate(divide="ignore", invalid="ignore"):
        if r1 == 1:
            return p1 / (ntu1 * (1 - p1))
        return np.log((1 - r1 * p1) / (1 - p1)) / (ntu1 * (1 - r1))


def temperature_effectiveness(
    arrangement: str,
    r1_values: Iterable[float],
    tube_passes: int | None = None,
    shell_passes: int | None = None,
    ntu1_max: float = 10.0,
    ax: Axes | None = None,
) -> Axes:
    """P1 of fluid 1 against NTU1, one curve for each R1: the chart F is read from.

    Where the LMTD correction F is below 0.75 (a temperature cross, where
    designs are usually refused) the area under the curve is shaded.

    Parameters
    ----------
    arrangement : str
        Any arrangement thermalcalc.solve() takes.
    r1_values : iterable of float
        The R1 = C1 / C2 of the curves, each 0 or more.
    tube_passes : int, optional
        A TEMA shell's tube passes (needed there).
    shell_passes : int, optional
        A shell-and-tube exchanger's shell passes.
    ntu1_max : float, default 10.0
        The largest NTU1 drawn, above 0.
    ax : matplotlib.axes.Axes, optional
        The Matplotlib Axes to draw in; a new figure's when None.

    Returns
    -------
    matplotlib.axes.Axes
        The Axes drawn in.

    Raises
    ------
    ValueError
        An ntu1_max not above 0, or what
        thermalcalc.temperature_effectiveness() refuses.

    Examples
    --------
    >>> import thermalcalc.plot
    >>> ax = thermalcalc.plot.temperature_effectiveness("shell-and-tube", [0.5, 1.0])
    >>> [line.get_label() for line in ax.get_lines()]
    ['R1 = 0.5', 'R1 = 1']
    """
    if not ntu1_max > 0:
        raise ValueError(f"ntu1_max must be above 0, not {ntu1_max}")
    ax = _axes(ax)
    ntu1 = np.linspace(ntu1_max / 400, ntu1_max, 400)
    shaded = False
    for r1 in r1_values:
        p1 = np.asarray(_p1(arrangement, ntu1, r1, tube_passes=tube_passes, shell_passes=shell_passes))
        (line,) = ax.plot(ntu1, p1, label=f"R1 = {r1:g}")
        low = ~(_correction(p1, float(r1), ntu1) >= LOWEST_USUAL_F)
        if low.any():
            ax.fill_between(
                ntu1, 0, p1, where=low, color=line.get_color(), alpha=0.15, linewidth=0,
                label=None if shaded else f"F < {LOWEST_USUAL_F}",
            )
            shaded = True
    title = ARRANGEMENT_TITLES.get(arrangement, arrangement)
    if tube_passes is not None:
        title += f", {tube_passes} tube pass" + ("" if tube_passes == 1 else "es")
    ax.set_title(f"{title}: temperature effectiveness of fluid 1")
    ax.set_xlabel("NTU1 = UA / C1")
    ax.set_ylabel("P1")
    ax.set_xlim(0, ntu1_max)
    ax.set_ylim(0, 1)
    ax.grid(True, alpha=0.3)
    ax.legend(loc="lower right")
    return ax


def envelope_ua(figures: EnvelopeFigures, ax: Axes | None = None) -> Axes:
    """A bar chart of the UA value per component of an envelope.

    Parameters
    ----------
    figures : EnvelopeFigures
        The envelope's figures, from compute_envelope().
    ax : matplotlib.axes.Axes, optional
        The Matplotlib Axes to draw in; a new figure's when None.

    Returns
    -------
    matplotlib.axes.Axes
        The Axes drawn in.

    Examples
    --------
    >>> import thermalcalc, thermalcalc.plot
    >>> f = thermalcalc.compute_envelope(
    ...     window_type=8, window_season="summer", window_area=8,
    ...     door_type=3, door_season="winter", door_area=2,
    ...     ceiling_layer1=1, ceiling_layer2=3, ceiling_area=100,
    ...     wall_layer1=1, wall_layer2=1, wall_layer3=1, wall_layer4=1,
    ...     perimeter=40, height=2.5, framing_factor=15)
    >>> ax = thermalcalc.plot.envelope_ua(f)
    >>> [tick.get_text() for tick in ax.get_xticklabels()]
    ['Window', 'Door', 'Ceiling', 'Wall']
    """
    ax = _axes(ax)
    names = ["window", "door", "ceiling", "wall"]
    values: list[float] = [getattr(figures, name).ua for name in names]
    bars: Any = ax.bar([name.capitalize() for name in names], values, color="tab:orange")
    ax.bar_label(bars, labels=[f"{value:.1f}" for value in values], padding=2)
    ax.set_ylabel("UA value, W/K")
    ax.set_title(
        f"UA per component: total {figures.total_ua:.1f} W/K, "
        f"combined R {figures.combined_r:.2f} m²K/W"
    )
    ax.margins(y=0.12)
    return ax
