#!/usr/bin/python3
"""Drives the built editor from outside, as a user would, under a private X server.

Usage: editor_e2e.py <editor executable> <output folder>

Each journey copies the executable into a fresh folder (so its BIN folder is private), starts it
under Xvfb and works it with xdotool: clicks at the controls' places, typing, Return for message
boxes. The saved data file is the main read-back; window titles tell which window is open, and the
accessibility bus (a private session bus, read with pyatspi) tells what a box or an edit shows.
Screenshots of the window go to the output folder on every run; they are cut from the server's
framebuffer file, so no image tools are needed.

There is no window manager on the server, so nobody hands the keyboard focus back to the main
window when a message box closes; the script does that itself, as a window manager would.
"""

import ctypes
import json
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback
import zlib

MAIN_TITLE = "KQ42M-1-USB V1.0"
BOX_TITLE = "KQ42M-1-USB"
MAIN_TITLE_PATTERN = "^" + re.escape(MAIN_TITLE) + "$"
BOX_TITLE_PATTERN = "^" + re.escape(BOX_TITLE) + "$"
SCREEN_SIZE = (1280, 1024)
CLIENT_SIZE = (914, 608)
DEADLINE = 20.0

TOO_BIG = "the value can not be >60!"
ZERO = "the value can not be 0"

# Places in the window's client area: (left, top, width, height).
TAB_SIZE = (120, 25)
PANEL_TOPS = (25, 295)
EDIT_SIZE = (33, 19)
SAVE_BUTTON = (760, 572, 100, 33)
SET_FACTORY_BUTTON = (628, 572, 100, 33)


def panel_top(profile):
    return PANEL_TOPS[0] if profile % 2 == 1 else PANEL_TOPS[1]


def speed_edit(profile, step):
    return (96 + 48 * (step - 1), panel_top(profile) + 32) + EDIT_SIZE


def duration_edit(profile, step):
    return (96 + 48 * (step - 1), panel_top(profile) + 64) + EDIT_SIZE


def loop_edit(profile):
    return (744, panel_top(profile) + 64) + EDIT_SIZE


def mode_button(profile, loop):
    return (680, panel_top(profile) + (64 if loop else 32), 57, 17)


def chart(profile):
    return (0, panel_top(profile) + 100, 914, 170)


def page_tab(page):
    return (TAB_SIZE[0] * (page - 1), 0) + TAB_SIZE


def page_of(profile):
    return (profile + 1) // 2


# The built-in factory profiles: speed levels, durations, mode byte.
_DURATIONS_1_4 = [25, 20, 25, 20, 20, 20, 20, 20, 20, 20, 20, 10]
_DURATIONS_5_6 = [10, 10, 15, 20, 15, 20, 10, 10, 15, 20, 15, 20]
_DURATIONS_7_8 = [10, 10, 20, 40, 15, 15, 15, 45, 15, 10, 10, 35]
_DURATIONS_9_10 = [20] * 12
_DURATIONS_11_12 = [5, 5, 5, 10, 5, 15, 45, 10, 5, 15, 15, 45]
_FLAT = [0] * 12
_PAUSES = [20, 30, 40, 0, 50, 60, 50, 0, 40, 30, 20, 0]
_RANDOM = [20, 40, 25, 55, 5, 60, 0, 40, 25, 60, 50, 0]
FACTORY_PROFILES = [
    ([10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 60], _DURATIONS_1_4, 0x00),
    (_FLAT, _DURATIONS_1_4, 0x00),
    ([60, 55, 50, 45, 40, 35, 30, 30, 25, 20, 10, 10], _DURATIONS_1_4, 0x00),
    (_FLAT, _DURATIONS_1_4, 0x00),
    ([25, 45, 30, 50, 40, 60, 25, 45, 30, 50, 40, 60], _DURATIONS_5_6, 0x00),
    (_FLAT, _DURATIONS_5_6, 0x00),
    (_PAUSES, _DURATIONS_7_8, 0x88),
    (_PAUSES, _DURATIONS_7_8, 0x88),
    ([10, 20, 30, 40, 50, 60, 60, 50, 40, 30, 20, 10], _DURATIONS_9_10, 0x00),
    (_FLAT, _DURATIONS_9_10, 0x00),
    (_RANDOM, _DURATIONS_11_12, 0x86),
    (_RANDOM, _DURATIONS_11_12, 0x86),
]


def factory_table():
    table = bytearray()
    for speeds, durations, mode in FACTORY_PROFILES:
        table += bytes(speeds) + bytes(durations) + bytes([mode])
    assert len(table) == 300
    return table


def saved_factory_table():
    """What "Save" writes for the factory profiles: a stored loop time of 0 shows, and saves, as 1."""
    table = factory_table()
    for profile in range(1, 13):
        if table[mode_byte(profile)] == 0x00:
            table[mode_byte(profile)] = 0x01
    return table


def speed_byte(profile, step):
    return 25 * (profile - 1) + step - 1


def duration_byte(profile, step):
    return 25 * (profile - 1) + 12 + step - 1


def mode_byte(profile):
    return 25 * (profile - 1) + 24


def describe_byte(offset):
    profile, field = offset // 25 + 1, offset % 25
    if field < 12:
        return f"profile {profile} speed of step {field + 1}"
    if field < 24:
        return f"profile {profile} duration of step {field - 11}"
    return f"profile {profile} mode byte"


class JourneyFailed(Exception):
    pass


def wait_for(what, probe, timeout=DEADLINE, interval=0.05):
    """Polls probe() until it gives a true value, which it returns; fails with `what` at the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise JourneyFailed(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


# ---------------------------------------------------------------------------------------------
# Processes


def become_subreaper():
    # Services that the session bus starts on demand detach from it; as subreaper this script
    # inherits them and can stop them by their ids at the end.
    PR_SET_CHILD_SUBREAPER = 36
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def adopted_children(known_pids):
    me = os.getpid()
    children = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) in known_pids:
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == me:
            children.append(int(entry))
    return children


def stop_pid(pid, timeout=5.0):
    """Stops one child of this process by its id and reaps it."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            pass
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                done, _ = os.waitpid(pid, os.WNOHANG)
            except ChildProcessError:
                return
            if done:
                return
            time.sleep(0.05)


def stop_process(process, timeout=5.0):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def private_folder(path):
    os.makedirs(path, mode=0o700, exist_ok=True)
    os.chmod(path, 0o700)
    return path


class Session:
    """One private X server and session bus, shared by the journeys."""

    def __init__(self, root, output):
        self.root = root
        self.output = output
        self.home = private_folder(os.path.join(root, "home"))
        self.runtime = private_folder(os.path.join(root, "runtime"))
        self.framebuffer_folder = private_folder(os.path.join(root, "framebuffer"))
        self.xvfb = None
        self.bus = None
        self.display = None
        self.bus_address = None

    def base_environment(self):
        return {
            "PATH": "/usr/bin:/bin",
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "LANG": "C.UTF-8",
            "DISPLAY": self.display,
            "DBUS_SESSION_BUS_ADDRESS": self.bus_address or "",
        }

    def start(self):
        self.start_xvfb()
        self.start_bus()

    def start_xvfb(self):
        for number in range(90, 190):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            ready_read, ready_write = os.pipe()
            with open(os.path.join(self.root, f"xvfb-{number}.log"), "wb") as log:
                process = subprocess.Popen(
                    ["Xvfb", f":{number}", "-screen", "0", f"{SCREEN_SIZE[0]}x{SCREEN_SIZE[1]}x24",
                     "-nolisten", "tcp", "-fbdir", self.framebuffer_folder, "-displayfd", str(ready_write)],
                    pass_fds=(ready_write,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log,
                    env={"PATH": "/usr/bin:/bin", "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime})
            os.close(ready_write)
            # Xvfb writes the display number once it accepts clients; EOF means it gave up.
            answer = read_line(ready_read, DEADLINE)
            os.close(ready_read)
            if answer.strip() == str(number):
                self.xvfb = process
                self.display = f":{number}"
                return
            stop_process(process)
        raise JourneyFailed("could not start Xvfb on any display from :90 to :189")

    def start_bus(self):
        socket = os.path.join(self.runtime, "bus")
        with open(os.path.join(self.root, "bus.log"), "wb") as log:
            self.bus = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
                 f"--address=unix:path={socket}"],
                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=log, env=self.base_environment())
        address = read_line(self.bus.stdout.fileno(), DEADLINE).strip()
        if not address:
            raise JourneyFailed("the session bus did not start")
        self.bus_address = address

    def stop(self):
        known = set()
        for process in (self.bus, self.xvfb):
            if process is not None:
                known.add(process.pid)
        stop_process(self.bus)
        if self.bus is not None:
            self.bus.stdout.close()
        stop_process(self.xvfb)
        for pid in adopted_children(known):
            stop_pid(pid)

    # -- X clients ------------------------------------------------------------------------------

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.base_environment(),
                                stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=DEADLINE)
        if check and result.returncode != 0:
            raise JourneyFailed(f"xdotool {' '.join(map(str, args))} failed: {result.stderr.strip()}")
        return result.stdout

    def visible_windows(self, pattern):
        output = self.xdotool("search", "--onlyvisible", "--name", pattern, check=False)
        return [int(line) for line in output.split()]

    def geometry(self, window):
        values = dict(line.split("=", 1) for line in self.xdotool("getwindowgeometry", "--shell", window).split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def window_list(self):
        """Every visible named window, for failure reports."""
        lines = []
        for window in self.visible_windows("."):
            try:
                name = self.xdotool("getwindowname", window).strip()
                lines.append(f"  {window}: {name!r} at {self.geometry(window)}")
            except JourneyFailed as error:
                lines.append(f"  {window}: {error}")
        return "\n".join(lines) or "  (no visible window)"

    def accessibility_snapshot(self):
        """The program's windows as the accessibility bus shows them (a fresh reader each time)."""
        result = subprocess.run(["/usr/bin/python3", os.path.abspath(__file__), "--accessibility-snapshot"],
                                env=self.base_environment(), stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, timeout=DEADLINE)
        if result.returncode != 0:
            raise JourneyFailed(f"reading the accessibility bus failed:\n{result.stderr}")
        return json.loads(result.stdout)

    # -- screen ---------------------------------------------------------------------------------

    def screen_pixels(self, rect):
        """RGB rows of a rectangle of the screen, read from the server's framebuffer file."""
        with open(os.path.join(self.framebuffer_folder, "Xvfb_screen0"), "rb") as file:
            data = file.read()
        header = struct.unpack(">25I", data[:100])
        header_size, width, height, bits_per_pixel, bytes_per_line, colours = (
            header[0], header[4], header[5], header[11], header[12], header[19])
        if bits_per_pixel != 32 or header[7] != 0:
            raise JourneyFailed("unexpected framebuffer format")
        left, top, w, h = rect
        left, top = max(0, left), max(0, top)
        w, h = min(w, width - left), min(h, height - top)
        start = header_size + colours * 12
        rows = []
        for y in range(top, top + h):
            line = data[start + y * bytes_per_line + 4 * left: start + y * bytes_per_line + 4 * (left + w)]
            rgb = bytearray(w * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(bytes(rgb))
        return w, h, rows

    def screenshot(self, name, rect=None):
        """Writes a PNG of the rectangle (default: whole screen) once the picture has settled."""
        rect = rect or (0, 0) + SCREEN_SIZE
        previous = [None]

        def settled():
            current = self.screen_pixels(rect)
            same = current == previous[0]
            previous[0] = current
            return same

        try:
            wait_for("the screen to settle", settled, timeout=5, interval=0.15)
        except JourneyFailed:
            pass  # a picture that still changes is still worth keeping
        width, height, rows = previous[0]
        path = os.path.join(self.output, name)
        write_png(path, width, height, rows)
        return path


def read_line(fd, timeout):
    collected = b""
    deadline = time.monotonic() + timeout
    while not collected.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            break
        readable, _, _ = select.select([fd], [], [], remaining)
        if not readable:
            break
        chunk = os.read(fd, 256)
        if not chunk:
            break
        collected += chunk
    return collected.decode(errors="replace")


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n")
        file.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        file.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        file.write(chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# One run of the editor


class Editor:
    def __init__(self, session, executable, name):
        self.session = session
        self.name = name
        self.folder = os.path.join(session.root, name)
        os.makedirs(self.folder)
        self.executable = os.path.join(self.folder, os.path.basename(executable))
        shutil.copy2(executable, self.executable)
        self.data_file = os.path.join(self.folder, "BIN", "QUORSTAN.PGX")
        self.log_path = os.path.join(self.folder, "editor.log")
        self.process = None
        self.window = None
        self.origin = None

    def write_data_file(self, table):
        os.makedirs(os.path.dirname(self.data_file), exist_ok=True)
        with open(self.data_file, "wb") as file:
            file.write(table)

    def read_data_file(self):
        try:
            with open(self.data_file, "rb") as file:
                return file.read()
        except FileNotFoundError:
            return None

    def start(self):
        environment = self.session.base_environment()
        environment.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([self.executable], cwd=self.folder, env=environment,
                                            stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)

    def stop(self):
        stop_process(self.process)

    def log(self):
        try:
            with open(self.log_path, errors="replace") as file:
                return file.read().strip() or "(empty)"
        except OSError:
            return "(none)"

    def ensure_running(self):
        if self.process.poll() is not None:
            raise JourneyFailed(f"the editor ended with exit code {self.process.returncode}")

    # -- windows --------------------------------------------------------------------------------

    def main_windows(self):
        return self.session.visible_windows(MAIN_TITLE_PATTERN)

    def boxes(self):
        return self.session.visible_windows(BOX_TITLE_PATTERN)

    def wait_for_main_window(self):
        def shown():
            self.ensure_running()
            return self.main_windows()

        windows = wait_for("the main window", shown)
        if len(windows) != 1:
            raise JourneyFailed(f"expected one main window, found {len(windows)}")
        self.window = windows[0]
        left, top, width, height = self.session.geometry(self.window)
        self.origin = (left, top)
        self.focus_main_window()
        return left, top, width, height

    def focus_main_window(self):
        self.session.xdotool("windowfocus", "--sync", self.window)

    def wait_for_box(self):
        def shown():
            self.ensure_running()
            return self.boxes()

        boxes = wait_for(f"a message box titled {BOX_TITLE!r}", shown)
        if len(boxes) != 1:
            raise JourneyFailed(f"expected one message box, found {len(boxes)}")
        return boxes[0]

    def close_box(self, box):
        """Return presses the box's OK; then the focus goes back to the main window."""
        self.session.xdotool("windowfocus", "--sync", box)
        self.session.xdotool("key", "Return")
        wait_for("the message box to close", lambda: box not in self.boxes())
        if self.window is not None:
            self.focus_main_window()

    def box_text(self):
        """The text of the one open message box, read from the accessibility bus; None while there is none."""
        boxes = [w for w in self.session.accessibility_snapshot() if w["name"] == BOX_TITLE and w["showing"]]
        return " ".join(boxes[0]["labels"]) if len(boxes) == 1 else None

    def expect_box(self, text):
        """Waits for the one message box and for it to say exactly `text`; returns its window."""
        box = self.wait_for_box()
        seen = [None]

        def says():
            seen[0] = self.box_text()
            return seen[0] == text

        try:
            wait_for(f"the box to say {text!r}", says, timeout=5, interval=0.2)
        except JourneyFailed as error:
            raise JourneyFailed(f"{error}; it says {seen[0]!r}") from None
        return box

    # -- the user's actions ---------------------------------------------------------------------

    def click(self, place):
        left, top, width, height = place
        x, y = self.origin[0] + left + width // 2, self.origin[1] + top + height // 2
        # mousemove --sync waits for the pointer to move, which it never does when it is there already.
        pointer = dict(line.split("=", 1) for line in self.session.xdotool("getmouselocation", "--shell").split())
        if (int(pointer["X"]), int(pointer["Y"])) != (x, y):
            self.session.xdotool("mousemove", "--sync", x, y)
        self.session.xdotool("click", "1")

    def select_all_and_type(self, place, text):
        """Clicks into an edit, selects its text with ctrl+a and types over it."""
        self.click(place)
        self.session.xdotool("key", "ctrl+a")
        if text:
            self.session.xdotool("type", "--delay", "40", "--", text)

    def key(self, *keys):
        self.session.xdotool("key", *keys)

    def main_window_edits(self):
        """The showing edits of the main window, once it has reached the accessibility bus."""
        def edits():
            windows = [w for w in self.session.accessibility_snapshot() if w["name"] == MAIN_TITLE]
            return windows[0]["edits"] if len(windows) == 1 else None

        return wait_for("the main window's edits on the accessibility bus", edits, interval=0.2)

    def main_window_controls(self):
        """Every showing control of the main window that a screen reader names, as it names them."""
        def controls():
            windows = [w for w in self.session.accessibility_snapshot() if w["name"] == MAIN_TITLE]
            return windows[0]["controls"] if len(windows) == 1 else None

        return wait_for("the main window's controls on the accessibility bus", controls, interval=0.2)

    def control(self, name):
        found = [c for c in self.main_window_controls() if c["name"] == name]
        if len(found) != 1:
            raise JourneyFailed(f"expected one control named {name!r} on the accessibility bus, found {len(found)}")
        return found[0]

    def expect_checked(self, name, what):
        seen = [None]

        def checked():
            seen[0] = self.control(name)
            return seen[0]["checked"]

        try:
            wait_for(f"{what}: {name!r} to be checked", checked, timeout=5, interval=0.2)
        except JourneyFailed as error:
            raise JourneyFailed(f"{error}; it is {seen[0]}") from None

    def expect_no_box(self, what, wait=1.0):
        time.sleep(wait)
        if self.boxes():
            raise JourneyFailed(f"a message box came up after {what}: {self.box_text()!r}")

    def edit_text(self, place):
        """The text of the edit at `place`, read from the accessibility bus (it must be showing)."""
        left, top = self.origin[0] + place[0], self.origin[1] + place[1]
        for edit in self.main_window_edits():
            if (edit["x"], edit["y"]) == (left, top):
                return edit["text"]
        return None

    def expect_edit_text(self, place, text, what):
        seen = [None]

        def matches():
            seen[0] = self.edit_text(place)
            return seen[0] == text

        try:
            wait_for(f"{what} to show {text!r}", matches, timeout=5, interval=0.2)
        except JourneyFailed as error:
            raise JourneyFailed(f"{error}; it shows {seen[0]!r}") from None

    def wait_for_saved(self, expected, what):
        seen = [None]

        def saved():
            seen[0] = self.read_data_file()
            return seen[0] == expected

        try:
            wait_for(what, saved, timeout=5)
        except JourneyFailed as error:
            raise JourneyFailed(f"{error}\n{table_difference(expected, seen[0])}") from None

    def window_rect(self):
        return self.origin + CLIENT_SIZE


def snapshot_summary(snapshot):
    def one(window):
        what = f"{len(window['edits'])} edits" if window["name"] == MAIN_TITLE else f"texts {window['labels']}"
        return f"{window['role']} {window['name']!r} showing={window['showing']}, {what}"

    return "; ".join(one(w) for w in snapshot) or "(nothing)"


def table_difference(expected, actual):
    if actual is None:
        return "the data file does not exist"
    lines = []
    if len(actual) != len(expected):
        lines.append(f"the data file holds {len(actual)} bytes instead of {len(expected)}")
    for offset in range(min(len(actual), len(expected))):
        if actual[offset] != expected[offset]:
            lines.append(f"byte {offset} ({describe_byte(offset)}): expected {expected[offset]}, "
                         f"found {actual[offset]}")
    return "\n".join(lines) or "the data file is as expected"


# ---------------------------------------------------------------------------------------------
# Journeys


def journey_no_data_file(session, editor):
    editor.start()
    left, top, width, height = editor.wait_for_main_window()
    if (width, height) != CLIENT_SIZE:
        raise JourneyFailed(f"client area is {width} x {height}, expected {CLIENT_SIZE[0]} x {CLIENT_SIZE[1]}")
    centred = ((SCREEN_SIZE[0] - width) // 2, (SCREEN_SIZE[1] - height) // 2)
    if (left, top) != centred:
        raise JourneyFailed(f"window at {(left, top)}, expected centred at {centred}")
    if editor.boxes():
        raise JourneyFailed("a message box is open after loading the factory profiles")
    if os.path.exists(os.path.dirname(editor.data_file)):
        raise JourneyFailed("start-up created the BIN folder")

    # Page 1 shows profiles 1 and 2 as the factory made them; their loop-minutes edits show 1, disabled.
    edits = {(e["x"] - left, e["y"] - top): e for e in editor.main_window_edits()}
    wrong = []
    for profile in (1, 2):
        speeds, durations, _ = FACTORY_PROFILES[profile - 1]
        expected = [(speed_edit(profile, s), str(speeds[s - 1]), True) for s in range(1, 13)]
        expected += [(duration_edit(profile, s), str(durations[s - 1]), True) for s in range(1, 13)]
        expected.append((loop_edit(profile), "1", False))
        for place, text, enabled in expected:
            edit = edits.get(place[:2])
            if edit is None or edit["text"] != text or edit["enabled"] != enabled:
                wrong.append(f"edit at {place[:2]}: expected {text!r} enabled={enabled}, found "
                             + (f"{edit['text']!r} enabled={edit['enabled']}" if edit else "no edit"))
    if wrong:
        raise JourneyFailed("page 1 does not show the factory profiles:\n" + "\n".join(wrong))
    session.screenshot("factory-profiles.png", editor.window_rect())

    editor.click(SAVE_BUTTON)
    editor.wait_for_saved(saved_factory_table(), "Save to write the factory profiles")


def journey_out_of_range_value_in_data_file(session, editor):
    stored = factory_table()
    stored[speed_byte(3, 4)] = 200
    editor.write_data_file(stored)
    editor.start()

    # The check's message comes while the window is still being created.
    first = wait_for("a message box or the main window",
                     lambda: editor.ensure_running() or editor.boxes() or editor.main_windows())
    boxes, mains = editor.boxes(), editor.main_windows()
    if not boxes or mains:
        raise JourneyFailed(f"expected the message box before the main window; boxes {boxes}, "
                            f"main windows {mains} (first seen: {first})")
    box = editor.expect_box(TOO_BIG)
    session.screenshot("message-at-start-up.png")
    if editor.main_windows():
        raise JourneyFailed("the main window was shown while the start-up message was open")
    editor.close_box(box)

    editor.wait_for_main_window()
    if editor.boxes():
        raise JourneyFailed("a second message box came after the first")
    editor.click(page_tab(page_of(3)))
    editor.expect_edit_text(speed_edit(3, 4), "60", "the speed edit of profile 3, step 4")
    session.screenshot("corrected-speed.png", editor.window_rect())

    editor.click(SAVE_BUTTON)
    expected = saved_factory_table()
    expected[speed_byte(3, 4)] = 60
    editor.wait_for_saved(expected, "Save to write the corrected speed")


def journey_typing_and_saving(session, editor):
    editor.start()
    editor.wait_for_main_window()
    expected = saved_factory_table()

    # A speed above 60 is put back to 60 at once, with its message.
    editor.select_all_and_type(speed_edit(1, 1), "75")
    box = editor.expect_box(TOO_BIG)
    editor.expect_edit_text(speed_edit(1, 1), "60", "the speed edit while its message is open")
    session.screenshot("speed-too-big.png", editor.window_rect())
    editor.close_box(box)
    editor.key("Tab")
    editor.click(SAVE_BUTTON)
    expected[speed_byte(1, 1)] = 60
    editor.wait_for_saved(expected, "Save to write the corrected speed")

    # A lone minus is no number yet: the error report names it.
    editor.select_all_and_type(duration_edit(1, 1), "-")
    box = editor.expect_box("'-' is not a valid integer value.")
    editor.close_box(box)
    editor.key("5")
    editor.expect_edit_text(duration_edit(1, 1), "-5", "the duration edit")
    if editor.boxes():
        raise JourneyFailed("a message box came for -5, which the duration check lets pass")

    # Pressing Save leaves the edit first: -5 becomes 0, which the check turns into 1 with its message.
    editor.click(SAVE_BUTTON)
    box = editor.expect_box(ZERO)
    editor.expect_edit_text(duration_edit(1, 1), "1", "the duration edit while its message is open")
    if editor.read_data_file() != expected:
        raise JourneyFailed("Save wrote the file before the edit was left:\n"
                            + table_difference(expected, editor.read_data_file()))
    editor.close_box(box)
    expected[duration_byte(1, 1)] = 1
    # The box may have taken the click that opened it; then the user presses Save again.
    if editor.read_data_file() == expected:
        print("  the press on Save that left the edit also saved")
    else:
        print("  the press on Save that left the edit did not save; pressing Save again")
        editor.click(SAVE_BUTTON)
    editor.wait_for_saved(expected, "Save to write the duration 1")
    session.screenshot("after-saving.png", editor.window_rect())


def journey_keyboard_and_screen_reader(session, editor):
    editor.start()
    editor.wait_for_main_window()
    expected = saved_factory_table()

    # What a screen reader hears of an edit, a mode button and a chart.
    for name, role in (("Profile 1, step 3, duration", "text"), ("Profile 1, Once", "radio button"),
                       ("Profile 1 chart", "chart")):
        control = editor.control(name)
        if control["role"] != role:
            raise JourneyFailed(f"{name!r} is reported as a {control['role']!r}, expected a {role!r}")
        print(f"  screen reader: {control['role']} {control['name']!r}")

    # A click on the chart does not leave the edit: "-5" stays and no check runs.
    editor.select_all_and_type(duration_edit(1, 3), "-")
    editor.close_box(editor.expect_box("'-' is not a valid integer value."))
    editor.key("5")
    editor.click(chart(1))
    editor.expect_no_box("a click on the chart")
    editor.expect_edit_text(duration_edit(1, 3), "-5", "the duration edit after a click on the chart")

    # Tab leaves it: 0, put back to 1 with its message. Once the box is closed, the next edit has
    # its text selected, so a digit typed replaces it.
    editor.key("Tab")
    box = editor.expect_box(ZERO)
    editor.close_box(box)
    editor.expect_edit_text(duration_edit(1, 3), "1", "the duration edit left by Tab")
    editor.key("7")
    editor.expect_edit_text(duration_edit(1, 4), "7", "the next duration edit after the message")
    expected[duration_byte(1, 3)] = 1
    expected[duration_byte(1, 4)] = 7

    # Delete in front of a sign removes the sign.
    editor.select_all_and_type(duration_edit(1, 5), "-")
    editor.close_box(editor.expect_box("'-' is not a valid integer value."))
    editor.key("5", "Home", "Delete")
    editor.expect_edit_text(duration_edit(1, 5), "5", "the duration edit after Delete in front of its sign")
    expected[duration_byte(1, 5)] = 5

    # The mode by keyboard: the arrow keys move the check within the pair, and the loop edit follows.
    editor.click(mode_button(1, loop=False))
    editor.key("Down")
    editor.expect_checked("Profile 1, Loop", "Down on Once")
    if not editor.control("Profile 1, loop minutes")["enabled"]:
        raise JourneyFailed("the loop edit stayed disabled after Down chose Loop")
    editor.key("Up")
    editor.expect_checked("Profile 1, Once", "Up on Loop")
    if editor.control("Profile 1, loop minutes")["enabled"]:
        raise JourneyFailed("the loop edit stayed enabled after Up chose Once")
    editor.key("Right")
    editor.expect_checked("Profile 1, Loop", "Right on Once")
    expected[mode_byte(1)] = 0x81
    editor.expect_no_box("the mode keys")

    editor.click(SAVE_BUTTON)
    editor.wait_for_saved(expected, "Save to write what the keyboard entered")
    session.screenshot("keyboard.png", editor.window_rect())


JOURNEYS = [
    ("no data file: factory profiles, Save", journey_no_data_file),
    ("data file with a speed of 200: message before the window, Save", journey_out_of_range_value_in_data_file),
    ("typing 75 and -5, leaving by Save", journey_typing_and_saving),
    ("keyboard: Tab after a message, Delete, the mode keys; what a screen reader hears",
     journey_keyboard_and_screen_reader),
]


def run(executable, output):
    os.makedirs(output, exist_ok=True)
    for old in os.listdir(output):
        if old.endswith(".png"):
            os.remove(os.path.join(output, old))
    become_subreaper()
    root = tempfile.mkdtemp(prefix="editor-e2e-")
    session = Session(root, output)
    failures = 0
    try:
        session.start()
        for number, (title, journey) in enumerate(JOURNEYS, start=1):
            editor = Editor(session, executable, f"journey{number}")
            started = time.monotonic()
            try:
                journey(session, editor)
                print(f"PASS journey {number}: {title} ({time.monotonic() - started:.1f} s)")
            except Exception as error:  # report every kind of failure with what was on the screen
                failures += 1
                print(f"FAIL journey {number}: {title}\n  " + str(error).replace("\n", "\n  "))
                if not isinstance(error, JourneyFailed):
                    traceback.print_exc()
                print("  visible windows:\n" + session.window_list())
                try:
                    print("  accessibility bus: " + snapshot_summary(session.accessibility_snapshot()))
                except Exception as reading_error:
                    print(f"  accessibility bus: not readable ({reading_error})")
                print("  data file:\n  " + table_difference(saved_factory_table(), editor.read_data_file())
                      .replace("\n", "\n  ") + "\n  (compared with the saved factory profiles)")
                print("  editor output:\n  " + editor.log().replace("\n", "\n  "))
                try:
                    print("  screenshot: " + session.screenshot(f"failure-journey{number}.png"))
                except Exception as screen_error:
                    print(f"  screenshot: none ({screen_error})")
            finally:
                editor.stop()
    finally:
        session.stop()
        shutil.rmtree(root, ignore_errors=True)
    print(f"screenshots in {output}")
    return 1 if failures else 0


# ---------------------------------------------------------------------------------------------
# Reading the accessibility bus (run as a separate process so that a stuck call cannot stall the test)


def accessibility_snapshot():
    import pyatspi

    windows = []
    desktop = pyatspi.Registry.getDesktop(0)
    for a in range(desktop.childCount):
        application = desktop.getChildAtIndex(a)
        if application is None:
            continue
        for w in range(application.childCount):
            window = application.getChildAtIndex(w)
            if window is None:
                continue
            entry = {"role": window.getRoleName(), "name": window.name, "labels": [], "edits": [], "controls": [],
                     "showing": window.getState().contains(pyatspi.STATE_SHOWING)}
            collect(pyatspi, window, entry)
            windows.append(entry)
    return windows


def collect(pyatspi, node, entry):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        states = child.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            continue
        role = child.getRole()
        if child.name and role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHART):
            entry["controls"].append({"role": child.getRoleName(), "name": child.name,
                                      "checked": states.contains(pyatspi.STATE_CHECKED),
                                      "enabled": states.contains(pyatspi.STATE_ENABLED)})
        if role == pyatspi.ROLE_LABEL:
            text = child.name or text_of(child)
            if text:
                entry["labels"].append(text)
        elif role == pyatspi.ROLE_TEXT:
            extents = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            entry["edits"].append({"x": extents.x, "y": extents.y, "text": text_of(child),
                                   "enabled": states.contains(pyatspi.STATE_ENABLED)})
        else:
            collect(pyatspi, child, entry)


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def main(argv):
    if len(argv) == 2 and argv[1] == "--accessibility-snapshot":
        print(json.dumps(accessibility_snapshot()))
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    return run(os.path.abspath(argv[1]), os.path.abspath(argv[2]))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
