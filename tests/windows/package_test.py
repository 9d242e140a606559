#!/usr/bin/env python3
"""The Windows package as a user meets it, in a fresh WoW64 prefix of its own:

- msiexec /i installs both pairs into the two Program Files folders, with
  exactly the keys that the DLLs' own registration writes, in each
  bitness's view; a 64-bit and a 32-bit script host each create the object
  and read a file;
- installing the same package again, and repairing it, leaves one
  registration as it was; a newer package replaces the older one;
- msiexec /x leaves the registry as it was before and no file behind, also
  when a DLL was deleted by hand first;
- a folder the installer cannot write stops it with an error, and nothing
  is registered.

Usage: package_test.py WINE_WITH SCRATCH WXS VERSION ROWS_64 ROWS_32 FILE DESCRIPTION
WXS is the package's WiX source (installer/make-package) and VERSION its
version, ROWS_* the builds' registry rows, FILE an audio file that the hosts
read and DESCRIPTION what they print for it.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
FAILURES = []
PASSED = []


def check(ok, what):
    (PASSED if ok else FAILURES).append(what)
    if not ok:
        print(f"FAILED: {what}")


class Prefix:
    def __init__(self, wine_with, folder):
        self.wine_with, self.folder = wine_with, folder
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        self.env = dict(os.environ, WINEPREFIX=str(folder), WINEDEBUG="-all")
        subprocess.run(["wineserver", "-p"], env=self.env, check=True)
        self.run(64, "true")

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env, check=False)

    def run(self, bits, *command, check_status=False):
        # The output goes through files: a Wine program's helper processes
        # (a wineserver it starts, services) inherit it and would hold a
        # pipe open after the program ends.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            status = subprocess.run([self.wine_with, str(bits), str(self.folder), *command],
                                    stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                    check=False).returncode
            out.seek(0)
            err.seek(0)
            done = subprocess.CompletedProcess(command, status,
                                               out.read().decode(errors="replace"),
                                               err.read().decode(errors="replace"))
        if check_status and done.returncode != 0:
            check(False, f"{' '.join(command)} exited {done.returncode}: {done.stdout}{done.stderr}")
        return done

    def windows_path(self, path):
        return self.run(64, "winepath", "-w", str(path)).stdout.strip()

    def msiexec(self, *arguments):
        return self.run(64, "wine", "msiexec", *arguments, "/qn").returncode

    def msiexec_until(self, done, seconds, *arguments):
        """Runs msiexec until done() holds or it ends, for at most the given
        seconds; gives its exit status, or None when it was still running
        and every process of the prefix was ended."""
        running = subprocess.Popen([self.wine_with, "64", str(self.folder), "wine", "msiexec",
                                    *arguments, "/qn"], stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(seconds * 10):
            if running.poll() is not None or done():
                break
            time.sleep(0.1)
        status = running.poll()
        if status is None:
            subprocess.run(["wineserver", "-k"], env=self.env, check=False)
            subprocess.run(["wineserver", "-w"], env=self.env, check=False)
            running.wait()
            subprocess.run(["wineserver", "-p"], env=self.env, check=True)
        return status

    def classes(self, bits):
        """Every string value under HKEY_CLASSES_ROOT as a process of the
        bitness sees it: {(key, name): data}, keys and names in upper case."""
        export = self.folder / f"classes-{bits}.reg"
        self.run(bits, "wine", "reg", "export", "HKCR", self.windows_path(export), "/y",
                 check_status=True)
        values, key = {}, None
        text = export.read_bytes().decode("utf-16")
        for line in re.sub(r"\\\r?\n\s*", "", text).splitlines():
            if line.startswith("[") and line.endswith("]"):
                key = line[1:-1].split("\\", 1)[1].upper() if "\\" in line else ""
            elif key is not None and "=" in line:
                name, _, data = line.partition("=")
                name = "" if name == "@" else name.strip('"')
                values[(key, name.upper())] = data
        export.unlink()
        return values

    def program_files(self):
        drive = self.folder / "drive_c"
        return sorted(str(p.relative_to(drive)) for folder in ("Program Files", "Program Files (x86)")
                      for p in (drive / folder / "Orvane").rglob("*")) + \
            [folder for folder in ("Program Files", "Program Files (x86)")
             if (drive / folder / "Orvane").exists()]


def check_status(status, what):
    check(status == 0, f"{what} exited {status}")


def reg_string(data):
    return '"' + data.replace("\\", "\\\\").replace('"', '\\"') + '"'


def ours(key):
    """A key that the package's rows may write: neither Windows Installer's
    own records nor the other view, which each view's own export covers."""
    return not key.startswith(("INSTALLER\\", "WOW6432NODE\\"))


def expected_rows(rows_file, folder):
    """The values of the registry rows, with each DLL's path as installed."""
    expected = {}
    for line in Path(rows_file).read_text(encoding="utf-8").splitlines():
        dll, key, name, data = line.split("\t")
        expected[(key.upper(), name.upper())] = reg_string(
            data.replace("[#module]", folder + "\\" + dll))
    return expected


def main():
    if len(sys.argv) != 9:
        sys.exit(__doc__)
    wine_with, scratch, wxs, version, rows64, rows32, audio, description = sys.argv[1:]
    scratch, wxs = Path(scratch).resolve(), Path(wxs).resolve()
    if not wxs.is_file():
        print(f"package_test: skipped: no package source at {wxs} (run installer/make-package)")
        return 77
    major, minor, patch = version.split(".")
    shutil.rmtree(scratch, ignore_errors=True)
    scratch.mkdir(parents=True)
    # A package of the same source, one version newer, to upgrade to.
    current, newer = scratch / "orvane.msi", scratch / "orvane-newer.msi"
    for package, number in ((current, version), (newer, f"{major}.{minor}.{int(patch) + 1}")):
        subprocess.run(["wixl", "-a", "x64", "-D", f"Version={number}", "-o", str(package),
                        wxs.name], check=True, cwd=wxs.parent)

    prefix = Prefix(wine_with, scratch / "wine")
    try:
        run_cases(prefix, current, newer, rows64, rows32, audio, description)
    finally:
        prefix.close()
        # A prefix takes some 700 MB.
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{len(PASSED)} passed, {len(FAILURES)} failed")
    return 1 if FAILURES else 0


def run_cases(prefix, current, newer, rows64, rows32, audio, description):
    package, newer_package = prefix.windows_path(current), prefix.windows_path(newer)
    script = prefix.windows_path(HERE / "describe_file.vbs")
    audio_path = prefix.windows_path(audio)
    folders = {64: "C:\\Program Files\\Orvane", 32: "C:\\Program Files (x86)\\Orvane"}
    expected = {64: expected_rows(rows64, folders[64]), 32: expected_rows(rows32, folders[32])}
    # Both views share the type library's keys, each bitness's path among them.
    either = set(expected[64]) | set(expected[32])

    def hosts_describe(when, what=description):
        for bits in (64, 32):
            said = prefix.run(bits, "wine", "cscript", "//nologo", script, audio_path)
            check(said.stdout.strip() == what,
                  f"{when}: the {bits}-bit script host printed {said.stdout.strip()!r}")

    # The script hosts' first runs register what Wine registers of its own.
    hosts_describe("not installed", "error 429")
    before = {bits: prefix.classes(bits) for bits in (64, 32)}

    def registered_as_expected(when):
        for bits in (64, 32):
            now = prefix.classes(bits)
            wrong = {k: (now.get(k), v) for k, v in expected[bits].items() if now.get(k) != v}
            check(not wrong, f"{when}: the {bits}-bit view lacks or differs at {wrong}")
            added = {k for k in set(now) - set(before[bits]) - either if ours(k[0])}
            check(not added, f"{when}: the {bits}-bit view has more than the rows: {sorted(added)}")

    def left_as_before(when):
        for bits in (64, 32):
            now = prefix.classes(bits)
            changed = sorted(k for k in set(now) | set(before[bits])
                             if ours(k[0]) and now.get(k) != before[bits].get(k))
            check(not changed, f"{when}: the {bits}-bit view differs at {changed}")
        check(not prefix.program_files(), f"{when}: files left: {prefix.program_files()}")

    def products():
        """The product codes of the installed Orvane packages."""
        listed = prefix.run(64, "wine", "reg", "query",
                            "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
                            "/s").stdout.replace("\r", "")
        return [block.split("\n", 1)[0] for block in re.split(r"\n(?=HKEY_)", listed)
                if "Orvane audio format component" in block]

    check_status(prefix.msiexec("/i", package), "msiexec /i")
    files = prefix.program_files()
    check(files == sorted(["Program Files/Orvane/orvcore1.dll",
                           "Program Files/Orvane/orvproviders.dll",
                           "Program Files (x86)/Orvane/orvcore1.dll",
                           "Program Files (x86)/Orvane/orvproviders.dll"]) +
          ["Program Files", "Program Files (x86)"], f"installed files: {files}")
    registered_as_expected("installed")
    hosts_describe("installed")

    check_status(prefix.msiexec("/i", package), "msiexec /i a second time")
    # A repair as the documentation spells it; Wine's msiexec takes no /fa.
    check_status(prefix.msiexec("/i", package, "REINSTALL=ALL", "REINSTALLMODE=amus"),
                 "msiexec /i REINSTALL=ALL, a repair")
    registered_as_expected("installed twice and repaired")
    check(len(products()) == 1, f"installed twice: products {products()}")

    installed_first = products()
    check_status(prefix.msiexec("/i", newer_package), "msiexec /i of the newer package")
    registered_as_expected("upgraded")
    hosts_describe("upgraded")
    check(len(products()) == 1 and products() != installed_first,
          f"upgraded: products {products()}, before {installed_first}")
    check_status(prefix.msiexec("/x", newer_package), "msiexec /x")
    left_as_before("uninstalled")

    check_status(prefix.msiexec("/i", package), "msiexec /i again")
    (prefix.folder / "drive_c/Program Files/Orvane/orvcore1.dll").unlink()
    check_status(prefix.msiexec("/x", package), "msiexec /x with orvcore1.dll deleted by hand")
    left_as_before("uninstalled with a DLL deleted by hand")

    # A plain file where the folder would be: no user, not even root, can
    # write there. Windows Installer documents that a quiet install fails with
    # 1603 and logs why; Wine's retries writing the file for ever, so it is
    # ended once it has logged where it could not write.
    blocked = prefix.folder / "drive_c" / "blocked"
    blocked.write_text("not a folder\n")
    log = prefix.folder / "drive_c" / "blocked.log"

    def logged():
        written = log.read_bytes() if log.exists() else b""
        return written.decode("utf-16" if written.startswith(b"\xff\xfe") else "latin-1")

    status = prefix.msiexec_until(lambda: "C:\\blocked\\Orvane\\orvcore1.dll" in logged(), 300,
                                  "/i", package, "/l*", prefix.windows_path(log),
                                  "INSTALLDIR64=C:\\blocked\\Orvane")
    check(status != 0, "installing into a folder that cannot be written succeeded")
    check("C:\\blocked\\Orvane" in logged(), "the log does not name the folder it could not write")
    left_as_before("refused to install")


if __name__ == "__main__":
    sys.exit(main())
