#!/usr/bin/env python3
"""Runs the tests ctest lists for a build tree, several tests per process.

ctest starts one process per test; a sanitized test program spends a large share of each test's
time starting and leaving (loading, relocating, the leak check over its data). This runner takes
the same list (`ctest --show-only=json-v1`, so the same tests, commands, environment and working
folder), splits each program's tests into a few shards of about equal time, by the times the last
run recorded, and runs the shards in parallel, longest first.

It prints one line per failing test, then each failure's output in full, then a summary. A shard
that crashes names the test that was running and prints its whole output; the tests after it run
in a new shard. A shard that fails after all its tests passed (a leak found at exit) runs its
tests again one per process to name the failing one.
"""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field

COSTS_FILE = "Testing/Temporary/ShardCosts.txt"
CTEST_COSTS_FILE = "Testing/Temporary/CTestCostData.txt"
DEFAULT_COST = 1.0
# ctest's own default per test; a shard gets it once, whatever it holds.
TIMEOUT = 1500
# Shards per job a tree is split into, so the last shards to finish are short ones.
SHARDS_PER_JOB = 3
# Seconds of tests below which another process costs more than it saves.
SMALLEST_SHARD = 2.0

RUN = re.compile(r"^\[ RUN      \] (\S+)$")
ENDED = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] (\S+) \((\d+) ms\)$")


@dataclass(frozen=True)
class Program:
    command: tuple
    folder: str
    environment: tuple

    def name(self):
        return os.path.basename(self.command[-1])


@dataclass
class Shard:
    program: Program
    tests: list
    cost: float = 0.0


@dataclass
class Outcome:
    program: Program
    results: dict = field(default_factory=dict)  # test name: (status, seconds, output lines)
    failures: list = field(default_factory=list)  # (test name, why, output)
    seconds: float = 0.0
    retry: list = field(default_factory=list)  # tests a crash kept from running


def listed_tests(build, regex):
    command = ["ctest", "--test-dir", build, "--show-only=json-v1"]
    if regex:
        command += ["-R", regex]
    listing = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return json.loads(listing)["tests"]


def property_of(test, name, default=None):
    for entry in test.get("properties", []):
        if entry["name"] == name:
            return entry["value"]
    return default


def programs_of(tests):
    """The GoogleTest names per program, in ctest's order, and the disabled tests."""
    programs, disabled = {}, []
    for test in tests:
        if property_of(test, "DISABLED", False):
            disabled.append(test["name"])
            continue
        filters = [part for part in test["command"] if part.startswith("--gtest_filter=")]
        command = [part for part in test["command"] if part not in filters
                   and part != "--gtest_also_run_disabled_tests"]
        name = filters[0].split("=", 1)[1] if filters else test["name"]
        program = Program(tuple(command), property_of(test, "WORKING_DIRECTORY", os.getcwd()),
                          tuple(property_of(test, "ENVIRONMENT", [])))
        programs.setdefault(program, []).append(name)
    return programs, disabled


def read_costs(build):
    costs = {}
    ctest_costs = os.path.join(build, CTEST_COSTS_FILE)
    if os.path.exists(ctest_costs):
        with open(ctest_costs) as lines:
            for line in lines:
                if line.startswith("---"):
                    break
                # "name runs seconds"; a parameterised test's name goes on with "  # GetParam() = ..."
                parts = line.rsplit(maxsplit=2)
                if len(parts) == 3:
                    costs[parts[0].split("  # ")[0]] = float(parts[2])
    own = os.path.join(build, COSTS_FILE)
    if os.path.exists(own):
        with open(own) as lines:
            for line in lines:
                name, _, seconds = line.rpartition(" ")
                if name:
                    costs[name] = float(seconds)
    return costs


def write_costs(build, costs):
    path = os.path.join(build, COSTS_FILE)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".new", "w") as out:
        for name in sorted(costs):
            out.write(f"{name} {costs[name]:.3f}\n")
    os.replace(path + ".new", path)


def split(programs, costs, jobs, whole):
    """Each program's tests dealt into shards of about equal cost, longest test first."""
    cost = lambda name: costs.get(name, DEFAULT_COST)
    total = sum(cost(name) for names in programs.values() for name in names)
    # A test longer than that gets a shard of its own.
    target = max(total / (jobs * SHARDS_PER_JOB), SMALLEST_SHARD)
    shards = []
    for program, names in programs.items():
        own = sum(cost(name) for name in names)
        count = 1 if whole else max(1, min(len(names), round(own / target)))
        bins = [Shard(program, []) for _ in range(count)]
        for name in sorted(names, key=cost, reverse=True):
            lightest = min(bins, key=lambda shard: shard.cost)
            lightest.tests.append(name)
            lightest.cost += cost(name)
        shards += bins
    return sorted(shards, key=lambda shard: shard.cost, reverse=True)


def start(program, tests):
    environment = dict(os.environ)
    environment.update(entry.split("=", 1) for entry in program.environment)
    command = list(program.command)
    # The programs' launcher "cmake -E env NAME=VALUE... program": its variables are set here,
    # so a crash shows as the program's own signal rather than the launcher's exit status.
    if len(command) > 3 and os.path.basename(command[0]) == "cmake" and command[1:3] == ["-E", "env"]:
        command = command[3:]
        while len(command) > 1 and "=" in command[0] and not command[0].startswith("-"):
            name, value = command.pop(0).split("=", 1)
            environment[name] = value
    command += ["--gtest_filter=" + ":".join(tests), "--gtest_also_run_disabled_tests"]
    return subprocess.Popen(command, cwd=program.folder, env=environment, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            start_new_session=True)


def exit_text(status):
    if status < 0:
        return "killed by " + signal.Signals(-status).name
    return f"exit status {status}"


def run_process(program, tests):
    """(exit status or None on a time-out, output lines, seconds)."""
    started = time.monotonic()
    process = start(program, tests)
    try:
        output, _ = process.communicate(timeout=TIMEOUT)
        status = process.returncode
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        output, _ = process.communicate()
        status = None
    lines = output.decode("utf-8", "replace").splitlines()
    return status, lines, time.monotonic() - started


def parse(lines):
    """Per ended test (status, seconds, its lines), and the test still running at the end."""
    results, running, own = {}, None, []
    for line in lines:
        started = RUN.match(line)
        if started:
            running, own = started.group(1), [line]
            continue
        if running is None:
            continue
        own.append(line)
        ended = ENDED.match(line)
        if ended and ended.group(2) == running:
            results[running] = (ended.group(1), int(ended.group(3)) / 1000.0, own)
            running, own = None, []
    return results, running


def run_shard(shard):
    outcome = Outcome(shard.program)
    status, lines, outcome.seconds = run_process(shard.program, shard.tests)
    results, running = parse(lines)
    outcome.results = results
    for name, (result, _, own) in results.items():
        if result == "FAILED":
            outcome.failures.append((name, "failed", own))
    if running is not None or status is None:
        why = "timed out" if status is None else "crashed, " + exit_text(status)
        culprit = running or "(between tests)"
        outcome.failures.append((culprit, why, lines))
        outcome.retry = [name for name in shard.tests if name not in results and name != running]
    elif status != 0 and not (status == 1 and outcome.failures):
        # Every test ended, yet the process failed (a leak found at exit, a crash on the way out).
        passed = [name for name in shard.tests if results.get(name, ("",))[0] == "OK"]
        outcome.failures += blame_alone(shard.program, passed, status, lines)
    else:
        outcome.retry = []
        missing = [name for name in shard.tests if name not in results]
        for name in missing:
            outcome.failures.append((name, "did not run", lines))
    return outcome


def blame_alone(program, tests, status, lines):
    """A shard that failed with every test passed: each test once more in a process of its own."""
    blamed = []
    for name in tests:
        alone, own, _ = run_process(program, [name])
        if alone != 0:
            why = "timed out" if alone is None else "failed on its own, " + exit_text(alone)
            blamed.append((name, why, own))
    if not blamed:
        blamed.append((" ".join(tests), f"failed together ({exit_text(status)}), each passes alone",
                       lines))
    return blamed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("-R", "--regex", help="only the tests whose names match, as ctest -R")
    parser.add_argument("--whole", action="store_true",
                        help="each program's tests in one process (shows order dependence)")
    options = parser.parse_args()
    build = os.path.abspath(options.build)

    started = time.monotonic()
    listed = listed_tests(build, options.regex)
    programs, disabled = programs_of(listed)
    costs = read_costs(build)
    shards = split(programs, costs, options.jobs, options.whole)

    outcomes = []
    with ThreadPoolExecutor(options.jobs) as pool:
        pending = [pool.submit(run_shard, shard) for shard in shards]
        while pending:
            outcome = pending.pop(0).result()
            outcomes.append(outcome)
            if outcome.retry:
                pending.append(pool.submit(run_shard, Shard(outcome.program, outcome.retry)))

    report(build, listed, disabled, programs, outcomes, costs, time.monotonic() - started)


def report(build, listed, disabled, programs, outcomes, costs, seconds):
    results, failures = {}, []
    for outcome in outcomes:
        for name, (result, took, _) in outcome.results.items():
            results[name] = result
            costs[name] = took
        failures += [(outcome.program.name(),) + failure for failure in outcome.failures]
    write_costs(build, costs)

    for program, name, why, _ in failures:
        print(f"  FAILED {name} ({program}: {why})")
    for program, name, why, output in failures:
        print(f"---- output of {name} ({program}: {why})")
        print("\n".join(output))
    skipped = sorted(name for name, result in results.items() if result == "SKIPPED")
    for name in skipped:
        print(f"  skipped {name}")
    for name in disabled:
        print(f"  disabled {name}")

    failed = {name for _, name, _, _ in failures}
    names = [name for program_names in programs.values() for name in program_names]
    passed = sum(1 for name in names if results.get(name) == "OK" and name not in failed)
    not_run = sum(1 for name in names if name not in results and name not in failed)
    notes = [f"{count} {what}" for count, what in ((len(failed), "failed"), (len(skipped), "skipped"),
                                                   (len(disabled), "disabled"), (not_run, "not run"))
             if count]
    print(f"{passed}/{len(listed)} tests passed{' (' + ', '.join(notes) + ')' if notes else ''}"
          f" in {len(outcomes)} processes, {seconds:.0f} s; ctest -N: {len(listed)}")
    sys.exit(0 if passed + len(skipped) + len(disabled) == len(listed) else 1)


if __name__ == "__main__":
    main()
