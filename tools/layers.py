#!/usr/bin/env python3
"""Checks the include graph of the source tree against its layers, and prints it.

The layers point down: app -> content -> game -> sdk -> engine. A folder is a layer's direct
subfolder (engine/render, content/scenes); files at a layer's top belong to the layer's own
folder (app, content). The check fails on:

- an #include "..." that points up the layers (tests/ and bench/ may include any layer, and no
  layer may include them);
- a cycle between folders of one layer, outside the game layer;
- in the game layer, an include from one folder into another that tools/layers.allow does not
  list. The game's folders call each other through the managers' static instances, so an edge
  goes through a manager's header (a class with a static `ins`, `instance` or `Instance`);
  one through another header says how its type is reached: `[via Manager]` (a manager's field
  hands it out) or `[component]` (a component met on the same object or in a contact). A base
  folder or header (`base PATH: reason`) serves every game folder and includes no other;
- a line of tools/layers.allow that no include needs any more.

With --graph it prints each folder's direct dependencies, the picture docs/ARCHITECTURE.md
keeps under "Folder graph"; the check also fails when that copy differs from the tree's.
"""

from __future__ import annotations

import argparse
import os
import re
import sys
from collections import defaultdict

LAYERS = ["engine", "sdk", "game", "content", "app"]
OUTSIDE = ["tests", "bench"]
SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
MANAGER = re.compile(r"\bstatic\s+(?:inline\s+)?(?:engine::)?Ref<\s*(\w+)\s*>\s+(ins|instance|Instance)\b")
DOC_BEGIN = "<!-- folder graph: begin -->"
DOC_END = "<!-- folder graph: end -->"


def folder_of(path: str) -> str:
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def layer_of(path: str) -> str:
    return path.split("/")[0]


def source_files(root: str):
    for top in LAYERS + OUTSIDE:
        for directory, subdirs, files in os.walk(os.path.join(root, top)):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def includes_of(root: str, path: str):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match and layer_of(match.group(1)) in LAYERS + OUTSIDE:
                yield number, match.group(1)


def managers(root: str) -> dict[str, str]:
    """Manager class name -> its header, for every game header declaring a static instance."""
    found = {}
    for path in source_files(root):
        if layer_of(path) != "game" or not path.endswith(".h"):
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for match in MANAGER.finditer(text.read()):
                found[match.group(1)] = path
    return found


class Allowed:
    """tools/layers.allow, one entry a line:
    `game/FROM -> game/TO/Header.h [via Manager | component]: reason` or `base PATH: reason`."""

    EDGE = re.compile(r"^(game/\w+)\s*->\s*(game/\S+\.h)(?:\s+\[(via\s+\w+|component)\])?\s*:\s*(\S.*)$")
    BASE = re.compile(r"^base\s+(game/\S+)\s*:\s*(\S.*)$")

    def __init__(self, path: str):
        self.path = path
        self.entries: dict[tuple[str, str], tuple[int, str | None]] = {}
        self.bases: dict[str, int] = {}
        self.problems: list[str] = []
        if not os.path.exists(path):
            return
        with open(path, encoding="utf-8") as text:
            for number, raw in enumerate(text, 1):
                line = raw.strip()
                if not line or line.startswith("#"):
                    continue
                base = self.BASE.match(line)
                if base:
                    self.bases[base.group(1).rstrip("/")] = number
                    continue
                match = self.EDGE.match(line)
                if not match:
                    self.problems.append(
                        f"{self.where(number)}: neither `game/FROM -> game/TO/Header.h "
                        f"[via Manager | component]: reason` nor `base PATH: reason`"
                    )
                    continue
                key = (match.group(1), match.group(2))
                if key in self.entries:
                    self.problems.append(f"{self.where(number)}: {key[0]} -> {key[1]} is listed twice")
                self.entries[key] = (number, match.group(3))

    def base_of(self, path: str) -> str | None:
        for base in self.bases:
            if path == base or path.startswith(base + "/"):
                return base
        return None

    def where(self, number: int) -> str:
        return f"tools/{os.path.basename(self.path)}:{number}"


def find_cycle(nodes, edges):
    """One cycle of the graph as a list of nodes, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for target in sorted(edges.get(node, ())):
            if state.get(target) == "open":
                return stack[stack.index(target):] + [target]
            if target not in state:
                found = visit(target)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(nodes):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def graph_text(folder_edges, folders) -> str:
    lines = []
    for layer in reversed(LAYERS):
        mine = sorted(f for f in folders if layer_of(f) == layer)
        if not mine:
            continue
        lines.append(f"{layer}:")
        width = max(len(f) for f in mine)
        for folder in mine:
            targets = sorted(t for t in folder_edges.get(folder, ()) if layer_of(t) == layer)
            lines.append(f"  {folder.ljust(width)} -> {', '.join(targets) if targets else '-'}")
    return "\n".join(lines) + "\n"


def doc_graph(path: str) -> str | None:
    if not os.path.exists(path):
        return None
    text = open(path, encoding="utf-8").read()
    if DOC_BEGIN not in text or DOC_END not in text:
        return None
    block = text.split(DOC_BEGIN, 1)[1].split(DOC_END, 1)[0]
    block = block.strip("\n")
    if block.startswith("```"):
        block = block.split("\n", 1)[1]
    if block.endswith("```"):
        block = block.rsplit("\n", 1)[0]
    return block.strip("\n") + "\n"


def check(root: str, allow_path: str, doc_path: str, print_graph: bool) -> list[str]:
    problems = []
    allowed = Allowed(allow_path)
    problems += allowed.problems
    known_managers = managers(root)
    manager_headers = set(known_managers.values())
    used_allowances = set()
    used_bases = set()
    folder_edges = defaultdict(set)
    folders = set()

    for path in source_files(root):
        source_layer = layer_of(path)
        if source_layer in OUTSIDE:
            continue
        source_folder = folder_of(path)
        folders.add(source_folder)
        for number, target in includes_of(root, path):
            target_layer = layer_of(target)
            where = f"{path}:{number}"
            if target_layer in OUTSIDE:
                problems.append(f'{where}: includes "{target}": nothing in a layer includes {target_layer}/')
                continue
            if LAYERS.index(target_layer) > LAYERS.index(source_layer):
                problems.append(
                    f'{where}: includes "{target}": {source_layer} may not include {target_layer}, '
                    f"which sits above it"
                )
                continue
            target_folder = folder_of(target)
            if target_layer != source_layer or target_folder == source_folder:
                continue
            folder_edges[source_folder].add(target_folder)
            if source_layer != "game":
                continue
            if allowed.base_of(target):
                used_bases.add(allowed.base_of(target))
                if not allowed.base_of(path):
                    continue
            if allowed.base_of(path):
                if not allowed.base_of(target):
                    problems.append(
                        f'{where}: includes "{target}", but {allowed.base_of(path)} serves every '
                        f"game folder and may include no other"
                    )
                continue
            key = (source_folder, target)
            if key not in allowed.entries:
                problems.append(
                    f'{where}: includes "{target}" across game folders; list it in '
                    f"tools/layers.allow as `{source_folder} -> {target}: reason`"
                )
                continue
            used_allowances.add(key)
            line, via = allowed.entries[key]
            if target in manager_headers:
                continue
            if via is None:
                problems.append(
                    f"{allowed.where(line)}: {target} is no manager's header; say how its type is "
                    f"reached: [via Manager] or [component]"
                )
            elif via.startswith("via") and via.split()[1] not in known_managers:
                problems.append(
                    f"{allowed.where(line)}: {via.split()[1]} is not a game manager (no static ins)"
                )

    for key, (line, _) in sorted(allowed.entries.items(), key=lambda item: item[1][0]):
        if key not in used_allowances:
            problems.append(f"{allowed.where(line)}: nothing includes {key[1]} from {key[0]} any more")

    for base, line in allowed.bases.items():
        if base not in used_bases:
            problems.append(f"{allowed.where(line)}: nothing includes {base} any more")

    for layer in LAYERS:
        if layer == "game":
            continue
        edges = {f: {t for t in ts if layer_of(t) == layer} for f, ts in folder_edges.items() if layer_of(f) == layer}
        cycle = find_cycle([f for f in folders if layer_of(f) == layer], edges)
        if cycle:
            problems.append(f"{layer}: the folders include each other in a cycle: {' -> '.join(cycle)}")

    graph = graph_text(folder_edges, folders)
    if print_graph:
        sys.stdout.write(graph)
    documented = doc_graph(doc_path)
    if documented is None:
        problems.append(f"{os.path.relpath(doc_path, root)}: no folder graph between {DOC_BEGIN} and {DOC_END}")
    elif documented != graph:
        problems.append(
            f"{os.path.relpath(doc_path, root)}: the folder graph differs from the tree's; "
            f"paste the output of `python3 tools/layers.py --graph` between its markers"
        )
    return problems


def main() -> int:
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.dirname(here), help="the checkout (default: this one)")
    parser.add_argument("--graph", action="store_true", help="print the folder graph")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    problems = check(
        root,
        os.path.join(root, "tools", "layers.allow"),
        os.path.join(root, "docs", "ARCHITECTURE.md"),
        args.graph,
    )
    for problem in problems:
        print(f"layers: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
