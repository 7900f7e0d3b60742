"""Deterministic JSON for scene files: keys in the order written, a value on one line when it
fits, so a file reads as a list of objects rather than a column of numbers."""
import json
import os

WIDTH = 100  # characters a line may take


def _inline(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def dumps(value, indent=0, lead=0):
    """`value` as it stands `indent` deep, after `lead` characters of its line (a key)."""
    flat = _inline(value)
    if indent + lead + len(flat) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    inner = " " * (indent + 1)
    if isinstance(value, dict):
        items = []
        for k, v in value.items():
            key = json.dumps(k, ensure_ascii=False) + ": "
            items.append(inner + key + dumps(v, indent + 1, len(key)))
    else:
        items = [inner + dumps(v, indent + 1) for v in value]
    close = "}" if isinstance(value, dict) else "]"
    return flat[0] + "\n" + ",\n".join(items) + "\n" + " " * indent + close


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(data))
        f.write("\n")
    print("wrote", os.path.normpath(path))
