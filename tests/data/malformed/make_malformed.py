#!/usr/bin/env python3
# Writes the hostile component streams the filer tests read (FilerTest.cpp,
# ReaderRefusesMalformedStreams): each file damages one thing in a stream of the test classes.
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def short(s):
    b = s.encode() if isinstance(s, str) else s
    return bytes([len(b)]) + b


def prop(name, value):
    return short(name) + value


def record(cls, name, props=b"", children=b"", prefix=b""):
    return prefix + short(cls) + short(name) + props + b"\x00" + children + b"\x00"


def root(children=b"", props=b""):
    return b"TPF0" + record("TTestRoot", "Root1", props, children)


def kinds(props, name="Kinds1"):
    return record("TKinds", name, props)


INT8 = lambda v: b"\x02" + struct.pack("<b", v)
INT16 = lambda v: b"\x03" + struct.pack("<h", v)
STRING = lambda s: b"\x06" + short(s)
IDENT = lambda s: b"\x07" + short(s)

CASES = {
    "bad-signature": b"TPF1" + record("TTestRoot", "Root1"),
    "unknown-tag": root(kinds(prop("Int", b"\x30\x00"))),
    "string-past-end": root(kinds(prop("Text", b"\x0c" + struct.pack("<I", 0x7FFFFFFF) + b"abc"))),
    "wide-past-end": root(kinds(prop("Wide", b"\x12" + struct.pack("<I", 0x40000000) + b"a\x00"))),
    "binary-past-end": root(kinds(prop("Blob", b"\x0a" + struct.pack("<I", 0xFFFFFFFF)))),
    "unregistered-class": root(record("TNoSuchClass", "X1")),
    "unknown-property": root(kinds(prop("Nope", INT8(1)))),
    "wrong-kind": root(kinds(prop("Int", STRING("text")))),
    "integer-for-boolean": root(kinds(prop("Flag", INT8(1)))),
    "unknown-enum": root(kinds(prop("Colour", IDENT("cPurple")))),
    "unknown-set-member": root(kinds(prop("Colours", b"\x0b" + short("cRed") + short("cPink") + b"\x00"))),
    "missing-handler": root(kinds(prop("OnChange", IDENT("Nope")))),
    "handler-signature": root(kinds(prop("OnChange", IDENT("Counted")))),
    "invalid-name": root(kinds(b"", name="1bad")),
    "duplicate-name": root(kinds(b"", name="Twin") + kinds(b"", name="Twin")),
    "deep-components": b"TPF0" + record("TTestRoot", "Root1", b"", b"".join(
        [short("TKinds") + short("") + b"\x00" for _ in range(300)]) + b"\x00" * 300),
    "out-of-range": root(kinds(prop("Small", INT16(1000)))),
    "unresolved-reference": root(kinds(prop("Buddy", IDENT("Nobody")))),
    "field-class": root(kinds(b"", name="Item1")),
    "short-string-too-long": root(kinds(prop("Short", STRING("eleven chars")))),
    "inherited-missing": root(record("TKinds", "Ghost", prefix=b"\xf1")),
    "truncated": root(kinds(prop("Text", STRING("hello"))))[:-9],
    "not-a-component-class": root(record("TPen", "P1")),
    "nested-reference": root(kinds(prop("Buddy.Tag", INT8(1)))),
    "float-out-of-range": root(kinds(prop("Single", b"\x05" + bytes(8 * [0xFF]) + b"\xfe\x7f"))),
}

for name, data in CASES.items():
    with open(os.path.join(HERE, name + ".bin"), "wb") as f:
        f.write(data)
