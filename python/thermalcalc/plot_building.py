"""Pictures of a building's heat loss: the loss per element at the design
condition, and the temperature through one construction."""

from __future__ import annotations

from typing import TYPE_CHECKING, Any

from ._core import BuildingFigures, ElementFigures

if TYPE_CHECKING:
    from matplotlib.figure import Figure

# An air layer or a product given by its R alone has no thickness; it is
# drawn this thick (m) so that its temperature drop shows as a slope.
FIXED_R_DRAWN_THICKNESS = 0.01


def temperature_through(
    element: ElementFigures, inside: float, outside: float
) -> tuple[list[float], list[float], list[str]]:
    """The steady temperature from inside to outside across the layers.

    The heat flux is q = (θi - θe) / R with R the surfaces and the layers in
    series (an inhomogeneous layer as its parts in parallel: the combined
    method's lower limit), so the line ends at the outside temperature.

    Returns:
        positions (m from the inside face, the films drawn at zero width),
        temperatures (°C) at each, and the name of the layer that ends at
        each position ("inside air", "inside surface", ..., "outside air").
    """
    if element.inside_resistance is None or element.outside_resistance is None:
        raise ValueError(f"{element.name} has no construction to draw through")
    layers = element.layers
    total = element.inside_resistance + element.outside_resistance + sum(layer["r"] for layer in layers)
    flux = (inside - outside) / total
    positions, temperatures, names = [0.0], [inside], ["inside air"]
    temperature = inside - flux * element.inside_resistance
    positions.append(0.0)
    temperatures.append(temperature)
    names.append("inside surface")
    position = 0.0
    for layer in layers:
        position += layer["thickness"] if layer["thickness"] > 0 else FIXED_R_DRAWN_THICKNESS
        temperature -= flux * layer["r"]
        positions.append(position)
        temperatures.append(temperature)
        names.append(layer["material"])
    positions.append(position)
    temperatures.append(outside)
    names.append("outside air")
    return positions, temperatures, names


def _first_with_construction(result: BuildingFigures) -> ElementFigures:
    for element in result.elements:
        if element.layers:
            return element
    raise ValueError("the building has no element with a construction to draw through")


def building(result: BuildingFigures, element: str | None = None) -> Figure:
    """The loss per element at the design condition and the temperature
    through one construction, side by side.

    Parameters
    ----------
    result : BuildingFigures
        A building's figures, from building() or load_building().
    element : str, optional
        The name of the element whose construction is drawn; the first one
        with a construction when None.

    Returns
    -------
    matplotlib.figure.Figure
        A bar chart of the design heat loss in W of each element, the
        thermal bridges and the ventilation, and the temperature profile
        from inside to outside.

    Raises
    ------
    ValueError
        No element of that name, or no element with a construction to draw
        through.

    Examples
    --------
    >>> import thermalcalc, thermalcalc.plot
    >>> house = {
    ...     "conditions": {"inside": 20.0, "outside": -10.0, "degree_days": 3000},
    ...     "constructions": {"wall": {"layers": [{"material": "wool", "thickness": 0.1}]}},
    ...     "materials": {"wool": {"conductivity": 0.04}},
    ...     "elements": [{"name": "north wall", "kind": "wall", "construction": "wall", "area": 20.0}],
    ... }
    >>> figure = thermalcalc.plot.building(thermalcalc.building(house))
    >>> [ax.get_title() for ax in figure.axes][0]
    'Design heat loss ... W (transmission ... W)'
    """
    import matplotlib.pyplot as plt

    figure = plt.figure(figsize=(12, 5))
    bars_ax, profile_ax = figure.subplots(1, 2, width_ratios=[3, 2])
    difference = result.inside - result.outside
    names = [e.name for e in result.elements] + ["thermal bridges", "ventilation"]
    losses = [e.ua * difference for e in result.elements]
    losses += [result.bridges_ua * difference, result.h_ventilation * difference]
    bars: Any = bars_ax.barh(names, losses, color=["tab:orange"] * (len(names) - 1) + ["tab:cyan"])
    bars_ax.bar_label(bars, labels=[f"{loss:.0f} W" for loss in losses], padding=2)
    bars_ax.invert_yaxis()
    bars_ax.set_xlabel(f"heat loss at {result.inside:g} °C inside, {result.outside:g} °C outside, W")
    bars_ax.set_title(f"Design heat loss {result.design_loss_total:.0f} W (transmission {result.design_loss:.0f} W)")
    bars_ax.margins(x=0.2)

    chosen = _first_with_construction(result) if element is None else None
    if chosen is None:
        matches = [e for e in result.elements if e.name == element]
        if not matches:
            raise ValueError(f"no element is named {element}")
        chosen = matches[0]
    positions, temperatures, labels = temperature_through(chosen, result.inside, result.outside)
    profile_ax.plot([p * 1000 for p in positions], temperatures, "o-", color="tab:red")
    for position, temperature, label in zip(positions[2:-1], temperatures[2:-1], labels[2:-1]):
        profile_ax.annotate(label, (position * 1000, temperature), textcoords="offset points", xytext=(4, 4),
                            fontsize="small")
    profile_ax.set_xlabel("depth from the inside face, mm")
    profile_ax.set_ylabel("temperature, °C")
    profile_ax.set_title(f"Temperature through {chosen.name}")
    profile_ax.grid(True, alpha=0.3)
    figure.tight_layout()
    return figure
