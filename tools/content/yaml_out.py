"""Writes the generators' data trees as scene files, through PyYAML.

A short map or list of plain values is written on one line ({size: [4, 0.1, 6]}), anything
longer or deeper as a block, and lists are indented under their key, so a generated file reads like a hand-written one.
"""
import os

import yaml

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def _plain(value):
    return not isinstance(value, (dict, list))


def _flat(value):
    """A short map or list of plain values, or of lists of plain values, or a list of numbers of
    any length: one line in the file."""
    items = list(value.values()) if isinstance(value, dict) else value
    if isinstance(value, list) and all(isinstance(x, (int, float)) for x in items):
        return True
    return len(items) <= (6 if isinstance(value, dict) else 8) and all(
        _plain(v) or (isinstance(v, list) and all(_plain(x) for x in v)) for v in items)


class _Dumper(yaml.SafeDumper):
    def increase_indent(self, flow=False, indentless=False):
        return super().increase_indent(flow, False)

    def ignore_aliases(self, data):
        return True  # scene files have no anchors


_Dumper.add_representer(dict, lambda d, v: d.represent_mapping("tag:yaml.org,2002:map", v, flow_style=_flat(v)))
_Dumper.add_representer(list, lambda d, v: d.represent_sequence("tag:yaml.org,2002:seq", v, flow_style=_flat(v)))


def num(x):
    """A number as the scene files write it: whole numbers without a point, others to 3 places."""
    x = round(float(x), 3)
    return int(x) if x == int(x) else x


def vec(v):
    return [num(x) for x in v]


def dump(tree):
    return yaml.dump(tree, Dumper=_Dumper, sort_keys=False, allow_unicode=True, width=1 << 16)


def _plain_components(node):
    # A component with no fields ({"Canvas": None}) is written by its name alone.
    if isinstance(node, dict):
        for k, v in node.items():
            if k == "components":
                node[k] = [next(iter(c)) if isinstance(c, dict) and next(iter(c.values())) is None else c for c in v]
            _plain_components(node[k])
    elif isinstance(node, list):
        for x in node:
            _plain_components(x)


def scene_text(header, objects):
    """A scene or layout file: comment lines, then `objects:`."""
    _plain_components(objects)
    return "".join("# " + line + "\n" for line in header) + dump({"objects": objects})


def write(data_root, path, text):
    full = os.path.join(data_root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


def data_root(argv):
    """The data folder to write into: data/ of the tree, or the folder given as the one argument
    (the freshness test writes into a scratch folder and compares)."""
    return argv[1] if len(argv) > 1 else os.path.join(ROOT, "data")
