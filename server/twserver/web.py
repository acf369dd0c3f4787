"""The web API's server: a thread per connection within the cap (Places),
a checker thread that closes connections past their deadlines, the pools
that bound what is in flight (password hashing, transfers). The routes are
in webroutes, the HTTP plumbing in webhttp, passwords in passwords, the
multipart splitter in multipart and the backups' bytes in backups."""
import socketserver
import sys
import threading
from http.server import ThreadingHTTPServer

from . import errors, peers, store
from .backups import LIVE, settle
from .passwords import LOGINS_AT_ONCE, KdfPool, PasswordDelay
from .turns import Budget, Turns
from .account import OTHER_NEW_ACCOUNTS, OWN_NEW_ACCOUNTS
from .util import Allowance, Listener, bound_allocator, log, peer_gone, pending, raise_file_limit
from .webhttp import MAX_CONNECTIONS, Places, refuse_full
from .webroutes import SPOOL_BYTES, TRANSFERS_AT_ONCE, Handler, MemorySessions

CHECK_SECONDS = 0.1
# How long a stop waits for the saves being committed (one waits at most
# 5 s for the database).
STOP_SECONDS = 10


class WebServer(Listener, ThreadingHTTPServer):
    """A thread per connection (within the cap) that never holds the
    process up at exit; the port reused at once after a restart."""
    max_connections = MAX_CONNECTIONS
    daemon_threads = True
    allow_reuse_address = True
    block_on_close = False

    def __init__(self, address, family, app):
        raise_file_limit()
        bound_allocator()
        self.address_family = family
        self.app = app
        self.places = Places(MAX_CONNECTIONS, self.shared_places)
        self.transfers = Turns(TRANSFERS_AT_ONCE)
        self.spool = Budget(SPOOL_BYTES)
        # What other users' saves being received may still write is kept
        # from their other writes too.
        app.guard.reserved = self.spool.taken
        self.password_delay = PasswordDelay()
        # Sessions the data folder could not take (webroutes.MemorySessions).
        self.memory_sessions = MemorySessions()
        # Names registered by a first login, bounded as the game port bounds
        # its new accounts: one allowance for the server's own user, one
        # shared by every other user's process.
        # Other users' allowance is kept in the database, so that no start
        # gives them a new burst.
        self.new_users = {True: Allowance(*OWN_NEW_ACCOUNTS),
                          False: store.StoredAllowance("others_new_names", *OTHER_NEW_ACCOUNTS)}
        self.kdf = None
        self._checking = threading.Event()
        # Closes the socket itself (server_close) when the port is taken.
        socketserver.TCPServer.__init__(self, address, Handler)
        try:
            self.backups = settle(app.data_dir, app.db_path)
        except BaseException:
            socketserver.TCPServer.server_close(self)
            raise
        self.kdf = KdfPool(LOGINS_AT_ONCE)
        threading.Thread(target=self._check, daemon=True).start()

    def server_bind(self):
        # HTTPServer.server_bind looks the host name up; nothing here needs it.
        socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]

    def server_activate(self):
        self._backlog = self.request_queue_size
        self.socket.listen(self._backlog)
        self.socket.setblocking(False)

    def _handle_request_noblock(self):
        """Every connection pending at the wake, up to a full backlog (the
        standard loop takes one a wake, so a flood overflowed the backlog
        while the loop slept in select)."""
        for request, client_address in pending(self.socket, self._backlog, "web"):
            try:
                self.process_request(request, client_address)
            except Exception:
                self.handle_error(request, client_address)
                self.shutdown_request(request)
            except BaseException:
                self.shutdown_request(request)
                raise

    def process_request(self, request, client_address):
        own = peers.same_user(request)
        if self.places.admit(request, client_address[0], own) is None:
            self.places.at_cap["refused", own].note(
                "web %s: all %d places%s have a request under way; connection refused"
                % (client_address[0], MAX_CONNECTIONS if own else self.shared_places,
                   "" if own else " open to other users"))
            refuse_full(request)
            self.shutdown_request(request)
            return
        super().process_request(request, client_address)

    def handle_error(self, request, client_address):
        # socketserver's own printer writes a traceback past the log's lock.
        exc = sys.exc_info()[1]
        if peer_gone(exc):
            log("web %s: the client left before its answer" % client_address[0])
        else:
            log("web %s: connection failed: %s" % (client_address[0], type(exc).__name__))

    def shutdown_request(self, request):
        self.places.leave(request)
        super().shutdown_request(request)

    def server_close(self):
        self._checking.set()
        if self.kdf is not None:
            self.kdf.stop()
        super().server_close()
        # The saves cut off leave no part file (their threads die with the
        # process); those being committed get their row.
        LIVE.cut(STOP_SECONDS)

    def _check(self):
        while not self._checking.wait(CHECK_SECONDS):
            try:
                self.places.expire()
                for tally in self.places.at_cap.values():
                    tally.flush()
                errors.flush_tallies()
            except Exception as exc:  # the next round tries again
                log("web: deadline check failed: %s" % type(exc).__name__)
