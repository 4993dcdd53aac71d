"""What the terminal tests expect to see: the places of the controls on the terminal, and the
opening screen character by character. Written from what a player sees, not from the program's
tables, so that a wrong place in the program shows here."""

from ptyterm import FIELD_TOP, HALF_BLOCK, HEIGHT, WIDTH, ring

BLACK = '000000'
GREEN = '00ff00'
RED = 'ff0000'
YELLOW = 'ffff00'
# Orange in the 256-colour palette, as pyte names it: entry 208.
ORANGE_256 = 'ff8700'

START_MESSAGE = 'Push any arrow key to start the game!'
RESUME_MESSAGE = 'Push any arrow key to continue game!'
PAUSE_MESSAGE = 'Wait for a moment!'

# (row, first column, width, centred) of each label, and of "Continue".
TITLE = (0, 34, 30, True)
SCORE1 = (1, 6, 9, False)
SCORE2 = (1, 16, 8, False)
LEVEL1 = (1, 82, 8, False)
LEVEL2 = (1, 91, 7, False)
MESSAGE = (14, 21, 58, True)
COPY = (27, 2, 19, False)
WRITTEN = (27, 67, 32, False)
CONTINUE = (27, 37, 24, True)


def placed(place, text):
    """out: the characters of `place` when it shows `text`."""
    _, _, width, centred = place
    start = (width - len(text)) // 2 if centred else 0
    return (' ' * start + text).ljust(width)[:width]


def opening(field_colour=lambda cell: GREEN if ring(cell) else BLACK):
    """out: the opening screen as rows of (character, foreground, background), the foreground
    None where the character is a blank."""
    grid = [[(' ', None, BLACK) for _ in range(WIDTH)] for _ in range(HEIGHT)]
    for row in range(HEIGHT - 3):
        for column in range(WIDTH):
            upper = field_colour(2 * row * WIDTH + column)
            lower = field_colour((2 * row + 1) * WIDTH + column)
            grid[FIELD_TOP + row][column] = ((' ', None, upper) if upper == lower
                                             else (HALF_BLOCK, upper, lower))
    for place, text, colour in ((TITLE, 'GREVO', YELLOW), (MESSAGE, START_MESSAGE, ORANGE_256),
                                (COPY, '\u00a9 Grevo team', RED),
                                (WRITTEN, 'Made by the Grevo team', RED)):
        row, column, width, _ = place
        for i, c in enumerate(placed(place, text)):
            grid[row][column + i] = (c, None if c == ' ' else colour, BLACK)
    return grid


def differences(terminal, grid):
    """out: the characters of the terminal's screen that differ from `grid`, at most ten."""
    found = []
    for row in range(HEIGHT):
        for column in range(WIDTH):
            want = grid[row][column]
            got = terminal.char(row, column)
            same = got.data == want[0] and got.bg == want[2] and (want[1] is None or
                                                                  got.fg == want[1])
            if not same:
                found.append(f'({row}, {column}): want {want}, got {(got.data, got.fg, got.bg)}')
    return found[:10]
