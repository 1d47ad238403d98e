"""Building descriptions from files: TOML or JSON, as envcal building reads them."""

from __future__ import annotations

import json
import os
import tomllib
from typing import Any

from ._core import BuildingFigures, building

# A description longer than this is refused, as the command line refuses it.
MAXIMUM_BYTES = 1 << 20


def _description(path: str | os.PathLike[str]) -> dict[str, Any]:
    with open(path, "rb") as file:
        data = file.read(MAXIMUM_BYTES + 1)
    if len(data) > MAXIMUM_BYTES:
        raise ValueError(f"{os.fspath(path)}: longer than {MAXIMUM_BYTES} bytes")
    text = data.decode("utf-8")
    try:
        if text.lstrip().startswith("{"):
            parsed = json.loads(text)
        else:
            parsed = tomllib.loads(text)
    except (json.JSONDecodeError, tomllib.TOMLDecodeError, RecursionError) as error:
        raise ValueError(f"{os.fspath(path)}: {error}") from None
    if not isinstance(parsed, dict):
        raise ValueError(f"{os.fspath(path)}: not a JSON object")
    return parsed


def load_building(path: str | os.PathLike[str]) -> BuildingFigures:
    """The heat a building loses, from its description in a TOML or JSON file.

    Parameters
    ----------
    path : str or os.PathLike
        A file as envcal building reads it (JSON when it starts with '{',
        TOML otherwise), one building.

    Returns
    -------
    BuildingFigures
        As building() gives them.

    Raises
    ------
    ValueError
        The file is no description, or bad input in it (with .field and
        .code as building() sets them).
    OSError
        The file cannot be read.

    Examples
    --------
    >>> import json, pathlib, tempfile, thermalcalc
    >>> shed = {
    ...     "conditions": {"inside": 18.0, "outside": -5.0, "degree_days": 2500},
    ...     "elements": [{"name": "shed window", "kind": "window", "u_value": 1.5, "area": 2.0}],
    ... }
    >>> path = pathlib.Path(tempfile.mkdtemp()) / "shed.json"
    >>> _ = path.write_text(json.dumps(shed))
    >>> thermalcalc.load_building(path).h_transmission
    3.0
    """
    return building(_description(path))
