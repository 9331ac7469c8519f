#!/usr/bin/env python3
"""Prints the include cycles between the folders of src/.

Every `#include "a/b/C.h"` in a file under src/ is an edge from the file's folder to the
folder of the header it names (headers are named from src/). Folders that reach each other
through such edges form a cycle; each is printed with one include line per edge inside it.
Exit code 0 when there is none, 1 otherwise.

    scripts/include-cycles.py [SRC_DIR]
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_edges(src):
    edges = defaultdict(dict)  # folder -> {included folder: "file: include line"}
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc", ".in")):
                continue
            path = os.path.join(root, name)
            here = os.path.relpath(root, src)
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    if not os.path.exists(os.path.join(src, target)):
                        continue  # a header beside the file or outside src/
                    there = os.path.dirname(target) or "."
                    if there != here and there not in edges[here]:
                        edges[here][there] = f"{os.path.relpath(path, src)}:{number}: #include \"{target}\""
    return edges


def strongly_connected(edges):
    """Tarjan's algorithm, iterative; yields the components with more than one folder."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    nodes = sorted(set(edges) | {t for targets in edges.values() for t in targets})
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, {}))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, {})))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return sorted(found)


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    edges = folder_edges(os.path.normpath(src))
    cycles = strongly_connected(edges)
    for component in cycles:
        print("cycle: " + " <-> ".join(component))
        members = set(component)
        for folder in component:
            for target, line in sorted(edges[folder].items()):
                if target in members:
                    print(f"  {folder} -> {target}   {line}")
    print(f"{len(cycles)} include cycle(s) between the folders of {os.path.normpath(src)}")
    return 1 if cycles else 0


if __name__ == "__main__":
    sys.exit(main())
