#!/usr/bin/env python3
"""Turns the runs of scripts/balance (one JSON line per run) into docs/balance-report.md and its
plots: a table per map and autopilot, enemies alive and level over time (median and spread across
seeds), and each skill's share of the damage."""
import json
import statistics
import sys
from collections import Counter, defaultdict
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

PILOT_ORDER = {"good": 0, "simple": 1, "idle": 2}
STEP = 5  # game seconds between timeline samples


def load(path):
    runs = []
    for line in Path(path).read_text().splitlines():
        line = line.strip()
        if not line:
            continue
        try:
            entry = json.loads(line)
        except json.JSONDecodeError:
            continue
        report = entry.get("report", {})
        report["pilot"] = entry.get("pilot", "?")
        report["seed"] = entry.get("seed", 0)
        runs.append(report)
    return runs


def fmt_time(seconds):
    m, s = divmod(int(round(seconds)), 60)
    return f"{m}:{s:02d}"


def level_at(run, at):
    level = 1
    for sample in run.get("timeline", []):
        if sample["at"] > at:
            break
        level = sample["level"]
    return level


def bosses_table(group):
    """Per boss (by order of arrival): name, how many died, median and range of the death time,
    median level at its arrival."""
    rows = []
    most = max((len(r.get("bosses", [])) for r in group), default=0)
    for i in range(most):
        names = Counter(r["bosses"][i]["name"] for r in group if len(r["bosses"]) > i)
        died = [r["bosses"][i]["diedAt"] for r in group if len(r["bosses"]) > i and r["bosses"][i]["diedAt"] is not None]
        took = [r["bosses"][i]["diedAt"] - r["bosses"][i]["arrivedAt"] for r in group
                if len(r["bosses"]) > i and r["bosses"][i]["diedAt"] is not None]
        levels = [level_at(r, r["bosses"][i]["arrivedAt"]) for r in group if len(r["bosses"]) > i]
        met = sum(1 for r in group if len(r["bosses"]) > i)
        rows.append((i + 1, names.most_common(1)[0][0], met, died, took, levels))
    return rows


def spread(values_by_time):
    times = sorted(values_by_time)
    med = [statistics.median(values_by_time[t]) for t in times]
    lo = [min(values_by_time[t]) for t in times]
    hi = [max(values_by_time[t]) for t in times]
    return times, med, lo, hi


def timeline_plot(map_no, groups, out):
    fig, axes = plt.subplots(2, 1, figsize=(8, 6), sharex=True)
    for pilot, group in groups:
        for ax, key in zip(axes, ("enemies", "level")):
            by_time = defaultdict(list)
            for r in group:
                for s in r.get("timeline", []):
                    by_time[s["at"]].append(s[key])
            if not by_time:
                continue
            times, med, lo, hi = spread(by_time)
            minutes = [t / 60 for t in times]
            (line,) = ax.plot(minutes, med, label=f"{pilot} (median of {len(group)})")
            ax.fill_between(minutes, lo, hi, alpha=0.2, color=line.get_color())
    axes[0].set_ylabel("enemies alive")
    axes[1].set_ylabel("level")
    axes[1].set_xlabel("game minutes")
    axes[0].set_title(f"Map {map_no}: median and range across seeds")
    axes[0].legend(loc="upper left", fontsize=8)
    for ax in axes:
        ax.grid(alpha=0.3)
    fig.tight_layout()
    name = f"balance-map{map_no}-timeline.png"
    fig.savefig(out / name, dpi=80)
    plt.close(fig)
    return name


def damage_shares(group):
    total = Counter()
    for r in group:
        for skill, dealt in r.get("damageBySkill", {}).items():
            total[skill] += dealt
    whole = sum(total.values())
    return [(s, d / whole) for s, d in total.most_common()] if whole > 0 else []


def taken_shares(group):
    """What hurt the character, as shares of all the health it lost, and the median a run lost."""
    total = Counter()
    per_run = []
    for r in group:
        taken = r.get("damageTaken", {})
        per_run.append(sum(taken.values()))
        for source, lost in taken.items():
            total[source] += lost
    whole = sum(total.values())
    shares = [(s, d / whole) for s, d in total.most_common()] if whole > 0 else []
    return shares, (statistics.median(per_run) if per_run else 0)


def damage_plot(by_key, out):
    keys = [k for k in by_key if damage_shares(by_key[k])]
    fig, axes = plt.subplots(max(len(keys), 1), 1, figsize=(8, 2.6 * max(len(keys), 1)), squeeze=False)
    for ax, key in zip(axes[:, 0], keys):
        shares = damage_shares(by_key[key])
        ax.barh([s for s, _ in shares][::-1], [100 * v for _, v in shares][::-1])
        ax.set_title(f"Map {key[0]}, {key[1]}: share of the damage dealt (%)", fontsize=10)
        ax.grid(axis="x", alpha=0.3)
    if not keys:
        axes[0, 0].set_title("no damage recorded")
    fig.tight_layout()
    name = "balance-damage.png"
    fig.savefig(out / name, dpi=80)
    plt.close(fig)
    return name


def main():
    if len(sys.argv) != 3:
        print("usage: balance-report.py RUNS.jsonl OUT_DIR", file=sys.stderr)
        return 2
    runs = load(sys.argv[1])
    out = Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    if not runs:
        print("balance-report: no runs", file=sys.stderr)
        return 1

    by_key = defaultdict(list)
    for r in runs:
        by_key[(r.get("map", 0), r["pilot"])].append(r)
    keys = sorted(by_key, key=lambda k: (k[0], PILOT_ORDER.get(k[1], 9), k[1]))

    lines = ["# Balance report", "",
             f"Made by `scripts/balance` from {len(runs)} headless runs. Times are game time (pauses do "
             "not count) from the start of the run; a boss's time is when it died, and the fight's length "
             "follows in brackets.", ""]
    plots = {}
    for map_no in sorted({k[0] for k in keys}):
        groups = [(k[1], by_key[k]) for k in keys if k[0] == map_no]
        plots[map_no] = timeline_plot(map_no, groups, out)
    damage_name = damage_plot({k: by_key[k] for k in keys}, out)

    for key in keys:
        map_no, pilot = key
        group = sorted(by_key[key], key=lambda r: r["seed"])
        wins = sum(1 for r in group if r.get("victory"))
        lines += [f"## Map {map_no}, {pilot} autopilot", ""]
        lines += ["| | |", "|---|---|",
                  f"| runs | {len(group)} (seeds {', '.join(str(r['seed']) for r in group)}) |",
                  f"| win rate | {100 * wins / len(group):.0f} % ({wins} of {len(group)}) |",
                  f"| wave reached (median, range) | {statistics.median(r['waveReached'] for r in group):g} "
                  f"({min(r['waveReached'] for r in group)} to {max(r['waveReached'] for r in group)}) |",
                  f"| level at the end (median) | {statistics.median(r['level'] for r in group):g} |",
                  f"| deaths (all runs) | {sum(r.get('deaths', 0) for r in group)} |",
                  f"| revives (all runs) | {sum(r.get('revives', 0) for r in group)} |",
                  f"| chests (median) | {statistics.median(r.get('chests', 0) for r in group):g} |"]
        for order, name, met, died, took, levels in bosses_table(group):
            if died:
                when = (f"median {fmt_time(statistics.median(died))} ({fmt_time(statistics.median(took))}), "
                        f"range {fmt_time(min(died))} to {fmt_time(max(died))}, "
                        f"longest fight {fmt_time(max(took))}")
            else:
                when = "never died"
            lines.append(f"| boss {order}: {name} | met in {met}, died in {len(died)}: {when}; "
                         f"level at its arrival: median {statistics.median(levels):g} |")
        picked = Counter(s for r in group for s in r.get("skills", {}))
        top = ", ".join(f"{s} ({n})" for s, n in picked.most_common(6)) or "none"
        lines.append(f"| most-picked skills (runs owning them) | {top} |")
        shares = damage_shares(group)
        lines.append("| damage share by skill | "
                     + (", ".join(f"{s} {100 * v:.0f} %" for s, v in shares) or "none") + " |")
        taken, lost = taken_shares(group)
        lines.append(f"| health lost (median of a run), by source | {lost:.0f}: "
                     + (", ".join(f"{s} {100 * v:.0f} %" for s, v in taken[:10] if v >= 0.005) or "none")
                     + " |")
        lines.append("")
    lines += ["## Plots", ""]
    for map_no, name in plots.items():
        lines += [f"![Map {map_no}: enemies alive and level over time]({name})", ""]
    lines += [f"![Damage by skill]({damage_name})", ""]
    (out / "balance-report.md").write_text("\n".join(lines))
    print(f"balance-report: {out / 'balance-report.md'} ({len(runs)} runs)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
