"""The meter list in Gaugelet.ini: the first start writes this machine's default list
(C: and Z: are the fixed drives under Wine) in its exact form, and a user's own list
of twelve entries survives restarts unchanged."""
import unittest

from gaugelet_e2e import Gaugelet, main

GREY = 657930


def entry(meter_id, enable=1, color=GREY):
    return ('        {\\n            "id": %d,\\n            "enable": %d,\\n            "backgroundColor": %d\\n        }'
            % (meter_id, enable, color))


def meters_value(entries):
    """The one-line JSON that the program writes for a list of (id, enable, colour)."""
    return '{\\n    "meters": [\\n' + ',\\n'.join(entry(*e) for e in entries) + '\\n    ]\\n}'


def meter_line(ini_text):
    lines = [l for l in ini_text.split("\r\n") if l.startswith("MeterConfigs=")]
    return lines[0][len("MeterConfigs="):] if lines else None


def wait_saved(g, timeout=30):
    """Waits for the first save (it writes every key, WindowWidth among them)."""
    data = g.wait_ini(lambda data: b"WindowWidth=" in data and b"MeterConfigs=" in data, timeout)
    if data is None:
        raise AssertionError("Gaugelet.ini was never saved; it holds %r" % g.ini_bytes_or_none())
    return data.decode("ascii")


# Windows at x=400 stay clear of Wine's tray window; FPS 10 keeps the software rasteriser cheap.
BASE_INI = "[Gaugelet]\r\nPosX=400\r\nPosY=100\r\nFPS=10\r\n"


class MeterListFile(unittest.TestCase):
    def test_first_start_writes_the_default_list_of_this_machine(self):
        g = Gaugelet(ini=BASE_INI, name="first")
        with g:
            g.wait_window()
            text = wait_saved(g)
            g.key("F12")
            self.assertEqual(g.wait_exit(), 0)

        defaults = [(100,), (200,), (101,), (300,), (403,), (426,)]
        self.assertEqual(meter_line(text), meters_value(defaults))
        self.assertTrue(text.endswith("ColumnCount=2\r\nMeterConfigs=" + meters_value(defaults) + "\r\n"), text[-120:])
        self.assertEqual(len(meter_line(text)), 27 + 112 * 6)

        log = g.log_messages()
        start, done = log.index("ini file load: start"), log.index("ini file load: done")
        self.assertEqual(log[start + 15:done], [
            "Drive: 403(Drive(C))", "Drive: 426(Drive(Z))",
            "見つからないので追加: 100(CPU)", "見つからないので追加: 200(Memory)", "見つからないので追加: 101(Core)",
            "見つからないので追加: 300(Network)", "見つからないので追加: 403(Drive(C))",
            "見つからないので追加: 426(Drive(Z))"])
        self.assertFalse(any(m.startswith("MeterConfigs -> ") for m in log))

    def test_twelve_entry_list_survives_restarts(self):
        # Custom order and colours, the two drives of this machine and absent ones, one hidden Network.
        twelve = [(426, 1, 0x102030), (300, 0, 0xFF0000), (100, 1, 0x00FF00), (403, 1, 0x0000FF),
                  (101, 1, 0xFFFFFF), (200, 1, 0), (404, 1, GREY), (405, 0, 0x123456),
                  (406, 1, 0x654321), (407, 1, 0x111111), (408, 0, 0x222222), (409, 1, 4294967295)]
        value = meters_value(twelve)
        self.assertGreater(len(value), 1023)
        ini = BASE_INI + "MeterConfigs=" + value + "\r\n"
        for run in range(2):
            g = Gaugelet(ini=ini if run == 0 else None, name="twelve", fresh=(run == 0))
            with g:
                g.wait_window()
                if run == 0:
                    wait_saved(g)
                else:
                    g.wait_log("ini file load: done", count=2)
                g.key("F12")
                self.assertEqual(g.wait_exit(), 0)
            text = g.ini_bytes().decode("ascii")
            self.assertEqual(meter_line(text), value, "after start %d" % (run + 1))
        log = g.log_messages()
        self.assertEqual(log.count("ini file load: done"), 2)
        self.assertFalse([m for m in log if m.startswith("json load error")])
        self.assertFalse([m for m in log if m.startswith("見つからないので追加")])
        self.assertEqual(log.count("ドライブなので残しておく: 404(Drive(D))"), 2)


if __name__ == "__main__":
    main()
