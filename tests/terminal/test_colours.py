"""grevo-term's colours follow what the terminal says it has: 24-bit with COLORTERM, the
256-colour palette from a 256-colour terminfo entry (as over SSH, where COLORTERM rarely
arrives), the 16 colours of the Linux console, and with NO_COLOR glyphs alone."""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import screens  # noqa: E402
from ptyterm import FIELD_TOP, Terminal, environment  # noqa: E402
from screens import MESSAGE, START_MESSAGE, TITLE, placed  # noqa: E402

PROGRAM = os.environ['GREVO_TERM']
SGR = re.compile(rb'\x1b\[([0-9;]*)m')


def opened(t):
    return (t.text(*TITLE[:3]) == placed(TITLE, 'GREVO')
            and t.text(*MESSAGE[:3]) == placed(MESSAGE, START_MESSAGE))


def sgr_parameters(sent):
    return {p for m in SGR.finditer(sent) for p in m.group(1).split(b';')}


class Colours(unittest.TestCase):
    def test_each_depth_shows_the_games_colours_as_near_as_it_can(self):
        # The invariant: the ring, the title and the message come in the depth's own colours:
        # exact at 24 bits, exact but orange at 256, the console's at 16 (where pyte names bright
        # yellow and dark yellow alike, so the colours set are read from the bytes too).
        cases = (
            ('24-bit', dict(COLORTERM='truecolor'), '00ff00', 'ffff00', 'ff8000',
             {b'2', b'255', b'128'}),
            ('256 colours over SSH', {}, '00ff00', 'ffff00', 'ff8700', {b'5', b'46', b'226', b'208'}),
            ('the Linux console', dict(TERM='linux'), 'green', 'brown', 'brown',
             {b'102', b'92', b'93', b'33', b'40'}),
        )
        for what, changes, green, yellow, orange, parameters in cases:
            with self.subTest(what), Terminal([PROGRAM], env=environment(**changes)) as t:
                t.wait_for('the opening screen', opened)
                self.assertEqual(t.char(FIELD_TOP, 0).bg, green, 'the ring')
                self.assertEqual(t.char(FIELD_TOP, 5).fg, green, 'the ring, upper half')
                self.assertEqual(t.char(*TITLE[:2]).bg, 'black' if green == 'green' else '000000')
                title = t.row_text(0).index('G')
                self.assertEqual(t.char(0, title).fg, yellow)
                message = t.row_text(MESSAGE[0]).index('P')
                self.assertEqual(t.char(MESSAGE[0], message).fg, orange)
                self.assertLessEqual(parameters, sgr_parameters(t.sent))

    def test_no_color_keeps_the_cells_apart_by_glyphs_alone(self):
        # The invariant: with NO_COLOR no colour is ever set; the wall is solid half blocks, the
        # head and the trail and the wreck each have a glyph of their own.
        with Terminal([PROGRAM], env=environment(NO_COLOR='1', COLORTERM='truecolor')) as t:
            t.wait_for('the opening screen', opened)
            self.assertEqual(t.text(FIELD_TOP, 0, 3), '\u2588\u2580\u2580', 'the ring')
            self.assertEqual(t.text(FIELD_TOP + 24, 98, 2), '\u2584\u2588')
            self.assertEqual(t.text(FIELD_TOP + 5, 1, 5), '     ', 'empty cells')
            t.send(b'\x1b[C')
            # Row 24 is the upper half of the field's 13th row of characters.
            row = FIELD_TOP + 12
            t.wait_for('the line and its head',
                       lambda t: t.text(row, 16, 4) == '\u2580\u2580\u2580@')
            t.send(b'\x1b[D')  # back into the trail
            t.wait_for('the wreck', lambda t: t.text(row, 16, 3) == 'xxx')
            self.assertLessEqual(sgr_parameters(t.sent), {b'', b'0', b'7', b'27'},
                                 'no colour set, only the button in inverse')


if __name__ == '__main__':
    unittest.main()
