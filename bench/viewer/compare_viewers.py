#!/usr/bin/env python3
"""ZynViewer beside f3d and fstl on the same STL file: from launch to the first frame on screen, and
peak memory.

Every program is started as a user starts it, on the same virtual display, drawing with the same
software OpenGL, its view the same size (ZynViewer's maximized window gives the size; f3d gets it
as its resolution, fstl as its window's geometry, its menu bar added), and is timed from outside
the same way: viewer_screen_watch reads rows across the middle of the screen every 10
milliseconds; the model's pixels are those of the settled picture that are not its background.
  first frame   the first moment the screen shows the model: nine tenths of its pixels as in the
                settled picture (ZynViewer's feature edges, drawn a moment later, are fewer);
  settled       the last change of the screen before the program sits idle (the model is on screen
                and nothing is left to do);
  peak memory   the largest resident set (VmHWM) of the process until then.
Runs take turns: each round starts the three programs one after the other, the order rotating from
round to round; the table gives medians. Each CPU list given gets a table of its own, the programs
limited to those CPUs (the display server is not).

ZynViewer also reports its own moments (ZYNVIEWER_BENCH=frames, which changes nothing else): the
stages of opening the model, its first frame and the frame with the feature edges as it swapped
them. Their medians show where its time goes.

usage: compare_viewers.py <viewer> <model.stl> <screen watch> <runs> <cpu list> [<cpu list> ...]
       (cpu lists as taskset takes them: "0,1", "0-7")
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
MODEL_SHOWN = 0.9  # share of the model's pixels on screen as settled when the model counts as shown


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def parse_cpus(text):
    cpus = set()
    for part in text.split(","):
        first, _, last = part.partition("-")
        cpus.update(range(int(first), int(last or first) + 1))
    return cpus


class ScreenWatch:
    """viewer_screen_watch running while a program starts."""

    def __init__(self, watch):
        self.process = subprocess.Popen([watch], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError("viewer_screen_watch did not start")

    def finish(self):
        """The model's pixels in the settled picture and [(monotonic s, share of them shown)], the
        first one from before the launch."""
        out, _ = self.process.communicate(input="", timeout=30)
        lines = out.splitlines()
        model = int(lines[0].split()[1])
        return model, [(int(t) / 1e9, float(d)) for t, d in (line.split() for line in lines[1:])]


def wait_until_idle(process, idle_seconds=1.5, limit_seconds=90):
    """Until the process has used almost no CPU for idle_seconds; returns the peak resident MB."""
    start = time.monotonic()
    samples = []
    last_busy = start
    peak = 0
    while time.monotonic() - start < limit_seconds:
        time.sleep(0.01)
        now = time.monotonic()
        try:
            ticks = cpu_ticks(process.pid)
            peak = max(peak, peak_kb(process.pid))
        except (FileNotFoundError, ProcessLookupError):
            break
        samples.append((now, ticks))
        # Busy: at least a third of a core over the last 100 ms.
        window = [s for s in samples if s[0] >= now - 0.1]
        if len(window) >= 2 and (window[-1][1] - window[0][1]) / CLOCK_TICKS >= 0.033:
            last_busy = now
        if now - last_busy >= idle_seconds and now - start > idle_seconds + 0.5:
            break
    return peak / 1024


def end(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def run_once(command, env, cpus, watch, stdout=subprocess.DEVNULL):
    """Starts the program, waits until it is idle, ends it. Returns
    (first frame s, settled s, peak MB, launch realtime ns)."""
    screen = ScreenWatch(watch)
    launched_realtime = time.time_ns()
    launched = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=stdout, stderr=subprocess.DEVNULL,
                               preexec_fn=lambda: os.sched_setaffinity(0, cpus))
    try:
        peak = wait_until_idle(process)
        model, changes = screen.finish()  # the settled picture is read while the program shows it
    finally:
        end(process)
    shown = next((t for t, share in changes if t >= launched and share >= MODEL_SHOWN), None)
    if shown is None or model < 1000 or changes[0][1] > 0.5:
        raise RuntimeError(f"{command[0]}: no model seen on screen ({model} pixels)")
    return shown - launched, changes[-1][0] - launched, peak, launched_realtime


def zynviewer_moments(output_path, launched_realtime):
    """Stage name -> seconds after launch, from ZynViewer's own report."""
    moments = {}
    with open(output_path) as f:
        for line in f:
            fields = line.split()
            if fields[:1] == ["stage-ns"] and fields[1] not in moments:
                moments[fields[1]] = (int(fields[2]) - launched_realtime) / 1e9
            elif fields[:1] == ["first-frame-ns"]:
                moments["first-frame (own)"] = (int(fields[1]) - launched_realtime) / 1e9
            elif fields[:1] == ["complete-frame-ns"]:
                moments["complete-frame (own)"] = (int(fields[1]) - launched_realtime) / 1e9
    return moments


def view_size(viewer, model, env):
    """ZynViewer's view in pixels (its window maximized on the display) and its menu bar's height
    (fstl's, drawn by the same Qt, is as high)."""
    out = subprocess.run([viewer, model], env=dict(env, ZYNVIEWER_BENCH="first-frame"), stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, timeout=120).stdout
    size = menu_bar = None
    for line in out.splitlines():
        if line.startswith("first-frame-ns "):
            _, _, width, height = line.split()
            size = int(width), int(height)
        elif line.startswith("menu-bar-px "):
            menu_bar = int(line.split()[1])
    if size is None or menu_bar is None:
        raise RuntimeError("ZynViewer did not report its first frame: " + out)
    return size, menu_bar


def median(values):
    return statistics.median(values) if values else float("nan")


def compare(programs, env, cpus_text, runs, watch, home):
    cpus = parse_cpus(cpus_text)
    results = {name: [] for name in programs}
    moments = []
    print(f"\n{len(cpus)} CPUs (taskset {cpus_text}); load average at start {os.getloadavg()[0]:.1f}")
    names = list(programs)
    for round_number in range(runs):
        order = names[round_number % len(names):] + names[:round_number % len(names)]
        for name in order:
            if name == "ZynViewer":
                report = os.path.join(home, "zynviewer-report.txt")
                with open(report, "w") as out:
                    result = run_once(programs[name], dict(env, ZYNVIEWER_BENCH="frames"), cpus, watch, out)
                moments.append(zynviewer_moments(report, result[3]))
            else:
                result = run_once(programs[name], env, cpus, watch)
            results[name].append(result[:3])
    print(f"  {'':12}  {'first frame':>11}  {'settled':>8}  {'peak memory':>11}   (medians of {runs} rounds)")
    for name, values in results.items():
        print(f"  {name:12}  {median([v[0] for v in values]):9.2f} s  {median([v[1] for v in values]):6.2f} s"
              f"  {median([v[2] for v in values]):8.0f} MB")
    stages = [s for s in moments[0]]
    print("  ZynViewer's own moments after launch (medians): " +
          ", ".join(f"{s} {median([m[s] for m in moments if s in m]):.2f} s" for s in stages))
    print(f"  load average at end {os.getloadavg()[0]:.1f}")


def main():
    if len(sys.argv) < 6:
        print(__doc__)
        return 2
    viewer, model, watch, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    cpu_lists = sys.argv[5:]
    home = tempfile.mkdtemp(prefix="viewer-bench-")
    # Settings, recent files and desktop registration go to a scratch home, not the user's. Every
    # program draws with Mesa's software OpenGL.
    env = dict(os.environ, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
               XDG_CACHE_HOME=f"{home}/cache", XDG_RUNTIME_DIR=home, HOME=home, LIBGL_ALWAYS_SOFTWARE="1",
               GALLIUM_DRIVER="llvmpipe", QT_QPA_PLATFORM="xcb")
    peers = {name: shutil.which(name) for name in ("f3d", "fstl")}
    missing = [name for name, path in peers.items() if not path]
    if missing:
        print(f"not installed: {', '.join(missing)} (scripts/setup-bench)")
        return 1

    # A first start registers the file types and fills caches; it is not measured.
    (width, height), menu_bar = view_size(viewer, model, env)
    programs = {
        "ZynViewer": [viewer, model],
        "f3d": [peers["f3d"], "--resolution", f"{width},{height}", model],
        "fstl": [peers["fstl"], "-geometry", f"{width}x{height + menu_bar}+0+0", model],
    }
    print(f"model: {model} ({os.path.getsize(model) / 1e6:.1f} MB); view {width} x {height} pixels"
          f" (fstl's window {width} x {height + menu_bar} with its menu bar)")
    for cpus in cpu_lists:
        compare(programs, env, cpus, runs, watch, home)

    out = subprocess.run([viewer, model], env=dict(env, ZYNVIEWER_BENCH="orbit:36"), stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True).stdout
    for line in out.splitlines():
        if line.startswith("orbit-ms "):
            mean, fastest, slowest = line.split()[1:]
            print(f"\nZynViewer orbit step (10 degrees, rendered and finished): mean {mean} ms, fastest {fastest} ms,"
                  f" slowest {slowest} ms")
    shutil.rmtree(home, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
