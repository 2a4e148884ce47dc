#!/usr/bin/env python3
"""ZynViewer beside f3d and fstl on the same STL file, each run in turn under one virtual display.

Two measures:
  first frame  ZynViewer: from launch to its first frame on screen with the model, and to its first frame
               with the whole model (the feature edges, found on another thread, added);
               ZYNVIEWER_BENCH=first-frame makes it report both moments and end after the second. f3d:
               from launch to exit of `f3d --output`, which renders one frame at the view's size into a
               PNG file and ends. fstl cannot report a frame.
  until idle   every program started as a user starts it, timed from launch to the end of its last burst
               of CPU work before it sits idle (the model is on screen and nothing is left to do), then
               ended. This is the measure all three share.
Peak memory is the largest resident set (VmHWM) of the process. The orbit step is ZynViewer's own
measure (ZYNVIEWER_BENCH=orbit:N): one turn of the camera, rendered and finished.

usage: compare_viewers.py <viewer> <model.stl> [runs]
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


def run_until_idle(command, env, idle_seconds=1.5, limit_seconds=60):
    """Launch, wait until the process has been idle for idle_seconds, end it.
    Returns (seconds from launch to the end of its last busy stretch, peak MB)."""
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    samples = []  # (time, ticks)
    last_busy = start
    peak = 0
    try:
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
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    return last_busy - start, peak / 1024


def run_timed(command, env):
    """Launch and wait; returns (stdout, wall seconds, peak MB) with the peak from GNU time."""
    with tempfile.NamedTemporaryFile(mode="r") as peak_file:
        launched = time.time_ns()
        result = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak_file.name] + command, env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=False)
        wall = (time.time_ns() - launched) / 1e9
        peak = int(peak_file.read().strip().splitlines()[-1]) / 1024
    return result.stdout, wall, peak, launched


def zynviewer_first_frame(viewer, model, env):
    """Returns (first frame s, complete frame s, wall s, peak MB, view size)."""
    out, wall, peak, launched = run_timed([viewer, model], dict(env, ZYNVIEWER_BENCH="first-frame"))
    first = complete = size = None
    for line in out.splitlines():
        if line.startswith("first-frame-ns "):
            _, ns, width, height = line.split()
            first, size = (int(ns) - launched) / 1e9, (int(width), int(height))
        elif line.startswith("complete-frame-ns "):
            complete = (int(line.split()[1]) - launched) / 1e9
    if first is None or complete is None:
        raise RuntimeError("ZynViewer did not report its first and complete frames: " + out)
    return first, complete, wall, peak, size


def median(values):
    return statistics.median(values) if values else float("nan")


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    viewer, model = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    home = tempfile.mkdtemp(prefix="viewer-bench-")
    # Settings, recent files and desktop registration go to a scratch home, not the user's.
    env = dict(os.environ, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
               XDG_CACHE_HOME=f"{home}/cache", XDG_RUNTIME_DIR=home, HOME=home)
    png = f"{home}/f3d.png"
    peers = {name: shutil.which(name) for name in ("f3d", "fstl")}

    # A first start registers the file types and fills caches; it is not measured.
    _, _, _, _, size = zynviewer_first_frame(viewer, model, env)
    resolution = f"{size[0]},{size[1]}"
    print(f"model: {model} ({os.path.getsize(model) / 1e6:.1f} MB), view {size[0]} x {size[1]} pixels, {runs} runs,"
          f" medians; load average at start {os.getloadavg()[0]:.1f}")

    first = {"ZynViewer": [], "ZynViewer, with edges": [], "f3d --output": []}
    idle = {"ZynViewer": [], "f3d": [], "fstl": []}
    for _ in range(runs):
        frame, complete, wall, peak, _ = zynviewer_first_frame(viewer, model, env)
        first["ZynViewer"].append((frame, wall, peak))
        first["ZynViewer, with edges"].append((complete, wall, peak))
        if peers["f3d"]:
            _, wall, peak, _ = run_timed([peers["f3d"], "--output", png, "--resolution", resolution, model], env)
            first["f3d --output"].append((wall, wall, peak))
        idle["ZynViewer"].append(run_until_idle([viewer, model], env))
        if peers["f3d"]:
            idle["f3d"].append(run_until_idle([peers["f3d"], "--resolution", resolution, model], env))
        if peers["fstl"]:
            idle["fstl"].append(run_until_idle([peers["fstl"], model], env))

    print("\nfirst frame                 first frame   to exit   peak memory")
    for name, values in first.items():
        if not values:
            print(f"  {name:24}  not installed (scripts/setup-bench)")
            continue
        print(f"  {name:24}  {median([v[0] for v in values]):8.2f} s  {median([v[1] for v in values]):6.2f} s"
              f"  {median([v[2] for v in values]):7.0f} MB")
    print("\nuntil idle (model shown)    time          peak memory")
    for name, values in idle.items():
        if not values:
            print(f"  {name:24}  not installed (scripts/setup-bench)")
            continue
        print(f"  {name:24}  {median([v[0] for v in values]):8.2f} s  {median([v[1] for v in values]):9.0f} MB")

    out, _, _, _ = run_timed([viewer, model], dict(env, ZYNVIEWER_BENCH="orbit:36"))
    for line in out.splitlines():
        if line.startswith("orbit-ms "):
            mean, fastest, slowest = line.split()[1:]
            print(f"\nZynViewer orbit step (10 degrees, rendered and finished): mean {mean} ms, fastest {fastest} ms,"
                  f" slowest {slowest} ms")
    print(f"load average at end {os.getloadavg()[0]:.1f} ({os.cpu_count()} cores)")
    shutil.rmtree(home, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
