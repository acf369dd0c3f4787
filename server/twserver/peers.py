"""Who is at the other end of a loopback connection. Both ends of a
loopback TCP connection are sockets of this machine, so the kernel's
socket table (/proc/net/tcp and /proc/net/tcp6) holds the peer's socket
too, with the uid of the user that made it. The server keeps places for
its own user's processes with this (the player's game runs as the player,
who runs the server)."""
import ipaddress
import os
import socket
import sys

TABLES = ("/proc/net/tcp", "/proc/net/tcp6")
# A listening socket (state 0A) is never the other end of a connection;
# a socket no process holds any more (TIME_WAIT, an orphan in FIN_WAIT2)
# shows inode 0 and an owner that is no longer there.
_LISTEN = "0A"


def _address(hex_text):
    """An address of the table as the kernel writes it (each 32-bit word in
    the host's byte order, as hex) in its IPv6 form (IPv4 mapped)."""
    raw = bytes.fromhex(hex_text)
    words = b"".join(int.from_bytes(raw[i:i + 4], "big").to_bytes(4, sys.byteorder)
                     for i in range(0, len(raw), 4))
    if len(words) == 4:
        return ipaddress.IPv6Address(b"\0" * 10 + b"\xff\xff" + words)
    return ipaddress.IPv6Address(words)


def _endpoint(addr):
    """(IPv6 address, port) of a socket address of either family; an IPv4
    address in its mapped form, as the table's rows are compared in."""
    ip = ipaddress.ip_address(addr[0].split("%")[0])
    if ip.version == 4:
        ip = ipaddress.IPv6Address(b"\0" * 10 + b"\xff\xff" + ip.packed)
    return ip, addr[1]


def _loopback(ip):
    mapped = ip.ipv4_mapped
    return (mapped or ip).is_loopback


def peer_uid(sock):
    """The uid of the process holding the other end of the connected TCP
    socket `sock`, when that end is on the loopback and is found in the
    kernel's table; None otherwise (not TCP, not loopback, the peer gone,
    no /proc)."""
    try:
        if sock.family not in (socket.AF_INET, socket.AF_INET6) or sock.type != socket.SOCK_STREAM:
            return None
        here = _endpoint(sock.getsockname())
        there = _endpoint(sock.getpeername())
    except (OSError, ValueError):
        return None
    if not (_loopback(there[0]) and _loopback(here[0])):
        return None
    for table in TABLES:
        try:
            with open(table) as f:
                rows = f.read().splitlines()[1:]
        except OSError:
            continue
        for row in rows:
            fields = row.split()
            if len(fields) < 10:
                continue
            local, remote, state, uid, inode = fields[1], fields[2], fields[3], fields[7], fields[9]
            if state == _LISTEN or inode == "0":
                continue
            try:
                l_addr, l_port = local.split(":")
                r_addr, r_port = remote.split(":")
                if (int(l_port, 16), int(r_port, 16)) != (there[1], here[1]):
                    continue
                if _address(l_addr) == there[0] and _address(r_addr) == here[0]:
                    return int(uid)
            except ValueError:
                continue
    return None


def same_user(sock):
    """True when the other end of the loopback TCP connection `sock` is a
    socket of a process running as this process's own user; False when it
    is another user's, or when that cannot be told."""
    uid = peer_uid(sock)
    return uid is not None and uid == os.geteuid()
