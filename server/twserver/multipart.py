"""Multipart bodies (a backup's upload), split as they arrive: text fields
kept, the one file part written to a file, nothing held whole."""
import email.parser
import email.policy

# A multipart body: at most this many parts, each head and text field
# within these bounds.
MAX_PARTS = 10
PART_HEAD_BOUND = 4096
FIELD_BOUND = 4096

def multipart_boundary(content_type):
    """The boundary of a multipart/form-data content type, None for any
    other type."""
    header = email.parser.HeaderParser(policy=email.policy.HTTP).parsestr("Content-Type: %s\r\n\r\n" % content_type)
    if header.get_content_type() != "multipart/form-data":
        return None
    boundary = header.get_param("boundary")
    if not boundary or len(boundary) > 200:
        return None
    try:
        return boundary.encode("latin-1")
    except UnicodeError:
        return None


class MultipartSplitter:
    """Splits a multipart/form-data body fed in pieces: text fields are
    kept (each up to FIELD_BOUND bytes of UTF-8), the file part named
    `file_field` is written to `sink`, other files are skipped. Memory: the
    piece fed plus one delimiter. finish() gives (fields, file size or None)
    for a whole body, None for anything else."""

    def __init__(self, boundary, file_field, sink):
        self.delim = b"\r\n--" + boundary
        self.file_field = file_field
        self.sink = sink
        # The first delimiter has no line break before it.
        self.buf = bytearray(b"\r\n")
        self.state = "preamble"
        self.fields = {}
        self.file_size = None
        self.parts = 0
        self.part = None  # ("field", name, bytearray) / ("file",) / ("skip",)

    def feed(self, data):
        if self.state in ("failed", "end"):
            return
        self.buf += data
        self._run()

    def finish(self):
        if self.state != "end":
            return None
        return self.fields, self.file_size

    def _fail(self):
        self.state = "failed"
        self.buf = bytearray()

    def _run(self):
        buf = self.buf
        while self.state not in ("failed", "end"):
            if self.state in ("preamble", "content"):
                i = buf.find(self.delim)
                if i < 0:
                    keep = len(self.delim) - 1
                    if len(buf) > keep:
                        self._emit(buf[:-keep])
                        del buf[:-keep]
                    return
                self._emit(buf[:i])
                del buf[:i + len(self.delim)]
                if self.state == "content":
                    self._end_part()
                if self.state != "failed":
                    self.state = "after"
            elif self.state == "after":
                if len(buf) < 2:
                    return
                mark = bytes(buf[:2])
                del buf[:2]
                if mark == b"--":
                    self.state = "end"
                    buf.clear()
                elif mark == b"\r\n":
                    self.state = "head"
                else:
                    self._fail()
            else:  # head
                i = buf.find(b"\r\n\r\n")
                j = buf.find(self.delim)
                if 0 <= j and (i < 0 or j < i) or (i < 0 and len(buf) > PART_HEAD_BOUND) or i > PART_HEAD_BOUND:
                    self._fail()
                    return
                if i < 0:
                    return
                head = bytes(buf[:i])
                del buf[:i + 4]
                self._start_part(head)
                if self.state != "failed":
                    self.state = "content"

    def _start_part(self, head):
        self.parts += 1
        part = email.parser.BytesHeaderParser(policy=email.policy.HTTP).parsebytes(head + b"\r\n\r\n")
        name = part.get_param("name", header="content-disposition")
        if self.parts > MAX_PARTS or not name:
            self._fail()
            return
        if part.get_filename() is None:
            self.part = ("field", name, bytearray())
        elif name == self.file_field:
            # A second file of that name replaces the first.
            self.sink.seek(0)
            self.sink.truncate()
            self.file_size = 0
            self.part = ("file",)
        else:
            self.part = ("skip",)

    def _emit(self, data):
        if self.state == "preamble" or not data:
            return
        kind = self.part[0]
        if kind == "file":
            self.sink.write(data)
            self.file_size += len(data)
        elif kind == "field":
            self.part[2].extend(data)
            if len(self.part[2]) > FIELD_BOUND:
                self._fail()

    def _end_part(self):
        if self.part[0] == "field":
            try:
                self.fields[self.part[1]] = bytes(self.part[2]).decode("utf-8")
            except UnicodeError:
                self._fail()
        self.part = None

