"""What a player sees of grevo-term on a terminal, read back cell by cell with colours: the
opening screen, the line and the score after an arrow, a crash and "Continue" by Enter and by a
click, a level's end and its pause, a terminal too small and then resized, and the focus lost
and back."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import screens  # noqa: E402
from ptyterm import FIELD_TOP, Terminal  # noqa: E402
from screens import (BLACK, CONTINUE, GREEN, LEVEL1, LEVEL2, MESSAGE, PAUSE_MESSAGE,  # noqa: E402
                     RED, RESUME_MESSAGE, SCORE1, SCORE2, START_MESSAGE, TITLE, placed)

PROGRAM = os.environ['GREVO_TERM']
LEVEL_PROGRAM = os.environ['GREVO_TERM_LEVEL']
START_CELL = 24 * 100 + 15


def shows(place, text, origin=(0, 0)):
    return lambda t: (t.text(place[0] + origin[0], place[1] + origin[1], place[2])
                      == placed(place, text))


def score(t):
    digits = t.text(*SCORE2[:3]).strip()
    return int(digits) if digits.isdigit() else None


def opened(t, origin=(0, 0)):
    return shows(TITLE, 'GREVO', origin)(t) and shows(MESSAGE, START_MESSAGE, origin)(t)


def crashed(origin):
    def check(t):
        field = t.field(*origin)
        return (shows(CONTINUE, 'Continue', origin)(t) and GREEN not in field
                and field[0] == RED)
    return check


def new_game(origin):
    def check(t):
        field = t.field(*origin)
        return (not shows(CONTINUE, 'Continue', origin)(t) and RED not in field
                and field[0] == GREEN)
    return check


class Screens(unittest.TestCase):
    def test_the_opening_screen_is_the_windows_layout_in_characters(self):
        # The invariant: every one of the 2800 characters shows what the window shows at load,
        # the field's cells in their own colours, the labels in their places and colours.
        with Terminal([PROGRAM]) as t:
            t.wait_for('the opening screen', opened)
            self.assertEqual(screens.differences(t, screens.opening()), [])

    def test_an_arrow_starts_the_line_and_each_tick_draws_one_cell_and_the_score(self):
        # The invariant: n ticks after an arrow, the score reads n and the n cells right of the
        # start are green, the next one not yet; the score labels show, the message has gone.
        with Terminal([PROGRAM]) as t:
            t.wait_for('the opening screen', opened)
            t.send(b'\x1b[C')

            def line_and_score_agree(t):
                n = score(t)
                if n is None or n < 5:
                    return False
                cells = t.field()
                return (all(cells[START_CELL + i] == GREEN for i in range(1, n + 1))
                        and cells[START_CELL + n + 1] != GREEN)

            t.wait_for('five ticks of the line, each with its score', line_and_score_agree)
            for place, text in ((SCORE1, 'Score :'), (LEVEL1, 'Level :'), (LEVEL2, ' 1')):
                self.assertEqual(t.text(*place[:3]), placed(place, text))
            self.assertNotIn('Push', t.row_text(MESSAGE[0]))
            self.assertEqual(t.sent.count(b'\x1b[2J'), 1, 'the screen cleared once, at the start')
            self.assertEqual(t.sent.count(b'\x1b[?2026h'), t.sent.count(b'\x1b[?2026l'))

    def test_a_crash_turns_the_green_red_and_continue_starts_a_new_game(self):
        # The invariant: after the crash every green cell is red and "Continue" shows as a
        # button in its place; Enter, or a click on it, starts a new game with the ring green. On
        # a larger terminal the picture is centred and the click finds the button there.
        def click(origin):
            row, column, width, _ = CONTINUE
            return (f'\x1b[<0;{origin[1] + column + width // 2 + 1};'
                    f'{origin[0] + row + 1}M').encode()

        for way, size, origin, press in (
                ('Enter', (100, 28), (0, 0), b'\r'),
                ('a click', (100, 28), (0, 0), click((0, 0))),
                ('a click on a larger terminal', (121, 33), (2, 10), click((2, 10)))):
            with self.subTest(way), Terminal([PROGRAM], width=size[0], height=size[1]) as t:
                t.wait_for('the opening screen', lambda t: opened(t, origin))
                t.send(b'\x1bOD')  # left, in the application cursor mode's encoding
                t.wait_for('the wreck and "Continue"', crashed(origin))
                row, column, width, _ = CONTINUE
                button = t.char(origin[0] + row, origin[1] + column + width // 2)
                # The light grey of a button's face, in the 256-colour palette.
                self.assertEqual((button.fg, button.bg), ('000000', 'afafaf'),
                                 'the button keeps a face of its own')
                t.send(press)
                t.wait_for('a new game', new_game(origin))

    def test_a_level_ends_in_the_pause_and_the_next_waits_for_an_arrow(self):
        # The invariant: after 1000 advances the field is back to its ring, the level reads 2 and
        # the message says to wait; two seconds later it asks for an arrow, and nothing runs.
        with Terminal([LEVEL_PROGRAM]) as t:
            t.wait_for('the pause after level 1',
                       lambda t: shows(LEVEL2, ' 2')(t) and shows(MESSAGE, PAUSE_MESSAGE)(t))
            self.assertEqual(t.text(*SCORE2[:3]), placed(SCORE2, ' 1000'))
            field = t.field()
            inside = [c for i, c in enumerate(field) if not screens.ring(i)]
            covered = set(range(24 * 100, 26 * 100))  # under the message line
            self.assertTrue(all(c == BLACK for i, c in enumerate(field)
                                if not screens.ring(i) and i not in covered), inside[:5])
            t.wait_for('the end of the pause', shows(MESSAGE, RESUME_MESSAGE))
            self.assertEqual(t.text(*SCORE2[:3]), placed(SCORE2, ' 1000'))

    def test_a_terminal_too_small_holds_the_game_and_says_what_it_needs(self):
        # The invariant: too small, one centred line names the size needed and the size there
        # is, and the game holds; large enough again, the whole screen comes back, still held.
        line = 'Grevo needs a terminal of 100 \u00d7 28 characters; this one has {} \u00d7 {}.'
        with Terminal([PROGRAM], width=80, height=24) as t:
            t.wait_for('the line at 80 × 24', lambda t: line.format(80, 24) in t.row_text(12))
            self.assertEqual(t.row_text(12).index('G'), (80 - len(line.format(80, 24))) // 2)
            t.resize_to(100, 28)
            t.wait_for('the opening screen', opened)
            self.assertEqual(screens.differences(t, screens.opening()), [])

            t.send(b'\x1b[C')
            t.wait_for('play', lambda t: (score(t) or 0) >= 3)
            t.resize_to(99, 28)
            t.wait_for('the line at 99 × 28', lambda t: line.format(99, 28) in t.row_text(14))
            t.resize_to(100, 28)
            t.wait_for('the game held, whole', lambda t: shows(MESSAGE, RESUME_MESSAGE)(t)
                       and shows(TITLE, 'GREVO')(t))
            held = score(t)
            t.send(b'\x1b[C')
            t.wait_for('play again', lambda t: (score(t) or 0) > held)

    def test_the_game_holds_when_the_terminal_loses_the_focus(self):
        # The invariant: a focus-out report holds a running line where it stands; the focus
        # back changes nothing; the next arrow plays on.
        with Terminal([PROGRAM]) as t:
            t.wait_for('the opening screen', opened)
            self.assertIn(b'\x1b[?1004h', t.sent, 'focus reports asked for')
            t.send(b'\x1b[C')
            t.wait_for('play', lambda t: (score(t) or 0) >= 3)
            t.send(b'\x1b[O')
            t.wait_for('the hold', shows(MESSAGE, RESUME_MESSAGE))
            held = score(t)
            t.send(b'\x1b[I')
            t.send(b'\x1b[B')
            t.wait_for('play again', lambda t: (score(t) or 0) > held)
            self.assertEqual(t.field()[START_CELL + held + 100], GREEN, 'turned down')
            self.assertEqual(FIELD_TOP, 2)


if __name__ == '__main__':
    unittest.main()
