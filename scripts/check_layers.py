#!/usr/bin/env python3
"""Checks that every project include and every link follows the order of the layers.

Includes: reads every `#include "…"` of the project's .h and .cpp files, finds
the layer of the including file and of the included one, and fails when the
including layer may not use the other.

Links: reads the table of the project's targets that configuring writes into
the build folder (tervik_links.json, see cmake/TervikLinkTable.cmake): each
target's files and the targets its target_link_libraries name. A target's
layer is the layer of its files (the one of them that may use the others; the
layer of its folder when it has no files of its own), and a target may link
only targets of the layers its layer may use.

Headless layers never use interface layers (the ui/ folders), and a lower
layer never uses a higher one. The table below is the order of the layers: one
row per layer with its folders and the layers it uses directly; a layer may use
everything that those use in turn. A new subsystem adds its row (and its
tests' row).

Usage: check_layers.py [--root DIR] [--build DIR] [--only includes|links]
Without --build the links are checked when ROOT/build holds the table.
Exit status 1 on a violation.
"""

import argparse
import json
import os
import re
import sys

# (layer, folders, layers it uses directly)
LAYERS = [
    # headless
    ("platform", ["platform/"], []),
    ("model", ["model/"], ["platform"]),
    ("document", ["document/"], ["model"]),
    ("declension", ["declension/"], ["platform"]),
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
    ("tools", ["tools/"], ["questions", "htmlview", "library", "register", "converter", "programb"]),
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
    ("appshell_ui", ["appshell/ui/"], ["appshell", "library_ui", "register_ui"]),
    ("programa_ui", ["programa/ui/"], ["appshell_ui", "library_ui"]),
    # the tool's commands that run the programs' own parts: the print maker,
    # program B's speller (tervik-tool-ui)
    ("tools_ui", ["tools/ui/"], ["tools", "editor", "htmlview_ui", "programb"]),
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


LINK_TABLE = "tervik_links.json"
LINK_ONLY = re.compile(r"^\$<LINK_ONLY:(.*)>$")


def top_layer(layers_of_files, allowed):
    """The one layer of a set that may use all the others; None when none may."""
    for layer in sorted(layers_of_files):
        if layers_of_files <= allowed[layer]:
            return layer
    return None


def project_path(root, folder, source):
    """A target's source as a path relative to the root (with "/"), or None
    for what is no file of the project: generator expressions, generated
    files in a build folder, files outside the root."""
    if source.startswith("$<"):
        return None
    path = os.path.normpath(os.path.join(folder, source))
    rel = os.path.relpath(path, root).replace(os.sep, "/")
    if rel.startswith("../") or rel.split("/")[0].startswith("build") or rel.split("/")[0] in SKIPPED_FOLDERS:
        return None
    return rel


def linked_names(items):
    """The target names a target's link items name: $<LINK_ONLY:…> unwrapped;
    the markers CMake puts around links added from another folder dropped."""
    names = []
    for item in items:
        match = LINK_ONLY.match(item)
        if match:
            item = match.group(1)
        if item.startswith("::@") or item.startswith("$<") or item in names:
            continue
        names.append(item)
    return names


def check_links(root, table_path, layers=LAYERS):
    """The list of faults (texts) of the targets in the link table; empty when
    every target lies in one layer and links only what that layer may use."""
    allowed = allowed_table(layers)
    try:
        with open(table_path, encoding="utf-8") as table_file:
            table = json.load(table_file)
    except (OSError, ValueError) as error:
        return [f"{table_path}: no table of targets to check the links ({error}); "
                f"configure the build with the tests (TERVIK_BUILD_TESTS)"]
    targets = table.get("targets", [])
    if not targets:
        return [f"{table_path}: the table names no target"]
    faults = []
    layer_of_target = {}
    for target in targets:
        folder = target["folder"]
        where = os.path.relpath(os.path.join(folder, "CMakeLists.txt"), root).replace(os.sep, "/")
        files = [path for path in (project_path(root, folder, source) for source in target.get("sources", []))
                 if path is not None]
        if not files:
            files = [os.path.relpath(folder, root).replace(os.sep, "/") + "/"]
        layers_of_files = {layer_of(path, layers) for path in files}
        if None in layers_of_files:
            homeless = sorted(path for path in files if layer_of(path, layers) is None)
            faults.append(f"{where}: target {target['name']}: no layer holds {', '.join(homeless)} "
                          f"(add its row to scripts/check_layers.py)")
            continue
        layer = top_layer(layers_of_files, allowed)
        if layer is None:
            faults.append(f"{where}: target {target['name']} holds files of the layers "
                          f"{', '.join(sorted(layers_of_files))}, none of which may use the others")
            continue
        layer_of_target[target["name"]] = layer
    for target in targets:
        layer = layer_of_target.get(target["name"])
        if layer is None:
            continue
        where = os.path.relpath(os.path.join(target["folder"], "CMakeLists.txt"), root).replace(os.sep, "/")
        for name in linked_names(target.get("links", [])):
            linked_layer = layer_of_target.get(name)
            # Targets from outside the project (Qt, SQLite) and targets with
            # a fault of their own (reported above) are not checked here.
            if linked_layer is not None and linked_layer not in allowed[layer]:
                faults.append(f"{where}: target {target['name']} (layer {layer}) may not link "
                              f"{name} (layer {linked_layer})")
    return faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--build", help="the build folder whose table of targets is checked "
                        "(default: ROOT/build when it holds one)")
    parser.add_argument("--only", choices=["includes", "links"])
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    faults = []
    if args.only != "links":
        faults += check(root)
    if args.only != "includes":
        build = args.build
        if build is None and os.path.isfile(os.path.join(root, "build", LINK_TABLE)):
            build = os.path.join(root, "build")
        if build is None:
            if args.only == "links":
                faults.append("no build folder: pass --build DIR")
            else:
                print(f"links not checked: no {LINK_TABLE} in {os.path.join(root, 'build')} (pass --build DIR)",
                      file=sys.stderr)
        else:
            faults += check_links(root, os.path.join(os.path.abspath(build), LINK_TABLE))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) or link(s) against the order of the layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
