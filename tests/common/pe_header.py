"""What a Windows program's PE header says, for the tests and benchmarks
that run the Windows build."""

import struct

MACHINES = {"x64": 0x8664, "x86": 0x14C}


def pe_machine(data):
    """The processor a Windows program is built for, from the first bytes of
    its file (4 KiB are enough); None when it is no Windows program."""
    if data[:2] != b"MZ":
        return None
    offset = struct.unpack_from("<I", data, 0x3C)[0]
    if data[offset:offset + 4] != b"PE\0\0":
        return None
    return struct.unpack_from("<H", data, offset + 4)[0]


def _headers(data):
    offset = struct.unpack_from("<I", data, 0x3C)[0]
    if data[:2] != b"MZ" or data[offset:offset + 4] != b"PE\0\0":
        raise ValueError("no Windows program")
    optional = offset + 24
    return offset, optional


def pe_versions(data):
    """The Windows version a program's header says it needs, as the
    operating system's and the subsystem's (major, minor) pairs."""
    _, optional = _headers(data)
    os_version = struct.unpack_from("<HH", data, optional + 40)
    subsystem = struct.unpack_from("<HH", data, optional + 48)
    return os_version, subsystem


def pe_imports(data):
    """The calls a program imports by name, as {dll in lower case: {names}}."""
    offset, optional = _headers(data)
    sections_count, optional_size = struct.unpack_from("<H12xH", data, offset + 6)
    wide = struct.unpack_from("<H", data, optional)[0] == 0x20B
    directory = optional + (112 if wide else 96) + 8
    table = struct.unpack_from("<I", data, directory)[0]
    sections = []
    for i in range(sections_count):
        at = optional + optional_size + 40 * i
        size, address, raw_size, raw = struct.unpack_from("<IIII", data, at + 8)
        sections.append((address, max(size, raw_size), raw))

    def file_offset(rva):
        for address, size, raw in sections:
            if address <= rva < address + size:
                return rva - address + raw
        raise ValueError(f"address {rva:#x} in no section")

    def text(rva):
        at = file_offset(rva)
        return data[at:data.index(b"\0", at)].decode("ascii")

    imports = {}
    at = file_offset(table) if table else None
    while at is not None:
        lookup, _, _, name, first = struct.unpack_from("<IIIII", data, at)
        if name == 0:
            break
        calls = imports.setdefault(text(name).lower(), set())
        thunk = file_offset(lookup or first)
        size, ordinal = (8, 1 << 63) if wide else (4, 1 << 31)
        while True:
            entry = struct.unpack_from("<Q" if wide else "<I", data, thunk)[0]
            if entry == 0:
                break
            if not entry & ordinal:
                calls.add(text((entry & 0x7FFFFFFF) + 2))
            thunk += size
        at += 20
    return imports
