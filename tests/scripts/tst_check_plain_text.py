"""The plain-text check: which QML it lets through and which it reports."""

import importlib.machinery
import os
import types
import subprocess
import sys
import unittest

SOURCE_DIR = os.environ.get(
    "VANTREL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
CHECKER = os.path.join(SOURCE_DIR, "scripts", "check-plain-text")

loader = importlib.machinery.SourceFileLoader("check_plain_text", CHECKER)
check = types.ModuleType("check_plain_text")
loader.exec_module(check)


def findings(source):
    """(line, first word of the message) of each finding in `source`."""
    return [(int(f.split(":")[1]), f.split(": ", 1)[1]) for f in check.check_source("x.qml", source)]


class Passes(unittest.TestCase):
    CASES = {
        "plain text item": 'Text {\n    textFormat: Text.PlainText\n    text: row.name\n}\n',
        "one line": 'Text { text: row.name; textFormat: Text.PlainText }\n',
        "text area": 'TextArea {\n    textFormat: TextEdit.PlainText\n}\n',
        "qualified label": 'T.Label {\n    textFormat: Text.PlainText\n}\n',
        "inline component": 'component Caption: Text {\n    textFormat: Text.PlainText\n}\n',
        "in a binding": 'Item {\n    header: Label {\n        textFormat: Text.PlainText\n    }\n}\n',
        "marked exception above":
            '// own text: the program\'s help, written in bold\nText {\n    text: "<b>x</b>"\n}\n',
        "marked exception at the end": 'Text { // own text: a fixed word\n}\n',
        "button with a literal": 'Button {\n    text: "Zapisz"\n}\n',
        "button with a choice of literals": 'Button {\n    text: busy ? "Trwa..." : "Zapisz"\n}\n',
        "button with its own content item":
            'Button {\n    text: row.name\n    contentItem: Text {\n        textFormat: Text.PlainText\n'
            '        text: parent.text\n    }\n}\n',
        "dialog with its own header":
            'Dialog {\n    title: row.name\n    header: Label {\n        textFormat: Text.PlainText\n'
            '        text: parent.title\n    }\n}\n',
        "combo box with its own popup": 'ComboBox {\n    popup: Popup {\n    }\n}\n',
        "words in comments and strings": '// Text { is drawn\nItem {\n    property string s: "Text {"\n'
                                         '    /* Label {\n    } */\n}\n',
        "a plain text item's child": 'Text {\n    textFormat: Text.PlainText\n    Rectangle {\n'
                                     '        anchors.fill: parent\n    }\n}\n',
        "fixed attached tooltip": 'ToolButton {\n    ToolTip.text: "Usuń"\n}\n',
        "fixed words with marks": 'Button {\n    text: "Usunąć? Tak: // nie"\n}\n',
        "fixed attached tooltip with an address": 'ToolButton {\n    ToolTip.text: "http://x"\n}\n',
    }

    def test_cases(self):
        for name, source in self.CASES.items():
            with self.subTest(name):
                self.assertEqual(findings(source), [])


class Reports(unittest.TestCase):
    # (source, the lines reported)
    CASES = {
        "text without a format": ('Item {\n    Text {\n        text: row.name\n    }\n}\n', [2]),
        "label without a format": ('Label {\n    text: row.name\n}\n', [1]),
        "text edit without a format": ('TextEdit {\n    readOnly: true\n}\n', [1]),
        "format set in a child only": (
            'Text {\n    Text {\n        textFormat: Text.PlainText\n    }\n}\n', [1]),
        "rich format": ('Text {\n    textFormat: Text.RichText\n}\n', [2]),
        "automatic format on a shared control": ('Caption {\n    textFormat: Text.AutoText\n}\n', [2]),
        "button with a bound text": ('Button {\n    text: row.name\n}\n', [2]),
        "button with a joined text": ('Button {\n    text: "Usuń " + row.name\n}\n', [2]),
        "menu entry with a bound text": ('MenuItem {\n    text: modelData.label\n}\n', [2]),
        "tooltip with a bound text": ('ToolTip {\n    text: row.name\n}\n', [2]),
        "dialog with a bound title": ('Dialog {\n    title: row.name\n}\n', [2]),
        "combo box with the style's entries": ('ComboBox {\n    textRole: "name"\n}\n', [1]),
        "bound attached tooltip": ('ToolButton {\n    ToolTip.text: row.name\n}\n', [2]),
        "a mark without a reason": ('// own text:\nText {\n}\n', [2]),
        "a mark that is not right above": ('// own text: a fixed word\n\nText {\n}\n', [3]),
        "two items, one without": (
            'Column {\n    Text {\n        textFormat: Text.PlainText\n    }\n    Label {\n    }\n}\n', [5]),
    }

    def test_cases(self):
        for name, (source, lines) in self.CASES.items():
            with self.subTest(name):
                self.assertEqual([line for line, _ in findings(source)], lines)


class ProgramQml(unittest.TestCase):
    def test_every_qml_file_of_the_program_passes(self):
        result = subprocess.run([sys.executable, CHECKER, os.path.join(SOURCE_DIR, "src")],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_finding_fails_the_run_and_names_the_place(self):
        import tempfile
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "Bad.qml"), "w", encoding="utf-8") as f:
                f.write('import QtQuick\nText {\n    text: "x"\n}\n')
            result = subprocess.run([sys.executable, CHECKER, folder], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn("Bad.qml:2: Text without textFormat", result.stdout)


if __name__ == "__main__":
    unittest.main()
