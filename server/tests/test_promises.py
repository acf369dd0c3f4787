"""Promises of server/README.md that no other test would see broken: where
the server listens, what its database keeps of a game token or a web
session key, a battle
report sent again, the web session's end, and what each good pays by the
game's own names."""
import os
import re
import sqlite3
import unittest

from harness import APP_KEY, REPO, TempDirTest
from test_hill import SEVEN, role_data

SRC = os.path.join(REPO, "src")
DAY = 86400


def socket_inodes(pid):
    inodes = set()
    for fd in os.listdir("/proc/%d/fd" % pid):
        try:
            target = os.readlink("/proc/%d/fd/%s" % (pid, fd))
        except OSError:
            continue
        m = re.fullmatch(r"socket:\[(\d+)\]", target)
        if m:
            inodes.add(m.group(1))
    return inodes


def listening(inodes):
    """(table, local address as the kernel shows it, port) of the listening
    TCP sockets among the inodes."""
    found = []
    for table in ("tcp", "tcp6"):
        with open("/proc/net/" + table) as f:
            for line in f.readlines()[1:]:
                fields = line.split()
                local, state, inode = fields[1], fields[3], fields[9]
                if state == "0A" and inode in inodes:
                    address, port = local.split(":")
                    found.append((table, address, int(port, 16)))
    return found


@unittest.skipUnless(os.path.isdir("/proc/self/fd") and os.path.exists("/proc/net/tcp"), "needs Linux's /proc")
class ListenTest(TempDirTest):
    def test_both_listeners_are_bound_to_127_0_0_1_alone_by_default(self):
        """Read from the kernel's table of the server process's own
        sockets, not by connecting (a wildcard listener answers on
        127.0.0.1 too)."""
        s = self.start()
        found = listening(socket_inodes(s.proc.pid))
        # 127.0.0.1 as /proc/net/tcp writes it (little-endian hex).
        self.assertEqual(sorted(found), sorted([("tcp", "0100007F", s.game), ("tcp", "0100007F", s.web)]))


class SecretsTest(TempDirTest):
    """No game token and no web session key in any form in the database
    file, its write-ahead log or its dump."""

    def stored(self):
        data = os.path.join(self.tmp, "data")
        db = sqlite3.connect(os.path.join(data, "server.db"))
        self.addCleanup(db.close)
        dump = "\n".join(db.iterdump()).lower()
        raw = b""
        for name in os.listdir(data):
            if name.startswith("server.db"):
                with open(os.path.join(data, name), "rb") as f:
                    raw += f.read()
        return dump, raw

    def assert_nowhere(self, secret, dump, raw):
        text = secret.lower()
        # The text, its bytes as hex (a blob of the text in the dump), and the bytes it spells.
        for form in (text, text.encode().hex()):
            self.assertNotIn(form, dump)
        for form in (text.encode(), text.upper().encode(), text.encode().hex().encode(), bytes.fromhex(text)):
            self.assertNotIn(form, raw)

    def test_no_game_token_in_the_database(self):
        s = self.start()
        given = self.client(s, 1)
        given.login()
        # An id this server never gave out, registered with the token presented.
        adopted = self.client(s, 2)
        self.assertEqual(adopted.open_session(1234567, "0123456789abcdef0123456789abcdef")["state"], 0)
        s.stop()
        dump, raw = self.stored()
        self.assertIn(str(given.id), dump)
        for token in (given.token, adopted.token):
            with self.subTest(token=token):
                self.assert_nowhere(token, dump, raw)

    def test_no_web_session_key_in_the_database(self):
        s = self.start()
        keys = []
        for user in ("first", "first", "second"):
            status, r = s.web_json("POST", "/?c=account&a=login&app_key=" + APP_KEY,
                                   form={"user_name": user, "password": "pw"})
            self.assertEqual((status, r["code"]), (200, 0), r)
            keys.append(r["data"]["session_key"])
        # The keys work.
        for key in keys:
            self.assertEqual(WebSessionTest.list_code(s, key), 0)
        s.stop()
        dump, raw = self.stored()
        self.assertIn("web_sessions", dump)
        for key in keys:
            with self.subTest(key=key):
                self.assert_nowhere(key, dump, raw)


class BattleReportTest(TempDirTest):
    def test_a_report_sent_again_after_the_seat_changed_hands_twice(self):
        """The seat's holder is the battle's target again by then: only the
        battle being spent keeps the old report from moving the seat."""
        s = self.start(clock=SEVEN)
        a, b = self.client(s, 1), self.client(s, 2)
        a.login()
        b.login()
        ring = [i + 1 for i, seat in enumerate(a.ask(201)["list"])
                if seat["count_max"] == 1 and seat["min_fight_point"] == 0 and not seat["is_vip"]][0]
        self.assertEqual(a.ask(202, {"role_data": role_data("甲"), "idx": ring}), {"state": 2})
        first = b.ask(202, {"role_data": role_data("乙"), "idx": ring})
        report = {"battle_id": first["battle_id"], "tar_id": a.id, "win": 1}
        self.assertEqual(b.ask(203, report), {"state": 1})
        back = a.ask(202, {"role_data": role_data("甲"), "idx": ring})
        self.assertEqual(a.ask(203, {"battle_id": back["battle_id"], "tar_id": b.id, "win": 1}), {"state": 1})
        self.assertEqual(a.ask(201)["pos"], ring)
        self.assertEqual(b.ask(203, report), {"state": 0})
        self.assertEqual(a.ask(201)["pos"], ring)
        self.assertEqual(b.ask(201)["pos"], 0)


class WebSessionTest(TempDirTest):
    START = 1_700_000_000

    def session(self, server, user):
        status, r = server.web_json("POST", "/?c=account&a=login&app_key=" + APP_KEY,
                                    form={"user_name": user, "password": "pw"})
        self.assertEqual((status, r["code"]), (200, 0), r)
        return r["data"]["session_key"]

    @staticmethod
    def list_code(server, key):
        return server.web_json("GET", "/v1/?c=archive&a=list&app_key=%s&session_key=%s" % (APP_KEY, key))[1]["code"]

    def test_a_session_ends_after_30_days_unused_on_the_servers_clock(self):
        s = self.start(clock=self.START)
        used, idle = self.session(s, "used"), self.session(s, "idle")
        s.stop()
        s = self.start(clock=self.START + 29 * DAY)
        self.assertEqual(self.list_code(s, used), 0)
        s.stop()
        s = self.start(clock=self.START + 30 * DAY + 120)
        self.assertEqual(self.list_code(s, used), 0)
        self.assertEqual(self.list_code(s, idle), 11)
        # A new login still works for the ended one.
        self.assertEqual(self.list_code(s, self.session(s, "idle")), 0)


def _src(rel):
    with open(os.path.join(SRC, rel), encoding="utf-8") as f:
        return f.read()


def _in_order(short, name):
    rest = iter(name)
    return all(ch in rest for ch in short)


@unittest.skipUnless(os.path.isdir(SRC), "the game's sources are not beside the server")
class GoodsPayWhatTheyNameTest(TempDirTest):
    """Each good the game names after an item ("金傀儡x1", "超级罐头") pays
    that item, as many as the name says; a VIP good pays the materials its
    description gives ("赠送材料:金色宠物傀儡*1"). Names and item ids come
    from the game's tables in src/, never from the server's catalogue."""

    @classmethod
    def setUpClass(cls):
        shop = _src("mod/rshop/RShopLogic.cpp")
        cls.names = {int(i): n.strip() for i, n in re.findall(r'\{(\d+), [1-4], "([^"]*)"\}', shop)}
        described = shop[shop.index("_des_conf = {"):]
        described = described[:described.index("\n    };")]
        cls.descriptions = {int(k): v for k, v in re.findall(r'\{"(\d+)",(.*?)(?=\{"\d+",|\Z)', described, re.S)}
        cls.pets = {int(i): n for i, n in re.findall(r'\{&CMst::M\d+, MstKind::Pet, (\d+), "([^"]*)"',
                                                     _src("mod/conf/CMst.cpp"))}
        cls.items = {int(i): (n, d or "") for i, n, d in re.findall(
            r'\{&CItem::\w+, (\d+), -?\d+, "([^"]*)"(?:, "((?:[^"\\]|\\.)*)")?', _src("mod/conf/CItem.cpp"))}

    def named_item(self, gid):
        """(item id, count) a good's name gives, or None for a good that
        names no item: the name without its "xN" count and "·" suffix, whose
        letters appear in that order in the item's name; where several items
        have them, the one whose description shares the good's "+N%"."""
        m = re.fullmatch(r"(.+?)x(\d+)", self.names[gid])
        short, count = (m.group(1), int(m.group(2))) if m else (self.names[gid], 1)
        short = short.split("·")[0]
        found = [i for i, (name, _d) in self.items.items() if _in_order(short, name)]
        if len(found) > 1:
            shares = set(re.findall(r"\+\d+%", self.descriptions.get(gid, "")))
            found = [i for i in found if shares & set(re.findall(r"\+\d+%", self.items[i][1]))]
        self.assertLessEqual(len(found), 1, (gid, found))
        return (found[0], count) if found else None

    def test_every_good_pays_the_items_it_names(self):
        item_goods = {gid: self.named_item(gid) for gid in self.names}
        item_goods = {gid: v for gid, v in item_goods.items() if v is not None}
        by_name = {name: i for i, (name, _d) in self.items.items()}
        gifts = {gid: [(by_name[n], int(c)) for n, c in re.findall(r"赠送材料:([^*<]+)\*(\d+)", text)]
                 for gid, text in self.descriptions.items()}
        gifts = {gid: g for gid, g in gifts.items() if g}
        # The tables were read: ten goods named after an item, three VIP goods with a material.
        self.assertEqual(len(item_goods), 10, item_goods)
        self.assertEqual(sorted(gifts), [101, 102, 103])

        s = self.start(clock=1_700_000_000)
        c = self.client(s)
        c.login()
        self.assertEqual(self.run_cli("grant", str(c.id), "100000").returncode, 0)
        for gid in sorted(item_goods):
            with self.subTest(good=self.names[gid]):
                r = c.ask(402, {"merchandise_id": gid})
                self.assertEqual(r["state"], 0)
                item, count = item_goods[gid]
                self.assertEqual(r["content"], [{"type": 1, "subtype": item, "val": count, "vip_time": 0}])
        for gid in sorted(gifts):
            with self.subTest(good=self.names[gid]):
                r = c.ask(402, {"merchandise_id": gid})
                self.assertEqual(r["state"], 0)
                paid = [(row["subtype"], row["val"]) for row in r["content"] if row["type"] == 1]
                self.assertEqual(paid, gifts[gid])

    def test_every_pet_pack_pays_the_pet_it_names(self):
        """A pack's description names its pet ("内含金色极品机暴1只"): the
        pack pays that many of the one pet whose name has those letters in
        that order (机暴: 机械暴龙), and no other."""
        packs = {}
        for gid, text in self.descriptions.items():
            m = re.search(r'"内含金色极品(.+?)(\d+)只"', text)
            if m:
                found = [i for i, name in self.pets.items() if _in_order(m.group(1), name)]
                self.assertEqual(len(found), 1, (gid, m.group(1), found))
                packs[gid] = (found[0], int(m.group(2)))
        # The tables were read: two packs, of two pets.
        self.assertEqual(len(packs), 2, packs)
        self.assertEqual(len({pet for pet, _n in packs.values()}), 2, packs)
        s = self.start(clock=1_700_000_000)
        c = self.client(s)
        c.login()
        self.assertEqual(self.run_cli("grant", str(c.id), "10000").returncode, 0)
        for gid, (pet, count) in sorted(packs.items()):
            with self.subTest(good=self.names[gid]):
                r = c.ask(402, {"merchandise_id": gid})
                self.assertEqual(r["state"], 0)
                self.assertEqual([row["subtype"] for row in r["content"] if row["type"] == 12], [pet] * count)
