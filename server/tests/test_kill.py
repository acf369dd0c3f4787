"""Killing the server (SIGKILL) in the middle of purchases never takes
diamonds without recording the goods."""
import json
import os
import random
import sqlite3

from harness import REPO, TempDirTest

START = 100000
# Cheap goods and a VIP good, so that the balance never runs out.
GOODS = (8, 9, 11, 32, 61, 101, 202)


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

    def kill_rounds(self, rounds, env=None, burst=12, stop_at_first_loss=False):
        """Each round sends a burst of purchases, reads some replies and
        kills the server while it works on the next ones. Returns the
        rounds' (balance, recorded prices, replies read)."""
        rng = random.Random(80)
        server = self.start(env=env)
        c = self.client(server)
        c.login()
        aid, token = c.id, c.token
        self.assertEqual(self.run_cli("grant", str(aid), str(START)).returncode, 0)
        results, answered = [], 0
        for n in range(rounds):
            if n:
                server = self.start(env=env)
                c = self.client(server, seed=n)
                self.assertEqual(c.open_session(aid, token)["state"], 0)
            for _ in range(burst):
                c.send(402, c.fields({"merchandise_id": rng.choice(GOODS)}))
            for _ in range(rng.randrange(1, 4)):
                _cmd, r = c.recv()
                self.assertEqual(r["state"], 0)
                answered += 1
            server.kill()
            balance, prices = self.ledger(aid)
            results.append((balance, prices, answered))
            if stop_at_first_loss and balance + sum(prices) != START:
                break
        return results

    def test_kills_during_purchases_lose_nothing(self):
        for balance, prices, answered in self.kill_rounds(8):
            self.assertEqual(balance + sum(prices), START)
            # Every purchase the client was told about is on record.
            self.assertGreaterEqual(len(prices), answered)
            self.assertTrue(set(prices) <= {self.prices[g] for g in GOODS})

    def test_the_check_sees_a_purchase_committed_in_two_steps(self):
        """With the test-only fault that commits the diamonds before the
        goods, the same kills leave diamonds taken for nothing."""
        results = self.kill_rounds(12, env={"TWSERVER_TEST_FAULT": "split-purchase"}, burst=4,
                                   stop_at_first_loss=True)
        self.assertTrue(any(balance + sum(prices) < START for balance, prices, _ in results))
