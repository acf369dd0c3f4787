"""The game server's frames, reply envelopes and digests.

A frame, both ways: command (u16), total length including this 5-byte
header (u16), a flag byte (0), then the payload: a u16 byte length and that
many bytes of UTF-8 JSON text. Big-endian throughout.

A reply's payload is the envelope {"data": body as JSON text, "d": digest},
or {"data": "", "desc": text, "code": n} for an error. The digest is
MD5(data + MD5(request text + request key) + reply key 1 + reply key 2),
where the request text is exactly the bytes the client sent."""
import hashlib
import json
import math
import struct

HEADER = struct.Struct(">HHB")
HEADER_SIZE = 5
MAX_FRAME = 0xFFFF
MAX_TEXT = MAX_FRAME - HEADER_SIZE - 2
# Nesting the game's own requests never come near; deeper text is refused
# before anything reads it.
MAX_DEPTH = 64


class BadFrame(Exception):
    """A frame that cannot be read: the connection is closed."""


class ReplyTooLarge(Exception):
    """A reply body that does not fit in one frame."""


def md5_hex(data):
    return hashlib.md5(data).hexdigest()


def _finite_float(text):
    value = float(text)
    if not math.isfinite(value):
        raise ValueError("number out of range")
    return value


def _refuse_constant(name):
    raise ValueError("not JSON: " + name)


def _check_tree(value):
    """Depth bound, and text that can be written back as UTF-8 (a lone
    surrogate escape cannot)."""
    stack = [(value, 1)]
    while stack:
        item, depth = stack.pop()
        if depth > MAX_DEPTH:
            raise BadFrame("JSON nested too deeply")
        if isinstance(item, str):
            item.encode("utf-8")
        elif isinstance(item, dict):
            for key, sub in item.items():
                key.encode("utf-8")
                stack.append((sub, depth + 1))
        elif isinstance(item, list):
            for sub in item:
                stack.append((sub, depth + 1))


def parse_payload(payload):
    """The request text (bytes, as received) and its JSON object."""
    if len(payload) < 2:
        raise BadFrame("payload shorter than its length field")
    (n,) = struct.unpack_from(">H", payload)
    if n != len(payload) - 2:
        raise BadFrame("payload length field does not match the frame")
    text = payload[2:]
    try:
        obj = json.loads(text.decode("utf-8"), parse_float=_finite_float, parse_constant=_refuse_constant)
        _check_tree(obj)
    except (UnicodeError, ValueError, RecursionError) as exc:
        raise BadFrame("payload is not UTF-8 JSON") from exc
    if not isinstance(obj, dict):
        raise BadFrame("payload is not a JSON object")
    return text, obj


def encode_frame(cmd, envelope):
    text = json.dumps(envelope, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
    if len(text) > MAX_TEXT:
        raise ReplyTooLarge(len(text))
    return HEADER.pack(cmd, len(text) + 7, 0) + struct.pack(">H", len(text)) + text


def dumps(body):
    return json.dumps(body, ensure_ascii=False, separators=(",", ":"), allow_nan=False)


class Signer:
    """The three digest keys shared with the game."""

    def __init__(self, request_key, reply_key1, reply_key2):
        self._request_key = request_key.encode("utf-8")
        self._reply_keys = (reply_key1 + reply_key2).encode("utf-8")

    def request_digest(self, request_text):
        return md5_hex(request_text + self._request_key)

    def reply_frame(self, cmd, body, request_digest):
        data = dumps(body)
        d = md5_hex(data.encode("utf-8") + request_digest.encode("ascii") + self._reply_keys)
        return encode_frame(cmd, {"data": data, "d": d})

    @staticmethod
    def error_frame(cmd, desc, code):
        return encode_frame(cmd, {"data": "", "desc": desc, "code": code})
