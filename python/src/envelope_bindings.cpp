// compute_envelope, the envelope's result objects and the catalogues as
// Python data.
#include <string>

#include "python/src/arguments.h"
#include "python/src/result_state.h"
#include "python/src/bindings.h"
#include "python/src/errors.h"
#include "envelopecalc/envelope_fields.h"

namespace thermalcalc {

namespace {

using envelopecalc::ComponentFigures;
using envelopecalc::EnvelopeDescription;
using envelopecalc::EnvelopeFigures;

std::string componentRepr(const ComponentFigures& c) {
  char text[160];
  std::snprintf(text, sizeof text,
                "ComponentFigures(area=%.10g m², r_value=%.10g m²K/W, ua=%.10g W/K)", c.area,
                c.rValue, c.ua);
  return text;
}

std::string figuresRepr(const EnvelopeFigures& f) {
  char row[200];
  std::string text = "EnvelopeFigures(\n";
  std::snprintf(row, sizeof row, "  %-9s %14s %14s %14s\n", "", "area m²", "R m²K/W", "UA W/K");
  text += row;
  const std::pair<const char*, const ComponentFigures*> rows[] = {
      {"window", &f.window}, {"door", &f.door}, {"ceiling", &f.ceiling}, {"wall", &f.wall}};
  for (const auto& [name, c] : rows) {
    std::snprintf(row, sizeof row, "  %-9s %14.8g %14.8g %14.8g\n", name, c->area, c->rValue,
                  c->ua);
    text += row;
  }
  std::snprintf(row, sizeof row, "  %-9s %14.8g %14.8g %14.8g\n", "combined", f.totalArea,
                f.combinedR, f.totalUA);
  return text + row + ")";
}

py::dict componentDict(const ComponentFigures& c) {
  py::dict d;
  d["area"] = c.area;
  d["r_value"] = c.rValue;
  d["ua"] = c.ua;
  return d;
}

py::dict figuresDict(const EnvelopeFigures& f) {
  py::dict d;
  d["window"] = componentDict(f.window);
  d["door"] = componentDict(f.door);
  d["ceiling"] = componentDict(f.ceiling);
  d["wall"] = componentDict(f.wall);
  d["total_area"] = f.totalArea;
  d["total_ua"] = f.totalUA;
  d["combined_r"] = f.combinedR;
  d["status"] = f.status == envelopecalc::EnvelopeStatus::computed ? "computed" : "error";
  d["reason"] = f.reason;
  d["warning"] = f.warning;
  return d;
}

void addResultClasses(py::module_& module) {
  py::class_<ComponentFigures> component(
      module, "ComponentFigures",
      "One row of the results table: area m², R-value m²K/W, UA value W/K.");
  component.def_readonly("area", &ComponentFigures::area, "area, m²")
      .def_readonly("r_value", &ComponentFigures::rValue,
                    "R-value of the chosen type or design, m²K/W")
      .def_readonly("ua", &ComponentFigures::ua, "UA value, W/K")
      .def("as_dict", &componentDict, "The figures as a dict: area, r_value, ua.")
      .def("__repr__", &componentRepr);
  addValueSemantics(component);
  py::class_<EnvelopeFigures> envelope(module, "EnvelopeFigures",
                              R"(The results table of a building envelope.

window, door, ceiling and wall: ComponentFigures; total_area m², total_ua W/K,
combined_r m²K/W (total area over total UA).)");
  envelope.def_readonly("window", &EnvelopeFigures::window)
      .def_readonly("door", &EnvelopeFigures::door)
      .def_readonly("ceiling", &EnvelopeFigures::ceiling)
      .def_readonly("wall", &EnvelopeFigures::wall)
      .def_readonly("total_area", &EnvelopeFigures::totalArea, "total area, m²")
      .def_readonly("total_ua", &EnvelopeFigures::totalUA, "total UA value, W/K")
      .def_readonly("combined_r", &EnvelopeFigures::combinedR, "combined R-value, m²K/W")
      .def_property_readonly(
          "status",
          [](const EnvelopeFigures& f) {
            return f.status == envelopecalc::EnvelopeStatus::computed ? "computed" : "error";
          })
      .def_readonly("reason", &EnvelopeFigures::reason)
      .def_readonly("warning", &EnvelopeFigures::warning,
                    "likely slips, joined by '; ' (also a CalculationWarning); '' when none")
      .def("as_dict", &figuresDict, "The figures as a dict, the components as dicts of their own.")
      .def("__repr__", &figuresRepr);
  addValueSemantics(envelope);
}

// One keyword's value by the kind of its field; false for None (not given).
bool readKeyword(const envelopecalc::EnvelopeField& field, py::handle value,
                 envelopecalc::FieldValue& read) {
  using Kind = envelopecalc::EnvelopeField::Kind;
  if (value.is_none() && !field.required) return false;
  switch (field.kind) {
    case Kind::choice: read.choice = integerArgument(value, field.key); break;
    case Kind::season: read.season = *optionalSeasonArgument(value, field.key); break;
    case Kind::number: read.number = realArgument(value, field.key); break;
  }
  return true;
}

// The keywords are the fields of the calculation's table; the description is
// what they say, judged by computeEnvelope alone.
EnvelopeFigures computeEnvelope(const py::args& args, const py::kwargs& kwargs) {
  if (!args.empty()) throw py::type_error("compute_envelope() takes keyword arguments only");
  for (const auto& [key, value] : kwargs)
    if (envelopecalc::envelopeFieldNamed(std::string(py::str(key))) == nullptr) {
      std::vector<std::string> names;
      for (const envelopecalc::EnvelopeField& field : envelopecalc::envelopeFields()) names.emplace_back(field.key);
      throw py::type_error(unexpectedKeyword("compute_envelope", std::string(py::str(key)), names));
    }
  EnvelopeDescription d;
  for (const envelopecalc::EnvelopeField& field : envelopecalc::envelopeFields()) {
    const std::string key(field.key);
    if (!kwargs.contains(key)) {
      if (field.required)
        throw py::type_error("compute_envelope() missing required keyword argument: '" + key + "'");
      continue;
    }
    envelopecalc::FieldValue value;
    if (readKeyword(field, kwargs[key.c_str()], value)) field.apply(d, value);
  }
  EnvelopeFigures figures = envelopecalc::computeEnvelope(d);
  if (figures.status != envelopecalc::EnvelopeStatus::computed)
    raiseProblem({figures.faultField, figures.faultCode, figures.reason});
  warnOf(figures.warning);
  return figures;
}

// An R-value of the catalogue, None for the Other row (its value is typed).
py::object catalogueR(bool isOther, double r) {
  return isOther ? py::object(py::none()) : py::float_(r);
}

void addR(py::dict& d, const envelopecalc::OpeningEntry& e) {
  d["winter_r"] = catalogueR(e.isOther, e.winterR);
  d["summer_r"] = catalogueR(e.isOther, e.summerR);
}
void addR(py::dict& d, const envelopecalc::MaterialEntry& e) {
  d["r"] = catalogueR(e.isOther, e.r);
}

template <typename Entry, std::size_t N>
py::list catalogue(const std::array<Entry, N>& entries) {
  py::list list;
  for (const Entry& e : entries) {
    py::dict d;
    d["number"] = e.number;
    d["description"] = py::str(std::string(e.description));
    addR(d, e);
    d["is_other"] = e.isOther;
    list.append(d);
  }
  return list;
}

py::dict catalogues() {
  py::dict d;
  d["window"] = catalogue(envelopecalc::windowEntries());
  d["door"] = catalogue(envelopecalc::doorEntries());
  for (int layer = 1; layer <= 2; ++layer)
    d[py::str("ceiling_layer" + std::to_string(layer))] =
        catalogue(envelopecalc::ceilingLayerEntries(layer));
  for (int layer = 1; layer <= 4; ++layer)
    d[py::str("wall_layer" + std::to_string(layer))] =
        catalogue(envelopecalc::wallLayerEntries(layer));
  return d;
}

// The signature line and the numpydoc parameters, from the table of fields.
std::string computeEnvelopeDoc() {
  using Kind = envelopecalc::EnvelopeField::Kind;
  std::string signature = "compute_envelope($module, /, *";
  std::string args;
  for (const envelopecalc::EnvelopeField& field : envelopecalc::envelopeFields()) {
    const std::string key(field.key);
    signature += ", " + key + (field.required ? "" : "=None");
    const char* type = field.kind == Kind::choice ? "int" : field.kind == Kind::season ? "str" : "float";
    std::string line = key + " : " + type + (field.required ? "" : ", optional") + "\n    " +
                       std::string(field.help);
    if (field.kind == Kind::choice) {
      const std::string last = std::to_string(field.choices);
      line += ", 1 to " + last + " (" + last + ": Other)";
    }
    args += line + ".\n";
  }
  return signature + R"()
--

The results table of a building envelope.

Types and layers are the catalogues' numbers (see catalogues()); the last
number of each catalogue is Other, whose R-value is given in *_other_r.

Parameters
----------
)" + args + R"(
Returns
-------
EnvelopeFigures
    Area, R-value and UA value per component, the totals and the combined
    R-value.

Raises
------
ProblemError
    A ValueError: a value out of range or a figure with no value (the
    reason names the component and the field, .field the field's key,
    .code what is wrong).
TypeError
    A value of the wrong type, a keyword missing or unknown.

Examples
--------
>>> import thermalcalc
>>> f = thermalcalc.compute_envelope(
...     window_type=8, window_season="summer", window_area=8,
...     door_type=3, door_season="winter", door_area=2,
...     ceiling_layer1=1, ceiling_layer2=3, ceiling_area=100,
...     wall_layer1=1, wall_layer2=1, wall_layer3=1, wall_layer4=1,
...     perimeter=40, height=2.5, framing_factor=15)
>>> round(f.total_ua, 2), round(f.wall.r_value, 3), f.status
(99.38, 2.486, 'computed')
)";
}

}  // namespace

void addEnvelope(py::module_& module) {
  addResultClasses(module);
  static const std::string doc = computeEnvelopeDoc();
  module.def("compute_envelope", &computeEnvelope, doc.c_str());
  module.def("catalogues", &catalogues, R"(catalogues($module, /)
--

The envelope's catalogues as Python data.

Returns
-------
dict
    'window' and 'door' map to lists of {number, description, winter_r,
    summer_r, is_other} (R-values in m²K/W, None for Other);
    'ceiling_layer1', 'ceiling_layer2' and 'wall_layer1' to 'wall_layer4'
    to lists of {number, description, r, is_other}.

Examples
--------
>>> import thermalcalc
>>> thermalcalc.catalogues()["window"][0]["description"]
'Single glass, 0.84 emittance'
)");
}

}  // namespace thermalcalc
