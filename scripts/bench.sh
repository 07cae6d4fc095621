#!/usr/bin/env bash
# Performance figures: builds Release into build-bench, generates the synthetic
# leagues (18, 100, 500, 2000 teams), runs the stage benchmarks, times the whole
# headless command-line run of each league several times with its peak memory
# beside the floor of a plain `cat` of the same file, measures the window under
# Xvfb, and writes docs/performance.md (its hand-written sections after the
# generated ones are kept).
#
#   scripts/bench.sh            everything
#   RUNS=N scripts/bench.sh     N command-line runs per league (default 5)
#   OKNO=0 scripts/bench.sh     without the window measurements
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=${RUNS:-5}
okno=${OKNO:-1}

extra=(libbenchmark-dev time python3 valgrind util-linux)
if [ "$okno" != 0 ]; then extra+=(xvfb xauth); fi
./scripts/deps.sh "${extra[@]}"
jobs=$(nproc)

build=build-bench
cmake -S . -B "$build" -DBUILD_TESTING=OFF -DPUNKTOMAT_WINDOW=OFF -DPUNKTOMAT_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs" --target punktomat punktomat_bench generate_league read_file season_timing

work="$root/$build/pomiary"
rm -rf "$work"
mkdir -p "$work"
sizes=(18 100 500 2000)
for n in "${sizes[@]}"; do
  "$build/bench/generate_league" "$n" "$work/liga$n.csv"
done
: >"$work/pusta.csv"  # the empty run: start-up, settings and nothing to read
"$build/bench/generate_league" --ustawienia "$work/punktomat.ini"
load_start=$(cut -d' ' -f1-3 /proc/loadavg)

echo "== Benchmarki etapów"
"$build/bench/punktomat_bench" --benchmark_repetitions=5 --benchmark_display_aggregates_only=true \
  --benchmark_out="$work/benchmarks.json" --benchmark_out_format=json
# The 380-match season: each of its files in turn, round after round, by a
# program of its own. A read of a few kilobytes took a third to three
# quarters longer after the large leagues in the same process, and from one
# process to the next the same read of the cross table took 7 µs or 12;
# reads taken in turn see the same machine.
echo "== Sezon 380 meczów: pliki na przemian"
"$build/bench/season_timing" tests/data/leagues eng-2011-12 300 | tee "$work/sezon_odczyty.txt"

echo "== Cały przebieg z wiersza poleceń i sam odczyt pliku ($runs razy każda liga, na przemian)"
# Wall time from Python's clock around the process (the shell's own forks
# would add more than a small league costs); peak memory from /usr/bin/time
# in separate runs of the same command, first with address-space
# randomisation off (setarch -R), so that every run of a league lays out and
# touches the same pages, then with it on, as the program usually runs.
# Lines: "<name> <microseconds> <KiB, randomisation off> <KiB, on>".
python3 - "$work" "$root/$build/punktomat" "$root/$build/bench/read_file" "$runs" "${sizes[@]}" <<'PY'
import os, subprocess, sys, time

work, exe, odczyt, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
sizes = sys.argv[5:]

# The same small environment for every run, so the stack starts alike.
env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"}

def peak_kb(cmd):
    subprocess.run(["/usr/bin/time", "-o", "czas.txt", "-f", "%M", *cmd], cwd=work, stdout=subprocess.DEVNULL,
                   check=True, env=env)
    with open(os.path.join(work, "czas.txt")) as f:
        return int(f.read().split()[-1])

def one(cmd):
    t = time.perf_counter_ns()
    subprocess.run(cmd, cwd=work, stdout=subprocess.DEVNULL, check=True, env=env)
    us = (time.perf_counter_ns() - t) // 1000
    return f"{us} {peak_kb(['setarch', '-R', *cmd])} {peak_kb(cmd)}"

# The floor of reading a file: `cat FILE > /dev/null`, the same clock.
def cat_us(name):
    with open(os.devnull, "w") as null:
        t = time.perf_counter_ns()
        subprocess.run(["cat", name], cwd=work, stdout=null, check=True, env=env)
        return (time.perf_counter_ns() - t) // 1000

# The floor of writing what a run writes: the table files of the league's
# last run, their bytes already in memory, each written to a temporary file,
# synced and renamed into place as the run does it, with nothing to compute.
def zapis_us(name):
    folder = os.path.join(work, "Tabele")
    tresci = []
    for f in sorted(os.listdir(folder)):
        if f.startswith(name + "_"):
            with open(os.path.join(folder, f), "rb") as g:
                tresci.append(g.read())
    cel = os.path.join(work, "podloga_zapisu")
    os.makedirs(cel, exist_ok=True)
    t = time.perf_counter_ns()
    for i, tresc in enumerate(tresci):
        tymczasowy = os.path.join(cel, f".{i}.tmp")
        fd = os.open(tymczasowy, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        widok = memoryview(tresc)
        while widok:
            widok = widok[os.write(fd, widok):]
        os.fsync(fd)
        os.close(fd)
        os.rename(tymczasowy, os.path.join(cel, str(i)))
    return (time.perf_counter_ns() - t) // 1000, len(tresci), sum(len(x) for x in tresci)

with open(os.path.join(work, "przebiegi.txt"), "w") as p, open(os.path.join(work, "odczyty.txt"), "w") as o, \
        open(os.path.join(work, "cat.txt"), "w") as c, open(os.path.join(work, "zapis.txt"), "w") as z:
    for name in ["pusta"] + [f"liga{n}" for n in sizes]:
        for _ in range(runs):
            line = f"{name} {one([exe, name + '.csv'])}"
            print(line, flush=True)
            p.write(line + "\n")
            if name != "pusta":
                line = f"{name} {one([odczyt, name + '.csv'])}"
                print("  odczyt:", line, flush=True)
                o.write(line + "\n")
                c.write(f"{name} {cat_us(name + '.csv')}\n")
                us, pliki, bajty = zapis_us(name)
                z.write(f"{name} {us} {pliki} {bajty}\n")
PY

echo "== Szczyt sterty (valgrind massif, jeden przebieg każdej ligi)"
: >"$work/sterta.txt"
for name in pusta "${sizes[@]/#/liga}"; do
  (cd "$work" && valgrind --tool=massif --massif-out-file="$work/massif.$name" "$root/$build/punktomat" \
    "$name.csv" >/dev/null 2>&1)
  echo "$name $(grep -o 'mem_heap_B=[0-9]*' "$work/massif.$name" | cut -d= -f2 | sort -n | tail -1)" \
    | tee -a "$work/sterta.txt"
done

if [ "$okno" != 0 ]; then
  echo "== Okno pod Xvfb"
  okno_build=build-bench-okno
  cmake -S . -B "$okno_build" -DPUNKTOMAT_WINDOW=ON -DPUNKTOMAT_BENCH=ON -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$okno_build" -j "$jobs" --target punktomat punktomat-okno window_timing
  ekran=:$((90 + RANDOM % 100))
  Xvfb "$ekran" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${ekran#:}" ] && break
    sleep 0.1
  done
  mkdir -p "$work/start"
  cp "$work/punktomat.ini" "$work/start/"
  : >"$work/okno_start.txt"
  for ((r = 1; r <= runs; r++)); do
    # From the program's start to its report that the window takes input.
    t0=$(date +%s%N)
    linia=$(cd "$work/start" && DISPLAY=$ekran PUNKTOMAT_START_POMIAR=1 timeout 20 \
      "$root/$okno_build/punktomat" 2>/dev/null | head -n 1 || true)
    t1=$(date +%s%N)
    if [ "$linia" = gotowe ]; then
      echo "$(((t1 - t0) / 1000)) us" | tee -a "$work/okno_start.txt"
    fi
  done
  # With malloc on huge pages, as `punktomat` starts the window program.
  (cd "$work" && DISPLAY=$ekran GLIBC_TUNABLES=glibc.malloc.hugetlb=1 \
    timeout 600 "$root/$okno_build/bench/window_timing" liga2000.csv 3 \
    | tee "$work/okno_okienko.txt") || true
  kill "$xvfb_pid" 2>/dev/null || true
fi
echo "== Przykładowa liga z wiersza poleceń: program, implementacja w Pythonie, program z budowy z oknem"
# The sample league with its settings, each command in turn, wall time from
# Python's clock and CPU time (user + system) of the child; the first round
# is a warm-up. Lines: "<who> <wall us> <cpu us>".
mkdir -p "$work/przyklad"
cp examples/okregowa.csv examples/punktomat.ini "$work/przyklad/"
# D: a process that does nothing, the floor of starting one.
przyklad=("A $root/$build/punktomat okregowa.csv"
  "B python3 $root/tests/differential/reference.py okregowa.csv"
  "D /bin/true")
if [ "$okno" != 0 ]; then
  przyklad+=("C $root/$okno_build/punktomat okregowa.csv")
fi
cat >"$work/w_kolejce.py" <<'PY'
import os, subprocess, sys, time
work, runs, cmds = sys.argv[1], int(sys.argv[2]), [c.split() for c in sys.argv[3:]]
env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"}
for r in range(runs + 1):
    for who, *cmd in cmds:
        before = os.times()
        t = time.perf_counter_ns()
        subprocess.run(cmd, cwd=work, stdout=subprocess.DEVNULL, check=True, env=env)
        wall = (time.perf_counter_ns() - t) // 1000
        after = os.times()
        cpu = round((after.children_user + after.children_system - before.children_user - before.children_system) * 1e6)
        if r > 0:
            print(who, wall, cpu, flush=True)
PY
python3 "$work/w_kolejce.py" "$work/przyklad" 15 "${przyklad[@]}" | tee "$work/przyklad.txt"

echo "== Sezon 380 meczów z wiersza poleceń: tabela krzyżowa i trzy układy listy meczów"
# The same season read by the whole program from each of its files, in turn,
# with its own settings: what a user waits for. A list's run also writes the
# cross table it was read into.
mkdir -p "$work/sezon"
for f in eng-2011-12.csv eng-2011-12.mecze.csv eng-2011-12.football-data.csv eng-2011-12.long.csv; do
  cp "tests/data/leagues/$f" "$work/sezon/"
done
cp tests/data/leagues/eng-2011-12.ini "$work/sezon/punktomat.ini"
python3 "$work/w_kolejce.py" "$work/sezon" 15 "K $root/$build/punktomat eng-2011-12.csv" \
  "G $root/$build/punktomat eng-2011-12.mecze.csv" "F $root/$build/punktomat eng-2011-12.football-data.csv" \
  "H $root/$build/punktomat eng-2011-12.long.csv" | tee "$work/sezon.txt"
load_end=$(cut -d' ' -f1-3 /proc/loadavg)

python3 - "$work" "$root/docs/performance.md" "$load_start" "$load_end" "$okno" <<'EOF'
import json, math, os, platform, statistics, subprocess, sys

work, out, load_start, load_end, okno = sys.argv[1:6]
sizes = [18, 100, 500, 2000]

bench = {"benchmarks": []}
with open(os.path.join(work, "benchmarks.json")) as f:
    bench["benchmarks"] += json.load(f)["benchmarks"]
WALL_STAGES = {"tabela_krzyzowa_pliki", "caly_przebieg", "kodowanie_caly_przebieg"}
# The fastest of the repetitions: on a shared machine other work only ever
# adds time, so the minimum is the steadiest estimate of a stage's own cost.
# Every repetition is kept too, for the median beside the fastest: the spread
# between them is the machine's noise.
cpu, real, reps, rate = {}, {}, {}, {}
for b in bench["benchmarks"]:
    if b.get("run_type") != "iteration" or b.get("error_occurred"):
        continue
    # Stages timed by the wall clock carry the way they are timed in their name.
    name = b["run_name"].replace("/process_time", "").replace("/real_time", "")
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    # A stage that writes a large table's CSV file on a second thread is
    # timed by the wall clock (its CPU time counts both threads).
    czas = b["real_time"] if name.split("/")[0] in WALL_STAGES else b["cpu_time"]
    cpu[name] = min(cpu.get(name, float("inf")), czas * scale)
    real[name] = min(real.get(name, float("inf")), b["real_time"] * scale)
    reps.setdefault(name, []).append(czas * scale)
    if "bytes_per_second" in b:
        rate.setdefault(name, []).append(b["bytes_per_second"] / 1e6)

def cpu_med(name):
    return statistics.median(reps[name]) if name in reps else float("nan")

def fm(name):
    """Fastest (median) of a stage, in ms."""
    return f"{ms(cpu.get(name, float('nan')))} ({ms(cpu_med(name))})"

def load_runs(fname):
    r, aslr = {}, {}
    with open(os.path.join(work, fname)) as f:
        for line in f:
            name, us, kb, kb_aslr = line.split()
            r.setdefault(name, []).append((int(us) / 1e6, int(kb)))
            aslr.setdefault(name, []).append(int(kb_aslr))
    return r, aslr

runs, runs_aslr = load_runs("przebiegi.txt")
reads, _ = load_runs("odczyty.txt")
zapisy = {}
with open(os.path.join(work, "zapis.txt")) as f:
    for line in f:
        name, us, pliki, bajty = line.split()
        zapisy.setdefault(name, []).append((int(us) / 1000, int(pliki), int(bajty)))
cats = {}
with open(os.path.join(work, "cat.txt")) as f:
    for line in f:
        name, us = line.split()
        cats.setdefault(name, []).append(int(us) / 1000)
heap = {}
with open(os.path.join(work, "sterta.txt")) as f:
    for line in f:
        name, b = line.split()
        heap[name] = int(b)

def med(name, r=None):
    return statistics.median(s for s, _ in (r or runs)[name]) * 1000

def peak(name):
    return statistics.median(kb for _, kb in runs[name])

def fsize(n):
    return os.path.getsize(os.path.join(work, f"liga{n}.csv"))

def ms(v):
    if math.isnan(v):
        return "—"
    return f"{v:.3f}" if v < 1 else f"{v:.2f}" if v < 100 else f"{v:.0f}"

def yes(ok):
    return "met" if ok else "**not met**"

cpu_model = "?"
with open("/proc/cpuinfo") as f:
    for line in f:
        if line.startswith("model name"):
            cpu_model = line.split(":", 1)[1].strip()
            break
with open("/proc/meminfo") as f:
    mem_kb = int(f.readline().split()[1])
try:
    commit = subprocess.check_output(["git", "rev-parse", "--short", "HEAD"], text=True).strip()
except Exception:
    commit = "?"

L = []
L.append("# Performance\n")
L.append("Written by `scripts/bench.sh` (Release build in `build-bench`). Leagues come from "
         "`bench/generate_league`: blocks of 2 to 8 teams level on points whose head-to-head tables "
         "nest (repeat on), walkovers and missing matches, one fixed seed. Settings: default criteria with "
         "head-to-head repeat on, all four tables, .txt and .csv files.\n")
L.append("## Machine\n")
L.append(f"- CPU: {cpu_model}, {os.cpu_count()} logical cores (nproc)")
L.append(f"- RAM: {mem_kb / 1024 / 1024:.1f} GiB")
L.append(f"- System: {platform.system()} {platform.release()}, {platform.machine()}")
L.append(f"- Load average at the start / end: {load_start} / {load_end} (the machine may be shared; "
         "the targets are ratios taken within one run, and stage times are CPU time)")
L.append(f"- Commit: {commit}\n")

L.append("## Stages (Google Benchmark, fastest of 5 repetitions, CPU ms per call)\n")
L.append("The stages that write table files (the sorted cross table with its files, the whole run, and the "
         "whole runs in each encoding below) are wall-clock ms: from 200 teams on, the cross table's CSV file is written on a second thread beside "
         "its text table, so their CPU time would count work done side by side.\n")
rows = [
    ("floor: memchr count of the delimiters, bytes in memory", "memchr_ogranicznikow"),
    ("file read + decode + split into fields (`PodzialCsv`)", "odczyt_plik_dekodowanie_podzial"),
    ("decode + split, bytes in memory", "dekodowanie_podzial"),
    ("reader `WczytajZBajtow` (decode, split, tally, score)", "wczytaj_z_bajtow"),
    ("reader from the file", "wczytaj_z_pliku"),
    ("the same league as a match list (Gospodarz/Gość), reader from the bytes", "wczytaj_liste_z_bajtow"),
    ("tally and scoring of every match alone", "zliczanie"),
    ("standings, head-to-head repeat on", "miejsca_z_powtarzaniem"),
    ("standings, repeat off", "miejsca_bez_powtarzania"),
    ("column widths", "szerokosci"),
    ("essential table into memory", "tabela_istotna"),
    ("standard table into memory", "tabela_standardowa"),
    ("full table into memory", "tabela_pelna"),
    ("sorted cross table into memory", "tabela_krzyzowa"),
    ("sorted cross table with its .txt and .csv files", "tabela_krzyzowa_pliki"),
    ("whole run (`TworzTabele`, files written)", "caly_przebieg"),
]
L.append("| Stage | " + " | ".join(f"{n} teams" for n in sizes) + " |")
L.append("|---|" + "---:|" * len(sizes))
L.append("| input file size (bytes) | " + " | ".join(f"{fsize(n):,}" for n in sizes) + " |")
for label, key in rows:
    L.append(f"| {label} | " + " | ".join(ms(cpu.get(f"{key}/{n}", float("nan"))) for n in sizes) + " |")
L.append("")
L.append("The same stages, median of the repetitions (the gap to the fastest is the machine's noise):\n")
L.append("| Stage | " + " | ".join(f"{n} teams" for n in sizes) + " |")
L.append("|---|" + "---:|" * len(sizes))
for label, key in rows:
    L.append(f"| {label} | " + " | ".join(ms(cpu_med(f"{key}/{n}")) for n in sizes) + " |")
L.append("")

L.append(f"## Whole command-line run (`build-bench/punktomat FILE`, {len(runs['pusta'])} runs each)\n")
def spread(name):
    kb = [k for _, k in runs[name]]
    return f"{min(kb):,}–{max(kb):,}"

def spread_aslr(name):
    kb = runs_aslr[name]
    return f"{statistics.median(kb):,.0f} ({min(kb):,}–{max(kb):,})"

L.append("| League | file (bytes) | median wall ms | fastest ms | peak memory, median (KiB) | range over the runs (KiB) | memory limit (KiB) | with randomisation: median (range), KiB | heap peak (bytes) |")
L.append("|---|---:|---:|---:|---:|---:|---:|---:|---:|")
empty_peak = peak("pusta")
L.append(f"| empty file | 0 | {med('pusta'):.1f} | {min(s for s, _ in runs['pusta']) * 1000:.1f} | {empty_peak:,.0f} | "
         f"{spread('pusta')} | | {spread_aslr('pusta')} | {heap['pusta']:,} |")
for n in sizes:
    name = f"liga{n}"
    limit = 4 * fsize(n) / 1024 + empty_peak
    L.append(f"| {n} teams | {fsize(n):,} | {med(name):.1f} | {min(s for s, _ in runs[name]) * 1000:.1f} | "
             f"{peak(name):,.0f} | {spread(name)} | {limit:,.0f} | {spread_aslr(name)} | {heap[name]:,} |")
L.append("")
L.append("Peak memory is the kernel's maximum resident size (`/usr/bin/time -f %M`) with address-space "
         "randomisation off (`setarch -R`), median of the runs; the column before the last repeats it with "
         "randomisation on, as the program normally runs. The kernel keeps these counts in per-CPU batches "
         "of 32 pages, so the figure moves in steps of up to 128 KiB and, with randomisation on, a run can "
         "land a step higher or lower by chance; with it off, a given binary and league give the same figure "
         "run after run. The last column is exact and deterministic: the largest amount of heap the run "
         "held at once (`valgrind --tool=massif`, requested bytes). Beyond the empty run, the heap takes "
         + ", ".join(f"{n} teams: {heap[f'liga{n}'] - heap['pusta']:,} bytes = "
                     f"{(heap[f'liga{n}'] - heap['pusta']) / fsize(n):.2f}× the file" for n in sizes)
         + ".\n")
L.append("Beside each command-line run, a process that only reads, decodes and splits the same file "
         "(`bench/read_file`, the same start-up and ICU) was timed, alternating with it:\n")
L.append("| League | read-only process, median wall ms | whole run / read-only |")
L.append("|---|---:|---:|")
for n in sizes:
    L.append(f"| {n} teams | {med(f'liga{n}', reads):.1f} | {med(f'liga{n}') / med(f'liga{n}', reads):.2f}× |")
L.append("")

L.append("## Targets\n")
L.append("| Target | Figure | Ratio | Result |")
L.append("|---|---|---:|---|")
for n in sizes:
    w, r = cpu[f"caly_przebieg/{n}"], cpu[f"odczyt_plik_dekodowanie_podzial/{n}"]
    pw, pr = med(f"liga{n}"), med(f"liga{n}", reads)
    L.append(f"| whole run ≤ 4× read + decode + split, {n} teams | process {pw:.1f} ms / {pr:.1f} ms "
             f"(in-process stages: {ms(w)} ms / {ms(r)} ms = {w / r:.1f}×) | {pw / pr:.2f}× | {yes(pw / pr <= 4)} |")
w2000, w500 = cpu["caly_przebieg/2000"], cpu["caly_przebieg/500"]
L.append(f"| 2000 teams ≤ 20× 500 teams (16× the cells), whole run | {ms(w2000)} ms / {ms(w500)} ms | "
         f"{w2000 / w500:.1f}× | {yes(w2000 / w500 <= 20)} |")
p2000, p500 = med("liga2000"), med("liga500")
L.append(f"| the same, command-line process (wall) | {p2000:.0f} ms / {p500:.0f} ms | {p2000 / p500:.1f}× | "
         f"{yes(p2000 / p500 <= 20)} |")
for n in sizes:
    lim = 4 * fsize(n) / 1024 + empty_peak
    p = peak(f"liga{n}")
    L.append(f"| peak memory ≤ 4× file + empty run, {n} teams | {p:,.0f} KiB / {lim:,.0f} KiB | "
             f"{p / lim:.2f}× | {yes(p <= lim)} |")

def read_lines(name):
    p = os.path.join(work, name)
    if not os.path.exists(p):
        return []
    with open(p) as f:
        return [l.split() for l in f if l.strip()]

pane = [float(x[0]) for x in read_lines("okno_okienko.txt")]
start = [int(x[0]) / 1000 for x in read_lines("okno_start.txt")]
if okno == "0":
    pending = "not measured (OKNO=0)"
    L.append(f"| window: pane filled < 2× headless run, 2000 teams | {pending} | | pending |")
    L.append(f"| window up and ready ≤ 0.5 s under Xvfb | {pending} | | pending |")
else:
    if pane:
        pm = statistics.median(pane)
        L.append(f"| window: pane filled < 2× headless run, 2000 teams | {pm:.0f} ms / {p2000:.0f} ms "
                 f"(median of {len(pane)} presses) | {pm / p2000:.2f}× | {yes(pm < 2 * p2000)} |")
    else:
        L.append("| window: pane filled < 2× headless run, 2000 teams | no figure (window_timing failed) | | pending |")
    if start:
        sm = statistics.median(start)
        L.append(f"| window up and ready ≤ 0.5 s under Xvfb | {sm:.0f} ms (median of {len(start)}, "
                 f"slowest {max(start):.0f} ms) | {sm / 500:.2f}× | {yes(sm <= 500)} |")
    else:
        L.append("| window up and ready ≤ 0.5 s under Xvfb | no figure (no start-up report) | | pending |")
L.append("")
L.append("The first target is judged on whole processes, start to exit, which is what the user waits for. "
         "Inside the process the same ratio is shown in brackets. It is far above 4× for small and middle "
         "leagues because the run writes eight table files, each to a temporary file renamed over the previous "
         "one so that a failure never leaves half a table; on ext4 such a rename starts the write-back of the "
         "new file's data, and that block I/O is counted in the run's own time (a few tenths of a millisecond "
         "per file, more with megabytes of cross table), which reading a small file in microseconds cannot "
         "match. In-process ratio within 4×: "
         + (", ".join(f"{n} teams" for n in sizes
                      if cpu[f"caly_przebieg/{n}"] <= 4 * cpu[f"odczyt_plik_dekodowanie_podzial/{n}"]) or "none")
         + ".\n")
L.append("Read + decode + split is the file read into memory, strict decoding to UTF-8 and `PodzialCsv` into "
         "fields (views into the decoded text). The whole run is the button's work without the window: reader, standings, widths, "
         "the four writers with their eight files. The command-line run adds process start, the settings file "
         "and standard output. Peak memory is explained under the run table; wall times come from a clock around each process. The window "
         "pane figure is from a press of \"Twórz Tabelę\" until the pane has been filled and painted "
         "(`bench/window_timing`); start-up is from the program's start until it reports that the window takes "
         "input (`PUNKTOMAT_START_POMIAR`).")

L.append("")
L.append("## Targets at machine speed\n")
L.append("Each figure beside its floor or baseline from the same run; stage times are the fastest of the "
         "repetitions with the median in brackets, process times the median of the runs with the fastest in "
         "brackets.\n")
L.append("| Target | Figure | Ratio | Result |")
L.append("|---|---|---:|---|")
big = 2000
size_mb = fsize(big) / 1e6
rds = cpu[f"odczyt_plik_dekodowanie_podzial/{big}"]
L.append(f"| read + decode + split, {big} teams, ≥ 300 MB/s (≤ {size_mb / 300 * 1000:.0f} ms) | "
         f"{fm(f'odczyt_plik_dekodowanie_podzial/{big}')} ms for {size_mb:.1f} MB = {size_mb / rds * 1000:.0f} MB/s "
         f"(median {size_mb / cpu_med(f'odczyt_plik_dekodowanie_podzial/{big}') * 1000:.0f} MB/s) | "
         f"{size_mb / rds * 1000 / 300:.2f}× the target rate | {yes(size_mb / rds * 1000 >= 300)} |")
# The floor: the file streamed by `cat` (a whole process, wall) plus one
# memchr walk over its bytes in memory (CPU).
memchr_ms = cpu[f"memchr_ogranicznikow/{big}"]
cat_med = statistics.median(cats[f"liga{big}"])
floor = cat_med + memchr_ms
rd_med = med(f"liga{big}", reads)
L.append(f"| floor, {big} teams: `cat FILE > /dev/null` + memchr count of the delimiters in memory | "
         f"{cat_med:.1f} ms ({min(cats[f'liga{big}']):.1f}) + {fm(f'memchr_ogranicznikow/{big}')} ms = {floor:.1f} ms | | |")
L.append(f"| read + decode + split within 4× the floor (in-process stage) | {ms(rds)} ms / {floor:.1f} ms | "
         f"{rds / floor:.2f}× | {yes(rds <= 4 * floor)} |")
L.append(f"| the same as a whole process, start-up and ICU included (`bench/read_file`, wall) | "
         f"{rd_med:.1f} ms ({min(s for s, _ in reads[f'liga{big}']) * 1000:.1f}) / {floor:.1f} ms | "
         f"{rd_med / floor:.2f}× | {yes(rd_med <= 4 * floor)} |")
wr = cpu[f"caly_przebieg/{big}"]
L.append(f"| whole run ({big} teams, all four tables, .txt and .csv) ≤ 3× read + decode + split | "
         f"{fm(f'caly_przebieg/{big}')} ms / {ms(rds)} ms | {wr / rds:.2f}× | {yes(wr <= 3 * rds)} |")
pw = med(f"liga{big}")
L.append(f"| the same as processes: `punktomat FILE` against `bench/read_file` (wall) | "
         f"{pw:.0f} ms / {rd_med:.0f} ms | {pw / rd_med:.2f}× | {yes(pw <= 3 * rd_med)} |")
zp = zapisy[f"liga{big}"]
zapis_med = statistics.median(t for t, _, _ in zp)
L.append(f"| floor of writing, {big} teams: the run's {zp[0][1]} table files ({zp[0][2] / 1e6:.1f} MB), bytes in "
         f"memory, each written to a temporary file, synced and renamed (wall) | {zapis_med:.1f} ms "
         f"({min(t for t, _, _ in zp):.1f}) | | |")
podloga_calosci = floor + zapis_med
L.append(f"| floor of the whole run: the reading floor and the writing floor together, against 3× read + decode "
         f"+ split | {podloga_calosci:.1f} ms / {3 * rds:.1f} ms | {podloga_calosci / (3 * rds):.2f}× | "
         f"{'the target is below the floor' if podloga_calosci > 3 * rds else 'the floor is within the target'} |")
L.append(f"| whole run, 500 → {big} teams ≤ 20× (16× the cells) | {ms(w2000)} ms / {ms(w500)} ms | "
         f"{w2000 / w500:.1f}× | {yes(w2000 / w500 <= 20)} |")
for name, opis in [(f"tabela_krzyzowa/{big}", f"writer: sorted cross table of {big} teams ≥ 200 MB/s (its text, pane only)"),
                   (f"tabela_krzyzowa_pliki/{big}",
                    "the same with its .txt and .csv files written, synced and renamed (file bytes)")]:
    if name in rate:
        mbs = max(rate[name])
        L.append(f"| {opis} | {mbs:.0f} MB/s (median {statistics.median(rate[name]):.0f}), {fm(name)} ms | "
                 f"{mbs / 200:.2f}× the target rate | {yes(mbs >= 200)} |")
utf8 = cpu.get("kodowanie_caly_przebieg/500/utf-8")
for enc in ["windows-1250", "iso-8859-2", "utf-16"]:
    k = f"kodowanie_caly_przebieg/500/{enc}"
    if utf8 and k in cpu:
        L.append(f"| {enc} within 3× UTF-8: whole run of 500 teams, input and .csv table files in the encoding | "
                 f"{fm(k)} ms / {fm('kodowanie_caly_przebieg/500/utf-8')} ms | {cpu[k] / utf8:.2f}× | {yes(cpu[k] <= 3 * utf8)} |")
# The figures of the last run before the reader was made fast (commit
# f652173, same measure): 54,740 KiB at 2000 teams, 4,052 KiB for the empty
# file. Start-up alone has grown since with other work, so the league's own
# share (above the empty run) is what is compared.
before_kib, before_empty_kib = 54740, 4052
pk = peak(f"liga{big}")
own, own_before = pk - empty_peak, before_kib - before_empty_kib
L.append(f"| peak memory at {big} teams no worse than before: above the empty run, against "
         f"{own_before:,} KiB ({before_kib:,} − {before_empty_kib:,}) | {pk:,.0f} − {empty_peak:,.0f} = {own:,.0f} KiB | "
         f"{own / own_before:.2f}× | {yes(own <= own_before)} |")
# Runs taken in turn: per command, its (wall ms, CPU ms) of every run.
def w_kolejce(name):
    r = {}
    for who, wall_us, cpu_us in read_lines(name):
        r.setdefault(who, []).append((int(wall_us) / 1000, int(cpu_us) / 1000))
    return r

sezon = w_kolejce("sezon.txt")
# season_timing: "<mode> <file> <fastest µs> <median µs>", one read each.
odczyty = {}
with open(os.path.join(work, "sezon_odczyty.txt")) as f:
    for line in f:
        tryb, plik, najszybszy, mediana = line.split()
        odczyty[(tryb, plik)] = (float(najszybszy), float(mediana))
for etap, plik, opis in [("lista_gospodarz_gosc", "mecze.csv", "Gospodarz/Gość"),
                         ("lista_football_data", "football-data.csv", "football-data"),
                         ("lista_home_visitor", "long.csv", "home/visitor")]:
    # The read is the program's, from the file; the reader alone, with the
    # bytes already in memory, is shown beside it against the same bound.
    # "Well under 2×" is taken as at most 1.75×.
    for tryb, wiersz in [("plik", f"a season of 380 matches as a match list ({opis}) well under 2× its cross "
                                  "table (at most 1.75×): read from the files, as the program reads them"),
                         ("pamiec", "the reader alone, bytes in memory")]:
        if (tryb, plik) in odczyty and (tryb, "csv") in odczyty:
            (l, l_med), (k, k_med) = odczyty[(tryb, plik)], odczyty[(tryb, "csv")]
            L.append(f"| {wiersz} | {l:.1f} µs ({l_med:.1f}) / {k:.1f} µs ({k_med:.1f}) | {l / k:.2f}× | "
                     f"{yes(l <= 1.75 * k)} |")
    kto = {"lista_gospodarz_gosc": "G", "lista_football_data": "F", "lista_home_visitor": "H"}[etap]
    if kto in sezon and "K" in sezon:
        s_l = statistics.median(w for w, _ in sezon[kto])
        s_k = statistics.median(w for w, _ in sezon["K"])
        L.append(f"| the same as whole command-line runs of the season (median wall of {len(sezon[kto])}, in turn) | "
                 f"{s_l:.1f} ms / {s_k:.1f} ms | {s_l / s_k:.2f}× | {yes(s_l <= 1.75 * s_k)} |")
sample = w_kolejce("przyklad.txt")
if "A" in sample and "B" in sample:
    a_wall = statistics.median(w for w, _ in sample["A"])
    b_wall = statistics.median(w for w, _ in sample["B"])
    a_cpu = statistics.median(c for _, c in sample["A"])
    b_cpu = statistics.median(c for _, c in sample["B"])
    L.append(f"| command line ≥ 40× faster than the Python reference (`tests/differential/reference.py`), sample "
             f"league `examples/okregowa.csv`, {len(sample['A'])} runs each in turn, median wall | "
             f"{b_wall:.0f} ms / {a_wall:.1f} ms (CPU: {b_cpu:.0f} ms / {a_cpu:.1f} ms"
             # A run's CPU time is counted in clock ticks: a fast run's median can be 0.
             f"{f' = {b_cpu / a_cpu:.0f}×' if a_cpu > 0 else ', below a clock tick'}) | "
             f"{b_wall / a_wall:.1f}× | {yes(b_wall >= 40 * a_wall)} |")
    if "D" in sample and "liga18" in zapisy:
        d_wall = statistics.median(w for w, _ in sample["D"])
        z18 = statistics.median(t for t, _, _ in zapisy["liga18"])
        L.append(f"| floor of the sample's run: a process start (`/bin/true`) and the writing floor of the 8 table "
                 f"files of 18 teams, against the Python run / 40 | {d_wall:.1f} ms + {z18:.1f} ms = "
                 f"{d_wall + z18:.1f} ms / {b_wall / 40:.1f} ms | {(d_wall + z18) / (b_wall / 40):.2f}× | "
                 f"{'the target is below the floor' if d_wall + z18 > b_wall / 40 else 'the floor is within the target'} |")
    if "C" in sample:
        c_wall = statistics.median(w for w, _ in sample["C"])
        L.append(f"| command line within 1.3× a build without the window: `punktomat` of the build with the window "
                 f"against this build's, same league, median wall | {c_wall:.1f} ms / {a_wall:.1f} ms | "
                 f"{c_wall / a_wall:.2f}× | {yes(c_wall <= 1.3 * a_wall)} |")
else:
    L.append("| command line ≥ 40× faster than the Python reference | no figure | | pending |")
L.append("")
L.append("The floor is what no reader can beat on this machine: `cat` streams the file from the page cache to "
         "/dev/null, and the memchr count touches every byte in memory once. The writing floor is the same for "
         "the output: the bytes of the files the run wrote, put on disk the way the run puts them (a temporary "
         "file, synced, renamed over the last one, so that a power cut or a failure never leaves half a table), "
         "by a script that has them ready and computes nothing; a run that did no work between its read and its "
         "writes would still take both floors. Read + decode + split is the file "
         "read into one buffer, strict UTF-8 validation (64 bytes at a time over ASCII and two-byte letters) and "
         "`PodzialCsv`, which unescapes quoted fields in place and keeps every field as a view into that buffer "
         "(one allocation for the text, one for the field index); field ends come from 64-byte masks of wide "
         "compares. The writer figure counts the text lines the sorted cross table sends to the pane; the files "
         "row counts the bytes of its two files, whose sync and rename are in the time. The encodings run the "
         "whole program with the league file and the .csv table files in each encoding (the text tables draw "
         "dashes that ISO 8859-2 has no code for, so no .txt files there). Of the whole run at "
         f"{big} teams, the reader takes {ms(cpu[f'wczytaj_z_pliku/{big}'])} ms (of which the tally and scoring "
         f"{ms(cpu[f'zliczanie/{big}'])} ms) and the sorted cross table with its two files "
         f"{ms(cpu[f'tabela_krzyzowa_pliki/{big}'])} ms, most of that the files' write-out and sync. "
         "The season's reads are timed by `bench/season_timing`: its four files in turn, 300 rounds of 100 reads "
         "of each, with the bytes in memory and from the file; a figure is the fastest (and median) of the "
         "rounds' means, so that every file meets the same machine, where the same read in separate processes "
         "differed by more than the files differ. "
         "The season's rows as whole runs time `punktomat` on each file of the same season with its own "
         "settings; a list's run also writes the cross table it was read into, one table file more. Polish "
         "alphabetical order needs ICU only for names beyond plain letters, digits and spaces, so this "
         "season (English names) never loads it.\n")

# Sections written by hand after the generated ones stay as they were.
kept = ""
if os.path.exists(out):
    with open(out) as f:
        old = f.read()
    mark = old.find("\n## Syncing table files before the rename")
    if mark >= 0:
        kept = old[mark:]
os.makedirs(os.path.dirname(out), exist_ok=True)
with open(out, "w") as f:
    f.write("\n".join(L).rstrip("\n") + "\n" + kept)
print("\n".join(L))
EOF
echo "Zapisano docs/performance.md"
