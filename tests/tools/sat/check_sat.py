#!/usr/bin/env python3
"""Independent structure check of an ACIS SAT text file (version 400).

Usage: check_sat.py FILE

Checks the three header lines, the body count, every record's fields against the layout of its
kind (pointers "$n" in range and of the right kind), sub-record braces and references, the end
marker, and that the topology closes: lumps, shells, faces, loops and coedges point back at each
other, every loop is a closed ring of coedges whose ends meet, partners are mutual, and wires are
open chains. Prints a JSON summary (record counts by kind) and exits 0 when the file is sound;
otherwise prints the problems and exits 1.
"""
import json
import re
import sys

ATTRIB = "attrib"
CURVES = {"straight-curve", "ellipse-curve", "intcurve-curve"}
SURFACES = {"spline-surface", "plane-surface", "cone-surface"}

# Fields of each record kind after its name: P:<kinds> a pointer to one of the kinds ('*' any,
# '-' only $-1), S a sense, N a number, Z an integer, a literal token otherwise, and '...' the
# rest (checked by kind-specific code).
LAYOUT = {
    "body": ["P:attrib", "P:lump", "P:wire", "P:transform"],
    "lump": ["P:attrib", "P:lump", "P:shell", "P:body"],
    "shell": ["P:attrib", "P:shell", "P:-", "P:face", "P:wire", "P:lump"],
    "wire": ["P:attrib", "P:wire", "P:coedge", "P:body", "P:-", "out"],
    "face": ["P:attrib", "P:face", "P:loop", "P:shell", "P:-", "P:surface", "S", "single"],
    "loop": ["P:attrib", "P:loop", "P:coedge", "P:face"],
    "coedge": ["P:attrib", "P:coedge", "P:coedge", "P:coedge", "P:edge", "S", "P:loop,wire", "P:pcurve"],
    "edge": ["P:attrib", "P:vertex", "P:vertex", "P:coedge", "P:curve", "S"],
    "vertex": ["P:attrib", "P:edge", "P:point"],
    "point": ["P:attrib", "N", "N", "N"],
    "straight-curve": ["P:attrib", "N", "N", "N", "N", "N", "N", "..."],
    "ellipse-curve": ["P:attrib"] + ["N"] * 10 + ["F", "N", "F", "N"],
    "intcurve-curve": ["P:attrib", "S", "..."],
    "pcurve": ["P:attrib", "0", "S", "..."],
    "spline-surface": ["P:attrib", "S", "..."],
    "plane-surface": ["P:attrib"] + ["N"] * 9 + ["forward_v", "I", "I", "I", "I"],
    "color-adesk-attrib": ["P:attrib", "P:attrib", "P:attrib", "P:*", "Z"],
    "rgb_color-st-attrib": ["P:attrib", "P:attrib", "P:attrib", "P:*", "N", "N", "N"],
    "name_attrib-gen-attrib": ["P:attrib", "P:attrib", "P:attrib", "P:*", "keep", "keep_kept", "ignore", "Z", "..."],
}

NUMBER = re.compile(r"^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$")
INTEGER = re.compile(r"^[-+]?\d+$")


class Problems(Exception):
    pass


def kind_of(name):
    if name.endswith("-attrib"):
        return ATTRIB
    if name in CURVES:
        return "curve"
    if name in SURFACES:
        return "surface"
    return name


def read_counted(text, pos):
    m = re.compile(r"(\d+) ").match(text, pos)
    if not m:
        raise Problems("header line 2: counted string expected at offset %d" % pos)
    n = int(m.group(1))
    start = m.end()
    if start + n > len(text):
        raise Problems("header line 2: counted string runs past the file")
    return text[start:start + n], start + n


def parse_header(text):
    first_end = text.find("\n")
    if first_end < 0:
        raise Problems("no header")
    fields = text[:first_end].split()
    if len(fields) != 4 or not all(INTEGER.match(f) for f in fields):
        raise Problems("header line 1: four integers expected, got %r" % text[:first_end])
    if int(fields[0]) != 400:
        raise Problems("header line 1: version %s, expected 400" % fields[0])
    bodies = int(fields[2])
    pos = first_end + 1
    strings = []
    for _ in range(3):
        s, pos = read_counted(text, pos)
        strings.append(s)
        if text[pos:pos + 1] == " ":
            pos += 1
    if not re.match(r"^[A-Z][a-z]{2} [A-Z][a-z]{2} [ \d]\d \d\d:\d\d:\d\d \d{4}\n?$", strings[2]):
        raise Problems("header line 2: date text %r" % strings[2])
    if text[pos:pos + 1] == "\n":
        pos += 1
    third_end = text.find("\n", pos)
    numbers = text[pos:third_end].split()
    if len(numbers) != 3 or not all(NUMBER.match(n) for n in numbers):
        raise Problems("header line 3: three numbers expected, got %r" % text[pos:third_end])
    return bodies, third_end + 1


def split_records(data):
    marker = "End-of-ACIS-data"
    at = data.find(marker)
    if at < 0:
        raise Problems("no end marker")
    if data[at + len(marker):].strip(" ") != "":
        raise Problems("text after the end marker: %r" % data[at + len(marker):][:40])
    tokens = data[:at].split()
    records, current = [], []
    for token in tokens:
        if token == "#":
            records.append(current)
            current = []
        else:
            current.append(token)
    if current:
        raise Problems("record without end: %r" % current[:8])
    return records


def pointer(token):
    m = re.match(r"^\$(-?\d+)$", token)
    return int(m.group(1)) if m else None


class Checker:
    def __init__(self, records):
        self.problems = []
        self.names = []
        self.fields = []
        self.subrecords = 0
        for i, record in enumerate(records):
            if record and re.match(r"^-\d+$", record[0]):  # records numbered in the text
                if int(record[0][1:]) != i:
                    self.problem(i, "numbered %s" % record[0])
                record = record[1:]
            if not record:
                self.problem(i, "empty record")
                record = ["?"]
            self.names.append(record[0])
            self.fields.append(record[1:])

    def problem(self, i, text):
        self.problems.append("record %d: %s" % (i, text))

    def kind(self, index):
        return kind_of(self.names[index])

    def check_fields(self):
        for i, (name, fields) in enumerate(zip(self.names, self.fields)):
            layout = LAYOUT.get(name)
            if layout is None:
                self.problem(i, "unknown record kind %r" % name)
                continue
            for k, kind in enumerate(layout):
                if kind == "...":
                    self.check_rest(i, name, fields[k:])
                    break
                if k >= len(fields):
                    self.problem(i, "%s: field %d missing (%s)" % (name, k + 1, kind))
                    break
                self.check_field(i, name, k, kind, fields[k])
            else:
                if len(fields) != len(layout):
                    self.problem(i, "%s: %d fields, expected %d" % (name, len(fields), len(layout)))

    def check_field(self, i, name, k, kind, token):
        where = "%s field %d" % (name, k + 1)
        if kind.startswith("P:"):
            target = pointer(token)
            if target is None:
                self.problem(i, "%s: pointer expected, got %r" % (where, token))
            elif target < -1 or target >= len(self.names):
                self.problem(i, "%s: pointer %s out of range" % (where, token))
            elif target >= 0:
                allowed = kind[2:].split(",")
                if "*" not in allowed and self.kind(target) not in allowed:
                    self.problem(i, "%s: points at %s (%s), expected %s" % (where, token, self.names[target], kind[2:]))
        elif kind == "S":
            if token not in ("forward", "reversed"):
                self.problem(i, "%s: sense expected, got %r" % (where, token))
        elif kind == "N":
            if not NUMBER.match(token):
                self.problem(i, "%s: number expected, got %r" % (where, token))
        elif kind == "Z":
            if not INTEGER.match(token):
                self.problem(i, "%s: integer expected, got %r" % (where, token))
        elif token != kind:
            self.problem(i, "%s: %r expected, got %r" % (where, kind, token))

    def check_rest(self, i, name, rest):
        if name == "straight-curve":
            if rest != ["I", "I"] and not (len(rest) == 4 and rest[0] == "F" and rest[2] == "F"
                                           and NUMBER.match(rest[1]) and NUMBER.match(rest[3])):
                self.problem(i, "straight-curve: range %r" % rest)
            return
        if name == "name_attrib-gen-attrib":
            return
        # A sub-record in braces, then what the kind puts after it.
        after = self.check_braces(i, rest)
        if after is None:
            return
        expected_tail = {"intcurve-curve": 4, "pcurve": 2, "spline-surface": 8}[name]
        if len(after) != expected_tail:
            self.problem(i, "%s: %d tokens after the sub-record, expected %d" % (name, len(after), expected_tail))
        elif name == "pcurve":
            if after != ["0", "0"]:
                self.problem(i, "pcurve: tail %r" % after)
        else:
            for k in range(0, len(after), 2):
                if after[k] != "F" or not NUMBER.match(after[k + 1]):
                    self.problem(i, "%s: range %r" % (name, after))
                    break

    def check_braces(self, i, tokens):
        if not tokens or tokens[0] != "{":
            self.problem(i, "sub-record expected, got %r" % tokens[:3])
            return None
        depth = 0
        for k, token in enumerate(tokens):
            if token == "{":
                depth += 1
                if k + 1 < len(tokens) and tokens[k + 1] == "ref":
                    ref = tokens[k + 2] if k + 2 < len(tokens) else ""
                    if not INTEGER.match(ref) or not 0 <= int(ref) < self.subrecords:
                        self.problem(i, "reference %r to a sub-record not written before" % ref)
                else:
                    self.subrecords += 1
            elif token == "}":
                depth -= 1
                if depth == 0:
                    return tokens[k + 1:]
        self.problem(i, "unbalanced braces")
        return None

    # Topology ------------------------------------------------------------------------------

    def ptr(self, i, k):
        fields = self.fields[i]
        value = pointer(fields[k]) if k < len(fields) else None
        return value if value is not None and 0 <= value < len(self.names) else -1

    def indices(self, name):
        return [i for i, n in enumerate(self.names) if n == name]

    def coedge_ends(self, c):
        edge = self.ptr(c, 4)
        if edge < 0:
            return None
        start, end = self.ptr(edge, 1), self.ptr(edge, 2)
        return (start, end) if self.fields[c][5] == "forward" else (end, start)

    def check_topology(self, bodies):
        body_records = self.indices("body")
        if len(body_records) != bodies:
            self.problems.append("header names %d bodies, the file has %d" % (bodies, len(body_records)))
        if body_records != list(range(len(body_records))):
            self.problems.append("body records are not the first records: %r" % body_records[:8])
        for b in body_records:
            lump, wire = self.ptr(b, 1), self.ptr(b, 2)
            if lump < 0 and wire < 0:
                self.problem(b, "body without lump or wire")
            if lump >= 0 and self.ptr(lump, 3) != b:
                self.problem(b, "its lump names another body")
            if wire >= 0 and self.ptr(wire, 3) != b:
                self.problem(b, "its wire names another body")
        for l in self.indices("lump"):
            shell = self.ptr(l, 2)
            if shell < 0 or self.ptr(shell, 5) != l:
                self.problem(l, "lump and shell do not name each other")
        for s in self.indices("shell"):
            self.check_chain(s, first=self.ptr(s, 3), next_field=1, owner_field=3, what="face")
        for f in self.indices("face"):
            if self.ptr(f, 2) < 0:
                self.problem(f, "face without loop")
            self.check_chain(f, first=self.ptr(f, 2), next_field=1, owner_field=3, what="loop")
        for l in self.indices("loop"):
            self.check_ring(l)
        for w in self.indices("wire"):
            self.check_wire(w)
        for c in self.indices("coedge"):
            self.check_partner(c)
        for e in self.indices("edge"):
            first = self.ptr(e, 3)
            if first >= 0 and self.ptr(first, 4) != e:
                self.problem(e, "its coedge is on another edge")
        for v in self.indices("vertex"):
            edge = self.ptr(v, 1)
            if edge >= 0 and v not in (self.ptr(edge, 1), self.ptr(edge, 2)):
                self.problem(v, "its edge does not end at it")

    def check_chain(self, owner, first, next_field, owner_field, what):
        seen = set()
        item = first
        while item >= 0:
            if item in seen:
                self.problem(owner, "%s chain comes back to record %d" % (what, item))
                return
            seen.add(item)
            if self.ptr(item, owner_field) != owner:
                self.problem(item, "%s does not name record %d as its owner" % (what, owner))
            item = self.ptr(item, next_field)

    def check_ring(self, loop):
        first = self.ptr(loop, 2)
        if first < 0:
            self.problem(loop, "loop without coedge")
            return
        seen = []
        c = first
        while True:
            if c in seen:
                self.problem(loop, "coedges do not come back to the first")
                return
            seen.append(c)
            if self.ptr(c, 6) != loop:
                self.problem(c, "coedge does not name its loop %d" % loop)
            nxt = self.ptr(c, 1)
            if nxt < 0:
                self.problem(loop, "ring of coedges open at record %d" % c)
                return
            if self.ptr(nxt, 2) != c:
                self.problem(nxt, "previous coedge is not %d" % c)
            a, b = self.coedge_ends(c), self.coedge_ends(nxt)
            if a and b and a[1] != b[0]:
                self.problem(loop, "coedge %d ends at vertex %d, coedge %d starts at %d" % (c, a[1], nxt, b[0]))
            c = nxt
            if c == first:
                return

    def check_wire(self, wire):
        seen = set()
        c = self.ptr(wire, 2)
        while c >= 0:
            if c in seen:
                self.problem(wire, "wire's coedges form a ring")
                return
            seen.add(c)
            if self.ptr(c, 6) != wire:
                self.problem(c, "coedge does not name its wire %d" % wire)
            nxt = self.ptr(c, 1)
            if nxt >= 0 and self.ptr(nxt, 2) != c:
                self.problem(nxt, "previous coedge is not %d" % c)
            c = nxt

    def check_partner(self, c):
        partner = self.ptr(c, 3)
        if partner < 0:
            return
        if self.ptr(partner, 3) != c:
            self.problem(c, "partner %d does not name it back" % partner)
        if self.ptr(partner, 4) != self.ptr(c, 4):
            self.problem(c, "partner %d lies on another edge" % partner)
        if self.fields[partner][5] == self.fields[c][5]:
            self.problem(c, "partner %d has the same sense" % partner)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    with open(sys.argv[1], "rb") as f:
        text = f.read().decode("latin-1")
    try:
        bodies, data_start = parse_header(text)
        checker = Checker(split_records(text[data_start:]))
    except Problems as problem:
        print("not a sound SAT file: %s" % problem)
        return 1
    checker.check_fields()
    if not checker.problems:
        checker.check_topology(bodies)
    if checker.problems:
        print("\n".join(checker.problems[:50]))
        return 1
    counts = {}
    for name in checker.names:
        counts[name] = counts.get(name, 0) + 1
    print(json.dumps({"records": len(checker.names), "bodies": bodies, "kinds": counts}, sort_keys=True))
    return 0


if __name__ == "__main__":
    sys.exit(main())
