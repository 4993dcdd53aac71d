"""A program run on a pseudo-terminal whose screen is read back through pyte, Debian's terminal
model: the terminal tests' one harness. Waits are for what the screen shows, with generous
deadlines, so a busy machine only makes a test slower."""

import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import termios
import time

import pyte

# Long enough for a machine that eight developers build and test on at once.
DEADLINE = 60.0

FIELD_TOP = 2
WIDTH = 100
HEIGHT = 28
HALF_BLOCK = '\u2580'


def environment(**changes):
    """The environment the program runs in: a UTF-8 locale and xterm's 256 colours, as over SSH,
    unless the test says otherwise (a value of None unsets the variable)."""
    env = {k: v for k, v in os.environ.items() if k not in ('COLORTERM', 'NO_COLOR')}
    env.update({'LANG': 'C.UTF-8', 'LC_ALL': 'C.UTF-8', 'TERM': 'xterm-256color'})
    for name, value in changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


def stty(fd):
    """The terminal's settings as `stty -g` prints them."""
    return subprocess.run(['stty', '-g'], stdin=fd, capture_output=True, text=True,
                          check=True).stdout.strip()


class Terminal:
    def __init__(self, argv, env=None, width=WIDTH, height=HEIGHT, stderr=None):
        self.master, self.slave = pty.openpty()
        self.resize_to(width, height, tell=False)
        self.before = stty(self.slave)
        self.screen = pyte.Screen(width, height)
        self.stream = pyte.ByteStream(self.screen)
        self.sent = b''
        # What arrived of a synchronized update that has not ended yet.
        self.unshown = b''

        def own_terminal():
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen(
            argv, stdin=self.slave, stdout=self.slave,
            stderr=stderr if stderr is not None else self.slave,
            env=env if env is not None else environment(), start_new_session=True,
            preexec_fn=own_terminal)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.process.stderr is not None:
            self.process.stderr.close()
        os.close(self.master)
        os.close(self.slave)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def resize_to(self, width, height, tell=True):
        """The terminal's size set as a terminal window's resize sets it; the kernel sends
        SIGWINCH to the program."""
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack('HHHH', height, width, 0, 0))
        if tell:
            self.screen.resize(height, width)

    def send(self, data):
        os.write(self.master, data)

    def pump(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:  # the program is gone and the terminal with it
            return False
        self.sent += data
        self.show(data)
        return bool(data)

    def show(self, data):
        """Shows what arrived as a terminal that keeps synchronized output does: an update begun
        with mode 2026 set shows only once it is ended, whole, however the kernel cut it into
        reads. Pyte knows no such mode, so an update is held back here until its end arrives."""
        pending = self.unshown + data
        begun = pending.rfind(b'\x1b[?2026h')
        ended = pending.rfind(b'\x1b[?2026l')
        shown = begun if begun > ended else len(pending)
        self.stream.feed(pending[:shown])
        self.unshown = pending[shown:]

    def wait_for(self, what, check):
        """Reads the screen until `check(self)` holds; fails after the deadline, naming `what`."""
        end = time.monotonic() + DEADLINE
        while not check(self):
            if time.monotonic() > end:
                raise AssertionError(f'the screen never showed {what}; it shows:\n' +
                                     '\n'.join(self.screen.display))
            self.pump(0.05)

    def wait_for_exit(self):
        """Reads everything the program writes until it ends. out: its status, as Popen has it
        (minus the signal that ended it)."""
        end = time.monotonic() + DEADLINE
        while self.process.poll() is None:
            if time.monotonic() > end:
                raise AssertionError('the program did not end')
            self.pump(0.05)
        while self.pump(0.05):
            pass
        # An update the program never ended shows as it stands.
        self.stream.feed(self.unshown)
        self.unshown = b''
        return self.process.returncode

    def text(self, row, column, width):
        return ''.join(self.screen.buffer[row][column + i].data for i in range(width))

    def char(self, row, column):
        return self.screen.buffer[row][column]

    def field(self, origin_row=0, origin_column=0):
        """The 100 × 50 cells read back from the half blocks: each cell's colour as pyte names
        it, upper cells from the foreground, lower ones from the background."""
        cells = []
        rows = [[None] * WIDTH for _ in range(2 * (HEIGHT - 3))]
        for row in range(HEIGHT - 3):
            for column in range(WIDTH):
                c = self.char(origin_row + FIELD_TOP + row, origin_column + column)
                if c.data == HALF_BLOCK:
                    upper, lower = c.fg, c.bg
                elif c.data == ' ':
                    upper = lower = c.bg
                else:
                    upper = lower = f'glyph {c.data!r}'
                rows[2 * row][column] = upper
                rows[2 * row + 1][column] = lower
        for row in rows:
            cells.extend(row)
        return cells

    def row_text(self, row):
        return self.screen.display[row]


def ring(cell):
    row, column = divmod(cell, WIDTH)
    return row in (0, 49) or column in (0, 99)

