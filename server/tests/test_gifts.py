"""Gift codes (303) from the operator's file in the data folder."""
import os

from harness import ServerTest


class GiftTest(ServerTest):
    server_clock = 1_700_000_000

    def setUp(self):
        self.path = os.path.join(self.data_dir, "gift_codes.txt")

    def add_codes(self, *lines):
        with open(self.path, "a", encoding="utf-8") as f:
            f.write("\n" + "\n".join(lines) + "\n")

    def test_first_start_writes_a_commented_example(self):
        with open(self.path, encoding="utf-8") as f:
            text = f.read()
        self.assertIn("CODE  KIND  SUBTYPE  AMOUNT", text)
        # The example as written (other tests append their codes after it).
        example = text[:text.index("GOLDPUPPET")].splitlines()
        self.assertEqual([line for line in example if line.strip() and not line.startswith("#")], [])
        # The examples are not live codes.
        self.assertEqual(self.logged_in().ask(303, {"code": "WELCOME100"}), {"state": 0})

    def test_diamond_code_once_per_account(self):
        self.add_codes("DIAMONDS50 100 0 50")
        a, b = self.logged_in(1), self.logged_in(2)
        self.assertEqual(a.ask(303, {"code": "DIAMONDS50"}),
                         {"state": 1, "type": 100, "subtype": 0, "val": 50, "vip_time": 0})
        self.assertEqual(a.ask(302)["diamond"], 50)
        self.assertEqual(a.ask(303, {"code": "DIAMONDS50"}), {"state": 0})
        self.assertEqual(a.ask(303, {"code": "diamonds50"}), {"state": 0})
        self.assertEqual(a.ask(302)["diamond"], 50)
        # Another account may use it once too, in any case of letters.
        self.assertEqual(b.ask(303, {"code": "Diamonds50"})["state"], 1)
        self.assertEqual(b.ask(302)["diamond"], 50)

    def test_vip_code_answers_the_new_vip_time(self):
        self.add_codes("VIPDAY 99 0 1440")
        c = self.logged_in()
        r = c.ask(303, {"code": "VIPDAY"})
        self.assertEqual((r["state"], r["type"], r["val"]), (1, 99, 1440))
        self.assertEqual(r["vip_time"], 86400)
        left = c.ask(302)["vip_time"]
        self.assertTrue(86400 - 5 <= left <= 86400, left)

    def test_item_and_pet_codes_answer_their_row(self):
        self.add_codes("PUPPET 1 35 2", "FIREPET 11 122 4   # an orange pet")
        c = self.logged_in()
        self.assertEqual(c.ask(303, {"code": "PUPPET"}), {"state": 1, "type": 1, "subtype": 35, "val": 2, "vip_time": 0})
        self.assertEqual(c.ask(303, {"code": "FIREPET"})["subtype"], 122)
        self.assertEqual(c.ask(302)["diamond"], 0)

    def test_unknown_or_malformed_codes(self):
        c = self.logged_in()
        for code in ("NOSUCHCODE", "", "a-b", "x" * 31, 12345, None):
            with self.subTest(code=code):
                self.assertEqual(c.ask(303, {"code": code}), {"state": 0})
        self.assertEqual(c.ask(303), {"state": 0})

    def test_bad_lines_are_skipped_and_edits_apply_at_once(self):
        self.add_codes("BADKIND 2 35 1", "SHORT 100 0", "NEGATIVE 100 0 -5", "ZERODIAMONDS 100 0 0",
                       "OTHERDIGITS 100 0 ١٢", "SUPERSCRIPT 100 0 ²", "UNDERSCORE 100 0 1_0", "PLUS 100 0 +5",
                       "GOODONE 100 0 7")
        c = self.logged_in()
        for code in ("BADKIND", "SHORT", "NEGATIVE", "ZERODIAMONDS", "OTHERDIGITS", "SUPERSCRIPT", "UNDERSCORE",
                     "PLUS"):
            with self.subTest(code=code):
                self.assertEqual(c.ask(303, {"code": code}), {"state": 0})
        self.assertEqual(c.ask(303, {"code": "GOODONE"})["state"], 1)
        self.add_codes("LATERCODE 100 0 3")
        self.assertEqual(c.ask(303, {"code": "LATERCODE"})["state"], 1)
        self.assertEqual(c.ask(302)["diamond"], 10)
        self.assertIn("gift_codes.txt line", self.server.log_text())
        self.assertNotIn("Traceback", self.server.log_text())
