#!/usr/bin/env python3
"""Tests of scripts/check_layers.py on small trees made here."""

import contextlib
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import check_layers  # noqa: E402


def run_main(args):
    """The checker's command line with its output kept: (status, output)."""
    out = io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
        status = check_layers.main(args)
    return status, out.getvalue()


class CheckLayersTest(unittest.TestCase):
    def make_tree(self, files):
        root = tempfile.TemporaryDirectory()
        self.addCleanup(root.cleanup)
        for path, text in files.items():
            full = os.path.join(root.name, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        return root.name

    # A small tree that follows the order: each layer includes one below it,
    # tests include their helpers beside them and the generated header.
    GOOD = {
        "platform/archive.h": "#pragma once\n#include <QString>\n",
        "model/shell.h": '#include "platform/archive.h"\n',
        "document/tervikdoc.h": '#include "model/shell.h"\n',
        "fields/parser.cpp": '#include "document/tervikdoc.h"\n#include "platform/archive.h"\n',
        "composer/composer.cpp": '#include "fields/parser.cpp"\n',
        "htmlview/ui/view.cpp": '#include "model/shell.h"\n',
        "programa/ui/mainframe.cpp": '#include "htmlview/ui/view.cpp"\n#include "composer/composer.cpp"\n',
        "tests/common/testenv.h": '#include "tervik_buildpaths.h"\n',
        "tests/composer/composertest.h": '#include "composer/composer.cpp"\n',
        "tests/composer/composer_test.cpp": '#include "composertest.h"\n#include "common/testenv.h"\n',
    }

    def test_a_tree_in_order_passes(self):
        self.assertEqual(check_layers.check(self.make_tree(self.GOOD)), [])

    def test_includes_against_the_order_fail(self):
        cases = [
            # (file, text, words the fault names)
            ("fields/mycommand.h", '#include "composer/composer.cpp"\n', ["fields", "composer"]),
            ("platform/database.cpp", '  #  include "model/shell.h"\n', ["platform", "model"]),
            ("htmlview/export.cpp", '#include "htmlview/ui/view.cpp"\n', ["htmlview", "htmlview_ui"]),
            ("htmlview/ui/commands.cpp", '#include "programa/ui/mainframe.cpp"\n', ["htmlview_ui", "programa_ui"]),
            ("tests/document/doc_test.cpp", '#include "composer/composertest.h"\n', ["tests_document", "tests_composer"]),
            ("document/daty.h", '#include "fields/parser.cpp"\n', ["document", "fields"]),
        ]
        for path, text, words in cases:
            with self.subTest(path=path):
                faults = check_layers.check(self.make_tree({**self.GOOD, path: text}))
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith(path + ":1:"), faults[0])
                for word in words:
                    self.assertIn(word, faults[0])

    def test_a_folder_without_a_row_and_a_missing_file_fail(self):
        faults = check_layers.check(self.make_tree({**self.GOOD, "norow/file.cpp": "\n"}))
        self.assertEqual(len(faults), 1)
        self.assertIn("no layer holds", faults[0])
        faults = check_layers.check(self.make_tree({**self.GOOD, "model/body.cpp": '#include "model/gone.h"\n'}))
        self.assertEqual(len(faults), 1)
        self.assertIn("not a file of the project", faults[0])

    def test_the_command_line_fails_on_a_planted_include(self):
        root = self.make_tree({**self.GOOD, "model/body.cpp": '#include "fields/parser.cpp"\n'})
        self.assertEqual(run_main(["--root", root])[0], 1)
        self.assertEqual(run_main(["--root", self.make_tree(self.GOOD)])[0], 0)

    def test_a_row_naming_an_unknown_layer_is_refused(self):
        with self.assertRaises(ValueError):
            check_layers.allowed_table([("a", ["a/"], ["b"])])


class CheckLinksTest(unittest.TestCase):
    """The link check on tables of targets written here, and on the table a
    real configure of a small tree writes."""

    # Targets of the small tree above: folder (relative), sources, links.
    TARGETS = {
        "plat": ("platform", ["archive.cpp"], ["Qt6::Core"]),
        "mod": ("model", ["shell.cpp"], ["plat"]),
        "comp": ("composer", ["composer.cpp"], ["mod", "$<LINK_ONLY:plat>"]),
        "view_ui": ("htmlview", ["ui/view.cpp"], ["mod", "Qt6::Widgets"]),
        "prog_ui": ("programa", ["ui/mainframe.cpp"], ["view_ui", "comp"]),
        # A test program built of an object library: no sources of its own.
        "comp_objects": ("tests/composer", ["composer_test.cpp"], ["comp"]),
        "comp_tests": ("tests/composer", ["$<TARGET_OBJECTS:comp_objects>"], ["comp", "GTest::gtest"]),
    }

    ROOT = "/src"

    def write_table(self, targets):
        build = tempfile.TemporaryDirectory()
        self.addCleanup(build.cleanup)
        table = {"root": self.ROOT, "targets": [
            {"name": name, "type": "STATIC_LIBRARY", "folder": os.path.join(self.ROOT, folder),
             "sources": sources, "links": links}
            for name, (folder, sources, links) in targets.items()]}
        with open(os.path.join(build.name, check_layers.LINK_TABLE), "w", encoding="utf-8") as out:
            json.dump(table, out)
        return build.name

    def check(self, targets):
        return check_layers.check_links(self.ROOT, os.path.join(self.write_table(targets), check_layers.LINK_TABLE))

    def test_targets_in_order_pass(self):
        self.assertEqual(self.check(self.TARGETS), [])

    def test_links_against_the_order_fail(self):
        cases = [
            # (target, its row, words the fault names)
            ("mod", ("model", ["shell.cpp"], ["plat", "comp"]), ["mod", "model", "comp", "composer"]),
            # a private link of a static library
            ("comp", ("composer", ["composer.cpp"], ["$<LINK_ONLY:view_ui>"]), ["comp", "view_ui", "htmlview_ui"]),
            # a link added from another folder, between CMake's folder markers
            ("comp", ("composer", ["composer.cpp"], ["::@(0x5555)", "prog_ui", "::@"]), ["prog_ui", "programa_ui"]),
            # a test program without sources of its own takes its folder's layer
            ("comp_tests", ("tests/composer", ["$<TARGET_OBJECTS:comp_objects>"], ["prog_ui"]),
             ["comp_tests", "tests_composer", "prog_ui"]),
        ]
        for name, row, words in cases:
            with self.subTest(target=name, links=row[2]):
                faults = self.check({**self.TARGETS, name: row})
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith(row[0] + "/CMakeLists.txt: target " + name + " "), faults[0])
                for word in words:
                    self.assertIn(word, faults[0])

    def test_the_command_line_fails_on_a_planted_link(self):
        planted = {**self.TARGETS, "mod": ("model", ["shell.cpp"], ["plat", "view_ui"])}
        status, out = run_main(["--root", self.ROOT, "--build", self.write_table(planted), "--only", "links"])
        self.assertEqual(status, 1)
        self.assertIn("target mod (layer model) may not link view_ui (layer htmlview_ui)", out)
        self.assertEqual(run_main(["--root", self.ROOT, "--build", self.write_table(self.TARGETS), "--only", "links"]),
                         (0, ""))

    def test_a_target_of_two_unrelated_layers_or_of_no_layer_fails(self):
        # The files of the composer and of the register in one target: neither
        # layer may use the other, so no link of it can be judged.
        faults = self.check({**self.TARGETS, "mixed": ("composer", ["composer.cpp", "../register/page.cpp"], [])})
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("target mixed holds files of the layers composer, register", faults[0])
        # A file of a lower layer compiled into a higher one's target counts
        # as the higher one's: what it links is judged by that layer.
        self.assertEqual(self.check({**self.TARGETS, "prog_ui": (
            "programa", ["ui/mainframe.cpp", "../model/shell.cpp"], ["view_ui"])}), [])
        faults = self.check({**self.TARGETS, "stray": ("norow", ["file.cpp"], ["plat"])})
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("no layer holds norow/file.cpp", faults[0])

    def test_a_missing_or_empty_table_fails(self):
        empty = tempfile.TemporaryDirectory()
        self.addCleanup(empty.cleanup)
        status, out = run_main(["--root", empty.name, "--build", empty.name, "--only", "links"])
        self.assertEqual(status, 1)
        self.assertIn("no table of targets", out)
        self.assertEqual(len(self.check({})), 1)
        # Without a build folder the command line fails when only links are asked for.
        self.assertEqual(run_main(["--root", empty.name, "--only", "links"])[0], 1)

    def test_a_real_configure_writes_a_table_the_check_reads(self):
        cmake = os.environ.get("CMAKE_COMMAND") or shutil.which("cmake")
        if not cmake:
            self.skipTest("no cmake")
        module = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake",
                              "TervikLinkTable.cmake")
        files = {
            "CMakeLists.txt": f"""cmake_minimum_required(VERSION 3.25)
project(layers CXX)
add_subdirectory(platform)
add_subdirectory(composer)
add_subdirectory(programa)
include("{module}")
cmake_language(DEFER DIRECTORY "${{CMAKE_SOURCE_DIR}}"
  CALL tervik_write_link_table "${{CMAKE_BINARY_DIR}}/{check_layers.LINK_TABLE}")
""",
            "platform/CMakeLists.txt": "add_library(plat STATIC archive.cpp)\n",
            "platform/archive.cpp": "int Archive() { return 1; }\n",
            # The planted fault: the composer links program A's windows.
            "composer/CMakeLists.txt": "add_library(comp STATIC composer.cpp)\n"
                                       "target_link_libraries(comp PRIVATE plat)\n",
            "composer/composer.cpp": "int Compose() { return 1; }\n",
            "programa/CMakeLists.txt": "add_library(prog_ui STATIC ui/mainframe.cpp)\n"
                                       "target_link_libraries(prog_ui PUBLIC comp)\n"
                                       "target_link_libraries(comp PRIVATE prog_ui)\n",
            "programa/ui/mainframe.cpp": "int Frame() { return 1; }\n",
        }
        root = tempfile.TemporaryDirectory()
        self.addCleanup(root.cleanup)
        for path, text in files.items():
            full = os.path.join(root.name, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        source, build = os.path.join(root.name, "src"), os.path.join(root.name, "build")
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        configure = subprocess.run([cmake, "-S", source, "-B", build, *generator], capture_output=True, text=True)
        self.assertEqual(configure.returncode, 0, configure.stderr)
        # One configure writes the table (no second run needed).
        faults = check_layers.check_links(source, os.path.join(build, check_layers.LINK_TABLE))
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("composer/CMakeLists.txt: target comp (layer composer) may not link prog_ui (layer programa_ui)",
                      faults[0])


if __name__ == "__main__":
    unittest.main()
