"""Killing the server (SIGKILL) in the middle of purchases never takes
diamonds without recording the goods.

Every kill lands in the gap the test guards: the server runs through
patched_server.py, which stops one purchase of each run between taking
the diamonds and recording the goods and says so; the test kills it there.
The same kills of a server that commits the two apart (--split) must show
the loss."""
import json
import os
import random
import sqlite3

from harness import PATCHED, REPO, TempDirTest, wait_for

START = 100000
# Cheap goods and a VIP good, so that the balance never runs out.
GOODS = (8, 9, 11, 32, 61, 101, 202)
BURST = 6


class KillTest(TempDirTest):
    def setUp(self):
        super().setUp()
        with open(os.path.join(REPO, "server", "catalogue.json"), encoding="utf-8") as f:
            self.prices = {g["id"]: g["price"] for g in json.load(f)["goods"]}

    def ledger(self, aid):
        """Balance and the prices of the recorded purchases, read from the
        database file itself."""
        db = sqlite3.connect(os.path.join(self.tmp, "data", "server.db"))
        try:
            balance = db.execute("SELECT diamonds FROM accounts WHERE id = ?", (aid,)).fetchone()[0]
            prices = [p for (p,) in db.execute("SELECT price FROM purchases WHERE account_id = ?", (aid,))]
        finally:
            db.close()
        return balance, prices

    def kill_rounds(self, rounds, split=False):
        """Each round sends a burst of purchases, reads the replies of the
        first few and kills the server while the next one stands in its
        gap. Returns the rounds' (balance, recorded prices, replies read)."""
        rng = random.Random(80)
        gap = os.path.join(self.tmp, "in-the-gap")
        server = self.start()
        c = self.client(server)
        c.login()
        aid, token = c.id, c.token
        self.assertEqual(self.run_cli("grant", str(aid), str(START)).returncode, 0)
        server.stop()
        results, answered = [], 0
        for n in range(rounds):
            read = rng.randrange(0, 3)
            entry = [PATCHED, "--hold", str(read + 1), "--gap-file", gap] + (["--split"] if split else []) + ["--"]
            server = self.start(entry=entry)
            c = self.client(server, seed=n)
            self.assertEqual(c.open_session(aid, token)["state"], 0)
            for _ in range(BURST):
                c.send(402, c.fields({"merchandise_id": rng.choice(GOODS)}))
            for _ in range(read):
                _cmd, r = c.recv()
                self.assertEqual(r["state"], 0)
                answered += 1
            wait_for(lambda: os.path.exists(gap), "a purchase to reach its gap")
            server.kill()
            os.unlink(gap)
            balance, prices = self.ledger(aid)
            results.append((balance, prices, answered))
        return results

    def test_kills_during_purchases_lose_nothing(self):
        for balance, prices, answered in self.kill_rounds(6):
            self.assertEqual(balance + sum(prices), START)
            # Every purchase the client was told about is on record, and
            # the one killed in its gap is not.
            self.assertEqual(len(prices), answered)
            self.assertTrue(set(prices) <= {self.prices[g] for g in GOODS})

    def test_the_check_sees_a_purchase_committed_in_two_steps(self):
        """A server that commits the diamonds before the goods: the same
        kills leave diamonds taken for nothing."""
        balance, prices, _answered = self.kill_rounds(1, split=True)[0]
        self.assertLess(balance + sum(prices), START)
