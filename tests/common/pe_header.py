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
