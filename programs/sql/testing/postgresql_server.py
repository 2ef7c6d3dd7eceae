"""A PostgreSQL server of its own for the extension's test and benchmark: a copy of the
system's server in a temporary tree, where the built extension sits beside the server's own,
run as the unprivileged user nobody (initdb refuses root; run by another user, the server runs as
that user) on a Unix socket in a folder of that user's. Nothing is
installed into the system's directories; stop() removes the whole tree.

PostgreSQL finds its share and library directories relative to its binary (the compiled-in
bin, share and lib directories with their common prefix replaced), and resolves symbolic links
of the binary first: so the programs are copied, and the rest of the two trees is linked."""

import os
import pathlib
import shutil
import subprocess
import tempfile

USER = "nobody"


def _required(variable):
    value = os.environ.get(variable)
    if not value or not os.path.exists(value):
        raise RuntimeError(f"{variable} names nothing ({value!r}): set it as ctest does")
    return pathlib.Path(value)


class Server:
    """A running server with the extension movaro ready to be created. Started by start(),
    stopped and removed by stop()."""

    def __init__(self):
        self.bindir = _required("MOVARO_PG_BINDIR")
        self.sharedir = _required("MOVARO_PG_SHAREDIR")
        self.pkglibdir = _required("MOVARO_PG_PKGLIBDIR")
        self.extension = _required("MOVARO_POSTGRESQL")
        self.library = _required("MOVARO_LIBRARY")
        self.root = None
        self.running = False

    def _relocated(self, path):
        """Where the system's `path` lands in the tree: under the same relative path."""
        return self.root / "server" / path.relative_to("/")

    def _as_user(self, *command, **options):
        env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8",
               "LD_LIBRARY_PATH": str(self.root / "movaro-lib")}
        switch = ["runuser", "-u", USER, "--"] if os.geteuid() == 0 else []
        return subprocess.run([*switch, "env", "-i", *(f"{k}={v}" for k, v in env.items()),
                               *command], capture_output=True, check=False, **options)

    def _check(self, result, what):
        if result.returncode != 0:
            raise RuntimeError(f"{what} failed ({result.returncode}): "
                               + result.stderr.decode(errors="replace")
                               + result.stdout.decode(errors="replace"))

    def start(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="movaro_postgresql_"))
        self.root.chmod(0o755)
        bindir = self._relocated(self.bindir)
        bindir.mkdir(parents=True)
        for program in ("postgres", "initdb", "pg_ctl"):
            shutil.copy2(self.bindir / program, bindir / program)
        libdir = self._relocated(self.pkglibdir)
        libdir.mkdir(parents=True)
        for entry in self.pkglibdir.iterdir():
            (libdir / entry.name).symlink_to(entry)
        shutil.copy2(self.extension / "movaro.so", libdir / "movaro.so")
        sharedir = self._relocated(self.sharedir)
        sharedir.mkdir(parents=True)
        for entry in self.sharedir.iterdir():
            if entry.name != "extension":
                (sharedir / entry.name).symlink_to(entry)
        (sharedir / "extension").mkdir()
        for entry in (self.sharedir / "extension").iterdir():
            (sharedir / "extension" / entry.name).symlink_to(entry)
        for name in ("movaro.control", "movaro--1.0.sql"):
            shutil.copy2(self.extension / name, sharedir / "extension" / name)
        # The library that movaro.so needs, where the server's loader looks first.
        (self.root / "movaro-lib").mkdir()
        shutil.copy2(self.library, self.root / "movaro-lib" / self.library.name)
        for directory in ("data", "socket"):
            (self.root / directory).mkdir(mode=0o700)
            if os.geteuid() == 0:
                shutil.chown(self.root / directory, USER)
        self.socket = self.root / "socket"
        self._check(self._as_user(bindir / "initdb", "--no-sync", "-D", self.root / "data",
                                  "-U", "postgres", "--auth=trust", "-E", "UTF8",
                                  "--locale=C.UTF-8"), "initdb")
        options = (f"-k {self.socket} -c listen_addresses='' -c fsync=off "
                   "-c max_worker_processes=8 -c max_parallel_workers=4")
        self._check(self._as_user(bindir / "pg_ctl", "-D", self.root / "data", "-o", options,
                                  "-l", self.root / "socket" / "server.log", "-w", "-t", "60",
                                  "start"), "pg_ctl start")
        self.running = True
        return self

    def psql(self, sql, database="postgres", path=None):
        """Runs `sql` in psql, stopping at the first error, with `path` first on PATH when
        given (for \\copy FROM PROGRAM); returns the rows, each a list of its columns
        (unaligned, tab-separated, NULL as \\N)."""
        env = dict(os.environ)
        if path is not None:
            env["PATH"] = f"{path}:{env.get('PATH', '/usr/bin:/bin')}"
        result = subprocess.run(
            [self.bindir / "psql", "-X", "-q", "-A", "-t", "-F", "\t", "-P", "null=\\N",
             "-v", "ON_ERROR_STOP=1", "-h", str(self.socket), "-U", "postgres", "-d", database],
            input=sql.encode(), capture_output=True, check=False, env=env)
        self._check(result, "psql")
        return [line.split("\t") for line in result.stdout.decode("utf-8").splitlines()]

    def stop(self):
        try:
            if self.running:
                self._check(self._as_user(self._relocated(self.bindir) / "pg_ctl", "-D",
                                          self.root / "data", "-m", "fast", "-w", "stop"),
                            "pg_ctl stop")
                self.running = False
        finally:
            if self.root is not None:
                shutil.rmtree(self.root)
                self.root = None
