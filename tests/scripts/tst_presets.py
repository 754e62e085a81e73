"""CMakePresets.json beside the Linux build: the presets list on Linux, and
the Linux preset configures as scripts/build does (same generator, build type
and cache), so neither the file nor the preset changes the Linux build."""

import json
import os
import re
import subprocess
import tempfile
import unittest

SOURCE_DIR = os.path.abspath(os.environ.get(
    "VANTREL_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")))
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")
# What must come out the same from both configures.
SAME = ["CMAKE_BUILD_TYPE", "CMAKE_GENERATOR", "CMAKE_CXX_COMPILER", "CMAKE_CXX_FLAGS",
        "CMAKE_CXX_FLAGS_RELWITHDEBINFO", "VANTREL_SHARED_MODULES", "VANTREL_BUILD_TESTS",
        "VANTREL_BUILD_BENCH", "MATERIAL_ICONS_FONT", "Qt6_DIR", "Qt6Keychain_DIR",
        "CMAKE_TOOLCHAIN_FILE"]


def cache(build_dir):
    values = {}
    with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"^([A-Za-z0-9_]+):[A-Z]+=(.*)$", line.rstrip("\n"))
            if m:
                values[m.group(1)] = m.group(2)
    return {name: values.get(name) for name in SAME}


def configure(arguments, build_dir):
    run = subprocess.run([CMAKE, *arguments, "-B", build_dir],
                         cwd=SOURCE_DIR, capture_output=True, text=True)
    if run.returncode != 0:
        raise AssertionError(run.stdout + run.stderr)


class Presets(unittest.TestCase):
    def test_list_shows_the_linux_preset_only(self):
        run = subprocess.run([CMAKE, "--list-presets=all"], cwd=SOURCE_DIR,
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn('"linux"', run.stdout)
        self.assertIn('"windows-release"', run.stdout)  # build presets list all
        configure_list = run.stdout.split("Available build presets")[0]
        self.assertNotIn('"windows-msvc"', configure_list)  # its condition: Windows hosts

    def test_linux_preset_is_what_scripts_build_runs(self):
        with open(os.path.join(SOURCE_DIR, "scripts", "build"), encoding="utf-8") as f:
            script = f.read()
        command = re.search(r"^\s*cmake -S .*$", script, re.M).group(0)
        build_type = re.search(r"-DCMAKE_BUILD_TYPE=(\w+)", command).group(1)
        generator = re.search(r"-G (\w+)", command).group(1)

        with open(os.path.join(SOURCE_DIR, "CMakePresets.json"), encoding="utf-8") as f:
            presets = {p["name"]: p for p in json.load(f)["configurePresets"]}
        linux = presets["linux"]
        self.assertEqual(linux["generator"], generator)
        self.assertEqual(linux["binaryDir"], "${sourceDir}/build")
        self.assertEqual(linux["cacheVariables"], {"CMAKE_BUILD_TYPE": build_type})

        with tempfile.TemporaryDirectory() as by_script, tempfile.TemporaryDirectory() as by_preset:
            configure(["-S", SOURCE_DIR, "-G", generator, "-DCMAKE_BUILD_TYPE=" + build_type],
                      by_script)
            configure(["--preset", "linux"], by_preset)
            self.assertEqual(cache(by_preset), cache(by_script))
            self.assertEqual(cache(by_script)["CMAKE_BUILD_TYPE"], build_type)


if __name__ == "__main__":
    unittest.main()
