"""The gauges on the screen: window height from the layout, box fill, border, needles, debug overlay."""
import math
import re
import time
import unittest

import subprocess

from gaugelet_e2e import Gaugelet, main, run

X0, Y0, WIDTH, COLUMNS = 300, 100, 400, 4  # clear of the tray window at the top left
BOX = WIDTH // COLUMNS
FILL = (10, 10, 10)
BORDER = (64, 64, 64)
LIGHT_GREY = (192, 192, 192)


def ini(debug, border):
    return ("[Gaugelet]\r\nFPS=10\r\nPosX=%d\r\nPosY=%d\r\nWindowWidth=%d\r\nColumnCount=%d\r\n"
            "DebugMode=%d\r\nDrawBorder=%d\r\n" % (X0, Y0, WIDTH, COLUMNS, debug, border))


def close(a, b, tolerance=8):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class Screen:
    """The pixels of one screenshot, read once."""

    def __init__(self, png):
        out = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], check=True, stdout=subprocess.PIPE).stdout
        self.data = out
        self.width = int(run(["identify", "-format", "%w", png]).stdout)

    def __call__(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])


class Layout:
    """What the program reported about this machine, and the boxes it implies."""

    def __init__(self, g):
        self.processors = int(g.wait_log(re.compile(r"^ processors: \d+$"))[0].split()[-1])
        log = g.log_messages()
        # The default list holds every fixed drive decided at start.
        self.drives = len([m for m in log if re.match(r"^Drive: 4\d\d\(Drive\([A-Z]\)\)$", m)])
        self.order = [int(m.split(": ")[1].split("(")[0]) for m in log if m.startswith("見つからないので追加: ")]
        self.core_boxes = -(-self.processors // 4)
        self.meter_count = 1 + self.core_boxes + 1 + 2 + 2 * self.drives
        self.rows = -(-self.meter_count // COLUMNS)
        self.height = BOX * self.rows + 2

    def boxes_of(self, meter_id):
        """Indexes of the full boxes of a meter in the default order."""
        sizes = {100: 1, 101: self.core_boxes, 200: 1, 300: 2}
        index = 0
        for mid in self.order:
            n = sizes.get(mid, 2)
            if mid == meter_id:
                return list(range(index, index + n))
            index += n
        return []


def origin(index):
    return X0 + (index % COLUMNS) * BOX, Y0 + (index // COLUMNS) * BOX


def needle_colours(screen, index):
    """Colours met on a circle of half the gauge's radius: only the needle crosses it."""
    left, top = origin(index)
    R = BOX * 0.48
    cx, cy = left + BOX / 2, top + BOX * 0.7
    found = []
    for step in range(720):
        a = math.radians(step / 2)
        found.append(screen(int(round(cx + 0.5 * R * math.cos(a))), int(round(cy + 0.5 * R * math.sin(a)))))
    return found


class Gauges(unittest.TestCase):
    def test_layout_height_fill_border_and_needles(self):
        with Gaugelet(ini=ini(debug=0, border=1), name="gauges") as g:
            wid = g.wait_window()
            layout = Layout(g)
            g.wait_log(" meterCount=%d, vCount=%d, boxSize=%d" % (layout.meter_count, layout.rows, BOX))
            time.sleep(3)  # a few frames at FPS 10
            self.assertEqual(g.geometry(wid), (X0, Y0, WIDTH, layout.height))
            screen = Screen(g.screenshot())

            for index in range(layout.meter_count):
                left, top = origin(index)
                with self.subTest(box=index):
                    # Top right of every box lies outside the rim of a full gauge and of
                    # a quarter gauge alike, where no needle reaches: the meter's fill.
                    self.assertEqual(screen(left + int(BOX * 0.9), top + int(BOX * 0.1)), FILL)
                    # Wine draws the one-unit border on the box's last column and row.
                    self.assertEqual(screen(left + BOX - 1, top + BOX // 2), BORDER)
                    self.assertEqual(screen(left + BOX // 2, top + BOX - 1), BORDER)

            # The network and drive gauges stand near 0 here: light grey needles.
            for index in layout.boxes_of(300) + [i for i in range(layout.meter_count)
                                                 if i >= layout.boxes_of(300)[-1] + 1]:
                with self.subTest(needle=index):
                    self.assertTrue(any(close(c, LIGHT_GREY) for c in needle_colours(screen, index)))

    def test_debug_mode_adds_200_pixels_and_the_overlay_below_the_last_row(self):
        with Gaugelet(ini=ini(debug=1, border=0), name="debug") as g:
            wid = g.wait_window()
            layout = Layout(g)
            time.sleep(3)
            self.assertEqual(g.geometry(wid), (X0, Y0, WIDTH, layout.height + 200))
            screen = Screen(g.screenshot())
            self.assertEqual(screen(X0 + BOX - 1, Y0 + BOX // 2), FILL)  # no border

            top = Y0 + layout.rows * BOX  # the overlay starts 4 units below the last row
            text = [(x, y) for y in range(top, top + 100) for x in range(X0, X0 + 300)
                    if close(screen(x, y), LIGHT_GREY, 40)]
            self.assertGreater(len(text), 100)
            self.assertGreaterEqual(min(y for _, y in text), top + 4)
            self.assertLessEqual(min(x for x, _ in text), X0 + 8)
            # Nothing but the clear colour between the grid and the overlay's first line.
            self.assertTrue(all(screen(x, top + 1) == FILL for x in range(X0, X0 + WIDTH)))


if __name__ == "__main__":
    main()
