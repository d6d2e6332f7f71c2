#!/usr/bin/env python3
"""Tests of scripts/check_layers.py on small trees made here."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import check_layers  # noqa: E402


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
        self.assertEqual(check_layers.main(["--root", root]), 1)
        self.assertEqual(check_layers.main(["--root", self.make_tree(self.GOOD)]), 0)

    def test_a_row_naming_an_unknown_layer_is_refused(self):
        with self.assertRaises(ValueError):
            check_layers.allowed_table([("a", ["a/"], ["b"])])


if __name__ == "__main__":
    unittest.main()
