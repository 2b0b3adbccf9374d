#pragma once

// The start of every pyatspi script the tests and benchmarks run: the
// modules, and `find(node, role, name=None)`, which searches below a node
// for an accessible of that role (and name), never inside tables or menu
// bars: their cells and items are too many to walk and never wanted.
namespace strivola::testing {

inline constexpr char kAtspiFind[] = R"(
import sys, pyatspi
def find(node, role, name=None):
    if node is None:
        return None
    try:
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
        if node.getRoleName() in ("table", "menu bar"):
            return None
        for child in node:
            hit = find(child, role, name)
            if hit is not None:
                return hit
    except Exception:
        pass
    return None
)";

}  // namespace strivola::testing
