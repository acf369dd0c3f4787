"""The hill: commands 201 (seats), 202 (challenge), 203 (result) and 204
(spending points).

A seat of the list holds up to count_max players, each on a place of
their own. A player holds one place at most: a challenge gives up the
place held so far (the game shows none from then on). A seat with a free
place is taken at once (202 state 2); on a full seat the player fights the
holder who has held a place there longest, whose snapshot comes back as
it was sent, and a won series reported in time (203) moves that place to
the challenger. The loser is told the winner's name in its next 201.

Points are counted in thousandths (hill_milli): points_per_hour x star for
every hour a place is held, vip_bonus_percent more for the part of it the
holder was VIP. All seats are emptied at the clear hours (the server's
local time); a place's points are counted up to its clearing.

Points are spent (204) on the exchange's opening fee and on the part of an
award its budget does not cover. The server tells the two apart by the
exchange's state (accounts.exchange_opened): an opening fee accepted opens
it, and it stays open until the account's next 201 (the game reaches the
exchange again only through the hill's list) or the next clearing."""
import collections
import json
import sqlite3
import threading
import time

from . import errors, store
from .errors import CODE_BAD_REQUEST, CODE_BUSY, CODE_REFUSED, Refusal
from .util import INT32_MAX, INT64_MAX, as_int, clean_name, fits_double, to_int32, to_number

MAX_SNAPSHOT_BYTES = 30000
# Battles other users' processes hold at once, all their accounts together
# (each account holds one at most, its newer challenge voiding the older):
# with a snapshot each, at most about 1 MB of the database. The server's
# own user's battles are bounded by its accounts alone.
OTHERS_BATTLES = 32
TOO_MANY_BATTLES = "狩猎场的挑战过多, 请稍后再试"
# The exchange's opening fee the game sends (200, or 100 for a VIP player).
OPENING_FEES = (100, 200)
ANONYMOUS = "匿名"
COMBAT_FIELDS = ("hp", "mp", "atk", "def", "dex", "crit_size", "crit_rate", "crit_def")

STATE_REFUSED, STATE_FIGHT, STATE_TAKEN = 0, 1, 2


def combat(o):
    """The game's combat power of an attribute record: hp + mp + 2 atk +
    def + dex + the three critical values, cut to 32 bits after every
    addition (a missing value makes the sum NaN, which cuts to 0)."""
    if not isinstance(o, dict):
        return 0
    total = 0
    for name in COMBAT_FIELDS:
        value = to_number(o[name]) if name in o else float("nan")
        total = to_int32(total + (value * 2 if name == "atk" else value))
    return total


def best_combat(role_data):
    """The strongest of the player and its first two pets."""
    best = combat(role_data["role"].get("b"))
    for key in ("pet", "petb"):
        pet = role_data.get(key)
        if isinstance(pet, dict):
            best = max(best, combat(pet.get("b")))
    return best


class Hill:
    def __init__(self, config, clock):
        self.config = config
        self.clock = clock
        # Accounts whose 201 was answered without its write (a data folder
        # that takes none) and when: their exchange ended there all the
        # same, which the next 204 must know before the database does.
        self._ended = collections.OrderedDict()
        self._ended_lock = threading.Lock()

    # ---- time and points ------------------------------------------------

    def next_clear(self, t):
        """The first clearing after t (server seconds), None without any."""
        hours = self.config.clear_hours
        if not hours:
            return None
        lt = time.localtime(t)
        for day in range(3):
            for hour in hours:
                c = int(time.mktime((lt.tm_year, lt.tm_mon, lt.tm_mday + day, hour, 0, 0, 0, 0, -1)))
                if c > t:
                    return c
        return t + 86400

    def _gain(self, seat, start, end, vip_end):
        """Thousandths of a point for holding a place of seat from start to end."""
        if seat is None or end <= start:
            return 0
        cfg = self.config
        vip = max(0, min(end, vip_end) - start)
        return cfg.points_per_hour * seat.star10 * ((end - start) * 100 + vip * cfg.vip_bonus_percent) * 1000 \
            // (10 * 100 * 3600)

    def _credit(self, db, holder, seat, start, end):
        row = db.execute("SELECT vip_end FROM accounts WHERE id = ?", (holder,)).fetchone()
        if row is not None:
            db.execute("UPDATE accounts SET hill_milli = hill_milli + ? WHERE id = ?",
                       (self._gain(seat, start, end, row[0]), holder))

    def pending(self, db, holder, now):
        """The seat the holder's place is on at now and the points
        (thousandths) not yet counted, as the next hill request will count
        them: a place whose clearing has come is free (None) with its points
        counted up to the clearing, one of a seat no longer listed is free
        without any. Changes nothing (the operator's listing)."""
        row = db.execute("SELECT p.seat, p.settled, a.vip_end FROM hill_places p JOIN accounts a ON a.id = p.holder "
                         "WHERE p.holder = ?", (holder,)).fetchone()
        seat = self.config.by_key.get(row[0]) if row is not None else None
        if seat is None:
            return None, 0
        _key, settled, vip_end = row
        c = self.next_clear(settled)
        if c is not None and c <= now:
            return None, self._gain(seat, settled, c, vip_end)
        return seat, self._gain(seat, settled, now, vip_end)

    def sweep(self, db, now):
        """Empties the places whose clearing has come, counting their points
        up to it; drops places of seats no longer listed and stale battles."""
        for holder, key, settled in db.execute("SELECT holder, seat, settled FROM hill_places").fetchall():
            seat = self.config.by_key.get(key)
            c = self.next_clear(settled)
            if seat is None:
                db.execute("DELETE FROM hill_places WHERE holder = ?", (holder,))
            elif c is not None and c <= now:
                self._credit(db, holder, seat, settled, c)
                db.execute("DELETE FROM hill_places WHERE holder = ?", (holder,))
        db.execute("DELETE FROM hill_battles WHERE created < ?", (now - self.config.battle_seconds,))

    def settle(self, db, holder, now):
        row = db.execute("SELECT seat, settled FROM hill_places WHERE holder = ?", (holder,)).fetchone()
        if row is not None and now > row[1]:
            self._credit(db, holder, self.config.by_key.get(row[0]), row[1], now)
            db.execute("UPDATE hill_places SET settled = ? WHERE holder = ?", (now, holder))

    def release(self, db, holder, now):
        self.settle(db, holder, now)
        db.execute("DELETE FROM hill_places WHERE holder = ?", (holder,))

    # ---- commands -------------------------------------------------------

    def cmd_open(self, ctx, req):
        """201. Its sweep and the account's points are written when the
        data folder takes the write; when it takes none (full, read-only,
        or under the space kept for the player) the list is answered all
        the same, as the sweep would leave it, from a read."""
        db, now, aid = ctx.db, self.clock.now(), ctx.account
        try:
            with store.transaction(db):
                self.sweep(db, now)
                self.settle(db, aid, now)
                counts = dict(db.execute("SELECT seat, COUNT(*) FROM hill_places GROUP BY seat").fetchall())
                mine = db.execute("SELECT seat FROM hill_places WHERE holder = ?", (aid,)).fetchone()
                mine = mine[0] if mine is not None else None
                milli, robber, opened = db.execute("SELECT hill_milli, robber, exchange_opened FROM accounts "
                                                   "WHERE id = ?", (aid,)).fetchone()
                # The robber is named once; an exchange left open ends here.
                if robber or opened:
                    db.execute("UPDATE accounts SET robber = NULL, exchange_opened = 0 WHERE id = ?", (aid,))
            self._forget_ended(aid)
        except (OSError, sqlite3.Error) as exc:
            if not errors.unwritable(exc):
                raise
            errors.storage_refusal(exc, "game: cmd 201 answered from a read")
            with store.reading(db):
                counts, mine, milli, robber = self._read_view(db, aid, now)
            self._note_ended(aid, now)
        c = self.next_clear(now)
        left = c - now if c is not None else 0
        seats, pos = [], 0
        for i, s in enumerate(self.config.seats):
            seats.append({"name": s.name, "star": s.star, "is_vip": s.is_vip, "min_fight_point": s.min_fight_point,
                          "max_fight_point": s.max_fight_point, "annoy": s.annoy, "count": counts.get(s.key, 0),
                          "count_max": s.count_max, "left_time": left})
            if mine == s.key:
                pos = i + 1
        body = {"list": seats, "pos": pos, "prise": milli // 1000}
        if robber:
            body["robber"] = robber
        return body

    def _read_view(self, db, aid, now):
        """What the sweep and the account's settling would leave, read
        without writing: (players on each seat, the account's seat key or
        None, its points in thousandths, the robber to name). The robber
        stays recorded, so it is named again until a 201 can write."""
        counts = {}
        for key, settled in db.execute("SELECT seat, settled FROM hill_places").fetchall():
            c = self.next_clear(settled)
            if key in self.config.by_key and (c is None or c > now):
                counts[key] = counts.get(key, 0) + 1
        seat, pending = self.pending(db, aid, now)
        milli, robber = db.execute("SELECT hill_milli, robber FROM accounts WHERE id = ?", (aid,)).fetchone()
        return counts, seat.key if seat is not None else None, milli + pending, robber

    # Accounts remembered as above, at most (the oldest forgotten first).
    ENDED_MOST = 100000

    def _note_ended(self, aid, now):
        with self._ended_lock:
            self._ended[aid] = now
            self._ended.move_to_end(aid)
            while len(self._ended) > self.ENDED_MOST:
                self._ended.popitem(last=False)

    def _forget_ended(self, aid):
        with self._ended_lock:
            self._ended.pop(aid, None)

    def _ended_at(self, aid):
        with self._ended_lock:
            return self._ended.get(aid)

    def cmd_challenge(self, ctx, req):
        idx = as_int(req.get("idx"))
        role_data = req.get("role_data")
        if not isinstance(role_data, dict) or not isinstance(role_data.get("role"), dict) \
                or not isinstance(role_data["role"].get("b"), dict) or not fits_double(role_data):
            raise Refusal(CODE_BAD_REQUEST, "阵容数据无效")
        snapshot = json.dumps(role_data, ensure_ascii=False, separators=(",", ":"), allow_nan=False)
        if len(snapshot.encode("utf-8")) > MAX_SNAPSHOT_BYTES:
            raise Refusal(CODE_BAD_REQUEST, "阵容数据过大")
        name = clean_name(role_data["role"]["b"].get("nickname"))
        db, now, aid = ctx.db, self.clock.now(), ctx.account
        seats = self.config.seats
        with store.transaction(db):
            self.sweep(db, now)
            if idx is None or not 1 <= idx <= len(seats):
                return {"state": STATE_REFUSED}
            seat = seats[idx - 1]
            vip_end = db.execute("SELECT vip_end FROM accounts WHERE id = ?", (aid,)).fetchone()[0]
            if seat.is_vip and vip_end <= now:
                return {"state": STATE_REFUSED}
            if not seat.min_fight_point <= best_combat(role_data) <= seat.max_fight_point:
                return {"state": STATE_REFUSED}
            self.release(db, aid, now)
            db.execute("DELETE FROM hill_battles WHERE challenger = ?", (aid,))
            db.execute("UPDATE accounts SET name = ? WHERE id = ?", (name, aid))
            count = db.execute("SELECT COUNT(*) FROM hill_places WHERE seat = ?", (seat.key,)).fetchone()[0]
            if count < seat.count_max:
                db.execute("INSERT INTO hill_places (holder, seat, taken, settled, name, snapshot) "
                           "VALUES (?, ?, ?, ?, ?, ?)", (aid, seat.key, now, now, name, snapshot))
                return {"state": STATE_TAKEN}
            if not ctx.own and db.execute("SELECT COUNT(*) FROM hill_battles WHERE by_other = 1").fetchone()[0] \
                    >= OTHERS_BATTLES:
                raise Refusal(CODE_BUSY, TOO_MANY_BATTLES)
            target, target_snapshot = db.execute(
                "SELECT holder, snapshot FROM hill_places WHERE seat = ? ORDER BY taken, holder LIMIT 1",
                (seat.key,)).fetchone()
            cur = db.execute("INSERT INTO hill_battles (challenger, target, seat, created, name, snapshot, by_other) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)", (aid, target, seat.key, now, name, snapshot,
                                                             int(not ctx.own)))
            battle = cur.lastrowid
        return {"state": STATE_FIGHT, "target_data": json.loads(target_snapshot), "battle_id": battle,
                "tar_id": target, "star": seat.star}

    def cmd_result(self, ctx, req):
        bid = as_int(req.get("battle_id"))
        tar = as_int(req.get("tar_id"))
        win = as_int(req.get("win"))
        # A battle id is a row id of SQLite (64 bits), a target an account (32).
        if bid is not None and not -INT64_MAX - 1 <= bid <= INT64_MAX \
                or tar is not None and not -INT32_MAX - 1 <= tar <= INT32_MAX:
            raise Refusal(CODE_BAD_REQUEST, "战斗数据无效")
        db, now, aid = ctx.db, self.clock.now(), ctx.account
        with store.transaction(db):
            self.sweep(db, now)
            battle = db.execute("SELECT target, seat, created, name, snapshot FROM hill_battles "
                                "WHERE id = ? AND challenger = ?", (bid, aid)).fetchone() if bid else None
            if battle is None:
                return {"state": 0}
            target, key, created, name, snapshot = battle
            db.execute("DELETE FROM hill_battles WHERE id = ?", (bid,))
            if win != 1 or tar != target or not created <= now <= created + self.config.battle_seconds:
                return {"state": 0}
            if not db.execute("SELECT 1 FROM hill_places WHERE holder = ? AND seat = ?", (target, key)).fetchone():
                return {"state": 0}
            seat = self.config.by_key[key]
            self.release(db, aid, now)
            self.release(db, target, now)
            db.execute("INSERT INTO hill_places (holder, seat, taken, settled, name, snapshot) VALUES (?, ?, ?, ?, ?, ?)",
                       (aid, key, now, now, name, snapshot))
            db.execute("UPDATE accounts SET robber = ? WHERE id = ?", (ANONYMOUS if seat.annoy else name, target))
        return {"state": 1}

    def exchange_open(self, opened, now):
        """Whether an exchange opened at server time `opened` (0: none) is
        still open at now: until the next clearing after it."""
        if not opened:
            return False
        c = self.next_clear(opened)
        return c is None or now < c

    def cmd_spend(self, ctx, req):
        """204: takes "price" points and answers the points left. A refusal
        is an error answer, so the game runs no callback and gives nothing.
        With no exchange open, a price of an opening fee opens one, and is
        refused when it would leave 0 points: the game opens the exchange
        only for a reply above 0, so those points would be gone with
        nothing shown for them. While an exchange is open, a price is an
        award payment, taken whatever it leaves (the game counts any reply
        to it as paid)."""
        price = as_int(req.get("price"))
        if price is None or not 1 <= price <= INT32_MAX:
            raise Refusal(CODE_BAD_REQUEST, "积分数额无效")
        db, now, aid = ctx.db, self.clock.now(), ctx.account
        with store.transaction(db):
            self.sweep(db, now)
            self.settle(db, aid, now)
            milli, opened = db.execute("SELECT hill_milli, exchange_opened FROM accounts WHERE id = ?",
                                       (aid,)).fetchone()
            ended = self._ended_at(aid)
            if ended is not None and opened <= ended:
                opened = 0  # ended by a 201 that could not write it
            points = milli // 1000
            if price > points:
                raise Refusal(CODE_REFUSED, "积分不够")
            if not self.exchange_open(opened, now) and price in OPENING_FEES:
                if points == price:
                    raise Refusal(CODE_REFUSED, "兑换后剩余积分不能为0, 请多攒一些积分再来")
                opened = now
            db.execute("UPDATE accounts SET hill_milli = hill_milli - ?, exchange_opened = ? WHERE id = ?",
                       (price * 1000, opened, aid))
        self._forget_ended(aid)
        return {"price": points - price}
