"""The diamond shop (401, 402), checked against the game's own tables."""
import json
import os
import re
import sqlite3
import unittest

from harness import REPO, ServerTest

SRC = os.path.join(REPO, "src")


def src_text(rel):
    with open(os.path.join(SRC, rel), encoding="utf-8") as f:
        return f.read()


@unittest.skipUnless(os.path.isdir(SRC), "the game's sources are not beside the server")
class CatalogueMatchesGameTest(unittest.TestCase):
    """The shipped catalogue names only goods, kinds, items and pets the
    game knows, at the prices the game tells the player."""

    @classmethod
    def setUpClass(cls):
        with open(os.path.join(REPO, "server", "catalogue.json"), encoding="utf-8") as f:
            cls.goods = {g["id"]: g for g in json.load(f)["goods"]}
        header = src_text("mod/conf/CItem.h")
        cls.kinds = {int(n) for n in re.findall(r"static constexpr int32_t TYPE\w* = (\d+);", header)}
        cls.kinds |= {int(n) for n in re.findall(r"static constexpr const IValue\* TYPE\w* = &CCVC::V(\d+);", header)}
        cls.items = {int(n) for n in re.findall(r"\{&CItem::\w+, (\d+), -?\d+, \"", src_text("mod/conf/CItem.cpp"))}
        cls.pets = {int(n) for n in re.findall(r"\{&CMst::M\d+, MstKind::Pet, (\d+),", src_text("mod/conf/CMst.cpp"))}
        shop = src_text("mod/rshop/RShopLogic.cpp")
        cls.shown = {int(n) for n in re.findall(r"\{(\d+), [1-4], \"", shop)}
        cls.dynamic = {int(n) for n in re.findall(r"static constexpr int32_t \w+ = (\d+);", src_text("mod/rshop/RShopLogic.h"))
                       if int(n) not in (401, 402, 86313600)}

    def test_tables_were_read(self):
        self.assertGreater(len(self.items), 150)
        self.assertGreater(len(self.pets), 50)
        self.assertEqual(len(self.shown), 21)
        self.assertEqual(self.dynamic, {8, 9, 10, 61, 201, 202})

    def test_every_good_of_the_game_is_sold(self):
        self.assertEqual(set(self.goods), self.shown | self.dynamic)
        for gid in self.shown:
            self.assertLess(self.goods[gid]["price"], 1000000, gid)

    def test_rows_are_paid_by_the_game(self):
        for gid, good in self.goods.items():
            for row in good["content"]:
                with self.subTest(good=gid, row=row):
                    self.assertIn(row["type"], self.kinds)
                    # Kind 2 names an item object; from a row the game pays
                    # nothing for it.
                    self.assertNotEqual(row["type"], 2)
                    if row["type"] == 1:
                        self.assertIn(row["subtype"], self.items)
                    if row["type"] in (11, 12):
                        self.assertIn(row["subtype"], self.pets)
            if gid in self.dynamic:
                self.assertEqual(good["content"], [], gid)

    def test_effect_prices_are_those_the_game_shows(self):
        cases = [
            (201, "ui/view/character/RebirthView2.h", r"花费(\d+)钻石"),
            (202, "ui/view/pets/PetAdvantureView.h", r"消耗(\d+)z"),
            (8, "ui/view/challenges/TowerResetView.h", r"花费(\d+)钻石"),
            (10, "ui/view/challenges/TowerResetView.h", r"花费(\d+)钻石"),
            (61, "mod/town/Town.h", r"(\d+)钻石消除冷却"),
            (9, "mod/pet/PetRiderTrain.h", r"(\d+)钻石消除冷却"),
            (8, "mod/rshop/RShopLogic.cpp", r'\{"8", (\d+)\}'),
            (9, "mod/rshop/RShopLogic.cpp", r'\{"9", (\d+)\}'),
        ]
        for gid, rel, pattern in cases:
            with self.subTest(good=gid, source=rel):
                self.assertEqual(self.goods[gid]["price"], int(re.search(pattern, src_text(rel)).group(1)))


class ShopTest(ServerTest):
    server_clock = 1_700_000_000

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        with open(os.path.join(REPO, "server", "catalogue.json"), encoding="utf-8") as f:
            cls.goods = {g["id"]: g for g in json.load(f)["goods"]}

    def buyer(self, diamonds, seed=1):
        c = self.logged_in(seed)
        if diamonds:
            self.grant(c.id, diamonds)
        return c

    def test_list_names_every_good_with_its_price(self):
        c = self.logged_in()
        listed = c.ask(401)["list"]
        self.assertEqual({e["id"]: e["price"] for e in listed}, {g: v["price"] for g, v in self.goods.items()})

    def test_purchase_takes_the_price_and_pays_the_rows(self):
        c = self.buyer(200)
        r = c.ask(402, {"merchandise_id": 31})
        self.assertEqual(r["state"], 0)
        self.assertEqual(r["diamond"], 200 - self.goods[31]["price"])
        self.assertEqual(r["content"], [dict(row, vip_time=0) for row in self.goods[31]["content"]])
        self.assertEqual(c.ask(302)["diamond"], r["diamond"])

    def test_refusals_take_nothing(self):
        c = self.buyer(40)
        cases = [
            ("not enough", {"merchandise_id": 31}, 1),
            ("unknown id", {"merchandise_id": 77}, 2),
            ("id as text", {"merchandise_id": "31"}, 2),
            ("no id", {}, 2),
            ("doubling without VIP", {"merchandise_id": 111}, 2),
        ]
        for name, req, state in cases:
            with self.subTest(name):
                r = c.ask(402, req)
                self.assertEqual((r["state"], r["diamond"]), (state, 40))
                self.assertNotIn("content", r)
        self.assertEqual(c.ask(302)["diamond"], 40)

    def test_effects_sold_to_the_game_have_empty_content(self):
        c = self.buyer(1000)
        balance = 1000
        for gid in (8, 9, 10, 61, 201, 202):
            with self.subTest(good=gid):
                r = c.ask(402, {"merchandise_id": gid})
                balance -= self.goods[gid]["price"]
                self.assertEqual(r, {"diamond": balance, "state": 0, "content": []})

    def test_vip_goods_add_time_and_doubling_doubles_it(self):
        c = self.buyer(2000)
        r = c.ask(402, {"merchandise_id": 101})
        self.assertEqual(r["state"], 0)
        vip_row = r["content"][0]
        self.assertEqual((vip_row["type"], vip_row["val"]), (99, 30 * 24 * 60))
        self.assertEqual(vip_row["vip_time"], 30 * 86400)
        self.assertEqual(r["content"][1:], [dict(row, vip_time=0) for row in self.goods[101]["content"]])
        left = c.ask(302)["vip_time"]
        self.assertTrue(30 * 86400 - 5 <= left <= 30 * 86400, left)
        r = c.ask(402, {"merchandise_id": 111})
        self.assertEqual(r["state"], 0)
        doubled = r["content"][0]["vip_time"]
        self.assertTrue(2 * (30 * 86400 - 5) <= doubled <= 60 * 86400, doubled)
        self.assertEqual(r["diamond"], 2000 - self.goods[101]["price"] - self.goods[111]["price"])

    def test_purchases_are_recorded(self):
        c = self.buyer(500)
        c.ask(402, {"merchandise_id": 32})
        c.ask(402, {"merchandise_id": 9})
        db = sqlite3.connect(os.path.join(self.data_dir, "server.db"))
        self.addCleanup(db.close)
        rows = db.execute("SELECT merchandise_id, price, content FROM purchases WHERE account_id = ? ORDER BY id",
                          (c.id,)).fetchall()
        self.assertEqual([(m, p) for m, p, _ in rows], [(32, self.goods[32]["price"]), (9, self.goods[9]["price"])])
        self.assertEqual(json.loads(rows[0][2])[0]["subtype"], 36)
