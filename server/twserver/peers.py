"""Who is at the other end of a loopback connection. Both ends of a
loopback TCP connection are sockets of this machine, so the kernel's
socket table (/proc/net/tcp and /proc/net/tcp6) holds the peer's socket
too, with the uid of the user that made it. The server keeps places for
its own user's processes with this (the player's game runs as the player,
who runs the server)."""
import errno
import ipaddress
import os
import socket
import struct
import sys

TABLES = ("/proc/net/tcp", "/proc/net/tcp6")
# A listening socket (state 0A) is never the other end of a connection;
# a socket no process holds any more (TIME_WAIT, an orphan in FIN_WAIT2)
# shows inode 0 and an owner that is no longer there.
_LISTEN = "0A"


def _ipv6(addr):
    """The 16 bytes of a socket address's IP (an IPv4 one mapped)."""
    ip = ipaddress.ip_address(addr[0].split("%")[0])
    if ip.version == 4:
        return b"\0" * 10 + b"\xff\xff" + ip.packed
    return ip.packed


def _kernel_hex(packed, port):
    """address:port as the table writes it: each 32-bit word of the address
    in the host's byte order, as upper-case hex."""
    words = "".join("%08X" % int.from_bytes(packed[i:i + 4], sys.byteorder) for i in range(0, len(packed), 4))
    return "%s:%04X" % (words, port)


def _forms(packed, port):
    """The forms an endpoint takes in the two tables: an IPv4 address is in
    /proc/net/tcp as itself and in /proc/net/tcp6 mapped (an IPv6 socket's
    end); an IPv6 one only in /proc/net/tcp6."""
    forms = {TABLES[1]: _kernel_hex(packed, port)}
    if packed[:12] == b"\0" * 10 + b"\xff\xff":
        forms[TABLES[0]] = _kernel_hex(packed[12:], port)
    return forms


# The same table asked for one socket by its addresses over netlink's
# sock_diag (linux/inet_diag.h): a lookup, where reading /proc/net/tcp
# costs the kernel a line per socket of the machine (12 ms with 3,000).
_NETLINK_SOCK_DIAG = 4
_SOCK_DIAG_BY_FAMILY = 20
_NLM_F_REQUEST = 1
_NLMSG_ERROR = 2
_NLMSG_HDR = struct.Struct("=IHHII")
# inet_diag_req_v2: family, protocol, extensions, pad, states; then the
# socket id: ports (network order), addresses, interface, cookie.
_DIAG_REQ = struct.Struct("=BBBBI")
_DIAG_ID = struct.Struct(">HH16s16s")
_DIAG_ID_TAIL = struct.Struct("=III")
_NO_COOKIE = 0xFFFFFFFF
# inet_diag_msg: family, state, timer, retrans, the socket id (48 bytes),
# expires, rqueue, wqueue, uid, inode.
_DIAG_MSG = struct.Struct("=BBBB48sIIIII")
_TCP_LISTEN = 10


class Unavailable(Exception):
    """sock_diag cannot be asked here (no netlink, an old kernel)."""


def _diag_uid(src, sport, dst, dport):
    """The uid of the TCP socket whose own end is src:sport and whose peer
    is dst:dport (16-byte forms), None when there is none or no process
    holds it any more."""
    v4 = src[:12] == dst[:12] == b"\0" * 10 + b"\xff\xff"
    family = socket.AF_INET if v4 else socket.AF_INET6
    if v4:
        src, dst = src[12:].ljust(16, b"\0"), dst[12:].ljust(16, b"\0")
    body = _DIAG_REQ.pack(family, socket.IPPROTO_TCP, 0, 0, 0xFFFFFFFF) + \
        _DIAG_ID.pack(sport, dport, src, dst) + _DIAG_ID_TAIL.pack(0, _NO_COOKIE, _NO_COOKIE)
    msg = _NLMSG_HDR.pack(_NLMSG_HDR.size + len(body), _SOCK_DIAG_BY_FAMILY, _NLM_F_REQUEST, 1, 0) + body
    try:
        nl = socket.socket(socket.AF_NETLINK, socket.SOCK_DGRAM, _NETLINK_SOCK_DIAG)
    except (OSError, AttributeError) as exc:
        raise Unavailable() from exc
    with nl:
        try:
            nl.settimeout(1)
            nl.sendto(msg, (0, 0))
            reply = nl.recv(8192)
        except OSError as exc:
            raise Unavailable() from exc
    if len(reply) < _NLMSG_HDR.size:
        raise Unavailable()
    _len, kind, _flags, _seq, _pid = _NLMSG_HDR.unpack_from(reply)
    if kind == _NLMSG_ERROR:
        (code,) = struct.unpack_from("=i", reply, _NLMSG_HDR.size)
        if -code == errno.ENOENT:
            return None
        raise Unavailable()
    if kind != _SOCK_DIAG_BY_FAMILY or len(reply) < _NLMSG_HDR.size + _DIAG_MSG.size:
        raise Unavailable()
    _fam, state, _t, _r, _id, _exp, _rq, _wq, uid, inode = _DIAG_MSG.unpack_from(reply, _NLMSG_HDR.size)
    if state == _TCP_LISTEN or inode == 0:
        return None
    return uid


def _loopback(packed):
    ip = ipaddress.IPv6Address(packed)
    return (ip.ipv4_mapped or ip).is_loopback


def peer_uid(sock):
    """The uid of the process holding the other end of the connected TCP
    socket `sock`, when that end is on the loopback and is found in the
    kernel's table; None otherwise (not TCP, not loopback, the peer gone,
    no /proc). Asked by sock_diag, else read from /proc/net/tcp{,6}."""
    try:
        if sock.family not in (socket.AF_INET, socket.AF_INET6) or sock.type != socket.SOCK_STREAM:
            return None
        here, here_port = _ipv6(sock.getsockname()), sock.getsockname()[1]
        there, there_port = _ipv6(sock.getpeername()), sock.getpeername()[1]
    except (OSError, ValueError):
        return None
    if not (_loopback(here) and _loopback(there)):
        return None
    try:
        return _diag_uid(there, there_port, here, here_port)
    except Unavailable:
        pass
    local, remote = _forms(there, there_port), _forms(here, here_port)
    for table in TABLES:
        if table not in local or table not in remote:
            continue
        needle = " %s %s " % (local[table], remote[table])
        try:
            with open(table) as f:
                text = f.read()
        except OSError:
            continue
        at = text.find(needle)
        while at >= 0:
            row = text[text.rfind("\n", 0, at) + 1:text.find("\n", at)]
            fields = row.split()
            if len(fields) >= 10 and fields[3] != _LISTEN and fields[9] != "0":
                try:
                    return int(fields[7])
                except ValueError:
                    return None
            at = text.find(needle, at + 1)
    return None


def same_user(sock):
    """True when the other end of the loopback TCP connection `sock` is a
    socket of a process running as this process's own user; False when it
    is another user's, or when that cannot be told."""
    uid = peer_uid(sock)
    return uid is not None and uid == os.geteuid()
