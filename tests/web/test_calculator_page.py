# The calculator page in a real browser: its forms are the command line's
# fields, and what it shows is what `exchanger solve` and `envcal compute`
# write for the same values: the digits, the reason of a problem without a
# solution, the error beside the field it names, never a NaN; the
# temperatures along the exchanger are drawn.
import json
import os
import subprocess

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

from page_terminal import wait_until

EXCHANGER = {"arrangement": "counter", "unknown": "cold-exiting", "ua": "8000", "cp_warm": "4180",
             "cp_cold": "4180", "flow_warm": "2", "warm_in": "90", "warm_out": "60",
             "cold_in": "20"}
ENVELOPE = {"window_type": "5", "window_season": "winter", "window_area": "12", "door_type": "3",
            "door_season": "winter", "door_area": "4", "ceiling_layer1": "1",
            "ceiling_layer2": "3", "ceiling_area": "100", "wall_layer1": "1", "wall_layer2": "2",
            "wall_layer3": "1", "wall_layer4": "2", "perimeter": "40", "height": "2.5",
            "framing_factor": "15"}


def command_line(native, program, command, values):
    """The subcommand's JSON for the values, given as a one-row CSV file."""
    keys = [k for k, v in values.items() if v != ""]
    csv = ",".join(keys) + "\n" + ",".join(values[k] for k in keys) + "\n"
    done = subprocess.run([os.path.join(native, program, program), command, "--input", "-",
                           "--format", "json"], input=csv, capture_output=True, text=True)
    return json.loads(done.stdout)


def single_case(native, values):
    """exchanger solve's JSON for the values given as options: a single case,
    solved alone as the page solves it (a file's cases are solved many at a
    time, and may differ from it in the last digit or two)."""
    options = [f"--{k.replace('_', '-')}={v}" for k, v in values.items() if v != ""]
    done = subprocess.run([os.path.join(native, "exchanger", "exchanger"), "solve", *options,
                           "--format", "json"], capture_output=True, text=True)
    return json.loads(done.stdout)


class CalculatorPage:
    def __init__(self, driver, site):
        self.driver = driver
        driver.get("file://" + site + "/calculator.html")
        # Undefined until the page's script has run: "not yet", not a failure.
        assert self.wait(lambda: driver.execute_script(
            "return Boolean(window.calculatorPage && window.calculatorPage.ready)"), 30)

    def wait(self, condition, seconds=10):
        return wait_until(condition, seconds)

    def control(self, form, name):
        return self.driver.find_element(By.CSS_SELECTOR, "form#%s [name='%s']" % (form, name))

    def set(self, form, values):
        for name, value in values.items():
            control = self.control(form, name)
            if control.tag_name == "select":
                Select(control).select_by_value(value)
            else:
                control.clear()
                control.send_keys(value)

    def shown(self, form):
        table = self.driver.find_element(By.ID, form + "-results")
        return {cell.get_attribute("data-field"): cell.text
                for cell in table.find_elements(By.CSS_SELECTOR, "td[data-field]")}

    def error_beside(self, form, name):
        return self.driver.find_element(
            By.CSS_SELECTOR, "form#%s [data-error-for='%s']" % (form, name)).text

    def reason(self, form):
        return self.driver.find_element(
            By.CSS_SELECTOR, ".reason[data-form='%s']" % form).text


@pytest.fixture
def calculator(browser, site):
    return CalculatorPage(browser, site)


def expected_text(value):
    return "—" if value is None else str(value) if not isinstance(value, float) else repr(value)


def test_the_forms_are_the_command_lines_fields(calculator, native):
    help_text = subprocess.run([os.path.join(native, "exchanger", "exchanger"), "solve", "--help"],
                               capture_output=True, text=True).stdout
    names = [c.get_attribute("name") for c in
             calculator.driver.find_elements(By.CSS_SELECTOR, "form#exchanger [name]")]
    assert names[:4] == ["arrangement", "shell_passes", "unknown", "method"]
    for name in names:
        assert "--" + name.replace("_", "-") in help_text, name
    arrangements = [o.get_attribute("value") for o in
                    Select(calculator.control("exchanger", "arrangement")).options]
    for arrangement in arrangements:
        assert arrangement in help_text
    envelope = [c.get_attribute("name") for c in
                calculator.driver.find_elements(By.CSS_SELECTOR, "form#envelope [name]")]
    compute_help = subprocess.run([os.path.join(native, "envcal", "envcal"), "compute", "--help"],
                                  capture_output=True, text=True).stdout
    for name in envelope:
        assert "--" + name.replace("_", "-") in compute_help, name


def test_the_readme_examples_give_the_command_lines_digits(calculator, native, shots):
    calculator.set("exchanger", EXCHANGER)
    cli = single_case(native, EXCHANGER)
    assert cli["status"] == "solved"
    shown = calculator.shown("exchanger")
    for key, text in shown.items():
        assert text == expected_text(cli[key]), key
    assert shown["flow_cold"] == repr(cli["flow_cold"])
    envelope = command_line(native, "envcal", "compute", ENVELOPE)
    shown = calculator.shown("envelope")
    for key, text in shown.items():
        assert text == expected_text(envelope[key]), key
    svg = calculator.driver.find_element(By.ID, "profile")
    assert svg.get_attribute("data-drawn") == "profile"
    assert len(svg.find_elements(By.CSS_SELECTOR, "polyline")) == 2
    size = calculator.driver.get_window_size()
    calculator.driver.set_window_size(1280, 1250)
    calculator.driver.save_screenshot(os.path.join(shots, "calculator.png"))
    calculator.driver.set_window_size(size["width"], size["height"])


def test_a_problem_without_a_solution_shows_its_reason(calculator, native):
    values = dict(EXCHANGER, ua="5000", cp_cold="2000", flow_warm="1", warm_out="30")
    calculator.set("exchanger", values)
    cli = single_case(native, values)
    assert cli["status"] == "no-solution"
    assert calculator.wait(lambda: calculator.reason("exchanger") != "")
    assert cli["reason"].endswith(calculator.reason("exchanger"))
    assert calculator.shown("exchanger")["flow_cold"] == "—"
    assert calculator.driver.find_element(By.ID, "profile").get_attribute("data-drawn") == "none"


@pytest.mark.parametrize("form,values,field,program,command", [
    ("exchanger", dict(EXCHANGER, cp_warm="abc"), "cp_warm", "exchanger", "solve"),
    ("exchanger", dict(EXCHANGER, flow_warm="-2"), "flow_warm", "exchanger", "solve"),
    ("exchanger", dict(EXCHANGER, cold_out="70"), "cold_out", "exchanger", "solve"),
    ("envelope", dict(ENVELOPE, window_area="1e999"), "window_area", "envcal", "compute"),
    ("envelope", dict(ENVELOPE, framing_factor="twelve"), "framing_factor", "envcal", "compute"),
])
def test_a_bad_field_shows_its_error_beside_it(calculator, native, form, values, field, program,
                                               command):
    calculator.set(form, values)
    cli = command_line(native, program, command, values)
    assert cli["error_field"] == field
    assert calculator.wait(lambda: calculator.error_beside(form, field) != "")
    # The file's message names the row; the page's is the same after it.
    assert cli["reason"].endswith(calculator.error_beside(form, field))
    assert calculator.control(form, field).get_attribute("aria-invalid") == "true"
    page_text = calculator.driver.find_element(By.TAG_NAME, "body").text
    assert "NaN" not in page_text and "Infinity" not in page_text


def test_an_arrangement_without_a_profile_shows_its_end_temperatures(calculator):
    calculator.set("exchanger", dict(EXCHANGER, arrangement="cross-unmixed"))
    svg = calculator.driver.find_element(By.ID, "profile")
    assert calculator.wait(lambda: svg.get_attribute("data-drawn") == "markers")
    assert not svg.find_elements(By.CSS_SELECTOR, "polyline")
    labels = [t.text for t in svg.find_elements(By.CSS_SELECTOR, "text")]
    for end in ["warm in", "warm out", "cold in", "cold out"]:
        assert any(label.startswith(end) for label in labels), end
