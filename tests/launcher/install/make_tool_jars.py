#!/usr/bin/env python3
"""Makes archives of a small game tree with the zip tools users have: Python's
zipfile always, the JDK's jar and Info-ZIP's zip where they are installed.

OUT/index.txt has one line per archive: its file name, a tab, and either "ok"
or the reader's message it must fail with. For each good archive,
OUT/NAME.entries lists its entries as Python's zipfile reads them, in
directory order: hex of the raw name bytes, a tab, hex of the data ("/" for a
folder). The installer test unpacks each archive and compares."""
import io
import os
import shutil
import subprocess
import sys
import zipfile

OUT = sys.argv[1]

# Bytes that are not text, so that a reader which "fixes" line ends shows.
PACKS = {
    "RP1": bytes((i * 7 + 3) % 256 for i in range(3000)),
    "RP2": b"\r\n\x00\xff" * 500 + b"tail",
    "RP3": bytes(range(256)) * 12,
}
EXTRA_FILES = {
    "META-INF/MANIFEST.MF": b"Manifest-Version: 1.0\r\nMIDlet-1: Tinhollow, /i.png, a\r\n\r\n",
    "a.class": b"\xca\xfe\xba\xbe lower",
    "A.class": b"\xca\xfe\xba\xbe upper, written second",
    "donn\u00e9es/r\u00e9sum\u00e9.txt": "caf\u00e9 cr\u00e8me".encode(),
    "\u65e5\u672c/\u8aac\u660e.txt": "\u8aac\u660e".encode(),
    "sub/deep/empty.bin": b"",
}
TREE = dict(PACKS, **EXTRA_FILES)

index = []


def raw_name(info):
    if info.flag_bits & 0x800:
        return info.orig_filename.encode("utf-8")
    return info.orig_filename.encode("cp437")


def record(name, expect="ok"):
    """Writes NAME.entries from the archive as zipfile reads it."""
    index.append((name, expect))
    if expect != "ok":
        return
    with zipfile.ZipFile(os.path.join(OUT, name)) as z, open(os.path.join(OUT, name + ".entries"), "w") as f:
        for info in z.infolist():
            data = "/" if info.orig_filename.endswith("/") else z.read(info).hex()
            f.write(raw_name(info).hex() + "\t" + data + "\n")


def python_zip(name, entries, compression=zipfile.ZIP_DEFLATED, comment=b"", expect="ok", **kw):
    with zipfile.ZipFile(os.path.join(OUT, name), "w", compression=compression, **kw) as z:
        z.comment = comment
        for entry in entries:
            if isinstance(entry, zipfile.ZipInfo):
                z.writestr(entry, TREE[entry.filename])
            elif entry.endswith("/"):
                z.writestr(entry, b"")
            else:
                z.writestr(entry, TREE[entry] if entry not in z.namelist() else b"duplicate, written later")
    record(name, expect)


class Unseekable(io.RawIOBase):
    def __init__(self, sink):
        self.sink = sink

    # Written through a stream zipfile can't seek back in: sizes and
    # checksums follow the data in descriptors.
    def writable(self):
        return True

    def write(self, b):
        self.sink.write(b)
        return len(b)


def streamed_zip(name):
    path = os.path.join(OUT, name)
    with open(path, "wb") as f, zipfile.ZipFile(Unseekable(f), "w", zipfile.ZIP_DEFLATED) as z:
        for i, (entry, data) in enumerate(TREE.items()):
            info = zipfile.ZipInfo(entry)
            info.compress_type = zipfile.ZIP_DEFLATED if i % 2 == 0 else zipfile.ZIP_STORED
            with z.open(info, "w") as w:
                w.write(data)
    with zipfile.ZipFile(path) as z:
        assert all(i.flag_bits & 8 for i in z.infolist()), "no data descriptors"
    record(name)


def with_extras(entry):
    info = zipfile.ZipInfo(entry)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.comment = b"per-entry comment"
    info.extra = b"\xfe\xca\x00\x00" + b"\x34\x12\x04\x00abcd"  # jar marker, then an unknown block
    return info


def make_tree(root):
    for rel, data in TREE.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path) or root, exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def run(args, cwd, **kw):
    subprocess.run(args, cwd=cwd, check=True, stdout=subprocess.DEVNULL, env=dict(os.environ, LC_ALL="C.UTF-8"), **kw)


def main():
    shutil.rmtree(OUT, ignore_errors=True)
    os.makedirs(OUT)
    names = list(TREE)
    python_zip("py_deflated.zip", names)
    python_zip("py_stored.zip", names, compression=zipfile.ZIP_STORED)
    python_zip("py_best.zip", names, compresslevel=9)
    python_zip("py_comments_extras.zip", [with_extras(n) for n in names], comment=b"archive comment " * 40)
    python_zip("py_folders.zip", ["META-INF/", "sub/", "sub/deep/"] + names)
    python_zip("py_duplicates.zip", names + ["RP2", "a.class"])
    streamed_zip("py_descriptors.zip")
    python_zip("py_bzip2.zip", names, compression=zipfile.ZIP_BZIP2,
               expect="entry 'RP1' uses compression method 12, which this reader does not implement")
    python_zip("py_lzma.zip", names, compression=zipfile.ZIP_LZMA,
               expect="entry 'RP1' uses compression method 14, which this reader does not implement")

    tree = os.path.join(OUT, "tree")
    make_tree(tree)
    if shutil.which("jar"):
        run(["jar", "cf", os.path.join(OUT, "jar_default.jar"), "."], tree)
        record("jar_default.jar")
        run(["jar", "cf0", os.path.join(OUT, "jar_stored.jar"), "."], tree)
        record("jar_stored.jar")
        run(["jar", "cfM", os.path.join(OUT, "jar_updated.jar"), "RP1", "RP2"], tree)
        run(["jar", "uf", os.path.join(OUT, "jar_updated.jar"), "RP3", "A.class", "a.class"], tree)
        record("jar_updated.jar")
    if shutil.which("zip"):
        run(["zip", "-qr", os.path.join(OUT, "zip_default.zip"), "."], tree)
        record("zip_default.zip")
        run(["zip", "-qr0", os.path.join(OUT, "zip_stored.zip"), "."], tree)
        record("zip_stored.zip")
        run(["zip", "-qrX9", os.path.join(OUT, "zip_plain.zip"), "."], tree)
        record("zip_plain.zip")
        # Through a pipe zip can't seek back either, and writes descriptors.
        piped = subprocess.run(["zip", "-qr", "-", "."], cwd=tree, check=True, stdout=subprocess.PIPE).stdout
        with open(os.path.join(OUT, "zip_streamed.zip"), "wb") as f:
            f.write(piped)
        record("zip_streamed.zip")
        run(["zip", "-qrz", os.path.join(OUT, "zip_comment.zip"), "."], tree, input=b"a comment\nof two lines\n")
        record("zip_comment.zip")
        # A program stub in front, with the offsets moved past it (zip -A).
        stub = os.path.join(OUT, "zip_stub.zip")
        with open(stub, "wb") as f, open(os.path.join(OUT, "zip_plain.zip"), "rb") as z:
            f.write(b"MZ" + b"\x90" * 4094 + z.read())
        run(["zip", "-qA", stub], tree)
        record("zip_stub.zip")
        run(["zip", "-qP", "secret", os.path.join(OUT, "zip_encrypted.zip"), "RP1"], tree)
        record("zip_encrypted.zip", "entry 'RP1' is encrypted")
    shutil.rmtree(tree)
    with open(os.path.join(OUT, "index.txt"), "w") as f:
        for name, expect in index:
            f.write(name + "\t" + expect + "\n")


main()
