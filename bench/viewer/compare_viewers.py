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

Orbit steps, the same way for every program: once the model is settled, the left button is pressed
in the middle of the screen (xdotool, as a user's mouse) and the pointer moves sideways in equal
steps, each a short move of several pointer events in quick succession, the next step once the
program sits idle again.
  orbit step    from the step's last pointer event to the last change of the screen before the next
                step (the picture of where the pointer stopped, on screen); median and slowest of
                all steps of all rounds;
  frames/step   screen changes per step.
ZynViewer's own last moments after the step's last pointer event (medians): the mouse event
handled by the view, a rendering begun and ended, the frame handed to the screen (Qt's frame
swapped); and its renderings per step.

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


def wait_until_idle(process, idle_seconds=1.5, limit_seconds=90, shortest_seconds=None):
    """Until the process has used almost no CPU for idle_seconds (and at least shortest_seconds,
    by default idle_seconds + 0.5, have passed); returns the peak resident MB."""
    if shortest_seconds is None:
        shortest_seconds = idle_seconds + 0.5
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
        if now - last_busy >= idle_seconds and now - start > shortest_seconds:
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


ORBIT_STEPS = 12
ORBIT_STEP_PX = 40  # pointer travel per step (VTK's trackball turns the model about 6 degrees)
ORBIT_EVENTS = 5  # pointer events per step, sent one after the other as fast as xdotool goes


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def screen_centre():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], check=True, stdout=subprocess.PIPE, text=True).stdout
    width, height = (int(v) for v in out.split())
    return width // 2, height // 2


def orbit_once(command, env, cpus, watch, stdout=subprocess.DEVNULL):
    """Starts the program, waits until it is idle, drags the model sideways in ORBIT_STEPS steps,
    ends it. Returns, as monotonic seconds, each step's (first pointer event, last pointer event),
    the end of the last step and the moments the screen changed."""
    process = subprocess.Popen(command, env=env, stdout=stdout, stderr=subprocess.DEVNULL,
                               preexec_fn=lambda: os.sched_setaffinity(0, cpus))
    x, y = screen_centre()
    x -= ORBIT_STEPS * ORBIT_STEP_PX // 2
    try:
        wait_until_idle(process)
        xdotool("mousemove", str(x), str(y))
        wait_until_idle(process, 0.3)
        xdotool("mousedown", "1")
        wait_until_idle(process, 0.3)
        screen = ScreenWatch(watch)
        steps = []
        for step in range(ORBIT_STEPS):
            # A hand's short move: several pointer events in quick succession.
            events = []
            for event in range(1, ORBIT_EVENTS + 1):
                events.append(time.monotonic())
                xdotool("mousemove", str(x + step * ORBIT_STEP_PX + event * ORBIT_STEP_PX // ORBIT_EVENTS), str(y))
            steps.append((events[0], events[-1]))
            wait_until_idle(process, 0.3, shortest_seconds=0.4)
        finished = time.monotonic()
        xdotool("mouseup", "1")
        _, changes = screen.finish()
    finally:
        end(process)
    return steps, finished, [t for t, _ in changes[1:]]


def step_windows(steps, finished):
    """Per step: its first and last pointer event and the start of the next step."""
    starts = [first for first, _ in steps[1:]] + [finished]
    return [(first, last, stop) for (first, last), stop in zip(steps, starts)]


def steps_on_screen(steps, finished, changes):
    """Per step: seconds from its last pointer event to the last screen change before the next
    step (None when the screen did not change) and the number of screen changes in the step."""
    result = []
    for first, last, stop in step_windows(steps, finished):
        shown = [t for t in changes if last <= t < stop]
        result.append((shown[-1] - last if shown else None, sum(1 for t in changes if first <= t < stop)))
    return result


def zynviewer_step_moments(output_path, steps, finished, realtime_offset):
    """Per step, ZynViewer's own last moments after the step's last pointer event (s) and its
    number of renderings in the step."""
    names = ("mouse-move", "render-start", "render-end", "frame-swapped")
    marks = []
    with open(output_path) as f:
        for line in f:
            fields = line.split()
            if fields[:1] == ["stage-ns"] and fields[1] in names:
                marks.append((fields[1], (int(fields[2]) - realtime_offset) / 1e9))
    result = []
    for first, last, stop in step_windows(steps, finished):
        moments = {}
        for name, t in marks:
            if last <= t < stop:
                moments[name] = t - last
        moments["renderings"] = sum(1 for name, t in marks if name == "render-start" and first <= t < stop)
        result.append(moments)
    return result


def orbit(programs, env, cpus_text, runs, watch, home):
    cpus = parse_cpus(cpus_text)
    print(f"\nOrbit, {len(cpus)} CPUs (taskset {cpus_text}): {ORBIT_STEPS} steps of {ORBIT_STEP_PX} pixels in "
          f"{ORBIT_EVENTS} pointer events each, left button held; load average at start {os.getloadavg()[0]:.1f}")
    results = {name: [] for name in programs}
    moments = []
    for name in in_turns(programs, runs):
        if name == "ZynViewer":
            report = os.path.join(home, "zynviewer-orbit.txt")
            realtime_offset = time.time_ns() - time.monotonic_ns()
            with open(report, "w") as out:
                steps, finished, changes = orbit_once(programs[name], dict(env, ZYNVIEWER_BENCH="frames"), cpus,
                                                      watch, out)
            moments += zynviewer_step_moments(report, steps, finished, realtime_offset)
        else:
            steps, finished, changes = orbit_once(programs[name], env, cpus, watch)
        results[name] += steps_on_screen(steps, finished, changes)
    print(f"  {'':12}  {'orbit step':>10}  {'slowest':>8}  {'frames/step':>11}  {'no frame':>8}"
          f"   (last pointer event to screen; {runs} rounds of {ORBIT_STEPS} steps)")
    for name, steps in results.items():
        shown = [t for t, _ in steps if t is not None]
        print(f"  {name:12}  {median(shown) * 1000:7.0f} ms  {max(shown, default=float('nan')) * 1000:5.0f} ms"
              f"  {median([n for _, n in steps]):11.1f}  {sum(1 for t, _ in steps if t is None):8d}")
    print("  ZynViewer's own moments after the last pointer event (medians): " +
          ", ".join(f"{name} {median([m[name] for m in moments if name in m]) * 1000:.0f} ms"
                    for name in ("mouse-move", "render-start", "render-end", "frame-swapped")) +
          f"; renderings per step {median([m['renderings'] for m in moments]):.1f}"
          f" (most {max(m['renderings'] for m in moments)})")
    print(f"  load average at end {os.getloadavg()[0]:.1f}")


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


def in_turns(programs, runs):
    """The programs' names, round after round, the first one of each round the next in line."""
    names = list(programs)
    for round_number in range(runs):
        yield from names[round_number % len(names):] + names[:round_number % len(names)]


def median(values):
    return statistics.median(values) if values else float("nan")


def compare(programs, env, cpus_text, runs, watch, home):
    cpus = parse_cpus(cpus_text)
    results = {name: [] for name in programs}
    moments = []
    print(f"\n{len(cpus)} CPUs (taskset {cpus_text}); load average at start {os.getloadavg()[0]:.1f}")
    for name in in_turns(programs, runs):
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
    for cpus in cpu_lists:
        orbit(programs, env, cpus, runs, watch, home)

    out = subprocess.run([viewer, model], env=dict(env, ZYNVIEWER_BENCH="orbit:36"), stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True).stdout
    for line in out.splitlines():
        if line.startswith("orbit-ms "):
            mean, fastest, slowest = line.split()[1:]
            print(f"\nZynViewer orbit step inside the program (10 degrees, rendered and finished, not yet on screen): mean {mean} ms, fastest {fastest} ms,"
                  f" slowest {slowest} ms")
    shutil.rmtree(home, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
