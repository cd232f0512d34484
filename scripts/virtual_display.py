"""A virtual X server (Xvfb) of the calling script's own: Xvfb picks a free display number
itself (-displayfd), so scripts and tests running side by side never collide."""
import os
import select
import shutil
import subprocess
import sys


def start(name, extra_args=()):
    """Starts Xvfb (extra_args, say ["-extension", "GLX"] for a server without OpenGL);
    returns (process, ":N"). name: the calling script's, for its messages."""
    if not shutil.which("Xvfb"):
        sys.exit(f"{name}: Xvfb is missing; run JKB_BENCH_TOOLS=1 scripts/install-deps")
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
         "tcp", *extra_args],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], 15)
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            proc.terminate()
            sys.exit(f"{name}: Xvfb did not start")
        number += chunk
    os.close(read_end)
    return proc, ":" + number.decode().strip()
