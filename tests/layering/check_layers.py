#!/usr/bin/env python3
"""The layering of the game folders, checked from their includes.

Each game folder is one layer and may include only the layers it is allowed to link (LAYERS
below, the same list as the libraries in CMake and CONTRIBUTING.md), plus the port headers
platform/*.h where the layer may use ports. On top of that no circle may run through the folders
or through the files: a .cpp including a header is an edge from the .cpp's component to the
header's, and a .h with its .cpp is one component.

    check_layers.py ROOT            checks, prints every fault, exits 1 on any
    check_layers.py ROOT --measure  prints the counts (upward includes, circles) and exits 0
"""

import os
import re
import sys

# Layer: (folder, layers it may link and include, which port headers it may include). The
# library of a layer has the layer's name and is made in its folder's CMakeLists.txt; a layer
# includes only the layers its library links.
# "ports" is every header directly in platform/; "handles" is platform/window_types.h alone.
LAYERS = {
    "core": ("core", [], "ports"),
    "play": ("play", ["core"], None),
    "music": ("music", ["core"], "handles"),
    "screens": ("screens", ["core", "play", "music"], "ports"),
    "engine": ("engine", ["core", "play", "music", "screens"], None),
    "driver": ("app", ["core", "play", "music", "screens", "engine"], "ports"),
}
# Folders that are game code but belong to no layer any more (they must stay empty); counted as
# the top for the measurements of an older tree.
RETIRED = {"display": 5}
RANK = {"core": 0, "play": 1, "music": 1, "screens": 2, "engine": 3, "driver": 4}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


LINK = re.compile(r"target_link_libraries\(\s*(\w+)\s+(?:PUBLIC|PRIVATE|INTERFACE)\s+([^)]*)\)")


def linked_layers(root):
    """The layers each layer's library links, from the CMakeLists.txt of its folder."""
    linked = {}
    for layer, (folder, _, _) in LAYERS.items():
        with open(os.path.join(root, folder, "CMakeLists.txt"), encoding="utf-8") as lists:
            text = lists.read()
        names = set()
        for match in LINK.finditer(text):
            if match.group(1) == layer:
                names.update(match.group(2).split())
        linked[layer] = names
    return linked


def folder_layer():
    return {folder: layer for layer, (folder, _, _) in LAYERS.items()}


def game_files(root):
    folders = [folder for folder, _, _ in LAYERS.values()] + list(RETIRED)
    for folder in folders:
        base = os.path.join(root, folder)
        for directory, _, names in os.walk(base):
            for name in sorted(names):
                if name.endswith((".h", ".cpp", ".inc")):
                    yield os.path.relpath(os.path.join(directory, name), root)


def component(path):
    return os.path.splitext(path)[0]


def top_folder(path):
    return path.split("/", 1)[0]


def includes(root):
    edges = []
    for path in game_files(root):
        with open(os.path.join(root, path), encoding="utf-8") as source:
            text = source.read()
        for match in INCLUDE.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            edges.append((path, line, match.group(1)))
    return edges


def strongly_connected(nodes, successors):
    """Tarjan's components of more than one node, or of one node with an edge to itself."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    found = []
    counter = [0]

    def visit(start):
        work = [(start, iter(sorted(successors.get(start, ()))))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(successors.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                if len(members) > 1 or node in successors.get(node, ()):
                    found.append(sorted(members))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return found


def graphs(root, edges):
    files = {}
    folders = {}
    for path, _, header in edges:
        if not os.path.exists(os.path.join(root, header)):
            continue
        source, target = component(path), component(header)
        if source != target:
            files.setdefault(source, set()).add(target)
        if top_folder(path) != top_folder(header) and top_folder(header) != "platform":
            folders.setdefault(top_folder(path), set()).add(top_folder(header))
    nodes_of_files = set(files) | {t for ts in files.values() for t in ts}
    nodes_of_folders = set(folders) | {t for ts in folders.values() for t in ts}
    return (strongly_connected(nodes_of_files, files), strongly_connected(nodes_of_folders, folders))


def port_allowed(kind, header):
    if kind == "ports":
        return re.fullmatch(r"platform/[a-z_]+\.h", header) is not None
    if kind == "handles":
        return header == "platform/window_types.h"
    return False


def faults(root, edges):
    layer_of = folder_layer()
    problems = []
    linked = linked_layers(root)
    for layer, names in sorted(linked.items()):
        _, allowed, ports = LAYERS[layer]
        for name in sorted(names):
            if name == "ports" and ports == "ports":
                continue
            if name not in allowed:
                problems.append(f"{LAYERS[layer][0]}/CMakeLists.txt: the {layer} library links {name}, "
                                f"which is not a layer below it")
    for path, line, header in edges:
        folder = top_folder(path)
        if folder in RETIRED:
            problems.append(f"{path}:{line}: {folder}/ belongs to no layer; its files moved to the layers")
            continue
        layer = layer_of[folder]
        _, allowed, ports = LAYERS[layer]
        target = top_folder(header)
        if target == "platform":
            if not port_allowed(ports, header):
                what = {"ports": "only the port headers platform/*.h", "handles": "only platform/window_types.h",
                        None: "no platform header"}[ports]
                problems.append(f'{path}:{line}: includes "{header}": the {layer} layer reaches {what}')
            continue
        if target == folder:
            continue
        if target not in layer_of or layer_of[target] not in allowed:
            below = ", ".join(allowed) if allowed else "no other layer"
            problems.append(f'{path}:{line}: includes "{header}": the {layer} layer may use {below}')
        elif layer_of[target] not in linked[layer]:
            problems.append(f'{path}:{line}: includes "{header}", but the {layer} library does not link '
                            f'{layer_of[target]}')
    file_circles, folder_circles = graphs(root, edges)
    for circle in folder_circles:
        problems.append("circle of folders: " + " -> ".join(circle))
    for circle in file_circles:
        problems.append("circle of files: " + " -> ".join(circle))
    return problems


def measure(root, edges):
    layer_of = folder_layer()
    rank = dict(RETIRED)
    for folder, layer in layer_of.items():
        rank[folder] = RANK[layer]
    upward = 0
    for path, _, header in edges:
        source, target = top_folder(path), top_folder(header)
        if target in rank and source != target and rank[target] > rank[source]:
            upward += 1
    file_circles, folder_circles = graphs(root, edges)
    print(f"upward includes: {upward}")
    print(f"circles of folders: {len(folder_circles)} {folder_circles}")
    print(f"circles of files: {len(file_circles)}")
    for circle in file_circles:
        print("  " + " -> ".join(circle))


def main():
    root = sys.argv[1]
    edges = list(includes(root))
    if "--measure" in sys.argv[2:]:
        measure(root, edges)
        return 0
    problems = faults(root, edges)
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("every layer includes only the layers below it, and no folders or files include each other in a circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
