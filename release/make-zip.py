#!/usr/bin/env python3
"""Writes the release zip: the given files at its top, in the order given, with the same bytes
from the same sources. Each entry has one fixed date (SOURCE_DATE_EPOCH, else the last commit's,
else 2026-01-01), fixed attributes and fixed compression; README.txt becomes UTF-8 with a
byte-order mark and CRLF line ends, as Notepad shows it best.

    make-zip.py OUT.zip FILE...
"""
import os
import subprocess
import sys
import time
import zipfile

FALLBACK_EPOCH = 1767225600  # 2026-01-01 00:00 UTC


def source_date(source_dir):
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        out = subprocess.run(["git", "-C", source_dir, "log", "-1", "--format=%ct"],
                             capture_output=True, text=True, check=True).stdout.strip()
        return int(out)
    except (OSError, subprocess.CalledProcessError, ValueError):
        return FALLBACK_EPOCH


def entry_bytes(path):
    with open(path, "rb") as f:
        data = f.read()
    if os.path.basename(path) == "README.txt":
        text = data.decode("utf-8").replace("\r\n", "\n").replace("\n", "\r\n")
        data = "\ufeff".encode("utf-8") + text.encode("utf-8")
    return data


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    out, files = argv[1], argv[2:]
    # Zip times are local times of no zone: the date is taken as UTC, the same everywhere.
    stamp = time.gmtime(source_date(os.path.dirname(os.path.abspath(__file__))))[:6]
    temp = out + ".tmp"
    with zipfile.ZipFile(temp, "w") as z:
        for path in files:
            info = zipfile.ZipInfo(os.path.basename(path), date_time=stamp)
            info.create_system = 0  # MS-DOS attributes, as Windows writes them
            info.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, entry_bytes(path), compresslevel=9)
    os.replace(temp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
