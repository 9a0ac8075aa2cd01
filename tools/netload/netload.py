#!/usr/bin/env python3
"""Load on the console link, for measuring both programs under abuse (not part of the build).

  netload.py host  --port P [--seconds S] [--ignore-acks] [--fixed-time] [--watch PID]
      A host of its own: accepts one console, answers its log-on with "logonOkay,Orbital" and
      then sends telemetry lines as fast as the console takes them, for S seconds. With
      --ignore-acks it never reads what the console sends back; with --fixed-time every line
      carries mission time 0 (a whole minute), else the time moves a second per line. With
      --watch it prints the resident memory of process PID every 10 s and at the end.

  netload.py host  --port P --radio BYTES [--unknown N] [--seconds S] [--watch PID]
  netload.py host  --port P --starts [--seconds S] [--watch PID]
      The same host, sending telemetry four times a second (mission time on the real clock) and,
      between, as fast as the console takes them: radio lines of BYTES bytes
      ("radio,Intercom,rrr..."), with a line of no known kind after every N of them when
      --unknown is given; or mission starts of the flight's mode, each followed by a line of no
      known kind (--starts). It also times the console's answer to each telemetry line (the
      console answers each one it shows): the wait of the first one, the longest wait in the
      first 10 s and after, and the longest time between two answers.

  netload.py peer  --port P [--seconds S] (--acks NAME | --junk | --radio BYTES [--name NAME])
      Floods a simulator's console host: --acks logs on as NAME and then streams "clientAck,"
      lines; --junk never logs on and streams "x" lines; --radio logs on as NAME (CAPCOM) and
      streams radio lines of BYTES bytes each ("radio,UHF,rrr...", line feed not counted).

  netload.py watch --port P [--seconds S] [--name NAME] [--watch PID ...]
      A console of its own: logs on and, for S seconds, counts the telemetry lines and notes the
      mission time of the first and the last one; prints both times and the count. With --watch
      it prints every 10 s the mission clock's pace over those 10 s (mission seconds per real
      second) and the resident memory of each PID, and at the end the pace over the whole run
      and each PID's memory at the start, at the end and at its peak (VmHWM).

A radio flood of the simulator, as measured for the Radio window: the simulator flying with
Simulation > Host MCC Clients on and Windows > Radio open, then at once
  netload.py watch --port P --seconds 60 --watch SIMULATOR_PID
  netload.py peer  --port P --seconds 60 --radio 60000        (or --radio 80)
and of the console: the console logged on (Connect > Log On) to
  netload.py host  --port P --seconds 60 --radio 60000 --watch CONSOLE_PID

Every mode prints one summary line at the end.
"""

import argparse
import select
import socket
import sys
import time


def telemetry(mission_time):
    fields = ["Orbital", "-34", "180.5", "2", "0.5", "-1", "15", "14.4", "10.5", "go",
              "ASCS-Reentry Rate Damping", "RSCS-Rate Control", "5.5", "90", "5", "70", "1.7", "1.8",
              "17", "21", "24", "20", "22", "125", "118", "go", "go", str(mission_time), "16000",
              "88", "18", "120", "80", "5000", "OFF", "ON"]
    fields += ["T", "T", "F", "F", "F", "F", "F", "F", "F", "F", "F", "T", "F", "F", "F", "F", "F",
               "F", "T"]
    fields += ["2", "2", "2", "7800", "0", "160000", "1200000", "28.5", "-80.5", "0", "1", "0"]
    assert len(fields) == 67
    return ("telemetry," + ",".join(fields) + ",\n").encode()


def rss_mb(pid, field="VmRSS:"):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(field):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        return None
    return None


def report_memory(pid, start, now, due, counted):
    """Prints the memory of process `pid` (if any) when the report is due; answers the next due time."""
    if not pid or now < due:
        return due
    print(f"{now - start:6.1f} s  RSS {rss_mb(pid):8.1f} MB  {counted}", flush=True)
    return due + 10


def radio_line(channel, size):
    head = f"radio,{channel},".encode()
    return head + b"r" * max(0, size - len(head)) + b"\n"


def read_line(sock, pending):
    while b"\n" not in pending:
        chunk = sock.recv(65536)
        if not chunk:
            raise ConnectionError("closed")
        pending += chunk
    line, _, rest = pending.partition(b"\n")
    return line.decode(errors="replace"), rest


def run_host(args):
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", args.port))
    server.listen(1)
    conn, _ = server.accept()
    pending = b""
    while True:
        line, pending = read_line(conn, pending)
        if line.startswith("clientLogon"):
            break
    conn.sendall(b"logonOkay,Orbital\n")
    conn.setblocking(False)
    if args.radio or args.starts:
        return run_flood_host(args, conn)
    start = time.monotonic()
    next_report = start
    sent = 0
    acks = 0
    batch_time = 0 if args.fixed_time else 60
    out = b""
    first_rss = rss_mb(args.watch) if args.watch else None
    while time.monotonic() - start < args.seconds:
        now = time.monotonic()
        next_report = report_memory(args.watch, start, now, next_report, f"lines sent {sent}")
        if not out:
            lines = []
            for _ in range(64):
                lines.append(telemetry(batch_time))
                if not args.fixed_time:
                    batch_time += 1
            out = b"".join(lines)
        readable = [] if args.ignore_acks else [conn]
        r, w, _ = select.select(readable, [conn], [], 0.1)
        if r:
            try:
                data = conn.recv(65536)
            except BlockingIOError:
                data = b"?"
            if not data:
                print("the console closed the connection", flush=True)
                break
            acks += data.count(b"\n")
        if w:
            try:
                n = conn.send(out)
            except BlockingIOError:
                n = 0
            except OSError as error:
                print(f"send failed: {error}", flush=True)
                break
            sent += out[:n].count(b"\n")
            out = out[n:]
    end_rss = rss_mb(args.watch) if args.watch else None
    summary = f"host: {sent} telemetry lines in {time.monotonic() - start:.1f} s, {acks} lines read back"
    if args.watch:
        summary += f"; RSS {first_rss:.1f} MB at the start, {end_rss:.1f} MB at the end"
    print(summary, flush=True)
    conn.close()


def run_flood_host(args, conn):
    if args.starts:
        units = [b"clientStartSim,Orbital\n", b"anotherKindOfLine,\n"]
    else:
        units = [radio_line("Intercom", args.radio)] * (args.unknown or 1)
        if args.unknown:
            units.append(b"anotherKindOfLine,\n")
    start = time.monotonic()
    next_report = start
    next_telemetry = start
    sent = 0
    telemetry_sent = []  # when each telemetry line was wholly written
    answers = []         # when each answer came
    pending_answers = b""
    out = b""
    out_is_telemetry = False
    first_rss = rss_mb(args.watch) if args.watch else None
    while time.monotonic() - start < args.seconds:
        now = time.monotonic()
        next_report = report_memory(args.watch, start, now, next_report, f"flood lines sent {sent}")
        if not out:
            # Between whole lines: telemetry when due (the console's link stays alive), else flood.
            if now >= next_telemetry:
                out = telemetry(int(now - start))
                out_is_telemetry = True
                next_telemetry += 0.25
            else:
                out = units[sent % len(units)]
                out_is_telemetry = False
                sent += 1
        r, w, _ = select.select([conn], [conn], [], 0.05)
        if r:
            try:
                data = conn.recv(65536)
                if not data:
                    print("the console closed the connection", flush=True)
                    break
                pending_answers += data
                while b"\n" in pending_answers:
                    line, _, pending_answers = pending_answers.partition(b"\n")
                    if line.startswith(b"clientAck"):
                        answers.append(time.monotonic() - start)
            except BlockingIOError:
                pass
        if w:
            try:
                out = out[conn.send(out):]
                if not out and out_is_telemetry:
                    telemetry_sent.append(time.monotonic() - start)
            except BlockingIOError:
                pass
            except OSError as error:
                print(f"send failed: {error}", flush=True)
                break
    end_rss = rss_mb(args.watch) if args.watch else None
    kind = "start and other line pairs" if args.starts else f"radio lines of {args.radio} bytes"
    summary = f"host: {sent} {kind} and {len(telemetry_sent)} telemetry lines in {time.monotonic() - start:.1f} s"
    # The k-th answer is to the k-th telemetry line: the console shows each one between floods.
    waits = [(sent_at, answered - sent_at) for sent_at, answered in zip(telemetry_sent, answers)]
    if waits:
        early = max((w for s, w in waits if s < 10), default=0.0)
        late = max((w for s, w in waits if s >= 10), default=0.0)
        gaps = [b - a for a, b in zip(answers, answers[1:])]
        summary += (f"; {len(answers)} answered, first wait {waits[0][1]:.2f} s, longest wait {early:.2f} s "
                    f"in the first 10 s and {late:.2f} s after, longest gap between answers "
                    f"{max(gaps, default=0.0):.2f} s")
    if args.watch:
        summary += (f"; RSS {first_rss:.1f} MB at the start, {end_rss:.1f} MB at the end, "
                    f"peak {rss_mb(args.watch, 'VmHWM:'):.1f} MB")
    print(summary, flush=True)
    conn.close()


def run_peer(args):
    sock = socket.create_connection(("127.0.0.1", args.port))
    if args.acks or args.radio:
        sock.sendall(f"clientLogon,{args.acks or args.name},\n".encode())
        pending = b""
        while True:
            line, pending = read_line(sock, pending)
            if line.startswith("logonOkay"):
                break
        unit = b"clientAck,\n" if args.acks else radio_line("UHF", args.radio)
    else:
        unit = b"x\n"
    block = unit * max(1, 65536 // len(unit))
    sock.setblocking(False)
    start = time.monotonic()
    sent = 0
    while time.monotonic() - start < args.seconds:
        r, w, _ = select.select([sock], [sock], [], 0.1)
        if r:
            try:
                if not sock.recv(1 << 20):
                    print("the host closed the connection", flush=True)
                    break
            except (BlockingIOError, ConnectionError):
                pass
        if w:
            try:
                sent += sock.send(block)
            except BlockingIOError:
                pass
            except OSError as error:
                print(f"send failed: {error}", flush=True)
                break
    print(f"peer: {sent / 1e6:.1f} MB sent in {time.monotonic() - start:.1f} s", flush=True)
    sock.close()


def run_watch(args):
    sock = socket.create_connection(("127.0.0.1", args.port))
    sock.sendall(f"clientLogon,{args.name},\n".encode())
    sock.settimeout(0.5)
    pending = b""
    start = time.monotonic()
    count = 0
    first = last = None
    watched = args.watch or []
    first_rss = {pid: rss_mb(pid) for pid in watched}
    next_report = start + 10
    report_time = None  # mission time at the last report
    while time.monotonic() - start < args.seconds:
        now = time.monotonic()
        if watched and now >= next_report:
            pace = "" if report_time is None or last is None else f"  pace {(float(last) - report_time) / 10:5.2f}"
            memory = "  ".join(f"RSS[{pid}] {rss_mb(pid):7.1f} MB" for pid in watched)
            print(f"{now - start:6.1f} s  mission time {last}{pace}  telemetry {count}  {memory}", flush=True)
            report_time = None if last is None else float(last)
            next_report += 10
        try:
            chunk = sock.recv(65536)
        except socket.timeout:
            continue
        if not chunk:
            print("the host closed the connection", flush=True)
            break
        pending += chunk
        while b"\n" in pending:
            line, _, pending = pending.partition(b"\n")
            fields = line.decode(errors="replace").split(",")
            if fields[0].lower() != "telemetry" or len(fields) < 29:
                continue
            count += 1
            last = fields[28]
            if first is None:
                first = last
            sock.sendall(b"clientAck,\n")
    elapsed = time.monotonic() - start
    summary = (f"watch: {count} telemetry lines in {elapsed:.1f} s ({count / elapsed:.2f} a second), "
               f"mission time {first} -> {last}")
    if first is not None and last is not None:
        summary += f", pace {(float(last) - float(first)) / elapsed:.2f}"
    for pid in watched:
        summary += (f"; RSS[{pid}] {first_rss[pid]:.1f} MB at the start, {rss_mb(pid):.1f} MB at the end, "
                    f"peak {rss_mb(pid, 'VmHWM:'):.1f} MB")
    print(summary, flush=True)
    sock.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    modes = parser.add_subparsers(dest="mode", required=True)
    host = modes.add_parser("host")
    host.add_argument("--port", type=int, required=True)
    host.add_argument("--seconds", type=float, default=90)
    host.add_argument("--ignore-acks", action="store_true")
    host.add_argument("--fixed-time", action="store_true")
    host.add_argument("--watch", type=int)
    host.add_argument("--radio", type=int, metavar="BYTES")
    host.add_argument("--unknown", type=int, metavar="N")
    host.add_argument("--starts", action="store_true")
    peer = modes.add_parser("peer")
    peer.add_argument("--port", type=int, required=True)
    peer.add_argument("--seconds", type=float, default=30)
    kind = peer.add_mutually_exclusive_group(required=True)
    kind.add_argument("--acks", metavar="NAME")
    kind.add_argument("--junk", action="store_true")
    kind.add_argument("--radio", type=int, metavar="BYTES")
    peer.add_argument("--name", default="CAPCOM")
    watch = modes.add_parser("watch")
    watch.add_argument("--port", type=int, required=True)
    watch.add_argument("--seconds", type=float, default=30)
    watch.add_argument("--name", default="WATCH")
    watch.add_argument("--watch", type=int, nargs="+", metavar="PID")
    args = parser.parse_args()
    {"host": run_host, "peer": run_peer, "watch": run_watch}[args.mode](args)


if __name__ == "__main__":
    sys.exit(main())
