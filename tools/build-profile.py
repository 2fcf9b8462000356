#!/usr/bin/env python3
"""Where the time of the last build went, read from a build folder's
.ninja_log and ninja's graph: the longest steps, how busy the cores were,
and the critical path (the chain of steps that no number of cores can
shorten).

    tools/build-profile.py build [--jobs 2] [--top 10]
"""
import argparse
import re
import subprocess
import sys
from functools import lru_cache


def read_log(build):
    """output -> (start, end) in seconds, of the last run of each step."""
    steps = {}
    with open(f"{build}/.ninja_log") as log:
        for line in log:
            if line.startswith("#"):
                continue
            start, end, _, output, _ = line.rstrip("\n").split("\t")
            steps[output] = (int(start) / 1000, int(end) / 1000)
    return steps


def read_graph(build):
    """output -> the outputs it waits for (explicit, implicit, order-only)."""
    dot = subprocess.run(["ninja", "-C", build, "-t", "graph", "all"], capture_output=True, text=True,
                         check=True).stdout
    label, rule_nodes = {}, set()
    inputs_of_rule, outputs_of_rule, direct = {}, {}, []
    for line in dot.splitlines():
        node = re.match(r'"(0x[0-9a-f]+)" \[label="(.*?)"(, shape=ellipse)?\]$', line)
        if node:
            label[node.group(1)] = node.group(2)
            if node.group(3):
                rule_nodes.add(node.group(1))
            continue
        arrow = re.match(r'"(0x[0-9a-f]+)" -> "(0x[0-9a-f]+)"(.*)$', line)
        if arrow:
            a, b, rest = arrow.groups()
            if "arrowhead=none" in rest:
                inputs_of_rule.setdefault(b, []).append(a)
            elif a in rule_nodes:
                outputs_of_rule.setdefault(a, []).append(b)
            else:
                direct.append((a, b))
    # Nodes the graph names without a label keep their id.
    name = lambda node: label.get(node, node)
    waits = {}
    for rule, outputs in outputs_of_rule.items():
        for out in outputs:
            waits.setdefault(name(out), []).extend(name(i) for i in inputs_of_rule.get(rule, []))
    for a, b in direct:
        waits.setdefault(name(b), []).append(name(a))
    return waits


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--jobs", type=int, default=2, help="cores the build ran on")
    parser.add_argument("--top", type=int, default=10)
    args = parser.parse_args()
    steps = read_log(args.build)
    waits = read_graph(args.build)
    # Several outputs of one step share one log entry: count each step once.
    unique = {}
    for output, span in steps.items():
        unique.setdefault(span, output)
    wall = max(end for _, end in steps.values()) - min(start for start, _ in steps.values())
    busy = sum(end - start for start, end in unique)
    print(f"{len(unique)} steps, wall {wall:.0f} s, busy {busy:.0f} s on {args.jobs} cores: "
          f"{100 * busy / (args.jobs * wall):.0f} % busy, {100 - 100 * busy / (args.jobs * wall):.0f} % idle")
    print(f"\nThe {args.top} longest steps:")
    for (start, end), output in sorted(unique.items(), key=lambda item: item[0][0] - item[0][1])[:args.top]:
        print(f"  {end - start:6.1f} s  {output}")

    sys.setrecursionlimit(100000)

    @lru_cache(maxsize=None)
    def finish(output):
        """Length of the longest chain of steps ending with output."""
        own = steps[output][1] - steps[output][0] if output in steps else 0.0
        before = max((finish(i) for i in waits.get(output, [])), default=0.0)
        return own + before

    end = max(steps, key=finish)
    chain = []
    node = end
    while node is not None:
        if node in steps:
            chain.append(node)
        previous = waits.get(node, [])
        node = max(previous, key=finish) if previous else None
    print(f"\nCritical path: {finish(end):.0f} s over {len(chain)} steps:")
    for output in reversed(chain):
        start, stop = steps[output]
        print(f"  {stop - start:6.1f} s  {output}")


if __name__ == "__main__":
    main()
