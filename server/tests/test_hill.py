"""The hill (201-204) between accounts, with the server's clock set."""
import copy
import json
import math
import os
import shutil
import subprocess
import sys
import unittest

from harness import IO_TIMEOUT, SERVER_DIR, ServerError, TempDirTest

sys.path.insert(0, SERVER_DIR)
from twserver.util import to_number  # noqa: E402

# 2024-01-01 07:00:00 UTC (the tests run the server with TZ=UTC; the hill
# is emptied at 6, 12, 17 and 22 o'clock).
SEVEN = 1704092400
HOUR = 3600


def role_data(name, hp=1000, pets=1):
    """A snapshot as the game sends it; combat power 2145 with these values
    (hp + mp + 2 atk + def + dex + the three critical values)."""
    b = {"nickname": name, "lvl": 30, "mp": 500, "soul": [1, 2, 3, 4], "crit_size": 10, "crit_rate": 10,
         "crit_def": 10, "hpr": 1, "mpr": 1, "atk": 200, "def": 150, "dex": 65, "hp": hp, "atk0": 190,
         "def0": 140, "dex0": 60, "hp0": 900}
    data = {"role": {"b": b, "age": 0, "mid": 1, "ride_mid": 0, "pro_type": 0, "pro": [], "skills": [101, 1],
                     "cs": [0, 1], "hpset": 30}}
    for key in ("pet", "petb", "petc")[:pets]:
        data[key] = {"b": {"nickname": name + "的宠物", "lvl": 20, "hp": 500, "mp": 100, "atk": 100, "def": 80,
                           "dex": 40, "crit_size": 5, "crit_rate": 5, "crit_def": 5, "hpr": 1, "mpr": 1},
                     "mid": 96, "smid": 0, "skills": []}
    data["k"] = {"ver": "AND1.5.5", "d_lucky": 3, "d_tower": 12, "d_mat": {"36": 1, "l5": "0/0/0/0/0"}}
    return data


class HillTest(TempDirTest):
    def hill_client(self, server, seed):
        c = self.client(server, seed)
        c.login()
        return c

    def reconnect(self, server, old, seed):
        c = self.client(server, seed)
        self.assertEqual(c.open_session(old.id, old.token)["state"], 0)
        return c

    def ring_held(self, server):
        """Two players, the first holding the free one-place seat."""
        a, b = self.hill_client(server, 1), self.hill_client(server, 2)
        ring = self.seat_index(a.ask(201), count_max=1, min_fight_point=0, is_vip=0)
        self.assertEqual(a.ask(202, {"role_data": role_data("甲"), "idx": ring}), {"state": 2})
        return a, b, ring

    @staticmethod
    def seat_index(listing, **want):
        for i, s in enumerate(listing["list"]):
            if all(s[k] == v for k, v in want.items()):
                return i + 1
        raise AssertionError("no seat with %s" % want)

    def test_seat_list_fields(self):
        server = self.start(clock=SEVEN)
        c = self.hill_client(server, 1)
        r = c.ask(201)
        self.assertEqual((r["pos"], r["prise"]), (0, 0))
        self.assertNotIn("robber", r)
        self.assertGreaterEqual(len(r["list"]), 2)
        for s in r["list"]:
            self.assertEqual(set(s), {"name", "star", "is_vip", "min_fight_point", "max_fight_point", "annoy",
                                      "count", "count_max", "left_time"})
            self.assertEqual(s["count"], 0)
            # Next clearing at 12:00, five hours after the clock's start.
            self.assertTrue(5 * HOUR - 60 <= s["left_time"] <= 5 * HOUR, s["left_time"])
        # New players (power 2145) and strong ones both have seats.
        self.assertTrue(any(s["min_fight_point"] <= 2145 <= s["max_fight_point"] and not s["is_vip"]
                            for s in r["list"]))
        self.assertTrue(any(s["min_fight_point"] <= 5_000_000 <= s["max_fight_point"] and not s["is_vip"]
                            for s in r["list"]))
        self.assertTrue(any(s["is_vip"] == 1 for s in r["list"]))

    def test_free_seat_challenge_and_robber(self):
        server = self.start(clock=SEVEN)
        a, b = self.hill_client(server, 1), self.hill_client(server, 2)
        ring = self.seat_index(a.ask(201), count_max=1, min_fight_point=0, is_vip=0)
        mine = role_data("阿甲")
        self.assertEqual(a.ask(202, {"role_data": mine, "idx": ring}), {"state": 2})
        listing = a.ask(201)
        self.assertEqual(listing["pos"], ring)
        self.assertEqual(listing["list"][ring - 1]["count"], 1)

        r = b.ask(202, {"role_data": role_data("乙<b>"), "idx": ring})
        self.assertEqual(r["state"], 1)
        self.assertEqual(r["target_data"], mine)
        self.assertEqual(r["tar_id"], a.id)
        self.assertNotEqual(r["battle_id"], 0)
        self.assertEqual(r["star"], listing["list"][ring - 1]["star"])
        # Only the challenger can report its battle, and only for its target.
        self.assertEqual(a.ask(203, {"battle_id": r["battle_id"], "tar_id": a.id, "win": 1}), {"state": 0})
        self.assertEqual(b.ask(203, {"battle_id": r["battle_id"], "tar_id": r["tar_id"], "win": 1}), {"state": 1})
        self.assertEqual(b.ask(203, {"battle_id": r["battle_id"], "tar_id": r["tar_id"], "win": 1}), {"state": 0})
        self.assertEqual(b.ask(201)["pos"], ring)

        beaten = a.ask(201)
        self.assertEqual(beaten["pos"], 0)
        self.assertEqual(beaten["robber"], "乙<b>")
        self.assertNotIn("robber", a.ask(201))
        # The winner's snapshot is what the next challenger meets.
        back = a.ask(202, {"role_data": mine, "idx": ring})
        self.assertEqual(back["target_data"]["role"]["b"]["nickname"], "乙<b>")
        self.assertEqual(back["tar_id"], b.id)

    def test_reports_that_move_nothing(self):
        server = self.start(clock=SEVEN)
        a, b, ring = self.ring_held(server)
        cases = [("lost", {"win": 0}), ("wrong target", {"tar_id": 1}), ("no battle id", {"battle_id": 0}),
                 ("win as text", {"win": "1"})]
        for name, change in cases:
            with self.subTest(name):
                r = b.ask(202, {"role_data": role_data("乙"), "idx": ring})
                report = dict({"battle_id": r["battle_id"], "tar_id": r["tar_id"], "win": 1}, **change)
                self.assertEqual(b.ask(203, report), {"state": 0})
                self.assertEqual(a.ask(201)["pos"], ring)
        # A newer challenge voids the older battle.
        first = b.ask(202, {"role_data": role_data("乙"), "idx": ring})
        b.ask(202, {"role_data": role_data("乙"), "idx": ring})
        self.assertEqual(b.ask(203, {"battle_id": first["battle_id"], "tar_id": a.id, "win": 1}), {"state": 0})
        # The seat changed hands meanwhile: the report is refused.
        c = self.hill_client(server, 3)
        late = b.ask(202, {"role_data": role_data("乙"), "idx": ring})
        won = c.ask(202, {"role_data": role_data("丙"), "idx": ring})
        self.assertEqual(c.ask(203, {"battle_id": won["battle_id"], "tar_id": a.id, "win": 1}), {"state": 1})
        self.assertEqual(b.ask(203, {"battle_id": late["battle_id"], "tar_id": a.id, "win": 1}), {"state": 0})

    def test_stale_battle_is_refused(self):
        server = self.start(clock=SEVEN)
        a, b, ring = self.ring_held(server)
        r = b.ask(202, {"role_data": role_data("乙"), "idx": ring})
        server.stop()
        server = self.start(clock=SEVEN + 31 * 60)
        b = self.reconnect(server, b, 3)
        self.assertEqual(b.ask(203, {"battle_id": r["battle_id"], "tar_id": r["tar_id"], "win": 1}), {"state": 0})
        self.assertEqual(self.reconnect(server, a, 4).ask(201)["pos"], ring)

    def test_challenge_refusals(self):
        server = self.start(clock=SEVEN)
        a = self.hill_client(server, 1)
        listing = a.ask(201)
        meadow = self.seat_index(listing, min_fight_point=0, is_vip=0, annoy=0)
        vip = self.seat_index(listing, is_vip=1)
        narrow = min((s["max_fight_point"], i + 1) for i, s in enumerate(listing["list"]))[1]
        self.assertEqual(a.ask(202, {"role_data": role_data("甲"), "idx": meadow}), {"state": 2})
        too_strong = role_data("甲", hp=listing["list"][narrow - 1]["max_fight_point"])
        strong_pet = role_data("甲", pets=2)
        strong_pet["petb"]["b"]["hp"] = listing["list"][narrow - 1]["max_fight_point"]
        for name, data, idx in [("VIP seat without VIP", role_data("甲"), vip),
                                ("player above the range", too_strong, narrow),
                                ("second pet above the range", strong_pet, narrow),
                                ("no such seat", role_data("甲"), len(listing["list"]) + 1),
                                ("seat 0", role_data("甲"), 0)]:
            with self.subTest(name):
                self.assertEqual(a.ask(202, {"role_data": data, "idx": idx}), {"state": 0})
                # A refused challenge keeps the place held.
                self.assertEqual(a.ask(201)["pos"], meadow)
        # The third pet does not count.
        weak_first = role_data("甲", pets=3)
        weak_first["petc"]["b"]["hp"] = 10 ** 9
        self.assertEqual(a.ask(202, {"role_data": weak_first, "idx": narrow})["state"], 2)
        for name, data in [("no role", {"pet": {}}), ("role without b", {"role": {}}),
                           ("not an object", [1]), ("too large", dict(role_data("甲"), pad="x" * 40000))]:
            with self.subTest(name):
                with self.assertRaises(ServerError) as err:
                    a.ask(202, {"role_data": data, "idx": meadow})
                self.assertEqual(err.exception.code, 2)

    def test_full_seat_fights_its_longest_holder_and_anonymous_seat_hides_the_robber(self):
        server = self.start(clock=SEVEN)
        first = self.hill_client(server, 1)
        listing = first.ask(201)
        fog = self.seat_index(listing, annoy=1)
        holders = [first] + [self.hill_client(server, 10 + i) for i in range(listing["list"][fog - 1]["count_max"] - 1)]
        for i, h in enumerate(holders):
            self.assertEqual(h.ask(202, {"role_data": role_data("持有者%d" % i), "idx": fog}), {"state": 2})
        challenger = self.hill_client(server, 2)
        r = challenger.ask(202, {"role_data": role_data("挑战者"), "idx": fog})
        self.assertEqual(r["tar_id"], first.id)
        self.assertEqual(challenger.ask(203, {"battle_id": r["battle_id"], "tar_id": first.id, "win": 1})["state"], 1)
        self.assertEqual(first.ask(201)["robber"], "匿名")

    def test_challenge_gives_up_the_place_held(self):
        server = self.start(clock=SEVEN)
        a, b = self.hill_client(server, 1), self.hill_client(server, 2)
        listing = a.ask(201)
        meadow = self.seat_index(listing, min_fight_point=0, is_vip=0, annoy=0)
        ring = self.seat_index(listing, count_max=1, min_fight_point=0, is_vip=0)
        b.ask(202, {"role_data": role_data("乙"), "idx": ring})
        a.ask(202, {"role_data": role_data("甲"), "idx": meadow})
        self.assertEqual(a.ask(202, {"role_data": role_data("甲"), "idx": ring})["state"], 1)
        after = a.ask(201)
        self.assertEqual(after["pos"], 0)
        self.assertEqual(after["list"][meadow - 1]["count"], 0)

    # ---- points ------------------------------------------------------------

    def earn(self, vip=False):
        """An account that held a place on the first seat from 07:00 to the
        12:00 clearing, with its settled points and the seat's star."""
        server = self.start(clock=SEVEN)
        c = self.hill_client(server, 1)
        if vip:
            with open(os.path.join(server.data_dir, "gift_codes.txt"), "a", encoding="utf-8") as f:
                f.write("VIPWEEK 99 0 10080\n")
            self.assertEqual(c.ask(303, {"code": "VIPWEEK"})["state"], 1)
        listing = c.ask(201)
        meadow = self.seat_index(listing, min_fight_point=0, is_vip=0, annoy=0)
        star = listing["list"][meadow - 1]["star"]
        self.assertEqual(c.ask(202, {"role_data": role_data("甲"), "idx": meadow}), {"state": 2})
        server.stop()

        server = self.start(clock=SEVEN + HOUR + 60)
        c = self.reconnect(server, c, 2)
        hour = c.ask(201)
        self.assertEqual(hour["pos"], meadow)
        rate = 100 * star * (1.5 if vip else 1)
        self.assertTrue(rate * 61 / 60 - 3 <= hour["prise"] <= rate * 61 / 60 + 3, hour["prise"])
        server.stop()

        server = self.start(clock=SEVEN + 5 * HOUR + 30 * 60)
        c = self.reconnect(server, c, 3)
        cleared = c.ask(201)
        self.assertEqual(cleared["pos"], 0)
        self.assertEqual(cleared["list"][meadow - 1]["count"], 0)
        # Counted up to the clearing at 12:00, not to 12:30.
        self.assertTrue(5 * rate - 3 <= cleared["prise"] <= 5 * rate, cleared["prise"])
        self.assertEqual(c.ask(201)["prise"], cleared["prise"])
        return server, c, cleared["prise"]

    def test_points_accrue_while_held_until_the_clearing(self):
        _server, _c, plain = self.earn()
        self.assertGreater(plain, 0)

    def test_vip_holders_earn_half_as_much_again(self):
        _server, _c, points = self.earn(vip=True)
        self.assertGreater(points, 0)

    def test_spending_points(self):
        _server, c, p = self.earn()
        self.assertGreater(p, 401)
        for bad in (0, -5, "100", None, 1.5):
            with self.subTest(price=bad):
                with self.assertRaises(ServerError) as err:
                    c.ask(204, {"price": bad})
                self.assertEqual(err.exception.code, 2)
        with self.assertRaises(ServerError) as err:
            c.ask(204, {"price": p + 1})
        self.assertEqual(err.exception.code, 4)
        # Opening fee: the reply is the points left.
        self.assertEqual(c.ask(204, {"price": 200}), {"price": p - 200})
        # An award payment that leaves exactly 200.
        self.assertEqual(c.ask(204, {"price": p - 400}), {"price": 200})
        # The game reaches the next exchange through the hill's list (201),
        # which ends the one before: an opening fee that would leave 0 is
        # refused and takes nothing.
        self.assertEqual(c.ask(201)["prise"], 200)
        with self.assertRaises(ServerError) as err:
            c.ask(204, {"price": 200})
        self.assertEqual(err.exception.code, 4)
        self.assertEqual(c.ask(201)["prise"], 200)
        self.assertEqual(c.ask(204, {"price": 100}), {"price": 100})
        # A payment may spend the last points.
        self.assertEqual(c.ask(204, {"price": 60}), {"price": 40})
        self.assertEqual(c.ask(204, {"price": 40}), {"price": 0})
        self.assertEqual(c.ask(201)["prise"], 0)

    def test_an_award_payment_may_spend_the_last_points(self):
        """Also when it is the amount of an opening fee: inside an open
        exchange it is an award's payment, which the game counts as paid."""
        _server, c, p = self.earn(vip=True)
        self.assertGreater(p, 600)
        self.assertEqual(c.ask(204, {"price": 200}), {"price": p - 200})
        self.assertEqual(c.ask(204, {"price": p - 600}), {"price": 400})
        self.assertEqual(c.ask(201)["prise"], 400)
        # The next exchange: 200 points after its fee; an award of 200.
        self.assertEqual(c.ask(204, {"price": 200}), {"price": 200})
        self.assertEqual(c.ask(204, {"price": 200}), {"price": 0})
        self.assertEqual(c.ask(201)["prise"], 0)

    def test_an_exchange_ends_at_the_clearing(self):
        server, c, p = self.earn()
        self.assertEqual(c.ask(204, {"price": 200}), {"price": p - 200})
        self.assertEqual(c.ask(204, {"price": p - 300}), {"price": 100})
        server.stop()
        # 17:30, past the 17:00 clearing; no 201 in between.
        server = self.start(clock=SEVEN + 10 * HOUR + 30 * 60)
        c = self.reconnect(server, c, 4)
        with self.assertRaises(ServerError) as err:
            c.ask(204, {"price": 100})
        self.assertEqual(err.exception.code, 4)
        self.assertEqual(c.ask(201)["prise"], 100)

    def test_numbers_past_what_the_fields_hold(self):
        server = self.start(clock=SEVEN)
        a, b, ring = self.ring_held(server)
        r = b.ask(202, {"role_data": role_data("乙"), "idx": ring})
        reports = [("battle id 2^63", {"battle_id": 2 ** 63}), ("battle id below -2^63", {"battle_id": -2 ** 63 - 1}),
                   ("battle id 1e308", {"battle_id": 1e308}), ("battle id -1e308", {"battle_id": -1e308}),
                   ("target 2^31", {"tar_id": 2 ** 31}), ("target -1e308", {"tar_id": -1e308})]
        for name, change in reports:
            with self.subTest(name):
                with self.assertRaises(ServerError) as err:
                    b.ask(203, dict({"battle_id": r["battle_id"], "tar_id": r["tar_id"], "win": 1}, **change))
                self.assertEqual(err.exception.code, 2)
        huge_hp = role_data("乙")
        huge_hp["role"]["b"]["hp"] = 10 ** 400
        huge_deep = role_data("乙")
        huge_deep["k"]["d_mat"]["36"] = -10 ** 400
        for name, data in (("hp of 10^400", huge_hp), ("a progress value of -10^400", huge_deep)):
            with self.subTest(name):
                with self.assertRaises(ServerError) as err:
                    b.ask(202, {"role_data": data, "idx": ring})
                self.assertEqual(err.exception.code, 2)
        # The battle still stands: nothing was refused that should move.
        self.assertEqual(b.ask(203, {"battle_id": r["battle_id"], "tar_id": r["tar_id"], "win": 1}), {"state": 1})

    def test_hill_state_survives_a_restart(self):
        server = self.start(clock=SEVEN)
        a = self.hill_client(server, 1)
        ring = self.seat_index(a.ask(201), count_max=1, min_fight_point=0, is_vip=0)
        mine = role_data("甲")
        a.ask(202, {"role_data": copy.deepcopy(mine), "idx": ring})
        server.stop()
        server = self.start(clock=SEVEN + 60)
        b = self.hill_client(server, 2)
        r = b.ask(202, {"role_data": role_data("乙"), "idx": ring})
        self.assertEqual(json.dumps(r["target_data"], sort_keys=True), json.dumps(mine, sort_keys=True))


@unittest.skipUnless(shutil.which("node"), "node is not installed")
class CombatValueReadingTest(unittest.TestCase):
    """The snapshot's values are read for combat power as the game reads
    them (ECMAScript's Number()): node is the oracle."""

    VALUES = ["12", " 12 ", "\u00a012\ufeff", "\x1c12", "\u200b12", "0x10", "0XfF", "0x-5", "0x1_0", "0x", "0x 5",
              "0o17", "0o8", "0b101", "0b2", "-0x10", "1e400", "-1e400", "Infinity", "-Infinity", "+Infinity",
              "infinity", "1_0", "", ".5", "5.", "+.5e1", "-0", "1e", "e5", "12abc", "\u0661\u0662", "\u00b2",
              None, True, False, 7, -2.5, 1e308]

    def test_values_read_as_node_reads_them(self):
        script = "const v = JSON.parse(require('fs').readFileSync(0, 'utf8'));" \
                 "console.log(JSON.stringify(v.map(x => String(Number(x)))));"
        out = subprocess.run(["node", "-e", script], input=json.dumps(self.VALUES), capture_output=True, text=True,
                             timeout=IO_TIMEOUT, check=True)
        for value, expected in zip(self.VALUES, json.loads(out.stdout)):
            with self.subTest(value=value):
                got = to_number(value)
                if expected == "NaN":
                    self.assertTrue(math.isnan(got), got)
                else:
                    self.assertEqual(got, float(expected))
        # Past the double range written out: JSON.parse gives Infinity.
        self.assertEqual((to_number(10 ** 400), to_number(-10 ** 400)), (math.inf, -math.inf))
