#!/usr/bin/env python3
"""Checks that every project include follows the order of the layers.

Reads every `#include "…"` of the project's .h and .cpp files, finds the layer
of the including file and of the included one, and fails when the including
layer may not use the other. Headless layers never use interface layers (the
ui/ folders), and a lower layer never uses a higher one.

The table below is the order of the layers: one row per layer with its
folders and the layers it uses directly; a layer may use everything that
those use in turn. A new subsystem adds its row (and its tests' row).

Usage: check_layers.py [--root DIR]   (exit status 1 on a violation)
"""

import argparse
import os
import re
import sys

# (layer, folders, layers it uses directly)
LAYERS = [
    # headless
    ("platform", ["platform/"], []),
    ("model", ["model/"], ["platform"]),
    ("document", ["document/"], ["model"]),
    ("declension", ["declension/"], ["document"]),
    ("fields", ["fields/"], ["document", "declension"]),
    ("composer", ["composer/"], ["fields"]),
    ("questions", ["questions/"], ["composer"]),
    ("htmlview", ["htmlview/"], ["composer"]),
    ("editor", ["editor/"], ["questions", "htmlview"]),
    ("appshell", ["appshell/"], ["questions", "htmlview"]),
    ("register", ["register/"], ["fields"]),
    ("library", ["library/"], ["document", "register"]),
    ("converter", ["converter/"], ["model"]),
    ("programb", ["programb/"], ["appshell", "library"]),
    ("tools", ["tools/"], ["questions", "htmlview", "library", "register", "converter"]),
    ("benchmarks", ["benchmarks/"], ["questions", "htmlview", "register"]),
    # the binder page's benchmark builds program B's binder page
    ("benchmarks_binder", ["benchmarks/binderpage_bench.cpp"], ["benchmarks", "programb"]),
    ("cmake", ["cmake/"], []),
    # interface (widgets, the page engine)
    ("model_ui", ["model/ui/"], ["model"]),
    ("fields_ui", ["fields/ui/"], ["fields", "model_ui"]),
    ("questions_ui", ["questions/ui/"], ["questions", "fields_ui"]),
    ("htmlview_ui", ["htmlview/ui/"], ["htmlview", "model_ui"]),
    ("editor_ui", ["editor/ui/"], ["editor", "questions_ui", "htmlview_ui"]),
    ("library_ui", ["library/ui/"], ["library", "editor_ui"]),
    ("register_ui", ["register/ui/"], ["register", "questions_ui", "htmlview_ui"]),
    # the windows both programs share, above the windows of the subsystems
    ("appshell_ui", ["appshell/ui/"], ["appshell", "library", "editor_ui", "register_ui"]),
    ("programa_ui", ["programa/ui/"], ["appshell_ui", "library_ui"]),
    # tervik-tool's print command runs the program's print maker
    ("tools_print", ["tools/cmd_print.cpp"], ["tools", "editor", "htmlview_ui"]),
    # tervik-tool's binder-table command builds program B's binder page
    ("tools_binder", ["tools/cmd_binder.cpp"], ["tools", "programb"]),
    # tervik-tool's spell command runs program B's spelling engine
    ("tools_spell", ["tools/cmd_spell.cpp"], ["tools", "programb"]),
    ("program_a", ["programa/app/"], ["programa_ui"]),
    ("programb_ui", ["programb/ui/"], ["programb", "appshell_ui"]),
    ("program_b", ["programb/app/"], ["programb_ui"]),
    # tests: each test folder uses the layer it tests and the shared helpers
    ("tests_common", ["tests/common/"], ["platform"]),
    ("tests_platform", ["tests/platform/"], ["platform", "tests_common"]),
    ("tests_model", ["tests/model/"], ["model", "tests_common"]),
    ("tests_document", ["tests/document/"], ["document", "tests_common"]),
    ("tests_declension", ["tests/declension/"], ["declension", "tests_common"]),
    ("tests_fields", ["tests/fields/"], ["fields", "tests_common"]),
    ("tests_composer", ["tests/composer/"], ["composer", "tests_common"]),
    ("tests_questions", ["tests/questions/"], ["questions", "tests_common"]),
    ("tests_htmlview", ["tests/htmlview/"], ["htmlview", "tests_common"]),
    ("tests_appshell", ["tests/appshell/"], ["appshell", "tests_composer"]),
    ("tests_tools", ["tests/tools/"], ["tools", "tests_common"]),
    ("tests_editor", ["tests/editor/"], ["editor", "tests_common"]),
    ("tests_library", ["tests/library/"], ["library", "tests_common"]),
    ("tests_register", ["tests/register/"], ["register", "tests_common"]),
    ("tests_converter", ["tests/converter/"], ["converter", "tests_common"]),
    ("tests_fuzz", ["tests/fuzz/"], ["tools", "editor", "programb", "tests_common"]),
    ("tests_settings_ui", ["tests/settings_ui/"], ["fields_ui", "tests_fields"]),
    ("tests_questions_ui", ["tests/questions_ui/"], ["questions_ui", "tests_common"]),
    ("tests_htmlview_ui", ["tests/htmlview_ui/"], ["htmlview_ui", "tests_common"]),
    ("tests_editor_ui", ["tests/editor_ui/"], ["editor_ui", "tests_htmlview_ui"]),
    ("tests_library_ui", ["tests/library_ui/"], ["library_ui", "tests_htmlview_ui"]),
    ("tests_register_ui", ["tests/register_ui/"], ["register_ui", "tests_htmlview_ui", "tests_register"]),
    ("tests_programa_ui", ["tests/programa_ui/"], ["programa_ui", "tests_htmlview_ui"]),
    ("tests_programb", ["tests/programb/"], ["programb", "tests_common"]),
    ("tests_programb_ui", ["tests/programb_ui/"], ["programb_ui", "tests_htmlview_ui", "tests_programb"]),
]

# Headers that the build generates, and the layer they count as.
GENERATED = {"tervik_buildpaths.h": "platform"}

SKIPPED_FOLDERS = {".git", "build"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def allowed_table(layers):
    """Every layer with the set of layers it may use (itself included)."""
    direct = {name: set(uses) for name, _, uses in layers}
    for name, uses in direct.items():
        for used in uses:
            if used not in direct:
                raise ValueError(f"layer {name} uses unknown layer {used}")
    allowed = {}
    for name in direct:
        seen, todo = {name}, list(direct[name])
        while todo:
            used = todo.pop()
            if used not in seen:
                seen.add(used)
                todo.extend(direct[used])
        allowed[name] = seen
    return allowed


def layer_of(path, layers):
    """The layer of a file (path relative to the root, with "/"): the row
    with the longest folder that holds it; None when no row does."""
    best, best_len = None, -1
    for name, folders, _ in layers:
        for folder in folders:
            if path.startswith(folder) and len(folder) > best_len:
                best, best_len = name, len(folder)
    return best


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders
                               if d not in SKIPPED_FOLDERS and not d.startswith("build"))
        for file in sorted(files):
            if file.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(folder, file), root).replace(os.sep, "/")


def resolve(root, including, included):
    """The file an include names, relative to the root: from the root, from
    tests/ (the tests' include folder) or beside the including file."""
    candidates = [included]
    if including.startswith("tests/"):
        candidates.append("tests/" + included)
    candidates.append(os.path.normpath(os.path.join(os.path.dirname(including), included)).replace(os.sep, "/"))
    for candidate in candidates:
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def check(root, layers=LAYERS):
    """The list of faults (texts); empty when every include is allowed."""
    allowed = allowed_table(layers)
    faults = []
    for path in source_files(root):
        layer = layer_of(path, layers)
        if layer is None:
            faults.append(f"{path}: no layer holds this folder (add its row to scripts/check_layers.py)")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = match.group(1)
                if included in GENERATED:
                    target_layer = GENERATED[included]
                else:
                    target = resolve(root, path, included)
                    if target is None:
                        faults.append(f"{path}:{number}: \"{included}\" is not a file of the project")
                        continue
                    target_layer = layer_of(target, layers)
                if target_layer not in allowed[layer]:
                    faults.append(f"{path}:{number}: layer {layer} may not include \"{included}\" "
                                  f"(layer {target_layer})")
    return faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args(argv)
    faults = check(os.path.abspath(args.root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the order of the layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
