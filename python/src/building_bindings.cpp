// building(): a building described as a dict (the structure of a building
// file) and its heat loss as result objects.
#include <cstdio>
#include <string>

#include "envelopecalc/building_data.h"
#include "python/src/arguments.h"
#include "python/src/bindings.h"
#include "python/src/errors.h"

namespace thermalcalc {

namespace {

using envelopecalc::BuildingFigures;
using envelopecalc::BuildingFault;
using envelopecalc::ConstructionFigures;
using envelopecalc::DataNode;
using envelopecalc::ElementFigures;
using faults::FaultCode;

// ProblemError (a ValueError): its field is the path of what is wrong, its
// code the result's error_code.
[[noreturn]] void raiseBuildingError(const BuildingFault& fault) { raiseProblem(fault); }

std::string at(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

DataNode node(py::handle value, const std::string& path, int depth) {
  if (depth > envelopecalc::maximumDescriptionDepth)
    raiseBuildingError({path, FaultCode::outOfRange, "the description is nested deeper than 32"});
  DataNode n;
  if (value.is_none()) return n;
  if (py::isinstance<py::bool_>(value)) {
    n.kind = DataNode::Kind::boolean;
    n.boolean = value.cast<bool>();
  } else if (py::isinstance<py::str>(value)) {
    n.kind = DataNode::Kind::text;
    n.text = value.cast<std::string>();
  } else if (isRealNumber(value)) {
    n.kind = DataNode::Kind::number;
    n.number = realArgument(value, path);
  } else if (py::isinstance<py::dict>(value)) {
    n.kind = DataNode::Kind::table;
    for (const auto& [key, item] : value.cast<py::dict>()) {
      if (!py::isinstance<py::str>(key))
        raiseBuildingError({path, FaultCode::unreadable, (path.empty() ? "" : path + ": ") + "keys are texts, not " +
                                                    std::string(py::str(py::type::of(key).attr("__name__")))});
      const std::string name = key.cast<std::string>();
      n.entries.push_back({name, node(item, at(path, name), depth + 1)});
    }
  } else if (py::isinstance<py::list>(value) || py::isinstance<py::tuple>(value)) {
    n.kind = DataNode::Kind::list;
    std::size_t i = 0;
    for (const py::handle item : value)
      n.items.push_back(node(item, path + "[" + std::to_string(i++) + "]", depth + 1));
  } else {
    const std::string type = py::str(py::type::of(value).attr("__name__"));
    raiseBuildingError({path, FaultCode::unreadable, path + ": " + type + " is no value of a building description"});
  }
  return n;
}

py::object orNone(const ConstructionFigures* c, double ConstructionFigures::*value) {
  return c && c->inhomogeneous ? py::object(py::float_(c->*value)) : py::object(py::none());
}

const ConstructionFigures* construction(const ElementFigures& e) {
  return e.construction ? &*e.construction : nullptr;
}

py::list layers(const ElementFigures& e) {
  py::list list;
  if (!e.construction) return list;
  for (const auto& layer : e.construction->layers) {
    py::dict d;
    d["material"] = layer.material;
    d["thickness"] = layer.thickness;
    d["r"] = layer.r;
    d["inhomogeneous"] = layer.inhomogeneous;
    list.append(d);
  }
  return list;
}

py::dict elementDict(const ElementFigures& e, bool detail) {
  py::dict d;
  d["name"] = e.name;
  d["kind"] = std::string(envelopecalc::name(e.kind));
  d["area"] = e.area;
  d["r_value"] = e.rValue;
  d["u_value"] = e.uValue;
  d["ua"] = e.ua;
  d["share"] = e.share;
  const ConstructionFigures* c = construction(e);
  if (detail && c && c->inhomogeneous) {
    d["r_upper"] = c->rUpper;
    d["r_lower"] = c->rLower;
    d["relative_error"] = c->relativeError;
  }
  if (detail && c) d["layers"] = layers(e);
  return d;
}

py::dict buildingDict(const BuildingFigures& f, bool detail) {
  py::dict d;
  d["name"] = f.name;
  d["method"] = std::string(envelopecalc::name(f.method));
  py::list elements;
  for (const ElementFigures& e : f.elements) elements.append(elementDict(e, detail));
  d["elements"] = elements;
  d["bridges_ua"] = f.bridgesUA;
  d["h_transmission"] = f.hTransmission;
  d["h_ventilation"] = f.hVentilation;
  d["design_loss"] = f.designLoss;
  d["annual_loss_kwh"] = f.annualLossKwh;
  d["design_loss_total"] = f.designLossTotal;
  d["annual_loss_total_kwh"] = f.annualLossTotalKwh;
  d["status"] = "solved";
  d["reason"] = "";
  // As the command's JSON has them for a building computed: null.
  d["error_field"] = py::none();
  d["error_code"] = py::none();
  return d;
}

std::string elementRepr(const ElementFigures& e) {
  char text[300];
  std::snprintf(text, sizeof text, "ElementFigures(%s, %s, area=%.6g m², U=%.6g W/m²K, UA=%.6g W/K)",
                e.name.c_str(), std::string(envelopecalc::name(e.kind)).c_str(), e.area, e.uValue, e.ua);
  return text;
}

std::string buildingRepr(const BuildingFigures& f) {
  char text[400];
  std::snprintf(text, sizeof text,
                "BuildingFigures(%s, %zu elements, H_T=%.6g W/K, H_V=%.6g W/K, design loss %.6g W, "
                "annual %.6g kWh)",
                f.name.empty() ? "unnamed" : f.name.c_str(), f.elements.size(), f.hTransmission, f.hVentilation,
                f.designLossTotal, f.annualLossTotalKwh);
  return text;
}

BuildingFigures building(py::handle description) {
  if (!py::isinstance<py::dict>(description))
    raiseTypeError("building() takes a dict, not " + std::string(py::str(py::type::of(description).attr("__name__"))));
  BuildingFigures figures = envelopecalc::computeBuildingDescription(node(description, "", 0));
  if (figures.status != envelopecalc::BuildingStatus::computed) raiseBuildingError(figures.fault);
  return figures;
}

constexpr const char* buildingDoc = R"(building($module, /, description)
--

The heat a building loses, element by element and in total.

Parameters
----------
description : dict
    The structure of a building file (see ``envcal building --help``):
    conditions, materials, constructions, elements, bridges, ventilation.
    Materials not defined in it are taken from the catalogue.

Returns
-------
BuildingFigures
    The elements (net area, R, U, UA and share of H_T, each construction's
    layers and the combined method's limits) and the totals H_T, H_V and
    the design and annual losses.

Raises
------
ProblemError
    (a ValueError) Bad input; its ``.field`` is the path of the value
    (constructions.timber_wall.layers[1].thickness, counting from 0) and
    its ``.code`` the error code (missing, not-finite, out-of-range...).
TypeError
    The description is not a dict.

Examples
--------
>>> import thermalcalc
>>> house = {
...     "conditions": {"inside": 20.0, "outside": -10.0, "degree_days": 3000},
...     "elements": [{"name": "front door", "kind": "door", "u_value": 2.0, "area": 2.0}],
... }
>>> result = thermalcalc.building(house)
>>> result.h_transmission, result.design_loss
(4.0, 120.0)
>>> thermalcalc.building({"elements": []})
Traceback (most recent call last):
    ...
thermalcalc.ProblemError: conditions: is needed
)";

}  // namespace

void addBuilding(py::module_& module) {
  py::class_<ElementFigures>(module, "ElementFigures",
                             "One element of a building: net area m², R m²K/W, U W/m²K, UA W/K, share of H_T.")
      .def_readonly("name", &ElementFigures::name)
      .def_property_readonly("kind", [](const ElementFigures& e) { return std::string(envelopecalc::name(e.kind)); })
      .def_readonly("area", &ElementFigures::area, "area net of the openings in it, m²")
      .def_readonly("r_value", &ElementFigures::rValue, "R-value by the building's method, m²K/W")
      .def_readonly("u_value", &ElementFigures::uValue, "U-value, W/m²K")
      .def_readonly("ua", &ElementFigures::ua, "b × U × A, W/K")
      .def_readonly("share", &ElementFigures::share, "share of H_T")
      .def_property_readonly("layers", &layers, "the construction's layers inside to outside: material, thickness m, r m²K/W")
      .def_property_readonly("inside_resistance",
                             [](const ElementFigures& e) {
                               return e.construction ? py::object(py::float_(e.construction->insideResistance))
                                                     : py::object(py::none());
                             })
      .def_property_readonly("outside_resistance",
                             [](const ElementFigures& e) {
                               return e.construction ? py::object(py::float_(e.construction->outsideResistance))
                                                     : py::object(py::none());
                             })
      .def_property_readonly("r_upper", [](const ElementFigures& e) { return orNone(construction(e), &ConstructionFigures::rUpper); },
                             "the combined method's upper limit R'T (the parallel-path figure); None when homogeneous")
      .def_property_readonly("r_lower", [](const ElementFigures& e) { return orNone(construction(e), &ConstructionFigures::rLower); },
                             "the combined method's lower limit R''T; None when homogeneous")
      .def_property_readonly("relative_error",
                             [](const ElementFigures& e) { return orNone(construction(e), &ConstructionFigures::relativeError); })
      .def("as_dict", &elementDict, py::arg("detail") = false)
      .def("__repr__", &elementRepr);
  py::class_<BuildingFigures>(module, "BuildingFigures",
                              "A building's heat loss: its elements and the totals (W/K, W, kWh).")
      .def_readonly("name", &BuildingFigures::name)
      .def_property_readonly("method", [](const BuildingFigures& f) { return std::string(envelopecalc::name(f.method)); })
      .def_property_readonly("elements",
                             [](const BuildingFigures& f) {
                               py::list list;
                               for (const ElementFigures& e : f.elements) list.append(py::cast(e));
                               return list;
                             })
      .def_property_readonly("inside", [](const BuildingFigures& f) { return f.conditions.inside; }, "°C")
      .def_property_readonly("outside", [](const BuildingFigures& f) { return f.conditions.outside; }, "°C")
      .def_readonly("bridges_ua", &BuildingFigures::bridgesUA, "Σ ψ l + Σ χ, W/K")
      .def_readonly("h_transmission", &BuildingFigures::hTransmission, "H_T, W/K")
      .def_readonly("h_ventilation", &BuildingFigures::hVentilation, "H_V, W/K")
      .def_readonly("design_loss", &BuildingFigures::designLoss, "H_T (θi - θe), W")
      .def_readonly("annual_loss_kwh", &BuildingFigures::annualLossKwh, "H_T × degree-days × 24 / 1000, kWh")
      .def_readonly("design_loss_total", &BuildingFigures::designLossTotal, "(H_T + H_V) (θi - θe), W")
      .def_readonly("annual_loss_total_kwh", &BuildingFigures::annualLossTotalKwh, "kWh")
      .def_property_readonly("status", [](const BuildingFigures&) { return "solved"; })
      .def("as_dict", &buildingDict, py::arg("detail") = false,
           "The result as envcal building --format json gives it (with detail, as --detail does).")
      .def("__repr__", &buildingRepr);
  module.def("building", &building, py::arg("description"), buildingDoc);
}

}  // namespace thermalcalc
