"""Where grevo-term cannot run, it says why in one exact line on standard error and ends with
status 2, leaving the terminal untouched: no terminal, TERM unset, dumb or unknown, a locale
that cannot show the half blocks."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

from ptyterm import Terminal, environment, stty  # noqa: E402

PROGRAM = os.environ['GREVO_TERM']


class Surroundings(unittest.TestCase):
    def test_no_terminal_is_one_line_and_status_two(self):
        for what, stdin, stdout in (('both piped', subprocess.PIPE, subprocess.PIPE),
                                    ('output piped', None, subprocess.PIPE)):
            with self.subTest(what):
                done = subprocess.run([PROGRAM], stdin=stdin, stdout=stdout,
                                      stderr=subprocess.PIPE, env=environment(), timeout=60)
                self.assertEqual(done.stderr,
                                 b'grevo-term: standard input and output must be a terminal\n')
                self.assertEqual(done.returncode, 2)

    def test_a_terminal_it_cannot_use_is_one_line_and_status_two(self):
        cases = (
            ('TERM unset', dict(TERM=None),
             "TERM is not set, so the terminal's kind is unknown"),
            ('TERM=dumb', dict(TERM='dumb'), "the terminal 'dumb' cannot place the cursor"),
            ('no terminfo entry', dict(TERM='no-such-terminal'),
             "TERM 'no-such-terminal' has no terminfo entry"),
            ('a locale without UTF-8', dict(LANG='C', LC_ALL='C'),
             "the locale's character set ANSI_X3.4-1968 cannot show the field's half blocks; "
             "a UTF-8 locale can (such as LC_ALL=C.UTF-8)"),
        )
        for what, changes, line in cases:
            with self.subTest(what), Terminal([PROGRAM], env=environment(**changes),
                                              stderr=subprocess.PIPE) as t:
                self.assertEqual(t.wait_for_exit(), 2)
                self.assertEqual(t.process.stderr.read(), f'grevo-term: {line}\n'.encode())
                self.assertEqual(t.sent, b'', 'nothing written to the terminal')
                self.assertEqual(stty(t.slave), t.before)

    def test_help_and_version_answer_as_the_desktop_programs_do(self):
        done = subprocess.run([PROGRAM, '--version'], capture_output=True, timeout=60)
        self.assertRegex(done.stdout, rb'^grevo-term [0-9]+\.[0-9]+\.[0-9]+\n$')
        done = subprocess.run([PROGRAM, '--help'], capture_output=True, timeout=60)
        self.assertTrue(done.stdout.startswith(b'Usage: grevo-term\n'))
        done = subprocess.run([PROGRAM, '-platform', 'xcb'], capture_output=True, timeout=60)
        self.assertEqual(done.stderr,
                         b"grevo-term: unknown option '-platform'; see grevo-term --help\n")
        self.assertEqual(done.returncode, 2)


if __name__ == '__main__':
    unittest.main()
