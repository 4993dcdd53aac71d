"""The terminal is given back on every way out of grevo-term: its settings exactly as `stty -g`
printed them before, and the modes, the cursor, the colours, the mouse's and the focus's reports
and the main screen restored by the program's last bytes, a signal that ends it raised again."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))

from ptyterm import DEADLINE, Terminal, stty  # noqa: E402
from screens import TITLE, placed  # noqa: E402

PROGRAM = os.environ['GREVO_TERM']


def capability(name):
    return subprocess.run(['tput', '-T', 'xterm-256color', name], capture_output=True,
                          check=True).stdout


class GiveBack(unittest.TestCase):
    def test_every_way_out_gives_the_terminal_back(self):
        ways = (
            ('q', lambda t: t.send(b'q'), 0),
            ('Ctrl-C', lambda t: t.send(b'\x03'), 0),
            ('SIGTERM', lambda t: t.process.send_signal(signal.SIGTERM), -signal.SIGTERM),
            ('SIGHUP, the SSH link dropped', lambda t: t.process.send_signal(signal.SIGHUP),
             -signal.SIGHUP),
            ('SIGQUIT', lambda t: t.process.send_signal(signal.SIGQUIT), -signal.SIGQUIT),
            ('SIGSEGV', lambda t: t.process.send_signal(signal.SIGSEGV), -signal.SIGSEGV),
            ('SIGABRT', lambda t: t.process.send_signal(signal.SIGABRT), -signal.SIGABRT),
        )
        given_back = [b'\x1b[?1004l', b'\x1b[?1006l', b'\x1b[?1000l', capability('rmkx'),
                      b'\x1b[0m', capability('cnorm'), capability('rmcup')]
        for what, end, status in ways:
            with self.subTest(what), Terminal([PROGRAM]) as t:
                t.wait_for('the title', lambda t: t.text(*TITLE[:3]) == placed(TITLE, 'GREVO'))
                t.send(b'\x1b[C')  # in play, the tick running
                t.wait_for('the score', lambda t: t.text(1, 6, 7) == 'Score :')
                self.assertNotEqual(stty(t.slave), t.before, 'the game had the terminal raw')
                end(t)
                self.assertEqual(t.wait_for_exit(), status)
                self.assertEqual(stty(t.slave), t.before)
                tail = t.sent[t.sent.rindex(b'\x1b[?2026l') + 8:]
                self.assertEqual(tail, b''.join(given_back))


class Shell:
    """An interactive shell with job control in a tmux of its own, 100 × 28: where Ctrl-Z stops
    a job and `fg` brings it back, as a player's shell does."""

    def __init__(self, work):
        self.socket = os.path.join(work, 'tmux')
        self.tmux('new-session', '-d', '-x', '100', '-y', '28', 'env', 'PS1=$ ', 'LANG=C.UTF-8',
                  'LC_ALL=C.UTF-8', 'TERM=xterm-256color', 'bash', '--norc', '--noprofile', '-i')

    def tmux(self, *arguments):
        return subprocess.run(['tmux', '-S', self.socket, *arguments], capture_output=True,
                              text=True, check=True, timeout=60).stdout

    def type(self, *keys):
        self.tmux('send-keys', *keys)

    def wait_for(self, what, check):
        end = time.monotonic() + DEADLINE
        while True:
            screen = self.tmux('capture-pane', '-p')
            if check(screen):
                return screen
            if time.monotonic() > end:
                raise AssertionError(f'tmux never showed {what}; it shows:\n{screen}')
            time.sleep(0.05)

    def close(self):
        subprocess.run(['tmux', '-S', self.socket, 'kill-server'], capture_output=True)


class Stop(unittest.TestCase):
    def test_ctrl_z_gives_the_terminal_back_and_fg_redraws_it_held(self):
        # The invariant: Ctrl-Z holds the game, gives the terminal back as it was and stops the
        # program; `fg` draws the whole screen again with the game held, and the arrow plays on.
        os.makedirs(os.environ['GREVO_WORK'], exist_ok=True)
        with tempfile.TemporaryDirectory(dir=os.environ['GREVO_WORK']) as work:
            shell = Shell(work)
            try:
                settings = os.path.join(work, 'settings')
                shell.type(f'stty -g > {settings}.before; {PROGRAM}', 'Enter')
                shell.wait_for('the title', lambda s: 'GREVO' in s)
                shell.type('Right')
                shell.wait_for('play', lambda s: 'Score :' in s)
                shell.type('C-z')
                shell.wait_for('the stopped job', lambda s: 'Stopped' in s)
                shell.type(f'stty -g > {settings}.stopped; echo saved', 'Enter')
                shell.wait_for('the settings saved', lambda s: '\nsaved' in s)
                with open(f'{settings}.before') as a, open(f'{settings}.stopped') as b:
                    self.assertEqual(b.read(), a.read(), 'stty -g while stopped')
                shell.type('fg', 'Enter')
                shell.wait_for('the game held, whole',
                               lambda s: 'GREVO' in s and 'continue game!' in s and 'Level :' in s)
                shell.type('Down')
                shell.wait_for('play again', lambda s: 'continue game!' not in s)
                shell.type('q')
                shell.wait_for('the shell back', lambda s: s.rstrip().endswith('$'))
            finally:
                shell.close()


if __name__ == '__main__':
    unittest.main()
