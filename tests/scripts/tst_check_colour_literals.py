"""The colour-literal check: which sources it lets through and which it reports."""

import importlib.machinery
import os
import types
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = os.environ.get(
    "VANTREL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
CHECKER = os.path.join(SOURCE_DIR, "scripts", "check-colour-literals")

loader = importlib.machinery.SourceFileLoader("check_colour_literals", CHECKER)
check = types.ModuleType("check_colour_literals")
loader.exec_module(check)


def lines(name, source):
    return [int(f.split(":")[1]) for f in check.check_source(name, source)]


class Passes(unittest.TestCase):
    CASES = {
        "a named colour": ("x.qml", "Rectangle {\n    color: Colors.red500\n}\n"),
        "a colour word": ("x.qml", 'Text {\n    color: "white"\n}\n'),
        "a translucent white": ("x.qml", "Rectangle {\n    color: Qt.rgba(1, 1, 1, 0.7)\n}\n"),
        "a translucent black": ("x.qml", "Rectangle {\n    color: Qt.rgba(0.0, 0.0, 0.0, 0.25)\n}\n"),
        "a named colour's tint": ("x.qml", "Rectangle {\n    color: Colors.tint(Colors.cyan500, 0.2)\n}\n"),
        "a named colour made translucent":
            ("x.qml", "Rectangle {\n    color: Qt.rgba(c.r, c.g, c.b, 0.1)\n}\n"),
        "a hash that is no colour": ("x.qml", 'Text {\n    text: "#12345"\n}\n'),
        "a C++ colour by name": ("x.cpp", "QColor c = QColor::fromRgba(colors::red500);\n"),
        "a colour as stored text in C++": ("x.cpp", 'auto s = QStringLiteral("#4CAF50");\n'),
    }

    def test_cases(self):
        for name, (path, source) in self.CASES.items():
            with self.subTest(name):
                self.assertEqual(lines(path, source), [])


class Reports(unittest.TestCase):
    CASES = {
        "six digits": ("x.qml", 'Rectangle {\n    color: "#F44336"\n}\n', [2]),
        "three digits": ("x.qml", "Rectangle {\n    color: '#fff'\n}\n", [2]),
        "eight digits": ("x.qml", 'Rectangle {\n    color: "#80000000"\n}\n', [2]),
        "in a binding": ("x.qml", 'Text {\n    color: a ? Colors.red500 : "#00BCD4"\n}\n', [2]),
        "in JavaScript": ("x.js", 'function f() {\n    return "#1565C0";\n}\n', [2]),
        "channel numbers in Qt.rgba": ("x.qml", "Rectangle {\n    color: Qt.rgba(0, 0.737, 0.831, 0.1)\n}\n", [2]),
        "a grey from channel numbers": ("x.qml", "Rectangle {\n    color: Qt.rgba(0.62, 0.62, 0.62, 0.35)\n}\n", [2]),
        "hex numbers in Qt.rgba": ("x.qml", "Item {\n    property color c: Qt.rgba(0x15 / 255, 0, 0, 1)\n}\n", [2]),
        "QColor from bytes": ("x.cpp", "\n  return QColor(0xF4, 0x43, 0x36);\n", [2]),
        "QColor from one number": ("x.h", "auto c = QColor::fromRgb(0xF44336);\n", [1]),
        "a QColor constant from bytes": ("x.cpp", "const QColor red(0xF4, 0x43, 0x36);\n", [1]),
        "a QColor constant in braces": ("x.cpp", "static const QColor blue{0x21, 0x96, 0xF3};\n", [1]),
        "QColor from a literal": ("x.cpp", 'show(t, QColor(QStringLiteral("#E53935")));\n', [1]),
    }

    def test_cases(self):
        for name, (path, source, expected) in self.CASES.items():
            with self.subTest(name):
                self.assertEqual(lines(path, source), expected)


class Runs(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as folder:
            for path, source in files.items():
                os.makedirs(os.path.dirname(os.path.join(folder, path)), exist_ok=True)
                with open(os.path.join(folder, path), "w", encoding="utf-8") as f:
                    f.write(source)
            return subprocess.run([sys.executable, CHECKER, folder], capture_output=True, text=True)

    def test_a_finding_fails_the_run_and_names_the_place(self):
        result = self.run_on({"ui/Bad.qml": 'Rectangle {\n    color: "#F44336"\n}\n'})
        self.assertEqual(result.returncode, 1)
        self.assertIn("Bad.qml:2: hex colour literal", result.stdout)

    def test_the_colour_table_may_hold_numbers(self):
        result = self.run_on({"core/theme/colors.h": "constexpr QRgb red500 = 0xFFF44336;\n"
                                                      "QColor c = QColor(0xF4, 0x43, 0x36);\n",
                              "core/theme/Look.qml": 'Item {\n    property color c: "#F44336"\n}\n'})
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_every_source_file_of_the_program_passes(self):
        result = subprocess.run([sys.executable, CHECKER, os.path.join(SOURCE_DIR, "src")],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
