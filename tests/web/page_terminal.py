# The page's terminal as a test sees it: xterm.js's buffer read cell by cell
# in the golden screens' form (glyphs, then text and background colours as
# PC colour digits), and keys pressed as a person presses them.
import json
import subprocess
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# The buffer in the golden form. The renderer paints every cell with the
# terminal's colours 0-15, whose numbers count red, green, blue where the
# PC's count blue, green, red.
READ_SCREEN = """
const buffer = window.calculatorTerminal.buffer.active;
const cell = buffer.getNullCell();
const pc = n => (n & 8) | ((n & 1) << 2) | (n & 2) | ((n & 4) >> 2);
const colour = (isDefault, value, fallback) => isDefault ? fallback : pc(value);
const text = [], foreground = [], background = [];
for (let y = 0; y < 25; y++) {
  const line = buffer.getLine(y);
  let t = '', f = '', b = '';
  for (let x = 0; x < 80; x++) {
    line.getCell(x, cell);
    t += cell.getChars() || ' ';
    f += colour(cell.isFgDefault(), cell.getFgColor(), 7).toString(16);
    b += colour(cell.isBgDefault(), cell.getBgColor(), 0).toString(16);
  }
  text.push(t); foreground.push(f); background.push(b);
}
return {type: buffer.type, text, foreground, background};
"""

SPECIAL = {"\r": Keys.ENTER, "\x7f": Keys.BACKSPACE}


def golden_rows(screen_text):
    """The golden form's three blocks of 25 rows."""
    lines = screen_text.split("\n")
    return lines[1:26], lines[27:52], lines[53:78]


def differences(shown, expected_text):
    """Where the page differs from the golden form; a blank's text colour
    does not show, so it is not compared."""
    text, foreground, background = golden_rows(expected_text)
    found = []
    for row in range(25):
        for column in range(80):
            glyph = text[row][column]
            if shown["text"][row][column] != glyph:
                found.append((row + 1, column + 1, "glyph", shown["text"][row][column], glyph))
            elif glyph != " " and shown["foreground"][row][column] != foreground[row][column]:
                found.append((row + 1, column + 1, "text colour",
                              shown["foreground"][row][column], foreground[row][column]))
            elif shown["background"][row][column] != background[row][column]:
                found.append((row + 1, column + 1, "background",
                              shown["background"][row][column], background[row][column]))
    return found


def wait_until(condition, seconds=10):
    """True once the condition holds, polled every 20 ms; else its last answer."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.02)
    return condition()


def session_truth(truth_program, program):
    output = subprocess.run([truth_program, program], check=True, capture_output=True, text=True)
    return json.loads(output.stdout)["steps"]


def screen_after(truth_program, program, keys):
    """The program's screen after the keys, run in-process."""
    output = subprocess.run([truth_program, program, "-"], input=keys.encode(), check=True,
                            capture_output=True)
    return json.loads(output.stdout)


class PageTerminal:
    def __init__(self, driver, site):
        self.driver = driver
        self.site = site

    def open(self, query="program=exchanger", page="index.html"):
        self.driver.get("file://" + self.site + "/" + page + "?" + query)
        # The page's script may not have run yet on a loaded machine: its state
        # is then undefined, which is "not yet", not a failure.
        self.wait_until(lambda: (self.state() or {}).get("firstScreenAt") is not None, 30)

    def state(self):
        return self.driver.execute_script("return window.calculatorPage")

    def screen(self):
        return self.driver.execute_script(READ_SCREEN)

    def wait_until(self, condition, seconds=10):
        return wait_until(condition, seconds)

    def wait_for_screen(self, expected_text, seconds=10):
        """True once the page shows the whole screen; else the differences."""
        if self.wait_until(lambda: not differences(self.screen(), expected_text), seconds):
            return True
        return differences(self.screen(), expected_text)[:10]

    def press(self, *keys):
        """Real key events at the terminal's input, one key at a time."""
        target = self.driver.find_element(By.CSS_SELECTOR, ".xterm-helper-textarea")
        for key in keys:
            ActionChains(self.driver).send_keys_to_element(target, SPECIAL.get(key, key)).perform()

    def chord(self, modifier, key):
        target = self.driver.find_element(By.CSS_SELECTOR, ".xterm-helper-textarea")
        (ActionChains(self.driver).key_down(modifier, target).send_keys(key).key_up(modifier)
         .perform())

    def paste(self, text):
        """What a paste into the terminal gives the program (xterm.js's own
        paste path, as from the clipboard)."""
        self.driver.execute_script("window.calculatorTerminal.paste(arguments[0])", text)
