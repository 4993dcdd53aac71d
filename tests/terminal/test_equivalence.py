"""One game, the window and the terminal: the equivalence test's scripted game played on the
desktop window and on the terminal front end leaves the same 5000 cell colours, the same
captions and the same button at every checkpoint, and the terminal's screen, read back through
pyte from the bytes it was sent, shows exactly those cells and captions."""

import json
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))

import pyte  # noqa: E402
from ptyterm import HALF_BLOCK, HEIGHT, WIDTH  # noqa: E402


def replay(program, work):
    os.makedirs(work, exist_ok=True)
    subprocess.run([program, os.environ['GREVO_SCRIPT'], work], check=True, timeout=300,
                   capture_output=True)
    with open(os.path.join(work, 'checkpoints.json')) as f:
        return json.load(f)


def screen_of(path):
    screen = pyte.Screen(WIDTH, HEIGHT)
    with open(path, 'rb') as f:
        pyte.ByteStream(screen).feed(f.read())
    return screen


def cells_of(screen, top):
    cells = [''] * (2 * WIDTH * (HEIGHT - 3))
    for row in range(HEIGHT - 3):
        for column in range(WIDTH):
            c = screen.buffer[top + row][column]
            upper, lower = (c.fg, c.bg) if c.data == HALF_BLOCK else (c.bg, c.bg)
            cells[2 * row * WIDTH + column] = upper
            cells[(2 * row + 1) * WIDTH + column] = lower
    return cells


def text_at(screen, place):
    return ''.join(screen.buffer[place['row']][place['column'] + i].data
                   for i in range(place['width']))


def placed(place, text):
    start = (place['width'] - len(text)) // 2 if place['centred'] else 0
    return (' ' * start + text).ljust(place['width'])[:place['width']]


class Equivalence(unittest.TestCase):
    def test_the_scripted_game_looks_the_same_on_the_window_and_the_terminal(self):
        work = os.environ['GREVO_WORK']
        window = replay(os.environ['GREVO_QT_REPLAY'], os.path.join(work, 'window'))
        terminal_work = os.path.join(work, 'terminal')
        terminal = replay(os.environ['GREVO_TERM_REPLAY'], terminal_work)
        with open(os.path.join(terminal_work, 'layout.json')) as f:
            layout = json.load(f)
        self.assertEqual(len(terminal), len(window), 'both passed every checkpoint')
        self.assertGreater(len(window), 5)
        for n, (want, got) in enumerate(zip(window, terminal)):
            what = f'checkpoint {n}'
            self.assertEqual(got['labels'], want['labels'], f'{what}: the captions')
            self.assertEqual(got['button'], want['button'], f'{what}: "Continue" shown')
            self.assertEqual(got['cells'], want['cells'], f'{what}: the cell store')

            screen = screen_of(os.path.join(terminal_work, f'checkpoint-{n}.ans'))
            shown = cells_of(screen, layout['field_top'])
            message = layout['labels']['Lblohje']
            covered = (set(range(2 * (message['row'] - layout['field_top']) * WIDTH,
                                 2 * (message['row'] - layout['field_top'] + 1) * WIDTH))
                       if want['labels']['Lblohje']['shown'] else set())
            cells = want['cells']
            wrong = [i for i in range(len(shown)) if i not in covered
                     and shown[i] != cells[6 * i:6 * i + 6]]
            self.assertEqual(wrong[:5], [], f'{what}: the cells on the screen')
            for name, label in want['labels'].items():
                place = layout['labels'][name]
                on_screen = text_at(screen, place)
                if label['shown']:
                    self.assertEqual(on_screen, placed(place, label['text']), f'{what}: {name}')
                elif name != 'Lblohje':
                    self.assertEqual(on_screen.strip(), '', f'{what}: {name} hidden')
                else:
                    self.assertTrue(set(on_screen) <= {' ', HALF_BLOCK},
                                    f'{what}: the field where the message was')
            button = layout['button']
            self.assertEqual(text_at(screen, button).strip(),
                             button['caption'] if want['button'] else '', f'{what}: the button')


if __name__ == '__main__':
    unittest.main()
