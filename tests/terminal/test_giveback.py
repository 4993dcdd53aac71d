"""The terminal is given back on every way out of grevo-term: its settings exactly as `stty -g`
printed them before, and the modes, the cursor, the colours, the mouse's and the focus's reports
and the main screen restored by the program's last bytes, a signal that ends it raised again."""

import os
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

from ptyterm import Terminal, stty  # noqa: E402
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


if __name__ == '__main__':
    unittest.main()
