"""The measurement worker and the tray icon as the user meets them: the worker's start
lines, the drive and counter lines, hiding and showing from the tray, and an orderly end."""
import os
import re
import time
import unittest

from gaugelet_e2e import Gaugelet, main, viewable, wait_for, xdotool

# Away from Wine's own tray window at the top-left corner.
INI = "[Gaugelet]\r\nFPS=10\r\nPosX=400\r\nPosY=300\r\n"


class Worker(unittest.TestCase):
    def test_start_lines_drives_and_counters(self):
        with Gaugelet(ini=INI, name="start") as g:
            g.wait_window()
            g.wait_log(re.compile(r"^ add counter Z "), count=2)
            log = g.log_messages()
            i = log.index("Worker start")
            self.assertEqual(log[i + 1], " processors: %d" % os.cpu_count())
            worker = log[i:]
            self.assertEqual(worker.count("Drive C prepared (Fixed)"), 1)
            self.assertEqual(worker.count("Drive Z prepared (Fixed)"), 1)
            self.assertLess(worker.index("Drive C prepared (Fixed)"), worker.index("Drive Z prepared (Fixed)"))
            counters = [m for m in worker if m.startswith(" add counter ")]
            self.assertEqual(counters, [
                " add counter C [\\LogicalDisk(C:)\\Disk Read Bytes/sec]",
                " add counter C [\\LogicalDisk(C:)\\Disk Write Bytes/sec]",
                " add counter Z [\\LogicalDisk(Z:)\\Disk Read Bytes/sec]",
                " add counter Z [\\LogicalDisk(Z:)\\Disk Write Bytes/sec]",
            ])
            # Wine's per-processor counters cannot be added: the kernel's times serve every slot.
            self.assertIn(" processor source: kernel times", worker)
            # Every drive line comes before the first counter line.
            last_drive = max(k for k, m in enumerate(worker) if m.startswith("Drive "))
            self.assertLess(last_drive, worker.index(counters[0]))

            g.key("F12")
            self.assertEqual(g.wait_exit(), 0)
        log = g.log_messages()
        self.assertIn("Worker terminate", log)
        self.assertIn("Worker end", log)
        # The worker ended before the log was closed, after the stop request.
        self.assertLess(log.index("Worker terminate"), log.index("Worker end"))
        self.assertEqual(log[-1], "Worker end")

    def test_tray_click_hides_and_shows(self):
        with Gaugelet(ini=INI, name="tray") as g:
            wid = g.wait_window()
            g.wait_log("Worker start")
            trays = []
            wait_for(lambda: trays.extend(
                w for w in xdotool("search", "--name", "^Wine System Tray$", check=False).split() if viewable(w))
                or trays)
            self.assertTrue(trays, "Wine's tray window never appeared")
            x, y, _, h = g.geometry(trays[0])
            # The first (and only) icon sits at the tray window's left end.
            g.click(x + h // 2, y + h // 2)
            g.wait_log("visible: yes")
            self.assertTrue(wait_for(lambda: not viewable(wid)), "the main window stayed on screen")
            g.click(x + h // 2, y + h // 2)
            g.wait_log("visible: no")
            self.assertTrue(wait_for(lambda: viewable(wid)), "the main window did not come back")
            g.key("F12")
            self.assertEqual(g.wait_exit(), 0)

    def test_letter_keys_switch_and_save_options(self):
        with Gaugelet(ini=INI + "CloseByESC=0\r\n", name="keys") as g:
            g.wait_window()
            g.wait_log("Worker start")
            g.key("t", "b", "f", "Escape")
            saved = g.wait_ini(lambda data: all(k in data.decode("ascii")
                                                for k in ("AlwaysOnTop=0", "DrawBorder=0", "FitToDesktop=0")))
            self.assertIsNotNone(saved, (g.ini_bytes_or_none() or b"").decode("ascii"))
            time.sleep(1)
            self.assertIsNone(g.proc.poll(), "Escape closed the window although CloseByESC is off")
            g.key("F12")
            self.assertEqual(g.wait_exit(), 0)


if __name__ == "__main__":
    main()
