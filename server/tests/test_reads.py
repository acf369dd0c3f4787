"""Reads on a data folder that takes no write, a full disk (a small disk
of the server's own, filled from outside) and a read-only folder (a bind
mount in the server's own mount namespace): a new game session for a known
account (301) and the hill's list (201) are answered, and so are the web
API's login of a known name, its listing and its download, for the
server's own user (this process) and for another user's process (nobody);
their writes are refused as ever and go through again once the folder
takes them. Another user needs root, which CI is."""
import contextlib
import os
import random
import sqlite3
import sys
import unittest

from harness import GameClient, ServerMounts, TempDirTest, write_settings
from test_hill import SEVEN, role_data
from test_peers import ROOT_ONLY, forked, nobody
from test_storage import READ_ONLY_TEXT, error_of, web_of
import test_store

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from twserver.errors import DISK_FULL_TEXT  # noqa: E402
from twserver.webroutes import SESSION_IDLE_SECONDS, SESSIONS_PER_USER, MemorySessions  # noqa: E402

# The answer server/README.md gives another user's save past its users' share.
OTHERS_FULL_TEXT = "服务器留给其他用户的存储空间已满, 请联系服务器管理员"
PASSWORD = "the-right-password"
# The hill's first seat (新手草地, 10 places): each player takes a place there.
SEAT = 1
MB = 1 << 20


def backup_of(name):
    return ("%s的存档" % name).encode() * 1000


def prepare(server, name, seed):
    """While the folder takes writes: a game account holding a place on
    SEAT, and a web name with a backup in slot 1; the account (id, token)."""
    with contextlib.closing(GameClient(server.game, random.Random(seed))) as c:
        c.login()
        assert c.ask(202, {"role_data": role_data(name), "idx": SEAT})["state"] == 2
    web = web_of(server)
    assert web.save(web.session(name, PASSWORD), 1, backup_of(name))[1]["code"] == 0
    return [c.id, c.token]


def reads_and_writes(server, account, name):
    """What a player does once the folder takes no write, on connections
    of its own: (the answers, the web session the login gave)."""
    out = {}
    with contextlib.closing(GameClient(server.game, random.Random(5))) as c:
        out["301"] = c.open_session(*account)["state"]
        hill = c.ask(201)
        out["201"] = [hill["pos"], hill["list"][SEAT - 1]["count"]]
        out["501"] = list(error_of(lambda: c.ask(501, {"func_id": 7, "value": 7})) or [])
    web = web_of(server)
    status, r = web.login(name, PASSWORD)
    out["login"] = [status, r["code"]]
    key = r.get("data", {}).get("session_key", "")
    listing = web.listing(key)
    out["list"] = [listing["code"], [e["k"] for e in listing.get("data", [])]]
    out["load"] = web.load(key, 1)[2] == backup_of(name)
    out["save"] = web.save(key, 2, b"a save")[1]
    out["new name"] = web.login(name + "-new", PASSWORD)[1]
    return out, key


def expected(write_text, save_text):
    return {"301": 0, "201": [SEAT, 2], "501": [8, write_text], "login": [200, 0], "list": [0, [1]],
            "load": True, "save": {"code": 8, "msg": save_text}, "new name": {"code": 8, "msg": write_text}}


def as_other(test, server, fn):
    return forked(test, lambda keep: fn(server), nobody()).result()


@unittest.skipUnless(os.geteuid() == 0, ROOT_ONLY)
class ReadsWhateverTheDiskTest(ServerMounts, TempDirTest):

    def check_reads(self, server, refusals, own_write, own_save, other_write, other_save):
        """Both users prepared while the folder took writes; refusals()
        makes it take none. The reads of both are answered, their writes
        refused. The web sessions both logins gave."""
        mine = prepare(server, "player", 1)
        theirs = as_other(self, server, lambda s: prepare(s, "other", 2))
        undo = refusals()
        got, key = reads_and_writes(server, mine, "player")
        self.assertEqual(got, expected(own_write, own_save), "the server's own user")
        got, other_key = as_other(self, server, lambda s: reads_and_writes(s, theirs, "other"))
        self.assertEqual(got, expected(other_write, other_save), "another user")
        undo()
        # Writes go through again, and the sessions of that time still work.
        with contextlib.closing(self.client(server, 9)) as c:
            c.open_session(*mine)
            self.assertEqual(c.ask(501, {"func_id": 7, "value": 7}), {"state": 0})
        web = web_of(server)
        self.assertEqual(web.listing(key)["code"], 0)
        self.assertEqual(as_other(self, server, lambda s: web_of(s).listing(other_key)["code"]), 0)

    def test_a_full_disk(self):
        """A disk of 16 MB that keeps 1 MB free, filled to its last byte:
        the player's writes meet the full disk, another user's the space
        kept."""
        server, folder = self.start_on_small_disk(16 * MB, "--config", write_settings(self.tmp, keep_free_mb=1),
                                                  clock=SEVEN)

        def fill():
            filler = test_store.FullDiskTest.fill(self, folder)
            return lambda: os.remove(filler)
        self.check_reads(server, fill, DISK_FULL_TEXT, DISK_FULL_TEXT, DISK_FULL_TEXT, OTHERS_FULL_TEXT)

    def test_a_read_only_folder(self):
        server = self.start_with_own_mounts(clock=SEVEN)

        def read_only():
            self.make_read_only(server)
            return lambda: self.make_writable(server)
        self.check_reads(server, read_only, READ_ONLY_TEXT, READ_ONLY_TEXT, READ_ONLY_TEXT, READ_ONLY_TEXT)

    def test_a_hill_list_read_ends_the_exchange_all_the_same(self):
        """A 201 ends the exchange opened before it, also when it could not
        write that: the next fee of 200 of the 200 points left is an
        opening fee (refused: it would leave none), not an award payment
        taken whatever it leaves."""
        server = self.start_with_own_mounts(clock=SEVEN)
        c = self.client(server)
        c.login()
        db = sqlite3.connect(os.path.join(server.data_dir, "server.db"), timeout=20)
        with db:
            db.execute("UPDATE accounts SET hill_milli = 400000 WHERE id = ?", (c.id,))
        db.close()
        self.assertEqual(c.ask(201)["prise"], 400)
        self.assertEqual(c.ask(204, {"price": 200}), {"price": 200})
        self.make_read_only(server)
        self.assertEqual(c.ask(201)["prise"], 200)
        self.make_writable(server)
        self.assertEqual(error_of(lambda: c.ask(204, {"price": 200})), (4, "兑换后剩余积分不能为0, 请多攒一些积分再来"))
        self.assertEqual(c.ask(201)["prise"], 200)


class MemorySessionsTest(unittest.TestCase):
    """The sessions a login keeps in memory when they cannot be written."""

    def test_other_users_sessions_never_end_the_players(self):
        kept = MemorySessions()
        kept.add(b"player", 1, 0, True)
        for n in range(MemorySessions.MOST[False] + 1):
            kept.add(b"other%d" % n, 100 + n, 0, False)
        self.assertEqual(kept.user(b"player", 1), 1)
        self.assertIsNone(kept.user(b"other0", 1), "the oldest of theirs past their bound")
        self.assertEqual(kept.user(b"other1", 1), 101)

    def test_an_account_keeps_its_latest_sessions_until_they_are_idle_30_days(self):
        kept = MemorySessions()
        for n in range(SESSIONS_PER_USER + 2):
            kept.add(b"key%d" % n, 7, n, True)
        self.assertEqual([kept.user(b"key%d" % n, 20) for n in range(SESSIONS_PER_USER + 2)],
                         [None, None] + [7] * SESSIONS_PER_USER)
        self.assertEqual(kept.user(b"key9", 20 + SESSION_IDLE_SECONDS), 7)
        self.assertIsNone(kept.user(b"key8", 21 + SESSION_IDLE_SECONDS))


if __name__ == "__main__":
    unittest.main()
