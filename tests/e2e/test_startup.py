"""The program as a user first meets it: start in an empty folder, log, window, INI, F12."""
import re
import unittest

from gaugelet_e2e import Gaugelet, main

INT_KEYS = ["WindowWidth", "WindowHeight", "PosX", "PosY", "ConfigDlgPosX", "ConfigDlgPosY", "FPS",
            "TrafficMax", "DebugMode", "CloseByESC", "AlwaysOnTop", "FitToDesktop", "DrawBorder", "ColumnCount"]


class FirstStart(unittest.TestCase):
    def test_first_start_logs_shows_saves_and_ends_on_f12(self):
        g = Gaugelet(name="first")
        with g:
            wid = g.wait_window()
            x, y, width, _ = g.geometry(wid)
            self.assertEqual((x, y, width), (0, 0, 300))

            g.wait_log("ini file load: done")
            log = g.log_messages()
            start = log.index("ini file load: start")
            done = log.index("ini file load: done")
            reads = [m for m in log[start:done] if m.startswith("READ ")]
            self.assertEqual([re.match(r"READ (\w+) = ", m).group(1) for m in reads], INT_KEYS)
            self.assertIn("READ WindowWidth = 300", reads)
            self.assertIn("READ ConfigDlgPosX = 2147483647", reads)

            # The first size or move notice saves; the keys come in the order of the record.
            data = g.wait_ini(bool)
            self.assertIsNotNone(data, "no Gaugelet.ini was written")
            text = data.decode("ascii")
            self.assertTrue(text.startswith("[Gaugelet]\r\nWindowWidth=300\r\n"), text[:80])
            keys = [line.split("=", 1)[0] for line in text.split("\r\n")[1:] if "=" in line]
            self.assertEqual(keys[:14], INT_KEYS)

            g.key("F12")
            self.assertEqual(g.wait_exit(), 0)

        # A second start appends to the same log.
        first_lines = len(g.log_messages())
        g2 = Gaugelet(name="first", fresh=False)
        with g2:
            g2.wait_window()
            g2.key("F12")
            self.assertEqual(g2.wait_exit(), 0)
        log = g2.log_messages()
        self.assertGreater(len(log), first_lines)
        self.assertEqual(log.count("ini file load: start"), 2)
        self.assertTrue(g2.log_bytes().startswith(b"\xef\xbb\xbf"))
        self.assertEqual(g2.log_bytes().count(b"\xef\xbb\xbf"), 1)

    def test_folder_path_longer_than_260_characters(self):
        # The log and the settings land beside the executable however deep it lies.
        deep = "/".join(["d" * 120] * 3)
        g = Gaugelet(name=deep)
        self.assertGreater(len(g.exe), 300)
        with g:
            g.wait_window()
            g.wait_log("ini file load: done")
            self.assertIsNotNone(g.wait_ini(bool), "no Gaugelet.ini beside the executable")
            g.key("F12")
            self.assertEqual(g.wait_exit(), 0)


if __name__ == "__main__":
    main()
